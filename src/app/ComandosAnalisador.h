#pragma once
#include <QString>

class QWidget;

namespace orvela {

class TfmORVELA;

// The analyser wizard over `arquivo` (empty: the user chooses it), or with
// `particao` the partition wizard. Opened from the transmission window
// (`transmissao`), the file is fixed and "&Transmitir" is not offered; from
// anywhere else "&Transmitir" opens the transmission window afterwards. The
// CREA code the file is written with becomes the program's current one.
void abreAnalisador(TfmORVELA& principal, const QString& arquivo, bool particao = false,
                    QWidget* transmissao = nullptr);

// "&Analisador" (with the file given on the command line, if any) and
// "&Particionar Arquivo".
void registraComandosAnalisador(TfmORVELA& principal);

}  // namespace orvela
