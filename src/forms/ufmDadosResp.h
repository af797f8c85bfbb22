#pragma once
#include <QDialog>

#include <memory>

#include "core/common/Registro.h"
#include "forms/ugPainelResp.h"

class QPushButton;
class QToolButton;

namespace orvela {

class ConvencoesFormulario;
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

    const ControlesResponsavel& controles() const { return painel_->controles(); }
    QPushButton* bbOk;
    QPushButton* bbCancelar;
    QToolButton* bbCodMunicipio;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void monta();
    void ok();

    Store& store_;
    std::unique_ptr<TdmDadosResp> dm_;
    ConvencoesFormulario* conv_ = nullptr;
    PainelResponsavel* painel_ = nullptr;
};

}  // namespace orvela
