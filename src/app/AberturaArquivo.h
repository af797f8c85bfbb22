#pragma once
#include <QString>

namespace orvela {

class TfmORVELA;

// A declaration file given on the command line (a double click on a ".dec" in
// the file manager): the user chooses whether the analyser or the
// consultation opens it. The file's path is left in the main window's
// ArquivoAbertura for the command that runs; a command not yet available is
// reported instead of silently doing nothing.
void abreArquivoDaLinhaDeComando(TfmORVELA& principal, const QString& caminho);

}  // namespace orvela
