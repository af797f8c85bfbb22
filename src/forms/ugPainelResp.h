#pragma once
#include <QGroupBox>

#include <memory>
#include <vector>

#include "core/common/Registro.h"
#include "forms/ugCriticaResp.h"

class QToolButton;

namespace orvela {

class ConvencoesFormulario;
class Referencias;
class Store;

// The responsible party's fields ("Dados do Responsável"): every control with
// its mask, width, hint and help topic, laid out once, with the exit checks
// registered on the form's conventions. The responsible-party window and the
// generation wizard's responsible page both carry this panel.
//
//   conv = new ConvencoesFormulario(this, store, bbCancelar);
//   painel = new PainelResponsavel(store, registro, *conv);
//   ... more controls, then conv->instala();
//   on show: painel->mostra();   on OK: painel->criticas().todas()
class PainelResponsavel : public QGroupBox {
    Q_OBJECT
public:
    // `r` is the record being edited; it must outlive the panel.
    PainelResponsavel(Store& store, Registro& r, ConvencoesFormulario& conv, QWidget* pai = nullptr);
    ~PainelResponsavel() override;

    const ControlesResponsavel& controles() const { return c_; }
    CriticasResponsavel& criticas() { return *criticas_; }
    // The controls in tab order, for the window to chain its own buttons after them.
    const std::vector<QWidget*>& ordem() const { return ordem_; }
    // The wizard's forward button: no area-code advice when the focus goes there.
    void defineAvancar(QWidget* botao);

    // Fills the controls from the record and focuses the chosen type (or the
    // first one), running no exit check.
    void mostra();
    // The municipality lookup; a choice fills the code and runs its check.
    void escolheMunicipio();

    QToolButton* bbCodMunicipio;

private:
    void monta();
    void registraCriticas();

    Store& store_;
    ConvencoesFormulario& conv_;
    std::unique_ptr<Referencias> ref_;
    ControlesResponsavel c_;
    std::unique_ptr<CriticasResponsavel> criticas_;
    std::vector<QWidget*> ordem_;
    Registro& r_;
};

}  // namespace orvela
