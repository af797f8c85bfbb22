#pragma once
#include <QDialog>

#include "core/store/Store.h"
#include "wizards/BarraProgresso.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace orvela {

struct ResultadoCopia;

// What the backup and the restore windows share: the text, "&Iniciar" and
// "&Cancelar", the progress bar with its label, and the question that stops
// a running copy.
class JanelaCopia : public QDialog {
    Q_OBJECT
public:
    QPlainTextEdit* mmTexto;
    QLabel* lbProgresso;
    QProgressBar* pbProgresso;
    QPushButton* bbIniciar;
    QPushButton* bbCancelar;

protected:
    JanelaCopia(Store& store, const QString& titulo, const QString& texto, const QString& rotuloProgresso,
                const char* perguntaCancelar, QWidget* pai);
    void reject() override;
    virtual void inicia() = 0;
    // A refusal or failure as the user reads it: the message, then why.
    static std::string textoDoResultado(const ResultadoCopia& r);
    // Shows the bar and runs `f` with it; the window's "&Cancelar" can stop it.
    template <class F>
    auto executa(F f)
    {
        struct Fim {
            JanelaCopia* j;
            ~Fim() { j->barra_ = nullptr; }
        } fim{this};
        mostraProgresso();
        BarraProgresso barra(pbProgresso);
        barra_ = &barra;
        return f(barra);
    }

    Store& store_;

private:
    void mostraProgresso();
    const char* perguntaCancelar_;
    BarraProgresso* barra_ = nullptr;
};

}  // namespace orvela
