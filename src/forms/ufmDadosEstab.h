#pragma once
#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/store/OperacoesEstabelecimento.h"
#include "ui/ContextoEstabelecimento.h"
#include "ui/Navegador.h"
#include "ui/VinculoCampos.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace orvela {

class ConvencoesFormulario;
class Referencias;

// One establishment of one base year: identity, address, economic data, PAT,
// employer-union contributions, closing of activity and the kind of
// declaration. Opened in "new" mode right after the new-declaration window
// created the row, or for an existing row from the establishment list.
class TfmDadosEstab : public QDialog {
    Q_OBJECT
public:
    // `navegador` takes the user on to the bonds or back to the list (none: the form just closes).
    explicit TfmDadosEstab(Store& store, QWidget* pai = nullptr, Navegador* navegador = nullptr);
    ~TfmDadosEstab() override;

    // The key and the mode, set before showing.
    void define(const ChaveEstabelecimento& chave, bool modoNovo);

    // The establishment whose bonds the last save went on to, if it did.
    const std::optional<ContextoEstabelecimento>& vinculosAbertos() const { return vinculosAbertos_; }

    enum class Saida { Nenhuma, Gravada, Cancelada };
    Saida saida() const { return saida_; }
    bool encontrado() const { return registro_.has_value(); }

    // Controls (named as the program names them), for tests and screenshots.
    QLabel* paAnoBase;
    QLineEdit* deUsoEmpresa;
    QRadioButton* rbComEmpregados;
    QRadioButton* rbSemEmpregados;
    QLineEdit* deRazao;
    QLineEdit* edTotalEmpreg;
    QCheckBox* cbEncerramento;
    QLineEdit* deDataEncerramento;
    QPushButton* BtOk;
    QPushButton* BtVinculos;
    QPushButton* BtCancelar;
    QPushButton* BtAjuda;
    QLabel* lbAviso;  // notices that only inform
    QRadioButton* rbAtividadeSim;
    QRadioButton* rbAtividadeNao;
    QLineEdit* edPrefixo;
    QLineEdit* mdInscricao;
    QLineEdit* meCeiVinc;
    QRadioButton* rbCnpj;
    QRadioButton* rbCei;
    QLineEdit* edTipodeInscricao;
    QTabWidget* pcInformacoes;
    // "Informações Cadastrais"
    QLineEdit* deLogradouro;
    QLineEdit* deNumero;
    QLineEdit* deComplemento;
    QLineEdit* deBairro;
    QLineEdit* deCEP;
    QLineEdit* deMunicipio;
    QToolButton* sbCodMunicipio;
    QLineEdit* deNomeMunicipio;
    QLineEdit* deSiglaUF;
    QLineEdit* deDDD;
    QLineEdit* deTelefone;
    QLineEdit* deEmail;
    QLineEdit* InfCadDummy;
    // "Informações Econômicas"
    QLineEdit* deCNAE;
    QToolButton* sbCNAE;
    QLineEdit* edTxCNAE;
    QLineEdit* deNatJuridica;
    QToolButton* sbNatJuridica;
    QLineEdit* edTxNatJuridica;
    QLineEdit* deProprietarios;
    QLineEdit* deDataBase;
    // "Informações Econômicas (Cont)"
    QButtonGroup* dgPorte;
    QGroupBox* gbPorte;
    QButtonGroup* dgOptanteSimples;
    QGroupBox* gbSimples;
    QButtonGroup* dgPat;
    QGroupBox* gbPat;
    QWidget* paPAT;
    QLineEdit* dePATVincMaior5;
    QLineEdit* dePATVincMenor5;
    QLineEdit* dePercentuais[6];  // deServProprio, deAdmCozinha, deRefeicaoTransportadora,
                                  // deRefeicaoConvenio, deCestaAlimento, deAlimentacaoConvenio
    // "Informações Sindicais"
    QButtonGroup* dbrCentralizada;
    QGroupBox* gbCentralizada;
    QLineEdit* dbeCNPJCentralizada;
    QLineEdit* deSindical;
    QLineEdit* deValorSindical;
    QButtonGroup* dbrSindicato;
    QGroupBox* gbSindicato;
    QLineEdit* deAssociativa;
    QLineEdit* deValorAssociativa;
    QLineEdit* deAssistencial;
    QLineEdit* deValorAssistencial;
    QLineEdit* deConfederativa;
    QLineEdit* deValorConfederativa;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    std::vector<VinculoCampo> tabelaCampos();
    void monta();
    QWidget* montaTopo();
    QWidget* montaCadastrais();
    QWidget* montaEconomicas();
    QWidget* montaEconomicasCont();
    QWidget* montaPat();
    QWidget* montaSindicais();
    void registraCriticas();
    void prepara();

