#pragma once
#include <QString>

namespace orvela {

class Store;
class TfmORVELA;

// A declaration file given on the command line (a double click on a ".dec" in
// the file manager): the user chooses whether the analyser or the
// consultation opens it. The file's path is left in the main window's
// ArquivoAbertura for the command that runs; a command not yet available is
// reported instead of silently doing nothing.
void abreArquivoDaLinhaDeComando(TfmORVELA& principal, const QString& caminho);

// "&Consulta Arquivo do Ano": the file window, or, given a file (a volume of
// the transmission window, a file opened with the program), the
// consultation of that file at once. The receipt number of the consulted
// file is the program's CodigoRecibo while it is open.
void abreConsulta(TfmORVELA& principal, Store& store, const QString& arquivo = {});

}  // namespace orvela
