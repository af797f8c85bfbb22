#pragma once
#include <QDialog>
#include <QElapsedTimer>

#include "core/common/Progresso.h"

class QLabel;
class QProgressBar;

namespace orvela {

// A modal bar for the long runs of the wizards. The run calls it between
// records; it lets the window system paint and take the "&Cancelar" press,
// which the run reads once through pararSolicitado (and then confirms).
class ProgressoJanela : public QDialog, public Progresso {
    Q_OBJECT
public:
    explicit ProgressoJanela(const QString& titulo, QWidget* pai = nullptr);

    void inicia(long long total, std::string_view texto) override;
    void avanca(long long atual) override;
    bool pararSolicitado() override;

protected:
    void reject() override { pedido_ = true; }

private:
    void atende();

    QLabel* rotulo_;
    QProgressBar* barra_;
    QElapsedTimer relogio_;
    long long total_ = 0;
    bool pedido_ = false;
};

}  // namespace orvela
