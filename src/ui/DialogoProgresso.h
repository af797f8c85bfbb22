#pragma once
#include <QDialog>
#include <QElapsedTimer>

#include "core/common/Progresso.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvela {

// The progress window of a long run: a caption, a bar and "&Cancelar". The
// runs are synchronous on the window thread and report between records, so
// each report also lets the windows paint and the button be pressed.
// "&Cancelar" (or Esc, or closing the window) asks the run to stop: the run
// sees it through pararSolicitado() and asks "Deseja interromper?" through
// the dialog service itself; answered "Não", it goes on and a later press
// asks again.
class DialogoProgresso : public QDialog, public Progresso {
    Q_OBJECT
public:
    explicit DialogoProgresso(QWidget* pai = nullptr, const QString& titulo = {});

    void inicia(long long total, std::string_view texto) override;
    void avanca(long long atual) override;
    bool pararSolicitado() override;

    // Hides the window once the run is over.
    void termina();

    QLabel* lbTexto;
    QProgressBar* pbProgresso;
    QPushButton* bbCancelar;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void atende(bool sempre);

    QElapsedTimer desdeUltimaVez_;
    long long total_ = 0;
    bool pedidoParada_ = false;
};

}  // namespace orvela
