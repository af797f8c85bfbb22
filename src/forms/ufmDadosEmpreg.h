#pragma once
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/rules/Centavos.h"
#include "core/store/OperacoesVinculo.h"
#include "ui/ContextoEstabelecimento.h"
#include "ui/VinculoCampos.h"
#include "ui/udmOrvela.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace orvela {

class ConvencoesFormulario;
class Referencias;

// One employment bond of the establishment being edited, on seven pages:
// personal data, admission, bond, absences, union contributions, monthly
// remunerations and termination pay. Opened by the bond list (or by the
// establishment form for a first bond); a new bond is inserted on OK, an
// existing one corrected (a key change replaces the row), and the
// establishment's bond counts are rewritten after every save and delete.
class TfmDadosEmpreg : public QDialog {
    Q_OBJECT
public:
    explicit TfmDadosEmpreg(Store& store, QWidget* pai = nullptr);
    ~TfmDadosEmpreg() override;

    // The establishment and, for an existing bond, its whole key; set before showing.
    void define(const ContextoEstabelecimento& ctx, const std::optional<ChaveVinculo>& chave);

    // After closing: the establishment has no bond left (back to the
    // establishment list), or the PIS the user wants to look up in the list.
    bool retornoEstabelecimento() const { return retornoEstab_; }
    QString pisParaLista() const { return pisParaLista_; }
    bool modoInclusao() const { return modo_ == 'I'; }

    // Controls, named as the program names them, for tests and screenshots.
    QTabWidget* pcEmpregado;
    QPushButton* bbOk;
    QPushButton* bbCancelar;
    QPushButton* bbExcluir;
    QPushButton* bbAjuda;
    QLabel* lbAviso;  // notices that only inform
    // "Dados Pessoais do Empregado/Servidor"
    QLineEdit* dePisPasep;
    QLineEdit* deNomeEmpregado;
    QLineEdit* deNascimento;
    QLineEdit* deRaca;
    QLineEdit* edTxRaca;
    QButtonGroup* dgDeficiencia;
    QGroupBox* gbDeficiencia;
    QRadioButton* rbDeficienteSim;
    QRadioButton* rbDeficienteNao;
    QLineEdit* deDeficiente;
    QToolButton* sbDeficiente;
    QLineEdit* edTxDeficiente;
    QComboBox* cbSexo;
    QLineEdit* deNacionalidade;
    QLineEdit* edTxNacionalidade;
    QLineEdit* deAnoChegada;
    QLineEdit* deInstrucao;
    QLineEdit* edTxInstrucao;
    QLineEdit* deCarteiraTrab;
    QLineEdit* deCarteiraTrabSerie;
    QLineEdit* deCPF;
    QLineEdit* deUsoEmpregado;
    // "Informações Admissão"
    QLineEdit* deAdmissao;
    QLineEdit* deTipoAdmissao;
    QLineEdit* edTxTipoAdmissao;
    QLineEdit* edSalario;
    QLineEdit* deHoras;
    QLineEdit* deTipoSalContratual;
    QLineEdit* edTxTipoSalario;
    QLineEdit* deCBO;
    QLineEdit* edTxCBO;
    // "Vínculo Empregatício"
    QLineEdit* deVinculo;
    QLineEdit* edTxVinculo;
    QButtonGroup* dgAlvara;
    QGroupBox* gbAlvara;
    QRadioButton* rbAlvaraSim;
    QRadioButton* rbAlvaraNao;
    QLineEdit* deCodDeslig;
    QLineEdit* edTxDeslig;
    QLineEdit* deDataDeslig;
    QLineEdit* deAnoDeslig;
    QLineEdit* edAvisoPrevio;
    QLineEdit* deMunicipioTrabalho;
    QLineEdit* deNomeMunicipioTrabalho;
    QLineEdit* deSiglaUFTrabalho;
    // "Afastamento"
    QLineEdit* deCodAfast[3];  // dePrimCod, deSegCod, deTerCod
    QLineEdit* edTxAfast[3];
    QLineEdit* deInicioAfast[3];
    QLineEdit* deFimAfast[3];
    QLineEdit* deAfastQtDias;
    // "Informações Sindicais"
    QLineEdit* deCNPJSindical;
    QLineEdit* deValorSindical;
    QButtonGroup* dbrSindicalizado;
    QGroupBox* gbSindicalizado;
    QRadioButton* rbSindicalizadoSim;
    QRadioButton* rbSindicalizadoNao;
    QLineEdit* deCNPJPrimeiroAssociativa;
    QLineEdit* devalorPrimeiroAssociativa;
    QLineEdit* deCNPJSegundoAssociativa;
    QLineEdit* deValorSegundoAssociativa;
    QLineEdit* deCNPJAssistencial;
    QLineEdit* deValorAssistencial;
    QLineEdit* deCNPJConfederativa;
    QLineEdit* deValorConfederativa;
    // "Remunerações Mensais"
    QLineEdit* edMes[12];       // edJaneiro ... edDezembro
    QLineEdit* deHorasMes[12];  // deHorasJaneiro ... deHorasDezembro
    QLineEdit* deMesAdiantamento;
    QLineEdit* edTxAdiantamento;
    QLineEdit* edAdiantamento;
    QLineEdit* deMesParcelaFinal;
    QLineEdit* edTxParcelaFinal;
    QLineEdit* edParcelaFinal;
    // "Verbas Pagas na Rescisão"
    QWidget* paRescisao;
    QLineEdit* deValorGlobalFerias;
    QLineEdit* deValorGlobalMultas;
    QLineEdit* deValorGlobalBcoHoras;
    QLineEdit* deCompetenciaHoras;
    QLineEdit* deValorGlobalDissidio;
    QLineEdit* deCompetenciaDissidio;
    QLineEdit* deValorGlobalGratificacoes;
    QLineEdit* deCompetenciaGratificacoes;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    std::vector<VinculoCampo> tabelaCampos();
    void monta();
    QWidget* montaPessoais();
    QWidget* montaAdmissao();
    QWidget* montaVinculo();
    QWidget* montaAfastamento();
    QWidget* montaSindicais();
    QWidget* montaRemuneracoes();
    QWidget* montaRescisao();
    QWidget* sumidouro(const char* nome, std::function<QWidget*()> destino);
    // The lookup button of a code field; `oQue` names what it finds ("raça/cor").
    QToolButton* consulta(QLineEdit* campo, QLineEdit* descricao, const char* oQue,
                          std::function<std::optional<QString>()> escolhe, std::function<bool()> critica,
                          std::function<QWidget*()> proximo);
    void registraCriticas();
    void prepara();
    void mostraRegistro();

