#pragma once
#include <QString>

class QDialog;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace orvela {

// The layout of the windows that explain a long run and start it: the text,
// a hidden progress label and bar, then "&Iniciar" and "&Cancelar".
// "&Cancelar" goes to the window's own reject(); "&Iniciar" is the caller's.
struct JanelaIniciar {
    QPlainTextEdit* mmTexto;
    QLabel* lbProgresso;
    QProgressBar* pbProgresso;
    QPushButton* bbIniciar;
    QPushButton* bbCancelar;
};

struct NomesProgresso {
    const char* rotulo;
    const char* barra;
};

JanelaIniciar montaJanelaIniciar(QDialog& janela, const QString& texto, const QString& rotuloProgresso,
                                 NomesProgresso nomes, int largura);

}  // namespace orvela