    // values
    std::string tipo() const;
    std::string inscricao() const;
    std::string ceiVinculado() const;
    std::string tipoDeclaracao() const;
    std::string valor(const QButtonGroup* g, const char* campo) const;
    void habilitaCeiVinculado(bool sim);
    void habilita(QLineEdit* e, bool sim);
    void painelAnoBase();
    void porteESimples();
    void transfere();
    // The row as a save would write it now; the form's own copy stays as it was.
    Registro registroDaTela();

    // checks
    bool criticaInscricao();
    bool criticaCeiVinculado();
    bool criticaNome();
    bool criticaUso();
    bool criticaEncerramento(bool aoSair);
    bool criticaLogradouro();
    bool criticaNumero();
    bool criticaComplemento();
    bool criticaBairro();
    bool criticaCep();
    bool criticaMunicipio();
    bool criticaDdd(bool aoSair);
    bool criticaTelefone();
    bool criticaEmail();
    bool criticaCnae(bool aoSair);
    bool criticaNatJur(bool aoSair);
    void avisosMesmaInscricao();
    bool criticaProprietarios();
    bool criticaDataBase();
    bool criticaPorte();
    bool criticaSimples();
    bool criticaParticipaPat();
    bool criticaQtdPat(QLineEdit* e);
    bool criticaPercentual(QLineEdit* e);
    bool criticaSomaPercentuais();
    bool criticaCentralizada();
    bool criticaCnpjSindical();
    bool criticaValor(QLineEdit* valor, QLineEdit* cnpj);
    bool criticaSindicato();
    bool criticaCnpjAssociativa();
    bool criticaCnpjEntidade(QLineEdit* e, const char* tipo);
    bool criticaCnpjCentralizada();
    bool perguntaEntidade(QLineEdit* e, bool sindical);
    bool criticaTudo();
    // The establishment as it would be saved, through the declaration check's
    // record check: its first error on a field of this form stops the save.
    bool criticaRegistro();

    // events
    void escolheTipoDeclaracao(bool semEmpregados);
    void marcaEncerramento(bool marcado);
    void escolhePat(bool sim);
    void saiCentralizada();
    void saiSindicato();
    void ajuda();
    void municipioPelaConsulta();
    void cnaePelaConsulta();
    void natJurPelaConsulta();
    void grava(bool vinculos);
    void cancela();
    void bloqueiaTudoMenosCancelar();

    Store& store_;
    std::unique_ptr<Referencias> ref_;
    ConvencoesFormulario* conv_ = nullptr;
    VinculoCampos* campos_ = nullptr;
    ChaveEstabelecimento chave_;
    bool modoNovo_ = false;
    std::optional<Registro> registro_;
    // The row as the form showed it, to know on Cancel whether anything changed.
    std::optional<Registro> mostrado_;
    std::string ceiAoMostrar_;
    // Union CNPJs missing from the entity table that the user confirmed, per field.
    std::map<const QLineEdit*, std::string> entidadesConfirmadas_;
    QButtonGroup* dgTipoTuka_ = nullptr;
    QButtonGroup* dgEmAtividade_ = nullptr;
    QButtonGroup* dbrTipoInscr_ = nullptr;
    QGroupBox* gbTipoTuka_ = nullptr;
    QLabel* lbCeiVinc_ = nullptr;
    QWidget* ultimoControle_ = nullptr;
    Saida saida_ = Saida::Nenhuma;
    Navegador* navegador_;
    std::optional<ContextoEstabelecimento> vinculosAbertos_;
};

}  // namespace orvela
