#pragma once
#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "core/store/OperacoesEstabelecimento.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvela {

class ConvencoesFormulario;

// New declaration: the identity of a new establishment (inscription type and
// number, prefix, linked CEI, name, company-use text, declaration type),
// checked field by field; writes the new row with its defaults and hands over
// to the establishment form in "new" mode.
class TfmNovaDecl : public QDialog {
    Q_OBJECT
public:
    explicit TfmNovaDecl(Store& store, QWidget* pai = nullptr);

    // What happens after the row is written (default: the establishment form in
    // "new" mode, shown modally).
    using Abertura = std::function<void(const ChaveEstabelecimento&)>;
    void defineAbertura(Abertura a) { abertura_ = std::move(a); }
    // Key of the row written by the last successful Ok.
    std::optional<ChaveEstabelecimento> chaveGravada() const { return gravada_; }

    // Controls, for the tests and the screenshots.
    QRadioButton* rbCnpj;
    QRadioButton* rbCei;
    QLineEdit* edInscricao;
    QLineEdit* edPrefixo;
    QLineEdit* edCeiVinculado;
    QLineEdit* edRazao;
    QLineEdit* edUso;
    QRadioButton* rbComEmpregados;
    QRadioButton* rbSemEmpregados;
    QRadioButton* rbAtividadeSim;
    QRadioButton* rbAtividadeNao;
    QGroupBox* gbAtividade;
    QPushButton* bbOk;
    QPushButton* bbCancelar;
    QLabel* lbAviso;  // notices that only inform

protected:
    void showEvent(QShowEvent* e) override;

private:
    void monta();
    void prepara();

    std::string tipo() const;  // "1", "3" or ""
    std::string inscricaoDigitada() const;
    std::string inscricaoCompleta() const;
    std::string ceiVinculado() const;
    std::string tipoDeclaracao() const;
    void mostraInscricao(bool comoCnpj);
    void habilitaCeiVinculado(bool sim);

    bool criticaTipo();
    bool criticaInscricao();
    bool criticaInscricaoDeclaracao();
    bool criticaPrefixo();
    bool criticaCeiVinculado();
    bool criticaNome(bool aoSair);
    bool criticaUso();
    bool criticaTudo();
    bool testaExistencia();
    void aoSairNome();

    void escolheTipoDeclaracao(bool semEmpregados);
    void mostraRegistro();
    void ok();
    bool grava();

    Store& store_;
    ConvencoesFormulario* conv_;
    QButtonGroup* grupoTipo_;
    QButtonGroup* grupoDeclaracao_;
    QButtonGroup* grupoAtividade_;
    QGroupBox* gbTipo_;
    QGroupBox* gbDeclaracao_;
    QLabel* lbCeiVinculado_;
    Registro novo_;
    // The row whose data was reused, kept so that Ok's defaults do not undo it.
    std::optional<Registro> origem_;
    bool origemCompleta_ = false;
    std::optional<ChaveEstabelecimento> gravada_;
    Abertura abertura_;
};

}  // namespace orvela
