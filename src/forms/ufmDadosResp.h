#pragma once
#include <QDialog>

#include <memory>

#include "core/store/Registro.h"
#include "forms/ugCriticaResp.h"

class QPushButton;
class QToolButton;

namespace orvela {

class ConvencoesFormulario;
class Referencias;
class Store;

// The responsible record as the window edits it: read when the window is
// created, written only by Ok.
struct TdmDadosResp {
    explicit TdmDadosResp(Store& store);
    Registro ta8Resp;
};

// The party responsible for the declaration file (the store's one BD8Resp row).
class TfmDadosResp : public QDialog {
    Q_OBJECT
public:
    explicit TfmDadosResp(Store& store, QWidget* pai = nullptr);
    ~TfmDadosResp() override;

    const ControlesResponsavel& controles() const { return c_; }
    QPushButton* bbOk;
    QPushButton* bbCancelar;
    QToolButton* bbCodMunicipio;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void monta();
    void ok();
    void escolheMunicipio();

    Store& store_;
    std::unique_ptr<Referencias> ref_;
    std::unique_ptr<TdmDadosResp> dm_;
    ControlesResponsavel c_;
    ConvencoesFormulario* conv_ = nullptr;
    std::unique_ptr<CriticasResponsavel> criticas_;
};

}  // namespace orvela