    // values as stored
    std::string v(const QLineEdit* e) const;
    // The amount typed in a money field; nothing when it is not one.
    std::optional<Centavos> valorDe(const QLineEdit* e) const;
    bool valorZero(const QLineEdit* e) const;  // a read amount of zero
    // The read amount as a rule takes it: digits of `largura`; empty when unread.
    std::string digitosValor(const QLineEdit* e, int largura) const;
    std::string sexo() const;
    std::string anoDe(std::string_view ddmmaaaa) const;
    Registro registroDaTela() const;

    // enabling
    void habilita(QLineEdit* e, bool sim);
    void ajustaDeficiencia(bool focar);
    void ajustaNacionalidade(bool focar);
    void ajustaCausa(bool focar);
    void ajustaRescisao(bool habilitada);
    void ajustaSindicalizado(bool focar);
    void ajustaAlvaraInicial();

    // checks: true when the value passes
    bool ok(const std::string& codigo, QWidget* foco);
    bool criticaPis(bool aoSair);
    bool criticaNome();
    bool criticaNascimento(bool aoSair);
    bool criticaRaca(bool aoSair);
    bool criticaDeficiencia(QWidget* foco);
    bool criticaSexo();
    bool criticaNacionalidade(bool aoSair);
    bool criticaAnoChegada();
    bool criticaInstrucao();
    bool criticaCtps();
    bool criticaSerie();
    bool criticaCpf(bool aoSair);
    bool criticaUso();
    bool criticaAdmissao(bool aoSair);
    bool criticaTipoAdmissao();
    bool criticaDinheiro(QLineEdit* e, int largura,
                         const std::function<std::string(const std::string&)>& regra);
    bool criticaSalario();
    bool criticaHoras();
    bool criticaTipoSalario(bool aoSair);
    bool criticaCbo(bool aoSair);
    bool criticaVinculo(bool aoSair);
    bool criticaAlvara();
    bool criticaCausa(bool aoSair);
    bool criticaDataDeslig(bool aoSair);
    bool criticaAviso(bool aoSair);
    bool criticaMunicipio();
    bool criticaMotivo(int i, bool aoSair);
    bool criticaInicio(int i);
    bool criticaFim(int i);
    bool criticaOrdemMotivos();
    bool criticaDias();
    bool criticaCnpjEntidade(QLineEdit* cnpj, const char* tipo, bool aoSair);
    bool criticaValorEntidade(QLineEdit* valor, QLineEdit* cnpj, const char* tipo, bool aoSair);
    bool criticaSindicalizado();
    bool criticaMes(int m, bool aoSair);
    bool criticaDezembro();
    bool criticaHorasMes(int m);
    bool criticaMes13(bool final, bool aoSair);
    bool criticaValor13(bool final, bool aoSair);
    bool criticaRescisorio(QLineEdit* e);
    bool criticaMeses(QLineEdit* valor, QLineEdit* meses, const char* tipo, QWidget* focoValor);
    bool criticaMesesGravacao();
    bool criticaTudo();
    // The bond as it would be saved, through the declaration check's record
    // check: its first error on a field of this form stops the save.
    bool criticaRegistro();

    // actions
    void grava();
    void cancela();
    void exclui();
    void ajuda();
    void fechaComContagem();
    bool perguntaAviso();

    Store& store_;
    std::unique_ptr<Referencias> ref_;
    ConvencoesFormulario* conv_ = nullptr;
    VinculoCampos* campos_ = nullptr;
    ContextoEstabelecimento ctx_;
    std::optional<ChaveVinculo> chave_;
    std::optional<Registro> estab_;
    Registro registro_;
    // The bond as the form showed it, to know on Cancel whether anything changed.
    Registro mostrado_;
    // The warning counters when no parent holds the run's data-entry module.
    TdmEntradaDados contadoresProprios_;
    char modo_ = 'I';
    std::string anoRef_;
    std::string pisEntrada_;
    std::string pisAtual_;
    std::string pisOferecido_;
    bool avisoIndenizado_ = false;
    // What the dismissal questions were last asked about for this bond: leaving the
    // date again with the same inputs does not ask again.
    std::string entradasAviso_;
    std::string entradasRescisao_;
    bool aviso0230Mostrado_ = false;
    bool aviso3761Mostrado_ = false;
    bool retornoEstab_ = false;
    QString pisParaLista_;
    QWidget* ultimoControle_ = nullptr;
};

}  // namespace orvela
