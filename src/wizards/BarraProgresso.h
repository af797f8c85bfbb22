#pragma once
#include <QCoreApplication>
#include <QProgressBar>

#include "core/common/Progresso.h"

namespace orvela {

// The progress bar a maintenance window carries: the run moves it and the
// window keeps handling its events in between (so "&Cancelar" can be pressed).
class BarraProgresso : public Progresso {
public:
    explicit BarraProgresso(QProgressBar* barra) : barra_(barra) {}
    void inicia(long long total, std::string_view) override
    {
        barra_->setRange(0, int(total));
        barra_->setValue(0);
        QCoreApplication::processEvents();
    }
    void avanca(long long atual) override
    {
        barra_->setValue(int(atual));
        QCoreApplication::processEvents();
    }
    bool pararSolicitado() override { return parar_; }
    void solicitaParada() { parar_ = true; }

private:
    QProgressBar* barra_;
    bool parar_ = false;
};

}  // namespace orvela
