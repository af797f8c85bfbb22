/*
 * Edits one bond record (table BD8Vinc) of an establishment across seven tabs. tabelaCampos
 * declares each field's column, mask, help id, exit check and the member it fills through destino;
 * monta builds VinculoCampos from that table first, so the page builders can size and place those
 * editors. define stores the establishment context and optional key, prepara loads or creates the
 * record, and mostraRegistro fills the fields and applies the enabling rules. ConvencoesFormulario
 * runs each exit check as its field is left. grava runs criticaTudo, which ends in
 * criticaRegistro, before gravaVinculo, and closing recounts the establishment's bonds to set
 * retornoEstab_.
 */
#include "forms/ufmDadosEmpreg.h"
#include "forms/IdentificaVinculo.h"
#include "ui/AbasEmDuasLinhas.h"
#include "ui/AjusteTela.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "core/common/Codigos.h"
#include "core/common/Maiusculas.h"
#include "core/common/Programa.h"
#include "core/rules/AnoReferencia.h"
#include "core/rules/CausasDesligamento.h"
#include "core/rules/Centavos.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/ConfiguracaoNomes.h"
#include "core/rules/CriticaRegistroVinculo.h"
#include "core/rules/Formatos.h"
#include "core/rules/Primitivas.h"
#include "core/rules/Referencias.h"
#include "core/rules/RegrasDeclaracao.h"
#include "core/rules/RegrasVinculo.h"
#include "core/store/Descricoes.h"
#include "core/store/OperacoesComuns.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "forms/ufmTb8Consultas.h"
#include "ui/CampoDescricao.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/PerguntaPadraoNao.h"
#include "ui/ServicoDialogos.h"
#include "ui/TeclaConsulta.h"
#include "ui/udmOrvela.h"
#include "ui/ugHtmlHelpAPI.h"

namespace orvela {

namespace {

using C = ConvencoesFormulario;
// The code of a check that found nothing.

const char* kMesesTela[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}
std::string s(const QString& t)
{
    return t.toStdString();
}

// Codes stored as zeros show empty.
std::string semZeros(std::string_view t)
{
    auto a = Apara(t);
    return SoZeros(a) ? std::string() : std::string(a);
}

QLineEdit* descricao(const char* nome)
{
    // Description fields pair with a code field, and consulta clears them whenever their code
    // empties.
    return new CampoDescricao(nome);
}

QGroupBox* grupo(const char* titulo, QWidget* conteudo)
{
    auto* g = new QGroupBox(QString::fromUtf8(titulo));
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(6, 4, 6, 4);
    l->addWidget(conteudo);
    return g;
}

QWidget* rotulado(const char* rotulo, QWidget* w)
{
    return C::comRotulo(QString::fromUtf8(rotulo), w);
}

// Notes a click that releases on the open list of a combo box; the list emits
// `activated` while the release is being handled, and the note lasts only that long.
class CliqueNaLista : public QObject {
public:
    // The note is a child of the combo box, so it dies with it. It watches the viewport of the
    // popup list, where the mouse release happens.
    explicit CliqueNaLista(QComboBox* lista) : QObject(lista)
    {
        lista->view()->viewport()->installEventFilter(this);
    }
    bool clique = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The list emits activated while it handles the release, so the flag is already set when
        // that signal arrives. The zero-time timer clears the flag on the next event loop pass.
        // Returning false leaves the release to the list.
        if (e->type() == QEvent::MouseButtonRelease) {
            clique = true;
            QTimer::singleShot(0, this, [this] { clique = false; });
        }
        return false;
    }
};

// Runs `acao` when an item of `lista` is chosen with a click on its open list.
// Choosing by keyboard (typing the item's digit, the arrows, Enter on the list)
// leaves the focus where the keyboard put it: the user's next Tab goes on from there.
void aoEscolherComClique(QComboBox* lista, QObject* dono, std::function<void()> acao)
{
    auto* nota = new CliqueNaLista(lista);
    // activated also fires for keyboard choices. std::exchange reads the flag and resets it in one
    // step, so only a click runs acao, and only once.
    QObject::connect(lista, QOverload<int>::of(&QComboBox::activated), dono, [nota, acao = std::move(acao)] {
        if (std::exchange(nota->clique, false))
            acao();
    });
}

}  // namespace

// registro_ and mostrado_ start as empty BD8Vinc records. prepara replaces both for each bond
// shown.
TfmDadosEmpreg::TfmDadosEmpreg(Store& store, QWidget* pai)
    : QDialog(pai),
      store_(store),
      ref_(std::make_unique<Referencias>(store)),
      registro_(Esquema::instancia().tabela("BD8Vinc")),
      mostrado_(Esquema::instancia().tabela("BD8Vinc"))
{
    setObjectName(QStringLiteral("fmDadosEmpreg"));
    setModal(true);
    // The widgets are built once. define and prepara reuse them for each bond opened.
    monta();
}

TfmDadosEmpreg::~TfmDadosEmpreg() = default;

// ---- fields -------------------------------------------------------------------------

std::vector<VinculoCampo> TfmDadosEmpreg::tabelaCampos()
{
    using T = TipoVinculo;
    using V = VinculoCampo;
    // The lambdas run later, when their fields are left or when ConvencoesFormulario calls them.
    // Each destino is where the created editor is stored, and the page builders read those members
    // afterwards.
    constexpr auto preenchido = QuandoCriticar::Preenchido;
    std::vector<VinculoCampo> t = {
        // personal data
        {.objeto = "dePisPasep",
         .coluna = "CoPisPasepEmpregado",
         .mascara = "999.99999.99.9;0;",
         .ajuda = 63,
         .dica = "Informe o código PIS/PASEP do empregado.",
         .critica = [this] { return criticaPis(true); },
         .destino = &dePisPasep},
        {.objeto = "deNomeEmpregado",
         .coluna = "NoEmpregado",
         .ajuda = 64,
         .critica = [this] { return criticaNome(); },
         .quando = preenchido,
         .opcoes = V::Maiusculas,
         .destino = &deNomeEmpregado},
        {.objeto = "deNascimento",
         .coluna = "DaNascimentoEmpregado",
         .mascara = "99/99/9999;0;",
         .ajuda = 65,
         .dica = "Informe a Data de Nascimento do Empregado no formato dia/mês/ano.",
         .critica = [this] { return criticaNascimento(true); },
         .quando = preenchido,
         .destino = &deNascimento},
        {.objeto = "deRaca",
         .coluna = "CoTipoRaca",
         .ajuda = 66,
         .critica = [this] { return criticaRaca(true); },
         .destino = &deRaca},
        {.objeto = "gbDeficiencia",
         .coluna = "InDeficienteFisico",
         .tipo = T::Opcao,
         .ajuda = 176,
         .critica =
             [this] {
                 // Leaving the deficiency group never fails. It enables or disables the code field
                 // and moves the focus, and the stored default is "2".
                 ajustaDeficiencia(true);
                 return true;
             },
         .padrao = "2"},
        {.objeto = "deDeficiente",
         .coluna = "CoDeficienteFisico",
         .tipo = T::CodigoCompleto,
         .ajuda = 194,
         .critica = [this] { return criticaDeficiencia(deDeficiente); },
         .destino = &deDeficiente},
        {.objeto = "cbSexo",
         .coluna = "InSexo",
         .tipo = T::Lista,
         .ajuda = 68,
         .critica = [this] { return criticaSexo(); }},
        {.objeto = "deNacionalidade",
         .coluna = "CoNacionalidade",
         .tipo = T::Codigo,
         .mascara = "99;0;",
         .ajuda = 69,
         .critica = [this] { return criticaNacionalidade(true); },
         .quando = preenchido,
         .destino = &deNacionalidade},
        {.objeto = "deAnoChegada",
         .coluna = "AnChegadaEmpregado",
         .tipo = T::CodigoCompleto,
         .mascara = "9999;0;",
         .ajuda = 70,
         .dica = "Informe o Ano de Chegada ao país, para empregado estrangeiro ou naturalizado.",
         .critica = [this] { return criticaAnoChegada(); },
         .destino = &deAnoChegada},
        {.objeto = "deInstrucao",
         .coluna = "CoInstrucao",
         .tipo = T::CodigoCompleto,
         .ajuda = 71,
         .critica = [this] { return criticaInstrucao(); },
         .quando = preenchido,
         .destino = &deInstrucao},
        {.objeto = "deCarteiraTrab",
         .coluna = "NuCartTrabEmpregado",
         .tipo = T::CodigoCompleto,
         .mascara = "99999999;0;",
         .ajuda = 72,
         .critica = [this] { return criticaCtps(); },
         .destino = &deCarteiraTrab},
        // A series of digits shows zero-filled; its letters stay as typed.
        {.objeto = "deCarteiraTrabSerie",
         .coluna = "SeCartTrabEmpregado",
         .ajuda = 72,
         .critica = [this] { return criticaSerie(); },
         .opcoes = V::Maiusculas,
         .destino = &deCarteiraTrabSerie},
        {.objeto = "deCPF",
         .coluna = "CoCpfEmpregado",
         .tipo = T::CodigoCompleto,
         .mascara = "999.999.999-99;0;",
         .ajuda = 73,
         .critica = [this] { return criticaCpf(true); },
         .destino = &deCPF},
        {.objeto = "deUsoEmpregado",
         .coluna = "TxUsoEmpregado",
         .tipo = T::ComoMostrado,
         .ajuda = 74,
         .critica = [this] { return criticaUso(); },
         .opcoes = V::Maiusculas,
         .destino = &deUsoEmpregado},
        // admission
        {.objeto = "deAdmissao",
         .coluna = "DaAdmissaoEmpregado",
         .mascara = "99/99/9999;0;",
         .ajuda = 75,
         .critica = [this] { return criticaAdmissao(true); },
         .destino = &deAdmissao},
        {.objeto = "deTipoAdmissao",
         .coluna = "CoTipoAdmissao",
         .tipo = T::Codigo,
         .mascara = "9;0;",
         .ajuda = 76,
         .critica = [this] { return criticaTipoAdmissao(); },
         .destino = &deTipoAdmissao},
        {.objeto = "edSalario",
         .coluna = "VaSalContratualEmpregado",
         .tipo = T::Valor,
         .ajuda = 124,
         .critica = [this] { return criticaSalario(); },
         .quando = preenchido,
         .destino = &edSalario},
        {.objeto = "deHoras",
         .coluna = "HoSemanaisEmpregado",
         .tipo = T::Completo,
         .mascara = "99;0;",
         .ajuda = 78,
         .dica = "Informe o número de horas normais de trabalho por semana.",
         .critica = [this] { return criticaHoras(); },
         .destino = &deHoras},
        {.objeto = "deTipoSalContratual",
         .coluna = "CoTipoSalarioContratual",
         .tipo = T::Codigo,
         .mascara = "9;0;",
         .ajuda = 79,
         .critica = [this] { return criticaTipoSalario(true); },
         .destino = &deTipoSalContratual},
        {.objeto = "deCBO",
         .coluna = "CoCbo",
         .tipo = T::Codigo,
         .mascara = "a999-99;0;",
         .ajuda = 80,
         .critica = [this] { return criticaCbo(true); },
         .destino = &deCBO},
        // bond
        {.objeto = "deVinculo",
         .coluna = "CoVinculo",
         .tipo = T::Codigo,
         .ajuda = 81,
         .critica = [this] { return criticaVinculo(true); },
         .destino = &deVinculo},
        {.objeto = "gbAlvara",
         .coluna = "InAlvaraEmpregado",
         .tipo = T::Opcao,
         .ajuda = 82,
         .dica = "Informe se existe alvará autorizando o trabalho do menor de 16 anos de idade",
         .padrao = "2"},
        {.objeto = "deCodDeslig",
         .coluna = "CoCausaDesligamento",
         .tipo = T::CodigoCompleto,
         .ajuda = 90,
         .critica = [this] { return criticaCausa(true); },
         .destino = &deCodDeslig},
        {.objeto = "deDataDeslig",
         .coluna = "DaDesligamentoEmpregado",
         .tipo = T::CodigoCompleto,
         .mascara = "99/99/;0;",
         .ajuda = 89,
         .dica = "Informe o dia e mês do desligamento.",
         .critica =
             [this] {
                 // Going back to the cause leaves the date unchecked (only the date:
                 // the cause is also where the bond type goes on to).
                 return QApplication::focusWidget() == deCodDeslig || criticaDataDeslig(true);
             },
         .destino = &deDataDeslig},
        {.objeto = "edAvisoPrevio",
         .coluna = "VaAvisoPrevioEmpregado",
         .tipo = T::Valor,
         .ajuda = 94,
         .critica = [this] { return criticaAviso(true); },
         .destino = &edAvisoPrevio},
        {.objeto = "deMunicipioTrabalho",
         .coluna = "CoMunicipioTrabalho",
         .tipo = T::Codigo,
         .mascara = "99-99999;0;",
         .ajuda = 166,
         .critica = [this] { return criticaMunicipio(); },
         .destino = &deMunicipioTrabalho},
    };
    // absences
    const char* afastamentos[3][6] = {{"dePrimCod", "CoMotivoPrimAfas", "dePrimInicio",
                                       "DaInicioprimeiroAfas", "dePrimFim", "DaFinalPrimeiroAfas"},
                                      {"deSegCod", "CoMotivoSeguAfas", "deSegInicio", "DaInicioSegundoAfas",
                                       "deSegFim", "DaFinalSegundoAfas"},
                                      {"deTerCod", "CoMotivoTercAfas", "deTerInicio", "DaInicioTerceiroAfas",
                                       "deTerFim", "DaFinalTerceiroAfas"}};
    // Each lambda captures its own i by value, so row i checks its own absence fields. The columns
    // come from row i of afastamentos.
    for (int i = 0; i < 3; ++i) {
        const auto& a = afastamentos[i];
        t.push_back({.objeto = a[0],
                     .coluna = a[1],
                     .tipo = T::CodigoCompleto,
                     .ajuda = 85,
                     .critica = [this, i] { return criticaMotivo(i, true); },
                     .destino = &deCodAfast[i]});
        t.push_back({.objeto = a[2],
                     .coluna = a[3],
                     .tipo = T::CodigoCompleto,
                     .mascara = "99/99;0;",
                     .ajuda = 86,
                     .critica = [this, i] { return criticaInicio(i); },
                     .destino = &deInicioAfast[i]});
        t.push_back({.objeto = a[4],
                     .coluna = a[5],
                     .tipo = T::CodigoCompleto,
                     .mascara = "99/99;0;",
                     .ajuda = 86,
                     .critica = [this, i] { return criticaFim(i); },
                     .destino = &deFimAfast[i]});
    }
    // After a successful check, the focus is sent to the union page's first CNPJ on a zero-time
    // timer, which runs after the form's own focus move. Leaving the absence count therefore
    // brings the union page forward.
    t.push_back({.objeto = "deAfastQtDias",
                 .coluna = "QtDiasAfas",
                 .tipo = T::Completo,
                 .mascara = "999;0;",
                 .ajuda = 87,
                 .dica = "Informe a Quantidade de Dias Afastados no Ano-Base",
                 .critica =
                     [this] {
                         if (!criticaDias())
                             return false;
                         QTimer::singleShot(0, this, [this] { conv_->foca(deCNPJSindical); });
                         return true;
                     },
                 .destino = &deAfastQtDias});
    // union contributions: each entity's CNPJ and the value paid to it
    struct Entidade {
        const char* cnpj;
        const char* colunaCnpj;
        QLineEdit** campoCnpj;
        const char* valor;
        const char* colunaValor;
        QLineEdit** campoValor;
        const char* tipo;
    };
    // One row per entity: the CNPJ field and its column, the value field and its column, and the
    // type text passed to the entity checks.
    const Entidade entidades[] = {
        {"deCNPJSindical", "CoCNPJSindical", &deCNPJSindical, "deValorSindical", "VaGlobalSindical",
         &deValorSindical, "sindical"},
        {"deCNPJPrimeiroAssociativa", "CoCNPJPrimAssociativa", &deCNPJPrimeiroAssociativa,
         "devalorPrimeiroAssociativa", "VaGlobalPrimAssociativa", &devalorPrimeiroAssociativa, "associativa"},
        {"deCNPJSegundoAssociativa", "CoCNPJSegAssociativa", &deCNPJSegundoAssociativa,
         "deValorSegundoAssociativa", "VaGlobalSegAssociativa", &deValorSegundoAssociativa, "associativa"},
        {"deCNPJAssistencial", "CoCNPJAssistencial", &deCNPJAssistencial, "deValorAssistencial",
         "VaGlobalAssistencial", &deValorAssistencial, "assistencial"},
        {"deCNPJConfederativa", "CoCNPJConfederativa", &deCNPJConfederativa, "deValorConfederativa",
         "VaGlobalConfederativa", &deValorConfederativa, "confederativa"}};
    for (const auto& e : entidades) {
        // The member addresses are compared, not the array positions. Reordering entidades leaves
        // the sindical and last-entity rules attached to the same fields.
        const bool sindical = e.campoCnpj == &deCNPJSindical, ultima = e.campoCnpj == &deCNPJConfederativa;
        t.push_back({.objeto = e.cnpj,
                     .coluna = e.colunaCnpj,
                     .mascara = "99999999999999;0;",
                     .ajuda = 167,
                     .dica = sindical ? "Informe o CNPJ da entidade sindical de empregados beneficiada com a "
                                        "contribuição sindical."
                                      : "Informe o CNPJ da entidade sindical de empregados beneficiada com a "
                                        "contribuição.",
                     .critica = [this, e] { return criticaCnpjEntidade(*e.campoCnpj, e.tipo, true); },
                     .destino = e.campoCnpj});
        auto critica = [this, e] { return criticaValorEntidade(*e.campoValor, *e.campoCnpj, e.tipo, true); };
        if (ultima) {
            // Leaving the confederative value moves on to the remunerations.
            t.push_back({.objeto = e.valor,
                         .coluna = e.colunaValor,
                         .tipo = T::Valor,
                         .ajuda = 167,
                         .critica =
                             [this, e, critica] {
                                 const QString v = (*e.campoValor)->text().trimmed();
                                 // A blank or "0,00" value skips the amount check. Any other value
                                 // must pass it before the focus moves on to January's
                                 // remuneration.
                                 if (!(v.isEmpty() || v == QLatin1String("0,00")) && !critica())
                                     return false;
                                 QTimer::singleShot(0, this, [this] { conv_->foca(edMes[0]); });
                                 return true;
                             },
                         .destino = e.campoValor});
        } else {
            t.push_back({.objeto = e.valor,
                         .coluna = e.colunaValor,
                         .tipo = T::Valor,
                         .ajuda = 167,
                         .dica = sindical
                                     ? "Informe o valor total repassado a título de contribuição sindical "
                                       "deste trabalhador."
                                     : nullptr,
                         .critica = critica,
                         .quando = preenchido,
                         .destino = e.campoValor});
        }
        // The membership question follows the sindical value. Its default is empty, so no answer
        // is preselected, and its exit adjusts the associative fields only once an answer is
        // chosen.
        if (sindical)
            t.push_back({.objeto = "dbrSindicalizado",
                         .coluna = "InSindicalizadoVinculo",
                         .tipo = T::Opcao,
                         .ajuda = 199,
                         .critica =
                             [this] {
                                 if (!C::valorGrupo(dbrSindicalizado).isEmpty())
                                     ajustaSindicalizado(true);
                                 return true;
                             },
                         .padrao = ""});
    }
    // monthly remunerations and overtime
    const char* meses[12][4] = {
        {"edJaneiro", "VaJaneiroEmpregado", "deHorasJaneiro", "HoTrabalhadasJaneiro"},
        {"edFevereiro", "VaFevereiroEmpregado", "deHorasFevereiro", "HoTrabalhadasFevereiro"},
        {"edMarco", "VaMarcoEmpregado", "deHorasMarco", "HoTrabalhadasMarco"},
        {"edAbril", "VaAbrilEmpregado", "deHorasAbril", "HoTrabalhadasAbril"},
        {"edMaio", "VaMaioEmpregado", "deHorasMaio", "HoTrabalhadasMaio"},
        {"edJunho", "VaJunhoEmpregado", "deHorasJunho", "HoTrabalhadasJunho"},
        {"edJulho", "VaJulhoEmpregado", "deHorasJulho", "HoTrabalhadasJulho"},
        {"edAgosto", "VaAgostoEmpregado", "deHorasAgosto", "HoTrabalhadasAgosto"},
        {"edSetembro", "VaSetembroEmpregado", "deHorasSetembro", "HoTrabalhadasSetembro"},
        {"edOutubro", "VaOutubroEmpregado", "deHorasOutubro", "HoTrabalhadasOutubro"},
        {"edNovembro", "VaNovembroEmpregado", "deHorasNovembro", "HoTrabalhadasNovembro"},
        {"edDezembro", "VaDezembroEmpregado", "deHorasDezembro", "HoTrabalhadasDezembro"},
    };
    // December runs criticaDezembro, which checks the month and then the whole year. The other
    // eleven months each check only their own value against the month before.
    for (int m = 0; m < 12; ++m) {
        t.push_back({.objeto = meses[m][0],
                     .coluna = meses[m][1],
                     .tipo = T::Valor,
                     .ajuda = 91,
                     .dica = "Informe a remuneração no mês, em reais (com centavos).",
                     .critica = m == 11 ? std::function<bool()>([this] { return criticaDezembro(); })
                                        : std::function<bool()>([this, m] { return criticaMes(m, true); }),
                     .destino = &edMes[m]});
        t.push_back({.objeto = meses[m][2],
                     .coluna = meses[m][3],
                     .tipo = T::Completo,
                     .mascara = "999;0;",
                     .ajuda = 178,
                     .dica = "Informe o total de horas extras efetivamente trabalhadas no mês.",
                     .critica = [this, m] { return criticaHorasMes(m); },
                     .destino = &deHorasMes[m]});
    }
    std::vector<VinculoCampo> fim = {
        {.objeto = "deMesAdiantamento",
         .coluna = "Me13AdiantamentoEmpregado",
         .tipo = T::CodigoCompleto,
         .mascara = "99;0;",
         .ajuda = 95,
         .critica = [this] { return criticaMes13(false, true); },
         .quando = preenchido,
         .destino = &deMesAdiantamento},
        {.objeto = "edAdiantamento",
         .coluna = "Va13AdiantamentoEmpregado",
         .tipo = T::Valor,
         .ajuda = 95,
         .critica = [this] { return criticaValor13(false, true); },
         .quando = preenchido,
         .destino = &edAdiantamento},
        {.objeto = "deMesParcelaFinal",
         .coluna = "Me13ParcelaFinalEmpregado",
         .tipo = T::CodigoCompleto,
         .mascara = "99;0;",
         .ajuda = 96,
         .dica = "Informe o mês do pagamento da parcela final ou única (99) do 13 salário ou selecione-o "
                 "clicando "
                 "no botão ao lado",
         .critica = [this] { return criticaMes13(true, true); },
         .quando = preenchido,
         .destino = &deMesParcelaFinal},
        {.objeto = "edParcelaFinal",
         .coluna = "Va13ParcelaFinalEmpregado",
         .tipo = T::Valor,
         .ajuda = 96,
         .critica =
             [this] {
                 // A blank final-installment value is written back as "0,00". Message 1061 is
                 // advice shown when both 13th values are zero, and it does not stop the exit. The
                 // jump to holiday pay happens only while the termination page is enabled.
                 const QString v = edParcelaFinal->text().trimmed();
                 if (!(v.isEmpty() || v == QLatin1String("0,00"))) {
                     if (!criticaValor13(true, true))
                         return false;
                 } else {
                     edParcelaFinal->setText(QStringLiteral("0,00"));
                 }
                 if (valorZero(edAdiantamento) && valorZero(edParcelaFinal))
                     conv_->mostraMensagem("1061");
                 if (paRescisao->isEnabled())
                     QTimer::singleShot(0, this, [this] { conv_->foca(deValorGlobalFerias); });
                 return true;
             },
         .destino = &edParcelaFinal},
    };
    t.insert(t.end(), fim.begin(), fim.end());
    // termination pay: values, and the months some of them cover
    struct Rescisorio {
        const char* valor;
        const char* colunaValor;
        QLineEdit** campoValor;
        const char* meses;
        const char* colunaMeses;
        QLineEdit** campoMeses;
    };
    // Only the hours bank, pay-rise and bonus rows have a month-count field. The holiday and fine
    // rows carry nulls, and the loop below skips their month entries.
    const Rescisorio rescisorios[] = {
        {"deValorGlobalFerias", "VaGlobalFerias", &deValorGlobalFerias, nullptr, nullptr, nullptr},
        {"deValorGlobalMultas", "VaGlobalMultas", &deValorGlobalMultas, nullptr, nullptr, nullptr},
        {"deValorGlobalBcoHoras", "VaGlobalBcoHoras", &deValorGlobalBcoHoras, "deCompetenciaHoras",
         "QtCompBcoHoras", &deCompetenciaHoras},
        {"deValorGlobalDissidio", "VaGlobalDissidio", &deValorGlobalDissidio, "deCompetenciaDissidio",
         "QtCompDissidio", &deCompetenciaDissidio},
        {"deValorGlobalGratificacoes", "VaGlobalGratificacoes", &deValorGlobalGratificacoes,
         "deCompetenciaGratificacoes", "QtCompGratificacoes", &deCompetenciaGratificacoes}};
    for (const auto& r : rescisorios) {
        t.push_back({.objeto = r.valor,
                     .coluna = r.colunaValor,
                     .tipo = T::Valor,
                     .ajuda = 168,
                     .critica = [this, r] { return criticaRescisorio(*r.campoValor); },
                     .quando = preenchido,
                     .destino = r.campoValor});
        if (r.meses)
            t.push_back({.objeto = r.meses,
                         .coluna = r.colunaMeses,
                         .tipo = T::CodigoCompleto,
                         .mascara = "99;0;",
                         .ajuda = 168,
                         .dica = "Informe a quantidade de meses que ocorreu o fato gerador.",
                         .critica =
                             [this, r] {
                                 // The value's column name is passed as the type text, and a
                                 // failure on the value itself focuses the value field.
                                 return criticaMeses(*r.campoValor, *r.campoMeses, r.colunaValor,
                                                     *r.campoValor);
                             },
                         .destino = r.campoMeses});
    }
    return t;
}

// ---- layout --------------------------------------------------------------------

void TfmDadosEmpreg::monta()
{
    resize(tamanhoNaTela(QSize(800, 600), QSize(1024, 550)));
    auto* raiz = new QVBoxLayout(this);
    pcEmpregado = new QTabWidget;
    pcEmpregado->setObjectName(QStringLiteral("pcEmpregado"));
    abasEmDuasLinhas(pcEmpregado);
    bbCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    bbCancelar->setObjectName(QStringLiteral("bbCancelar"));
    // conv_ must exist before the pages, because consulta and sumidouro register with it while the
    // pages are built.
    conv_ = new ConvencoesFormulario(this, store_, bbCancelar);
    // campos_ creates the editors named in tabelaCampos and stores them through destino. It
    // therefore comes before the page builders, which size and place editors such as dePisPasep.
    campos_ = new VinculoCampos(this, Esquema::instancia().tabela("BD8Vinc"), tabelaCampos());

    pcEmpregado->addTab(montaPessoais(), QStringLiteral("Dados Pessoais do Empregado/Servidor"));
    pcEmpregado->addTab(montaAdmissao(), QStringLiteral("Informações Admissão"));
    pcEmpregado->addTab(montaVinculo(), QStringLiteral("Vínculo Empregatício"));
    pcEmpregado->addTab(montaAfastamento(), QStringLiteral("Afastamento"));
    pcEmpregado->addTab(montaSindicais(), QStringLiteral("Informações Sindicais"));
    pcEmpregado->addTab(montaRemuneracoes(), QStringLiteral("Remunerações Mensais"));
    pcEmpregado->addTab(montaRescisao(), QStringLiteral("Verbas Pagas na Rescisão"));
    // This runs after every tab has been added, so it sees all seven pages.
    paginasRolaveis(pcEmpregado);
    raiz->addWidget(pcEmpregado, 1);

    auto* botoes = new QHBoxLayout;
    bbOk = new QPushButton(QStringLiteral("&Ok"));
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbExcluir = new QPushButton(QStringLiteral("&Excluir"));
    bbExcluir->setObjectName(QStringLiteral("bbExcluir"));
    bbAjuda = new QPushButton(QStringLiteral("&Ajuda"));
    bbAjuda->setObjectName(QStringLiteral("bbAjuda"));
    bbAjuda->setToolTip(QStringLiteral("Selecione o campo e clique aqui para obter o Ajuda"));
    lbAviso = new QLabel;
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    // Advice that conv_ shows in a line, rather than in a box, goes into lbAviso beside the
    // buttons.
    conv_->defineLinhaAviso(lbAviso);
    botoes->addWidget(lbAviso, 1);
    for (auto* b : {bbOk, bbCancelar, bbExcluir, bbAjuda}) {
        b->setMinimumWidth(90);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    // Moving to Excluir or Ajuda does not run the exit check of the field being left, so a field
    // in error does not block deleting or getting help.
    conv_->semCriticaAoIrPara(bbExcluir);
    conv_->semCriticaAoIrPara(bbAjuda);
    conv_->vigiaPaginas(pcEmpregado);
    // OK goes through conectaAcao. Cancel and Excluir run inside semCriticas so they act without
    // the pending exit check; help needs neither.
    conv_->conectaAcao(bbOk, [this] { grava(); });
    connect(bbCancelar, &QPushButton::clicked, this, [this] { conv_->semCriticas([this] { cancela(); }); });
    connect(bbExcluir, &QPushButton::clicked, this, [this] { conv_->semCriticas([this] { exclui(); }); });
    connect(bbAjuda, &QPushButton::clicked, this, [this] { ajuda(); });
    // The exit checks and the entry actions are registered before conv_ installs itself.
    registraCriticas();
    conv_->instala();
    // The last control entered, for the help button.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        // Clicking Ajuda moves the focus onto the button. Keeping the last non-button control
        // inside this dialog lets help open for the field the user was on.
        if (agora && isAncestorOf(agora) && !qobject_cast<QPushButton*>(agora))
            ultimoControle_ = agora;
    });
}

// destino is a function, so the target is resolved when the stop is reached and not when the page
// is built.
QWidget* TfmDadosEmpreg::sumidouro(const char* nome, std::function<QWidget*()> destino)
{
    // A focus stop at the end of a page: reaching it brings the next page forward.
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(nome));
    w->setFocusPolicy(Qt::TabFocus);
    w->setFixedSize(1, 1);
    // The move is deferred and made only if the stop still has the focus. A check that refused the
    // field being left, or that moved the focus itself, cancels the jump.
    conv_->aoEntrar(w, [this, w, destino] {
        QTimer::singleShot(0, this, [this, w, destino] {
            if (w->hasFocus())
                conv_->foca(destino());
        });
    });
    return w;
}

QToolButton* TfmDadosEmpreg::consulta(QLineEdit* campoCodigo, QLineEdit* desc, const char* oQue,
                                      std::function<std::optional<QString>()> escolhe,
                                      std::function<bool()> critica, std::function<QWidget*()> proximo)
{
    auto* b = new QToolButton;
    // The button is named after the code field without its two-letter prefix: "deRaca" gives
    // "sbRaca".
    b->setObjectName(QStringLiteral("sb") + campoCodigo->objectName().mid(2));
    b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The button takes no focus, so Tab never stops on it.
    b->setFocusPolicy(Qt::NoFocus);
    ligaConsulta(campoCodigo, b, QString::fromUtf8(oQue));
    // A cancelled lookup returns nothing and changes nothing. Otherwise the code is set inside
    // semCriticas, so the field being left is not checked first. The code field's own check then
    // runs, and only if it passes does the focus move to the next field.
    connect(b, &QToolButton::clicked, this, [=, this] {
        auto codigo = escolhe();
        if (!codigo)
            return;
        conv_->semCriticas([&] {
            campoCodigo->setText(codigo->trimmed());
            if (critica())
                conv_->foca(proximo());
        });
    });
    // An emptied code has no description left to show.
    connect(campoCodigo, &QLineEdit::textChanged, desc, [this, campoCodigo, desc] {
        // v reads only the digits, so a field that still holds its mask's separators counts as
        // empty too.
        if (v(campoCodigo).empty())
            desc->clear();
    });
    return b;
}

QWidget* TfmDadosEmpreg::montaPessoais()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tsPessoais"));
    auto* g = new QGridLayout(p);

    dePisPasep->setFixedWidth(120);
    g->addWidget(grupo("Identificação do empregado / servidor",
                       C::linha({rotulado("Código PIS/PASEP", dePisPasep),
                                 rotulado("Nome do empregado / servidor", deNomeEmpregado)})),
                 0, 0, 1, 3);
    deNomeEmpregado->setMinimumWidth(420);

    deNascimento->setFixedWidth(90);
    g->addWidget(rotulado("Data de Nascimento (dd/mm/aaaa)", deNascimento), 1, 0);

    deRaca->setFixedWidth(30);
    edTxRaca = descricao("edTxRaca");
    auto* sbRaca = consulta(
        deRaca, edTxRaca, "raça/cor",
        [this]() -> std::optional<QString> {
            // When a shared set of lookups exists, its race dialog is reused. Otherwise a dialog
            // is built for this click and destroyed after it.
            if (auto* c = ConsultasReferencia::de(this))
                return c->raca()->escolhe(this);
            TfmTb8Raca d(store_, this);
            return d.escolhe();
        },
        [this] { return criticaRaca(false); }, [this] { return rbDeficienteSim; });
    g->addWidget(
        grupo("Raça/Cor", C::linha({rotulado("Código", deRaca), sbRaca, rotulado("Descrição", edTxRaca)})), 1,
        1, 1, 2);

    dgDeficiencia = new QButtonGroup(this);
    gbDeficiencia = new QGroupBox(QStringLiteral("Portador de Deficiência"));
    gbDeficiencia->setObjectName(QStringLiteral("gbDeficiencia"));
    rbDeficienteSim = C::opcao("Sim ", "rbDeficienteSim", "1", dgDeficiencia);
    rbDeficienteNao = C::opcao("Não", "rbDeficienteNao", "2", dgDeficiencia);
    auto* ld = new QHBoxLayout(gbDeficiencia);
    ld->addWidget(rbDeficienteSim);
    ld->addWidget(rbDeficienteNao);
    g->addWidget(gbDeficiencia, 2, 0);

    deDeficiente->setFixedWidth(30);
    edTxDeficiente = descricao("edTxDeficiente");
    sbDeficiente = consulta(
        deDeficiente, edTxDeficiente, "tipo de deficiência",
        [this]() -> std::optional<QString> {
            if (auto* c = ConsultasReferencia::de(this))
                return c->deficiencia()->escolhe(this);
            TfmTb8Deficiente d(store_, this);
            return d.escolhe();
        },
        [this] { return criticaDeficiencia(deDeficiente); }, [this] { return cbSexo; });
    g->addWidget(grupo("Tipo de Deficiência", C::linha({rotulado("Código", deDeficiente), sbDeficiente,
                                                        rotulado("Descrição", edTxDeficiente)})),
                 2, 1, 1, 2);

    cbSexo = new QComboBox;
    cbSexo->setObjectName(QStringLiteral("cbSexo"));
    // sexo() takes the first character of the current item, so each item must begin with its
    // stored code.
    cbSexo->addItems({QStringLiteral("1-Masculino"), QStringLiteral("2-Feminino")});
    g->addWidget(grupo("Sexo", cbSexo), 3, 0);

    deNacionalidade->setFixedWidth(40);
    edTxNacionalidade = descricao("edTxNacionalidade");
    auto* sbNacionalidade = consulta(
        deNacionalidade, edTxNacionalidade, "nacionalidade",
        [this]() -> std::optional<QString> {
            TfmTb8Nacio d(store_, this);
            return d.escolhe();
        },
        [this] { return criticaNacionalidade(true); },
        [this] { return deAnoChegada->isReadOnly() ? deInstrucao : deAnoChegada; });
    deAnoChegada->setFixedWidth(50);
    g->addWidget(grupo("Nacionalidade", C::linha({rotulado("Código", deNacionalidade), sbNacionalidade,
                                                  rotulado("Descrição", edTxNacionalidade),
                                                  rotulado("Ano de chegada", deAnoChegada)})),
                 3, 1, 1, 2);

    deInstrucao->setFixedWidth(40);
    edTxInstrucao = descricao("edTxInstrucao");
    edTxInstrucao->setMinimumWidth(300);
    auto* sbInstrucao = consulta(
        deInstrucao, edTxInstrucao, "grau de instrução",
        [this]() -> std::optional<QString> {
            TfmTb8Instr d(store_, this);
            return d.escolhe();
        },
        [this] { return criticaInstrucao(); }, [this] { return deCarteiraTrab; });
    g->addWidget(grupo("Grau de instrução ", C::linha({rotulado("Código", deInstrucao), sbInstrucao,
                                                       rotulado("Descrição", edTxInstrucao)})),
                 4, 0, 1, 3);

    deCarteiraTrab->setFixedWidth(90);
    deCarteiraTrabSerie->setFixedWidth(60);
    g->addWidget(grupo("Carteira de Trabalho ", C::linha({rotulado("Número", deCarteiraTrab),
                                                          rotulado("Série", deCarteiraTrabSerie)})),
                 5, 0);
    deCPF->setFixedWidth(120);
    g->addWidget(grupo("CPF ", deCPF), 5, 1);
    deUsoEmpregado->setFixedWidth(120);
    g->addWidget(grupo("Para uso da Empresa", deUsoEmpregado), 5, 2);
    // Tab from the last field reaches this stop, which brings the admission page forward at its
    // date.
    g->addWidget(sumidouro("tabInnerPes", [this] { return deAdmissao; }), 6, 0);
    g->setRowStretch(7, 1);
    return p;
}

QWidget* TfmDadosEmpreg::montaAdmissao()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tsAdmissao"));
    auto* g = new QGridLayout(p);
    deAdmissao->setFixedWidth(90);
    deTipoAdmissao->setFixedWidth(30);
    edTxTipoAdmissao = descricao("edTxTipoAdmissao");
    edTxTipoAdmissao->setMinimumWidth(380);
    auto* sbTipoAdmissao = consulta(
        deTipoAdmissao, edTxTipoAdmissao, "tipo de admissão",
        [this]() -> std::optional<QString> {
            TfmTp8adm d(store_, this);
            return d.escolhe();
        },
        [this] { return criticaTipoAdmissao(); }, [this] { return edSalario; });
    g->addWidget(grupo("Admissão/Transferência/Movimentação",
                       C::linha({rotulado("Data (dd/mm/aaaa)", deAdmissao), rotulado("Cód.", deTipoAdmissao),
                                 sbTipoAdmissao, rotulado("Tipo de Admissão", edTxTipoAdmissao)})),
                 0, 0);

    edSalario->setFixedWidth(100);
    deHoras->setFixedWidth(40);
    deTipoSalContratual->setFixedWidth(30);
    edTxTipoSalario = descricao("edTxTipoSalario");
    auto* sbTipoSal = consulta(
        deTipoSalContratual, edTxTipoSalario, "tipo de salário contratual",
        [this]() -> std::optional<QString> {
            TfmTb8TpSal d(store_, this);
            return d.escolhe();
        },
        [this] { return criticaTipoSalario(false); }, [this] { return deCBO; });
    g->addWidget(grupo("Salário Contratual / Vencimento Básico",
                       C::linha({rotulado("Valor (R$)", edSalario), rotulado("Horas", deHoras),
                                 rotulado("Cód.", deTipoSalContratual), sbTipoSal,
                                 rotulado("Tipo de Salário Contratual", edTxTipoSalario)})),
                 1, 0);

    deCBO->setFixedWidth(80);
    edTxCBO = descricao("edTxCBO");
    edTxCBO->setMinimumWidth(450);
    auto* sbCBO = consulta(
        deCBO, edTxCBO, "ocupação (CBO)",
        [this]() -> std::optional<QString> {
            if (auto* c = ConsultasReferencia::de(this))
                return c->cbo()->escolhe(this);
            TfmTb8CBO d(store_, this);
            return d.escolhe();
        },
        [this] { return criticaCbo(false); }, [this] { return deVinculo; });
    g->addWidget(grupo("Código Brasileiro de Ocupações (CBO) ",
                       C::linha({rotulado("Código", deCBO), sbCBO, rotulado("Descrição", edTxCBO)})),
                 2, 0);
    g->addWidget(sumidouro("tabInnerAd", [this] { return deVinculo; }), 3, 0);
    g->setRowStretch(4, 1);
    return p;
}

QWidget* TfmDadosEmpreg::montaVinculo()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tsVinculo"));
    auto* g = new QGridLayout(p);
    deVinculo->setFixedWidth(40);
    edTxVinculo = descricao("edTxVinculo");
    edTxVinculo->setMinimumWidth(600);
    auto* sbVinculo = consulta(
        deVinculo, edTxVinculo, "tipo de vínculo",
        [this]() -> std::optional<QString> {
            TfmTb8Vinc d(store_, this);
            return d.escolhe();
        },
        [this] { return criticaVinculo(false); }, [this] { return deCodDeslig; });
    g->addWidget(grupo("Vínculo ", C::linha({rotulado("Código", deVinculo), sbVinculo,
                                             rotulado("Descrição", edTxVinculo)})),
                 0, 0, 1, 2);

    dgAlvara = new QButtonGroup(this);
    gbAlvara = new QGroupBox(QStringLiteral("Alvará"));
    gbAlvara->setObjectName(QStringLiteral("gbAlvara"));
    rbAlvaraSim = C::opcao("Sim", "rbAlvaraSim", "1", dgAlvara);
    rbAlvaraNao = C::opcao("Não", "rbAlvaraNao", "2", dgAlvara);
    auto* la = new QHBoxLayout(gbAlvara);
    la->addWidget(rbAlvaraSim);
    la->addWidget(rbAlvaraNao);
    g->addWidget(gbAlvara, 1, 0);

    deCodDeslig->setFixedWidth(40);
    edTxDeslig = descricao("edTxDeslig");
    edTxDeslig->setMinimumWidth(360);
    auto* sbDeslig = consulta(
        deCodDeslig, edTxDeslig, "causa do desligamento",
        [this]() -> std::optional<QString> {
            TfmTb8Desl d(store_, this);
            return d.escolhe();
        },
        [this] { return criticaCausa(true); },
        [this] { return deDataDeslig->isReadOnly() ? deMunicipioTrabalho : deDataDeslig; });
    deDataDeslig->setFixedWidth(60);
    // The year beside the dismissal day and month only shows anoRef_. It is filled by
    // mostraRegistro and criticaDataDeslig and cleared by ajustaCausa.
    deAnoDeslig = descricao("deAnoDeslig");
    deAnoDeslig->setFixedWidth(50);
    edAvisoPrevio->setFixedWidth(100);
    g->addWidget(grupo("Desligamento/Movimentação/Aposentadoria",
                       C::linha({rotulado("Código", deCodDeslig), sbDeslig, rotulado("Descrição", edTxDeslig),
                                 rotulado("Dia/Mês/Ano", deDataDeslig), rotulado(" ", deAnoDeslig)})),
                 2, 0, 1, 2);
    g->addWidget(rotulado("Aviso Prévio Indenizado (R$)", edAvisoPrevio), 3, 0);

    deMunicipioTrabalho->setFixedWidth(80);
    deNomeMunicipioTrabalho = descricao("deNomeMunicipioTrabalho");
    deNomeMunicipioTrabalho->setMinimumWidth(300);
    deSiglaUFTrabalho = descricao("deSiglaUFTrabalho");
    deSiglaUFTrabalho->setFixedWidth(40);
    auto* sbMunicipio = consulta(
        deMunicipioTrabalho, deNomeMunicipioTrabalho, "município de trabalho",
        [this]() -> std::optional<QString> {
            return consultaMunicipio(store_, this)->escolheMunicipio(this);
        },
        [this] { return criticaMunicipio(); }, [this] { return deCodAfast[0]; });
    g->addWidget(grupo("Local de Trabalho", C::linha({rotulado("Código", deMunicipioTrabalho), sbMunicipio,
                                                      rotulado("Nome", deNomeMunicipioTrabalho),
                                                      rotulado("UF", deSiglaUFTrabalho)})),
                 4, 0, 1, 2);
    g->addWidget(sumidouro("tabInnerVinc", [this] { return deCodAfast[0]; }), 5, 0);
    g->setRowStretch(6, 1);
    return p;
}

QWidget* TfmDadosEmpreg::montaAfastamento()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tsAfastamento"));
    auto* fora = new QVBoxLayout(p);
    auto* gb = new QGroupBox(QStringLiteral("Afastamento"));
    auto* g = new QGridLayout(gb);
    static const char* titulos[3] = {"Primeiro Afastamento", "Segundo Afastamento", "Terceiro Afastamento"};
    g->addWidget(new QLabel(QStringLiteral("Código")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Motivo")), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Data Inicio (dd/mm)")), 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Data Final (dd/mm)")), 0, 5);
    for (int i = 0; i < 3; ++i) {
        deCodAfast[i]->setFixedWidth(40);
        edTxAfast[i] = descricao(i == 0 ? "edTxPrimAfast" : i == 1 ? "edTxSegAfast" : "edTxTerAfast");
        edTxAfast[i]->setMinimumWidth(260);
        deInicioAfast[i]->setFixedWidth(60);
        deFimAfast[i]->setFixedWidth(60);
        auto* sb = consulta(
            deCodAfast[i], edTxAfast[i], "motivo do afastamento",
            [this, i]() -> std::optional<QString> {
                if (auto* c = ConsultasReferencia::de(this)) {
                    // The lookup is told which of the three absences (1 to 3) it serves. The
                    // shared lookup is told again on every click because it is reused.
                    c->afastamento()->defineAfastamento(i + 1);
                    return c->afastamento()->escolhe(this);
                }
                TfmTb8Afast d(store_, this);
                d.defineAfastamento(i + 1);
                return d.escolhe();
            },
            [this, i] { return criticaMotivo(i, false); }, [this, i] { return deInicioAfast[i]; });
        g->addWidget(new QLabel(QString::fromUtf8(titulos[i])), i + 1, 0);
        g->addWidget(deCodAfast[i], i + 1, 1);
        g->addWidget(sb, i + 1, 2);
        g->addWidget(edTxAfast[i], i + 1, 3);
        g->addWidget(deInicioAfast[i], i + 1, 4);
        g->addWidget(deFimAfast[i], i + 1, 5);
    }
    deAfastQtDias->setFixedWidth(50);
    // The total days field sits in row 4, under the start-date column.
    g->addWidget(rotulado("Total de Dias", deAfastQtDias), 4, 4);
    fora->addWidget(gb);
    fora->addWidget(sumidouro("tabInnerAfast", [this] { return deCNPJSindical; }));
    fora->addStretch();
    return p;
}

QWidget* TfmDadosEmpreg::montaSindicais()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tsSindicais"));
    auto* fora = new QVBoxLayout(p);
    auto* gb = new QGroupBox(QStringLiteral("Informações Sindicais Laborais"));
    auto* g = new QGridLayout(gb);
    for (auto* e : {deCNPJSindical, deCNPJPrimeiroAssociativa, deCNPJSegundoAssociativa, deCNPJAssistencial,
                    deCNPJConfederativa})
        e->setFixedWidth(150);
    for (auto* e : {deValorSindical, devalorPrimeiroAssociativa, deValorSegundoAssociativa,
                    deValorAssistencial, deValorConfederativa})
        e->setFixedWidth(100);
    g->addWidget(new QLabel(QStringLiteral("CNPJ da entidade sindical beneficiária")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor Total Recolhido (R$)")), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Contribuição (Tributo) Sindical")), 1, 0);
    g->addWidget(deCNPJSindical, 1, 1);
    g->addWidget(deValorSindical, 1, 2);

    dbrSindicalizado = new QButtonGroup(this);
    gbSindicalizado = new QGroupBox(QStringLiteral("Empregado é filiado a sindicato?"));
    gbSindicalizado->setObjectName(QStringLiteral("dbrSindicalizado"));
    rbSindicalizadoSim = C::opcao("Sim", "rbSindicalizadoSim", "1", dbrSindicalizado);
    rbSindicalizadoNao = C::opcao("Não", "rbSindicalizadoNao", "2", dbrSindicalizado);
    auto* ls = new QHBoxLayout(gbSindicalizado);
    ls->addWidget(rbSindicalizadoSim);
    ls->addWidget(rbSindicalizadoNao);
    g->addWidget(gbSindicalizado, 2, 0, 1, 3);

    g->addWidget(new QLabel(QStringLiteral("Contribuição Associativa\n(Mensalidade Sindical do Filiado)")), 3,
                 0, 2, 1);
    g->addWidget(deCNPJPrimeiroAssociativa, 3, 1);
    g->addWidget(devalorPrimeiroAssociativa, 3, 2);
    g->addWidget(deCNPJSegundoAssociativa, 4, 1);
    g->addWidget(deValorSegundoAssociativa, 4, 2);

    g->addWidget(new QLabel(QStringLiteral("Contribuição Assistencial")), 5, 0);
    g->addWidget(deCNPJAssistencial, 5, 1);
    g->addWidget(deValorAssistencial, 5, 2);
    g->addWidget(new QLabel(QStringLiteral("Contribuição Confederativa")), 6, 0);
    g->addWidget(deCNPJConfederativa, 6, 1);
    g->addWidget(deValorConfederativa, 6, 2);
    g->setColumnStretch(3, 1);
    fora->addWidget(gb);
    fora->addStretch();
    return p;
}

QWidget* TfmDadosEmpreg::montaRemuneracoes()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tsRemuneracoes"));
    auto* fora = new QVBoxLayout(p);
    auto* gb = new QGroupBox(QStringLiteral("Remunerações Mensais e Horas Extras Mensais"));
    defineContextoAjuda(gb, 82);
    auto* g = new QGridLayout(gb);
    for (int c = 0; c < 2; ++c) {
        g->addWidget(new QLabel(QStringLiteral("Valor (R$)")), 0, c * 3 + 1);
        g->addWidget(new QLabel(QStringLiteral("Hora\nExtra")), 0, c * 3 + 2);
    }
    for (int m = 0; m < 12; ++m) {
        edMes[m]->setFixedWidth(100);
        deHorasMes[m]->setFixedWidth(45);
        // The months fill two blocks of six rows. m 0 to 5 go in column 0 and rows 1 to 6, and m 6
        // to 11 in column 3. July (m = 6) lands in row 1, column 3.
        const int linhaGrade = m % 6 + 1, col = (m / 6) * 3;
        g->addWidget(new QLabel(QString::fromUtf8(kMesesTela[m])), linhaGrade, col);
        g->addWidget(edMes[m], linhaGrade, col + 1);
        g->addWidget(deHorasMes[m], linhaGrade, col + 2);
    }
    g->setColumnStretch(6, 1);
    fora->addWidget(gb);

    auto* gb13 = new QGroupBox(QStringLiteral("13 salário "));
    auto* l13 = new QGridLayout(gb13);
    // Builds the description field and lookup button for one 13th-salary month field. The button
    // opens a month picker in the matching mode and writes the first two characters of the choice.
    auto mes = [this](QLineEdit* e, const char* tx, bool final) {
        e->setFixedWidth(40);
        auto* t = descricao(tx);
        t->setFixedWidth(110);
        auto* b = new QToolButton;
        b->setObjectName(final ? QStringLiteral("sbMesParcelaFinal") : QStringLiteral("sbMesAdiantamento"));
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        b->setFocusPolicy(Qt::NoFocus);
        ligaConsulta(e, b,
                     final ? QStringLiteral("mês da parcela final") : QStringLiteral("mês do adiantamento"));
        connect(b, &QToolButton::clicked, this, [this, e, final] {
            TfmMesesAno d(store_, this);
            d.defineModo(final ? TfmMesesAno::Modo::ParcelaFinal : TfmMesesAno::Modo::Adiantamento);
            auto escolha = d.escolhe();
            if (!escolha)
                return;
            conv_->semCriticas([&] {
                // The first two characters of the choice are the month code. The month check then
                // runs, and on success the focus goes to the matching value.
                e->setText(escolha->left(2));
                if (criticaMes13(final, true))
                    conv_->foca(final ? edParcelaFinal : edAdiantamento);
            });
        });
        return std::make_tuple(t, b);
    };
    QToolButton* sbAd = nullptr;
    QToolButton* sbFi = nullptr;
    std::tie(edTxAdiantamento, sbAd) = mes(deMesAdiantamento, "edTxAdiantamento", false);
    std::tie(edTxParcelaFinal, sbFi) = mes(deMesParcelaFinal, "edTxParcelaFinal", true);
    edAdiantamento->setFixedWidth(100);
    edParcelaFinal->setFixedWidth(100);
    l13->addWidget(new QLabel(QStringLiteral("Adiantamento ")), 0, 0);
    l13->addWidget(rotulado("Mês", C::linha({deMesAdiantamento, sbAd, edTxAdiantamento})), 0, 1);
    l13->addWidget(rotulado("Valor (R$)", edAdiantamento), 0, 2);
    l13->addWidget(new QLabel(QStringLiteral("Parcela Final ")), 1, 0);
    l13->addWidget(rotulado("Mês", C::linha({deMesParcelaFinal, sbFi, edTxParcelaFinal})), 1, 1);
    l13->addWidget(rotulado("Valor (R$)", edParcelaFinal), 1, 2);
    l13->setColumnStretch(3, 1);
    fora->addWidget(gb13);
    fora->addStretch();
    return p;
}

QWidget* TfmDadosEmpreg::montaRescisao()
{
    // The page is kept as a member because ajustaRescisao enables it and the tab at index 6
    // together.
    paRescisao = new QWidget;
    paRescisao->setObjectName(QStringLiteral("tsRescisao"));
    auto* fora = new QVBoxLayout(paRescisao);
    auto* gb = new QGroupBox(QStringLiteral("Verbas Pagas na Rescisão"));
    auto* g = new QGridLayout(gb);
    g->addWidget(new QLabel(QStringLiteral("VALOR TOTAL ( R$)")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("QTDE DE MESES")), 0, 2);
    for (auto* e : {deValorGlobalFerias, deValorGlobalMultas, deValorGlobalBcoHoras, deValorGlobalDissidio,
                    deValorGlobalGratificacoes})
        e->setFixedWidth(110);
    for (auto* e : {deCompetenciaHoras, deCompetenciaDissidio, deCompetenciaGratificacoes})
        e->setFixedWidth(40);
    // Each row pairs a value field with its month-count field, or with null where that verba has
    // no month count.
    const std::pair<const char*, std::pair<QLineEdit*, QLineEdit*>> linhas[] = {
        {"Férias Indenizadas", {deValorGlobalFerias, nullptr}},
        {"Multas Rescisórias do FGTS", {deValorGlobalMultas, nullptr}},
        {"Banco de Horas", {deValorGlobalBcoHoras, deCompetenciaHoras}},
        {"Reajuste Coletivo", {deValorGlobalDissidio, deCompetenciaDissidio}},
        {"Gratificações", {deValorGlobalGratificacoes, deCompetenciaGratificacoes}}};
    int r = 1;
    for (const auto& [rotulo, campos] : linhas) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo)), r, 0);
        g->addWidget(campos.first, r, 1);
        if (campos.second)
            g->addWidget(campos.second, r, 2);
        ++r;
    }
    g->setColumnStretch(3, 1);
    fora->addWidget(gb);
    fora->addStretch();
    return paRescisao;
}

// ---- values -------------------------------------------------------------------

std::string TfmDadosEmpreg::v(const QLineEdit* e) const
{
    // The field's digits are taken through C::digitos and then Apara, so mask separators never
    // reach the checks.
    return std::string(Apara(s(C::digitos(e))));
}

std::optional<Centavos> TfmDadosEmpreg::valorDe(const QLineEdit* e) const
{
    // Text that Centavos::digitado cannot read gives no value instead of zero.
    const auto d = Centavos::digitado(s(e->text()));
    if (d.codigo != kSemOcorrencia)
        return std::nullopt;
    return d.valor;
}

bool TfmDadosEmpreg::valorZero(const QLineEdit* e) const
{
    const auto c = valorDe(e);
    // Unreadable text is not zero, so it is never treated as an empty amount.
    return c && c->zero();
}

std::string TfmDadosEmpreg::digitosValor(const QLineEdit* e, int largura) const
{
    const auto c = valorDe(e);
    // Unreadable text gives an empty digit string, and a readable one gives its cents as digits
    // padded to largura.
    return c ? c->digitos(largura) : std::string();
}

std::string TfmDadosEmpreg::sexo() const
{
    // No current item, as when criticaPis copies an unknown sex, gives an empty code.
    return cbSexo->currentIndex() < 0 ? std::string() : s(cbSexo->currentText().left(1));
}

std::string TfmDadosEmpreg::anoDe(std::string_view d) const
{
    // The year is taken from positions 4 to 7 of ddmmyyyy: "15031990" gives "1990". Anything
    // shorter than 8 gives empty.
    return d.size() >= 8 ? std::string(d.substr(4, 4)) : std::string();
}

void TfmDadosEmpreg::habilita(QLineEdit* e, bool sim)
{
    C::habilitaCampo(e, sim);
}

// ---- opening ----------------------------------------------------------------------

void TfmDadosEmpreg::define(const ContextoEstabelecimento& ctx, const std::optional<ChaveVinculo>& chave)
{
    ctx_ = ctx;
    chave_ = chave;
    // retornoEstab_ and pisParaLista_ are results for the caller, so each opening starts with them
    // reset.
    retornoEstab_ = false;
    pisParaLista_.clear();
    prepara();
}

void TfmDadosEmpreg::prepara()
{
    // Every line edit of the form is cleared, including the description fields, before the new
    // record is shown.
    for (auto* e : findChildren<QLineEdit*>())
        e->clear();
    // A page shown again gives the focus to the field it last had: for the next
    // record that must be the page's first field, not where the last one stopped.
    for (int i = 0; i < pcEmpregado->count(); ++i)
        if (QWidget* ultimo = pcEmpregado->widget(i)->focusWidget(); ultimo && !ultimo->hasFocus())
            ultimo->clearFocus();
    // The one-time advice flags and the remembered inputs belong to one bond, so they start fresh
    // for each record.
    aviso0230Mostrado_ = aviso3761Mostrado_ = avisoIndenizado_ = false;
    entradasAviso_.clear();
    entradasRescisao_.clear();
    pisAtual_.clear();
    estab_ = buscaEstabelecimento(store_, {ctx_.anoBase, ctx_.inscricao, ctx_.prefixo});
    // A base year that is not all digits falls back to AnoBase. A stored establishment derives the
    // year from its closing flag and date, and otherwise the trimmed base year is used.
    if (!SoDigitos(ctx_.anoBase))
        anoRef_ = std::to_string(AnoBase);
    else if (estab_)
        anoRef_ = AnoReferencia(ctx_.anoBase, (*estab_)["InEncerramentoAtividade"],
                                (*estab_)["DaEncerramentoAtividade"]);
    else
        anoRef_ = std::string(Apara(ctx_.anoBase));

    QString titulo = q(ctx_.razaoSocial) + QStringLiteral(" - ");
    // Inscription type "1" is shown as a CNPJ. Any other type is shown as a CEI, formatted as type
    // "3".
    if (ctx_.tipoInscricao == "1")
        titulo += QStringLiteral("CNPJ: ") + q(FormataInscricao(ctx_.inscricao, "1"));
    else
        titulo += QStringLiteral("CEI: ") + q(FormataInscricao(ctx_.inscricao, "3"));
    titulo += QStringLiteral(" | Prefixo: ") + q(ctx_.prefixo) +
              QStringLiteral(" - Informações Referentes ao Empregado / Servidor");
    setWindowTitle(titulo);

    std::optional<Registro> achado;
    if (chave_)
        achado = buscaVinculo(store_, *chave_);
    // A stored bond opens for change ('A') with Excluir enabled. Otherwise a fresh record keyed
    // only by the context becomes an insert ('I'), and chave_ is cleared so saving creates a bond.
    if (achado) {
        registro_ = *achado;
        modo_ = 'A';
        bbExcluir->setEnabled(true);
    } else {
        ChaveVinculo nova{ctx_.anoBase, ctx_.inscricao,    ctx_.prefixo,       "", "", "",
                          "",           ctx_.ceiVinculado, ctx_.tipoInscricao, "", ""};
        registro_ = registroVinculo(nova);
        chave_.reset();
        modo_ = 'I';
        bbExcluir->setEnabled(false);
    }
    pisOferecido_.clear();
    conv_->limpaAviso();
    mostraRegistro();
    // The snapshot is taken after display, so cancela sees a change only when the user has typed
    // something.
    mostrado_ = registroDaTela();
}

void TfmDadosEmpreg::mostraRegistro()
{
    const Registro& r = registro_;
    // campos_ fills the bound fields first, and the lines below then override what needs zero
    // padding, defaults or descriptions.
    campos_->carrega(r);
    const std::string serie(Apara(r["SeCartTrabEmpregado"]));
    // A series that is empty or all zeros shows blank.
    deCarteiraTrabSerie->setText(serie.empty() || SoZeros(serie) ? QString() : q(CompletaZeros(serie, 5)));
    // An empty or all-zero absence total shows as "000".
    if (v(deAfastQtDias).empty() || SoZeros(v(deAfastQtDias)))
        deAfastQtDias->setText(QStringLiteral("000"));
    for (int i = 0; i < 3; ++i)
        edTxAfast[i]->setText(q(ref_->descricao(TabelaRef::Afastamento, CompletaZeros(v(deCodAfast[i]), 2))));
    edTxAdiantamento->setText(v(deMesAdiantamento).empty() ? QString() : q(NomeMes(v(deMesAdiantamento))));
    edTxParcelaFinal->setText(v(deMesParcelaFinal).empty() ? QString() : q(NomeMes(v(deMesParcelaFinal))));

    // Descriptions.
    edTxRaca->setText(q(ref_->descricao(TabelaRef::Raca, v(deRaca))));
    edTxInstrucao->setText(q(ref_->descricao(TabelaRef::Instrucao, CompletaZeros(v(deInstrucao), 2))));
    edTxNacionalidade->setText(q(ref_->descricao(TabelaRef::Nacionalidade, v(deNacionalidade))));
    edTxTipoAdmissao->setText(q(ref_->descricao(TabelaRef::TipoAdmissao, v(deTipoAdmissao))));
    edTxTipoSalario->setText(q(ref_->descricao(TabelaRef::TipoSalario, v(deTipoSalContratual))));
    edTxCBO->setText(q(ref_->descricao(TabelaRef::Cbo, v(deCBO))));
    edTxVinculo->setText(q(ref_->descricao(TabelaRef::Vinculo, v(deVinculo))));
    edTxDeslig->setText(q(ref_->descricao(TabelaRef::Desligamento, CompletaZeros(v(deCodDeslig), 2))));
    if (!v(deMunicipioTrabalho).empty()) {
        deNomeMunicipioTrabalho->setText(q(ref_->descricao(TabelaRef::Municipio, v(deMunicipioTrabalho))));
        deSiglaUFTrabalho->setText(
            q(ref_->siglaUf(v(deMunicipioTrabalho).substr(0, 2)).value_or(std::string())));
    }

    // Enabling rules.
    const bool brasileiro = v(deNacionalidade) == "10";
    habilita(deAnoChegada, !brasileiro);
    const bool deficiente = r["InDeficienteFisico"] == "1";
    habilita(deDeficiente, deficiente);
    sbDeficiente->setEnabled(deficiente);
    edTxDeficiente->setText(deficiente ? q(ref_->descricao(TabelaRef::Deficiencia, v(deDeficiente)))
                                       : QString());
    ajustaAlvaraInicial();
    const std::string causa = v(deCodDeslig);
    // Whether a date is allowed depends on the cause, and the prior notice is open only when there
    // is a date and the cause allows it. Otherwise the notice is forced to "0,00".
    const bool comData = !CausaSemDataDesligamento(causa);
    habilita(deDataDeslig, comData);
    if (comData) {
        const bool aviso = CausaPermiteAvisoPrevio(causa);
        habilita(edAvisoPrevio, aviso);
        if (!aviso)
            edAvisoPrevio->setText(QStringLiteral("0,00"));
    } else {
        habilita(edAvisoPrevio, false);
        edAvisoPrevio->setText(QStringLiteral("0,00"));
    }
    deAnoDeslig->setText(v(deDataDeslig).empty() ? QString() : q(anoRef_));
    // The termination page opens when there is a dismissal date or any nonzero termination value,
    // unless the cause rules termination pay out.
    bool comRescisao = !v(deDataDeslig).empty();
    for (auto* e : {deValorGlobalFerias, deValorGlobalMultas, deValorGlobalBcoHoras, deValorGlobalDissidio,
                    deValorGlobalGratificacoes})
        comRescisao = comRescisao || !valorZero(e);
    ajustaRescisao(comRescisao && !CausaSemRescisao(causa));
    // The associative fields are closed only when membership is not "1" and neither associative
    // CNPJ is stored. A stored CNPJ keeps them open even when the answer is "2".
    if (r["InSindicalizadoVinculo"] != "1" && v(deCNPJPrimeiroAssociativa).empty() &&
        v(deCNPJSegundoAssociativa).empty())
        for (auto* e : {deCNPJPrimeiroAssociativa, devalorPrimeiroAssociativa, deCNPJSegundoAssociativa,
                        deValorSegundoAssociativa})
            habilita(e, false);
    else
        for (auto* e : {deCNPJPrimeiroAssociativa, devalorPrimeiroAssociativa, deCNPJSegundoAssociativa,
                        deValorSegundoAssociativa})
            habilita(e, true);
    // The PIS stays enabled in both modes. In 'A' mode its check puts back the stored code if it
    // is changed.
    habilita(dePisPasep, true);
}

void TfmDadosEmpreg::ajustaAlvaraInicial()
{
    const std::string nasc = v(deNascimento);
    const std::string tipo = v(deVinculo);
    if (!nasc.empty()) {
        // The age is AnoBase minus the birth year: a birth year 18 years before AnoBase gives 18.
        // Over 16, the permit is forced to "2" and locked. At 16 or under, bond type 55 shows the
        // stored answer locked, and any other type leaves it editable.
        const auto idade = AnoBase - ValorNumerico(anoDe(nasc), 0);
        if (idade > 16) {
            C::marcaValor(dgAlvara, QStringLiteral("2"));
            gbAlvara->setEnabled(false);
        } else if (tipo != "55") {
            gbAlvara->setEnabled(true);
            C::marcaValor(dgAlvara,
                          registro_["InAlvaraEmpregado"] == "1" ? QStringLiteral("1") : QStringLiteral("2"));
        } else {
            gbAlvara->setEnabled(false);
            C::marcaValor(dgAlvara, q(registro_["InAlvaraEmpregado"] == "1" ? "1" : "2"));
        }
    } else {
        // With no birth date, there is no age to judge by, so the permit shows "2" and stays
        // locked.
        C::marcaValor(dgAlvara, QStringLiteral("2"));
        gbAlvara->setEnabled(false);
    }
}

void TfmDadosEmpreg::ajustaRescisao(bool habilitada)
{
    paRescisao->setEnabled(habilitada);
    // Index 6 is the seventh tab, the termination page added last in monta.
    pcEmpregado->setTabEnabled(6, habilitada);
    if (!habilitada) {
        for (auto* e : {deValorGlobalFerias, deValorGlobalMultas, deValorGlobalBcoHoras,
                        deValorGlobalDissidio, deValorGlobalGratificacoes})
            e->setText(QStringLiteral("0,00"));
        for (auto* e : {deCompetenciaHoras, deCompetenciaDissidio, deCompetenciaGratificacoes})
            e->clear();
    }
}

void TfmDadosEmpreg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    C::centraNaTela(this);
    // A stored bond starts at the name because its PIS cannot change. A new bond starts at the
    // PIS.
    conv_->foca(modo_ == 'A' ? deNomeEmpregado : dePisPasep);
    pisEntrada_ = v(dePisPasep);
}

// ---- checks -------------------------------------------------------------------------

bool TfmDadosEmpreg::ok(const std::string& codigo, QWidget* foco)
{
    // kSemOcorrencia means the check passed. Any other code goes to conv_->falha with the control
    // to focus, and its answer is returned.
    if (codigo == kSemOcorrencia)
        return true;
    return conv_->falha(codigo, foco);
}

bool TfmDadosEmpreg::criticaPis(bool aoSair)
{
    const std::string pis = v(dePisPasep);
    // The PIS of a stored bond is fixed. A different value is refused, the stored code is written
    // back and the focus returns to it.
    if (modo_ == 'A') {
        if (pis != Apara(registro_["CoPisPasepEmpregado"])) {
            ServicoDialogos::atual().erro(
                "Você não pode alterar o código PIS/PASEP.\rSe o código está errado exclua esse empregado e "
                "inclua-o novamente.");
            dePisPasep->setText(q(registro_["CoPisPasepEmpregado"]));
            conv_->foca(dePisPasep);
            return false;
        }
        return true;
    }
    if (!ok(CriticaPisEmpregado(pis), dePisPasep))
        return false;
    pisAtual_ = pis;
    // On exit, a nonzero PIS not offered before for this record is looked up among the base year's
    // stored bonds. pisOferecido_ keeps the offer to once per PIS value.
    if (aoSair && !SoZeros(pis) && pis != pisOferecido_) {
        pisOferecido_ = pis;
        if (auto outro = primeiroVinculoDoPis(store_, ctx_.anoBase, pis)) {
            // Answering No to message 1050 closes the form rejected, with pisParaLista_ set for
            // the caller. Any other answer copies the personal data from the bond found.
            if (conv_->mostraMensagem("1050") == Resposta::Nao) {
                // The user goes to look the employee up in the list instead.
                pisParaLista_ = q(pis);
                done(QDialog::Rejected);
                return false;
            }
            const Registro& o = *outro;
            deNomeEmpregado->setText(q(o["NoEmpregado"]));
            deNascimento->setText(q(o["DaNascimentoEmpregado"]));
            deNacionalidade->setText(q(semZeros(o["CoNacionalidade"])));
            edTxNacionalidade->setText(q(ref_->descricao(TabelaRef::Nacionalidade, o["CoNacionalidade"])));
            deAnoChegada->setText(q(semZeros(o["AnChegadaEmpregado"])));
            habilita(deAnoChegada, o["CoNacionalidade"] != "10");
            deRaca->setText(q(o["CoTipoRaca"]));
            edTxRaca->setText(q(ref_->descricao(TabelaRef::Raca, o["CoTipoRaca"])));
            C::marcaValor(dgDeficiencia, q(o["InDeficienteFisico"]));
            deDeficiente->setText(q(semZeros(o["CoDeficienteFisico"])));
            habilita(deDeficiente, o["InDeficienteFisico"] == "1");
            edTxDeficiente->setText(q(ref_->descricao(TabelaRef::Deficiencia, o["CoDeficienteFisico"])));
            deInstrucao->setText(q(semZeros(o["CoInstrucao"])));
            edTxInstrucao->setText(q(ref_->descricao(TabelaRef::Instrucao, o["CoInstrucao"])));
            deCarteiraTrab->setText(q(semZeros(o["NuCartTrabEmpregado"])));
            deCarteiraTrabSerie->setText(q(o["SeCartTrabEmpregado"]));
            deCPF->setText(q(semZeros(o["CoCpfEmpregado"])));
            // A stored sex other than "1" or "2" leaves the list with no current item.
            cbSexo->setCurrentIndex(o["InSexo"] == "1" ? 0 : o["InSexo"] == "2" ? 1 : -1);
            // The focus move to the CPF is deferred, so it lands after the form's own move off the
            // PIS.
            QTimer::singleShot(0, this, [this] { conv_->foca(deCPF); });
        }
    }
    return true;
}

bool TfmDadosEmpreg::criticaNome()
{
    // pisAtual_ is set only by a PIS that passed. A new bond whose PIS has not yet passed lets the
    // name through unchecked.
    if (pisAtual_.empty() && modo_ == 'I')
        return true;
    const std::string nome(Apara(s(deNomeEmpregado->text())));
    if (!ok(CriticaNomeEmpregado(nome, v(dePisPasep), *ref_, ConfiguracaoNomes::padrao()), deNomeEmpregado))
        return false;
    deNomeEmpregado->setText(q(nome));
    return true;
}

bool TfmDadosEmpreg::criticaNascimento(bool aoSair)
{
    const std::string d = v(deNascimento);
    if (!ok(CriticaNascimento(d), deNascimento))
        return false;
    const auto c = CriticaIdadeNascimento(d, anoRef_);
    // Codes 0171 and 0176 are advice. They show only on exit and never stop the field.
    if (c == "0171" || c == "0176") {
        if (aoSair)
            conv_->mostraMensagem(c);
        return true;
    }
    return ok(c, deNascimento);
}

bool TfmDadosEmpreg::criticaRaca(bool aoSair)
{
    const std::string r = v(deRaca);
    // On exit, an empty race shows advice 0480 and passes. During OK, an empty race goes to
    // CriticaRaca like any other value.
    if (aoSair && r.empty()) {
        conv_->mostraConselho("0480");
        edTxRaca->clear();
        return true;
    }
    const auto c = CriticaRaca(r, *ref_);
    // Code 3518 is advice on exit and passes during OK; passaNoOk lets it through as well.
    if (c == "3518") {
        if (aoSair)
            conv_->mostraMensagem(c);
    } else if (!ok(c, deRaca))
        return false;
    edTxRaca->setText(q(ref_->descricao(TabelaRef::Raca, r)));
    return true;
}

bool TfmDadosEmpreg::criticaDeficiencia(QWidget* foco)
{
    // The code field is read-only when there is no deficiency, so there is nothing to check.
    if (deDeficiente->isReadOnly())
        return true;
    const std::string flag = s(C::valorGrupo(dgDeficiencia));
    if (!ok(CriticaTipoDeficiencia(v(deDeficiente), flag, "", *ref_), foco))
        return false;
    edTxDeficiente->setText(q(ref_->descricao(TabelaRef::Deficiencia, v(deDeficiente))));
    return true;
}

void TfmDadosEmpreg::ajustaDeficiencia(bool focar)
{
    // "Sim" opens the code field empty. "Não", or no answer, writes "0" into it and locks it,
    // clearing the group when "Não" is not the checked option. The focus then moves to the code or
    // to the sex list.
    if (rbDeficienteSim->isChecked()) {
        habilita(deDeficiente, true);
        sbDeficiente->setEnabled(true);
        edTxDeficiente->clear();
        if (focar)
            conv_->foca(deDeficiente);
    } else {
        deDeficiente->setText(QStringLiteral("0"));
        habilita(deDeficiente, false);
        sbDeficiente->setEnabled(false);
        edTxDeficiente->clear();
        if (!rbDeficienteNao->isChecked())
            C::desmarca(dgDeficiencia);
        if (focar)
            conv_->foca(cbSexo);
    }
}

bool TfmDadosEmpreg::criticaSexo()
{
    return ok(CriticaSexo(sexo()), cbSexo);
}

bool TfmDadosEmpreg::criticaNacionalidade(bool aoSair)
{
    const std::string n = v(deNacionalidade);
    if (!ok(CriticaNacionalidade(n, *ref_), deNacionalidade))
        return false;
    edTxNacionalidade->setText(q(ref_->descricao(TabelaRef::Nacionalidade, n)));
    if (aoSair) {
        ajustaNacionalidade(true);
        if (n != "10") {
            const auto c = contaVinculos(store_, {ctx_.anoBase, ctx_.inscricao, ctx_.prefixo});
            // Advice 0393 is shown when the establishment has more than 5 stored bonds and
            // foreigners exceed a third of them. With 9 bonds and 4 foreigners, 9 / 3 = 3 < 4, so
            // it shows.
            if (c.total > 5 && c.total / 3.0 < double(c.estrangeiros))
                conv_->mostraMensagem("0393");
        }
    }
    return true;
}

void TfmDadosEmpreg::ajustaNacionalidade(bool focar)
{
    if (v(deNacionalidade) == "10") {
        deAnoChegada->clear();
        habilita(deAnoChegada, false);
        // The focus move is deferred, so it replaces the form's own move off the nationality.
        if (focar)
            QTimer::singleShot(0, this, [this] { conv_->foca(deInstrucao); });
    } else {
        habilita(deAnoChegada, true);
        if (focar)
            QTimer::singleShot(0, this, [this] { conv_->foca(deAnoChegada); });
    }
}

bool TfmDadosEmpreg::criticaAnoChegada()
{
    // The year is padded to four digits and runs through four checks in turn. The first failure
    // stops and focuses the year.
    const std::string ano = CompletaZeros(v(deAnoChegada), 4);
    const std::string nac = v(deNacionalidade);
    for (const auto& c :
         {CriticaAnoChegada(ano), CriticaChegadaNacionalidade(ano, nac),
          CriticaChegadaAnoBase(ano, anoRef_, nac), CriticaChegadaNascimento(v(deNascimento), ano, nac)})
        if (!ok(c, deAnoChegada))
            return false;
    return true;
}

bool TfmDadosEmpreg::criticaInstrucao()
{
    std::string i = v(deInstrucao);
    // A single digit is padded and written back: "5" becomes "05".
    if (i.size() == 1)
        i = "0" + i;
    if (!ok(CriticaInstrucao(i, *ref_), deInstrucao))
        return false;
    deInstrucao->setText(q(i));
    edTxInstrucao->setText(q(ref_->descricao(TabelaRef::Instrucao, i)));
    return true;
}

bool TfmDadosEmpreg::criticaCtps()
{
    return ok(CriticaCtpsNumero(CompletaZeros(v(deCarteiraTrab), 8)), deCarteiraTrab);
}

bool TfmDadosEmpreg::criticaSerie()
{
    const std::string serie(Apara(s(deCarteiraTrabSerie->text())));
    const std::string numero = v(deCarteiraTrab);
    if (!ok(CriticaSerieCtps(serie), deCarteiraTrabSerie))
        return false;
    const auto c = CriticaCtpsSerie(numero, serie);
    // Code 3723 is put on the number field and any other code on the series.
    if (!ok(c, c == "3723" ? deCarteiraTrab : deCarteiraTrabSerie))
        return false;
    // The check against nationality needs both a number and a series.
    if (!serie.empty() && !numero.empty())
        return ok(CriticaSerieNacionalidade(serie, v(deNacionalidade), numero), deCarteiraTrabSerie);
    return true;
}

bool TfmDadosEmpreg::criticaCpf(bool aoSair)
{
    const std::string cpf = v(deCPF);
    const auto c = CriticaCtpsOuCpf(v(deCarteiraTrab), cpf, v(deVinculo), v(deDataDeslig));
    // Code 3759 is shown as advice, and the checks continue.
    if (c == "3759") {
        conv_->mostraMensagem(c);
    } else if (!ok(c, deCPF))
        return false;
    if (!ok(CriticaCpfEmpregado(cpf), deCPF))
        return false;
    Q_UNUSED(aoSair);
    return ok(CriticaCpfVinculo(cpf, v(deVinculo), v(deDataDeslig), s(C::valorGrupo(dgAlvara))), deCPF);
}

bool TfmDadosEmpreg::criticaUso()
{
    return ok(CriticaTextoUso(s(deUsoEmpregado->text())), deUsoEmpregado);
}

bool TfmDadosEmpreg::criticaAdmissao(bool aoSair)
{
    const std::string adm = v(deAdmissao);
    if (!ok(CriticaDaAdmissao(adm), deAdmissao) || !ok(CriticaAdmissaoAnoBase(adm, anoRef_), deAdmissao))
        return false;
    // With no stored establishment, the closing date is empty.
    const std::string enc = estab_ ? (*estab_)["DaEncerramentoAtividade"] : std::string();
    if (!ok(CriticaAdmissaoEncerramento(enc, adm), deAdmissao))
        return false;
    const auto c = CriticaIdadeAdmissao(v(deNascimento), adm);
    // Code 0171 is advice on exit only. Code 0173 sends the focus to the birth date, and any other
    // code stops on the admission date.
    if (c == "0171") {
        if (aoSair)
            conv_->mostraMensagem(c);
    } else if (c == "0173") {
        return ok(c, deNascimento);
    } else if (!ok(c, deAdmissao))
        return false;
    return ok(CriticaChegadaAdmissao(CompletaZeros(v(deAnoChegada), 4), adm, v(deNacionalidade)),
              deAnoChegada);
}

bool TfmDadosEmpreg::criticaTipoAdmissao()
{
    if (!ok(CriticaTipoAdmissao(v(deTipoAdmissao), *ref_), deTipoAdmissao))
        return false;
    edTxTipoAdmissao->setText(q(ref_->descricao(TabelaRef::TipoAdmissao, v(deTipoAdmissao))));
    return true;
}

bool TfmDadosEmpreg::criticaDinheiro(QLineEdit* e, int largura,
                                     const std::function<std::string(const std::string&)>& regra)
{
    QString t = e->text().trimmed();
    // A blank amount is read as "0,00". Text that cannot be read, or that fails regra, is written
    // back without thousands dots, so "1.234,56" becomes "1234,56" for editing. Valid text is
    // shown in Centavos' own format.
    if (t.isEmpty())
        t = QStringLiteral("0,00");
    QString semPontos = t;
    semPontos.remove(QLatin1Char('.'));
    const auto lido = Centavos::digitado(s(t), largura);
    std::string codigo = lido.codigo;
    // regra receives the amount as cents digits padded to largura, and runs only when the text
    // could be read.
    if (codigo == kSemOcorrencia)
        codigo = regra(lido.valor.digitos(largura));
    if (codigo != kSemOcorrencia) {
        e->setText(semPontos);
        return conv_->falha(codigo, e);
    }
    e->setText(q(lido.valor.mostra()));
    return true;
}

bool TfmDadosEmpreg::criticaSalario()
{
    return criticaDinheiro(edSalario, 9, [](const std::string& c) { return CriticaSalarioContratual(c); });
}

bool TfmDadosEmpreg::criticaHoras()
{
    // Weekly hours are padded to two digits and written back: "8" becomes "08".
    const std::string h = CompletaZeros(v(deHoras), 2);
    if (!ok(CriticaHorasSemanais(h), deHoras))
        return false;
    deHoras->setText(q(h));
    return true;
}

bool TfmDadosEmpreg::criticaTipoSalario(bool aoSair)
{
    const std::string t = v(deTipoSalContratual);
    if (!ok(CriticaTipoSalario(t, *ref_), deTipoSalContratual))
        return false;
    const auto c = CriticaTipoSalarioValor(digitosValor(edSalario, 9), t, v(deVinculo));
    // Codes 0230 and 0231 are advice shown once per record. Code 0232 stops on the salary field,
    // not on the type.
    if (c == "0230" || c == "0231") {
        if (!aviso0230Mostrado_)
            conv_->mostraMensagem(c);
        aviso0230Mostrado_ = true;
    } else if (c == "0232") {
        return conv_->falha(c, edSalario);
    } else if (!ok(c, deTipoSalContratual))
        return false;
    Q_UNUSED(aoSair);
    edTxTipoSalario->setText(q(ref_->descricao(TabelaRef::TipoSalario, t)));
    return true;
}

bool TfmDadosEmpreg::criticaCbo(bool aoSair)
{
    const std::string cbo = v(deCBO);
    const auto c = CriticaCbo(cbo, *ref_);
    // Codes 3606 and 3645 stop only on exit and pass during OK, as passaNoOk also allows.
    if (c == "3606" || c == "3645") {
        if (aoSair)
            return conv_->falha(c, deCBO);
    } else if (!ok(c, deCBO))
        return false;
    const auto i = CriticaCboInstrucao(CompletaZeros(v(deInstrucao), 2), cbo, *ref_);
    // CBO against education: code 3635 always stops, code 3501 only on exit, and both send the
    // focus to the education field.
    if (i == "3635" || (i == "3501" && aoSair))
        return conv_->falha(i, deInstrucao);
    edTxCBO->setText(q(ref_->descricao(TabelaRef::Cbo, cbo)));
    return true;
}

bool TfmDadosEmpreg::criticaVinculo(bool aoSair)
{
    const std::string t = v(deVinculo);
    // An empty type passes on exit and clears its description. The OK path checks it fully.
    if (aoSair && t.empty()) {
        edTxVinculo->clear();
        return true;
    }
    // Four checks run in turn, and the first failure stops on the type field.
    for (const auto& c :
         {CriticaVinculo(t, *ref_), CriticaVinculoPis(t, v(dePisPasep)),
          CriticaVinculoTipoInscricao(t, ctx_.tipoInscricao),
          CriticaAprendiz(t, v(deAdmissao), v(deNascimento), s(C::valorGrupo(dgDeficiencia)))})
        if (!ok(c, deVinculo))
            return false;
    edTxVinculo->setText(q(ref_->descricao(TabelaRef::Vinculo, t)));
    if (aoSair && estab_) {
        // Each advice is shown at most three times a run.
        TdmEntradaDados* doPrograma = TdmEntradaDados::de(this);
        // The program's data module supplies the counters when there is one, so they last across
        // forms. Otherwise this form's own counters are used.
        auto& dm = doPrograma ? *doPrograma : contadoresProprios_;
        if (dm.contadorAvisoCnae != 0) {
            if (auto c = CriticaVinculoCnae(t, (*estab_)["CoCnae2"]); c != kSemOcorrencia) {
                conv_->mostraMensagem(c);
                // A counter of 0 silences its advice. Each advice shown increments it until it is
                // 3 or more, when it drops back to 0: starting at 1, the advice shows at 1, 2 and
                // 3 and then stops.
                dm.contadorAvisoCnae = dm.contadorAvisoCnae >= 3 ? 0 : dm.contadorAvisoCnae + 1;
            }
        }
        if (dm.contadorAvisoNatureza != 0) {
            if (auto c = CriticaVinculoNatJur(t, (*estab_)["CoNaturezaJuridica"]); c != kSemOcorrencia) {
                conv_->mostraMensagem(c);
                dm.contadorAvisoNatureza = dm.contadorAvisoNatureza >= 3 ? 0 : dm.contadorAvisoNatureza + 1;
            }
        }
        // The permit check follows on exit only, and only when an establishment is stored.
        return criticaAlvara();
    }
    return true;
}

bool TfmDadosEmpreg::criticaAlvara()
{
    auto& dialogos = ServicoDialogos::atual();
    const std::string tipo = v(deVinculo);
    const auto c = CriticaAlvaraIdade(s(C::valorGrupo(dgAlvara)), tipo, v(deNascimento), v(deAdmissao));
    // For bond types other than 55, accepting the permit enables it with "1". For 55, messages
    // 3531 and 3532 follow, and a No to 3532 sets "2" and fails.
    auto aceita = [&]() {
        if (tipo != "55") {
            gbAlvara->setEnabled(true);
            C::marcaValor(dgAlvara, QStringLiteral("1"));
            return true;
        }
        conv_->mostraMensagem("3531");
        if (conv_->mostraMensagem("3532") == Resposta::Nao) {
            C::marcaValor(dgAlvara, QStringLiteral("2"));
            return false;
        }
        return true;
    };
    // For code 3133 the question is asked twice, with message 3533 in between. If both answers are
    // No and 3532 is not answered No, the bond is deleted when stored and the form closes
    // rejected.
    if (c == "3133") {
        const QString pergunta = QStringLiteral("Existe alvará autorizando menor de 16 anos de idade ?");
        if (dialogos.confirma(s(pergunta)))
            return aceita();
        conv_->mostraMensagem("3533");
        if (dialogos.confirma(s(pergunta)))
            return aceita();
        if (conv_->mostraMensagem("3532") == Resposta::Nao) {
            C::marcaValor(dgAlvara, QStringLiteral("2"));
            return false;
        }
        // A minor without a permit cannot be declared: the bond goes.
        if (modo_ == 'A' && chave_)
            excluiVinculo(store_, *chave_);
        // The recount runs before closing, so retornoEstab_ tells the caller whether the
        // establishment has bonds left.
        fechaComContagem();
        done(QDialog::Rejected);
        return false;
    }
    if (c == "3531") {
        conv_->mostraMensagem("3531");
        if (conv_->mostraMensagem("3532") == Resposta::Nao) {
            C::marcaValor(dgAlvara, QStringLiteral("2"));
            conv_->foca(deNomeEmpregado);
            return false;
        }
    }
    return true;
}

void TfmDadosEmpreg::ajustaCausa(bool focar)
{
    const std::string causa = v(deCodDeslig);
    // "00" is no dismissal, as a blank cause is: no date and no termination
    // pay may stay behind it.
    if (SemCausaDesligamento(causa)) {
        // The description is cleared only for a blank cause. "00" keeps the description its check
        // wrote.
        if (causa.empty())
            edTxDeslig->clear();
        deAnoDeslig->clear();
        deDataDeslig->clear();
        habilita(deDataDeslig, false);
        edAvisoPrevio->setText(QStringLiteral("0,00"));
        habilita(edAvisoPrevio, false);
        ajustaRescisao(false);
        if (focar)
            conv_->foca(deMunicipioTrabalho);
        return;
    }
    const bool comData = !CausaSemDataDesligamento(causa);
    habilita(deDataDeslig, comData);
    if (!comData)
        deAnoDeslig->clear();
    const bool aviso = CausaPermiteAvisoPrevio(causa);
    habilita(edAvisoPrevio, aviso);
    if (!aviso)
        edAvisoPrevio->setText(QStringLiteral("0,00"));
    // The termination page follows the cause. A retirement with no termination pay then clears and
    // locks the date and zeroes the notice.
    ajustaRescisao(!CausaSemRescisao(causa));
    if (CausaAposentadoriaSemRescisao(causa)) {
        deDataDeslig->clear();
        habilita(deDataDeslig, false);
        edAvisoPrevio->setText(QStringLiteral("0,00"));
    }
    if (focar)
        conv_->foca(comData ? deDataDeslig : deMunicipioTrabalho);
}

bool TfmDadosEmpreg::criticaCausa(bool aoSair)
{
    std::string causa = v(deCodDeslig);
    // A blank cause on exit passes and clears the dismissal fields. During OK it is checked as
    // "00".
    if (aoSair && causa.empty()) {
        ajustaCausa(true);
        return true;
    }
    // A blank cause is checked as "00" and a short one is padded: "2" becomes "02". The padded
    // code is written back only when something was typed.
    const std::string causa2 = causa.empty() ? "00" : CompletaZeros(causa, 2);
    if (!ok(CriticaCausaDesligamento(causa2, *ref_), deCodDeslig))
        return false;
    const std::string inEnc = estab_ ? (*estab_)["InEncerramentoAtividade"] : std::string();
    const std::string anoEnc = estab_ ? AnoEncerramento((*estab_)["DaEncerramentoAtividade"]) : std::string();
    if (!ok(CriticaCausaEncerramento(inEnc, anoEnc, ctx_.anoBase, causa2), deCodDeslig))
        return false;
    if (!causa.empty())
        deCodDeslig->setText(q(causa2));
    edTxDeslig->setText(q(ref_->descricao(TabelaRef::Desligamento, causa2)));
    if (aoSair)
        ajustaCausa(true);
    return true;
}

bool TfmDadosEmpreg::perguntaAviso()
{
    // Yes opens the notice field for its value and remembers the answer. No zeroes and locks the
    // field and moves on to the place of work.
    if (ServicoDialogos::atual().confirma("O Aviso Prévio foi indenizado?")) {
        avisoIndenizado_ = true;
        habilita(edAvisoPrevio, true);
        conv_->foca(edAvisoPrevio);
        return true;
    }
    avisoIndenizado_ = false;
    edAvisoPrevio->setText(QStringLiteral("0,00"));
    habilita(edAvisoPrevio, false);
    conv_->foca(deMunicipioTrabalho);
    return false;
}

bool TfmDadosEmpreg::criticaDataDeslig(bool aoSair)
{
    // A locked date belongs to a cause without a date, so there is nothing to check.
    if (deDataDeslig->isReadOnly())
        return true;
    const std::string d = v(deDataDeslig);
    const std::string causa = CompletaZeros(v(deCodDeslig), 2);
    const std::string enc = estab_ ? (*estab_)["DaEncerramentoAtividade"] : std::string();
    for (const auto& c : {CriticaDaDesligamento(d, ctx_.anoBase), CriticaCausaData(d, causa),
                          CriticaDesligamentoAdmissao(d, v(deAdmissao), anoRef_),
                          CriticaDesligamentoEncerramento(d, enc, anoRef_)})
        if (!ok(c, deDataDeslig))
            return false;
    // During OK only the checks above run. The year, the termination page and the questions are
    // exit work.
    if (!aoSair)
        return true;
    deAnoDeslig->setText(d.empty() ? QString() : q(anoRef_));
    if (!d.empty()) {
        ajustaRescisao(true);
        const std::string verbas[] = {
            digitosValor(deValorGlobalFerias, 8), digitosValor(deValorGlobalMultas, 8),
            digitosValor(deValorGlobalBcoHoras, 8), digitosValor(deValorGlobalDissidio, 8),
            digitosValor(deValorGlobalGratificacoes, 8)};
        // The cause, the date and the five termination values form a key. The sum advice is shown
        // once per key, only when the reference year is the base year and the cause is not a
        // retirement without termination pay.
        std::string entradas = causa + '|' + d;
        for (const auto& verba : verbas)
            entradas += '|' + verba;
        if (anoRef_ == ctx_.anoBase && !CausaAposentadoriaSemRescisao(causa) && entradas != entradasRescisao_)
            if (auto c = CriticaSomaRescisorios(verbas[0], verbas[1], verbas[2], verbas[3], verbas[4]);
                c != kSemOcorrencia) {
                entradasRescisao_ = entradas;
                conv_->mostraMensagem(c);
            }
    }
    // The notice question is asked once per cause and date, deferred so it appears after the focus
    // has left the date. A cause without a notice forgets the key.
    const std::string entradasAviso = causa + '|' + d;
    if (!CausaPermiteAvisoPrevio(causa)) {
        entradasAviso_.clear();
    } else if (entradasAviso != entradasAviso_) {
        entradasAviso_ = entradasAviso;
        QTimer::singleShot(0, this, [this] { perguntaAviso(); });
    } else {
        // Already answered for these inputs: the answer stands (the cause's exit may
        // have opened the field again).
        habilita(edAvisoPrevio, avisoIndenizado_ || !valorZero(edAvisoPrevio));
    }
    return true;
}

bool TfmDadosEmpreg::criticaAviso(bool aoSair)
{
    const QString t = edAvisoPrevio->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0,00")) {
        // A blank notice after a Yes to the question shows an error and asks again, deferred. A
        // blank notice always passes.
        if (aoSair && avisoIndenizado_) {
            ServicoDialogos::atual().erro("Informe o Aviso Prévio Indenizado.");
            QTimer::singleShot(0, this, [this] { perguntaAviso(); });
        }
        return true;
    }
    return criticaDinheiro(edAvisoPrevio, 9, [](const std::string& c) { return CriticaValorAvisoPrevio(c); });
}

bool TfmDadosEmpreg::criticaMunicipio()
{
    const std::string m = v(deMunicipioTrabalho);
    const auto c = CriticaMunicipioTrabalho(m, *ref_);
    // Only code 0090 stops. Any other code passes with the name and UF cleared, and a clean result
    // shows the name and the UF of the code's first two digits.
    if (c == "0090")
        return conv_->falha(c, deMunicipioTrabalho);
    if (c == kSemOcorrencia) {
        // The name field holds 40 characters; a longer reference name is cut.
        deNomeMunicipioTrabalho->setText(
            q(primeirosCaracteres(ref_->descricao(TabelaRef::Municipio, m), 40)));
        deSiglaUFTrabalho->setText(q(Maiusculas(ref_->siglaUf(m.substr(0, 2)).value_or(std::string()))));
    } else {
        deNomeMunicipioTrabalho->clear();
        deSiglaUFTrabalho->clear();
    }
    return true;
}

bool TfmDadosEmpreg::criticaMotivo(int i, bool aoSair)
{
    // A blank motive is checked as "00" and a short one is padded.
    const std::string m = v(deCodAfast[i]).empty() ? "00" : CompletaZeros(v(deCodAfast[i]), 2);
    if (!ok(CriticaMotivoAfastamento(m), deCodAfast[i]))
        return false;
    edTxAfast[i]->setText(q(ref_->descricao(TabelaRef::Afastamento, m)));
    // The second and third motives are also checked for their order against the others.
    if (i > 0 && !criticaOrdemMotivos())
        return false;
    // Written beside the buttons, not in a box: the dates typed next stay in their fields.
    if (i == 0 && aoSair && !v(deCodAfast[0]).empty() && v(deCodAfast[0]) != "00")
        conv_->avisoNaLinha(
            QString::fromStdString("As informações referem-se ao ano-base " + ctx_.anoBase +
                                   ".\nSe o início do afastamento ocorreu em anos anteriores,\na data de "
                                   "início a ser declarada será 01/01."));
    return true;
}

bool TfmDadosEmpreg::criticaInicio(int i)
{
    // A blank start date is checked as "0000". Failures focus the motive code, except code 3638,
    // which focuses the start date.
    const std::string ini = v(deInicioAfast[i]).empty() ? "0000" : v(deInicioAfast[i]);
    const std::string mot = CompletaZeros(v(deCodAfast[i]), 2);
    if (!ok(CriticaDataAfastamento(ini, ctx_.anoBase), deCodAfast[i]))
        return false;
    const auto c = CriticaMotivoDatas(ini, mot, ini);
    if (!ok(c, c == "3638" ? deInicioAfast[i] : deCodAfast[i]))
        return false;
    return ok(CriticaAfastamentoAdmissao(ini, v(deAdmissao), anoRef_), deCodAfast[i]) &&
           ok(CriticaAfastamentoDesligamento(ini, v(deDataDeslig)), deCodAfast[i]);
}

bool TfmDadosEmpreg::criticaFim(int i)
{
    // Blank dates become "0000" as in criticaInicio. Code 3643 focuses the end date and other
    // failures focus the motive code.
    const std::string ini = v(deInicioAfast[i]).empty() ? "0000" : v(deInicioAfast[i]);
    const std::string fim = v(deFimAfast[i]).empty() ? "0000" : v(deFimAfast[i]);
    const std::string mot = CompletaZeros(v(deCodAfast[i]), 2);
    if (!ok(CriticaDataAfastamento(fim, ctx_.anoBase), deCodAfast[i]) ||
        !ok(CriticaPeriodoAfastamento(ini, fim), deCodAfast[i]))
        return false;
    const auto c = CriticaMotivoDatas(fim, mot, ini);
    if (!ok(c, c == "3643" ? deFimAfast[i] : deCodAfast[i]))
        return false;
    return ok(CriticaAfastamentoAdmissao(ini, v(deAdmissao), anoRef_), deCodAfast[i]) &&
           ok(CriticaAfastamentoDesligamento(fim, v(deDataDeslig)), deCodAfast[i]);
}

bool TfmDadosEmpreg::criticaOrdemMotivos()
{
    return ok(CriticaOrdemMotivos(CompletaZeros(v(deCodAfast[0]), 2), CompletaZeros(v(deCodAfast[1]), 2),
                                  CompletaZeros(v(deCodAfast[2]), 2)),
              deCodAfast[0]);
}

bool TfmDadosEmpreg::criticaDias()
{
    // The total is padded to three digits: "15" becomes "015". Code 3753 is put on the first
    // motive, and a total that is still not all digits fails with 0040.
    const std::string dias = CompletaZeros(v(deAfastQtDias), 3);
    const std::string m1 = CompletaZeros(v(deCodAfast[0]), 2), m2 = CompletaZeros(v(deCodAfast[1]), 2),
                      m3 = CompletaZeros(v(deCodAfast[2]), 2);
    if (!ok(CriticaDiasComMotivo(m1, m2, m3, dias), deAfastQtDias))
        return false;
    const auto c = CriticaQtdDiasAfastamento(dias, m1);
    if (!ok(c, c == "3753" ? deCodAfast[0] : deAfastQtDias))
        return false;
    if (!SoDigitos(dias))
        return conv_->falha("0040", deAfastQtDias);
    deAfastQtDias->setText(q(dias));
    return true;
}

bool TfmDadosEmpreg::criticaCnpjEntidade(QLineEdit* cnpj, const char* tipo, bool aoSair)
{
    const std::string c = v(cnpj);
    // An empty CNPJ means no contribution and passes.
    if (c.empty())
        return true;
    if (!ok(CriticaCnpjEntidadeProprio(c, ctx_.inscricao, ""), cnpj))
        return false;
    const auto r = CriticaCnpjEntidade(c, tipo, "", "");
    // A code for which cnpjValido holds is let through like a pass.
    if (r != kSemOcorrencia && !cnpjValido(r))
        return conv_->falha(r, cnpj);
    if (cnpj == deCNPJSegundoAssociativa &&
        !ok(CriticaSegundaAssociativa(v(deCNPJPrimeiroAssociativa), c), cnpj))
        return false;
    // On exit, a CNPJ that CriticaEntidadeTrab flags must be confirmed. A single fixed CNPJ in the
    // sindical field is exempt.
    if (aoSair && CriticaEntidadeTrab(c, *ref_) != kSemOcorrencia &&
        !(cnpj == deCNPJSindical && c == "37115367003500")) {
        if (!ServicoDialogos::atual().confirma(
                "Este campo deve ser preenchido obrigatoriamente com o CNPJ da "
                "entidade sindical laboral. Confirma?")) {
            conv_->foca(cnpj);
            return false;
        }
    }
    // Leaving either associative CNPJ also checks the membership answer against them.
    if (aoSair && (cnpj == deCNPJPrimeiroAssociativa || cnpj == deCNPJSegundoAssociativa))
        return criticaSindicalizado();
    return true;
}

bool TfmDadosEmpreg::criticaValorEntidade(QLineEdit* valor, QLineEdit* cnpj, const char* tipo, bool aoSair)
{
    // A value of zero is no contribution: only a value typed is checked as an amount.
    const QString t = valor->text().trimmed();
    if (!(t.isEmpty() || t == QLatin1String("0,00")) &&
        !criticaDinheiro(valor, 8, [](const std::string& c) { return CriticaValorEntidadeVinc(c); }))
        return false;
    const auto c = CriticaValorSemCnpj(v(cnpj), digitosValor(valor, 8), tipo, "", v(deVinculo));
    // Code 3744 about the CNPJ and value pair focuses the CNPJ. Code 3687 is advice shown on exit
    // only.
    if (c == "3744")
        return conv_->falha(c, cnpj);
    if (c == "3687" && aoSair)
        conv_->mostraMensagem(c);
    return true;
}

bool TfmDadosEmpreg::criticaSindicalizado()
{
    const std::string s1 = s(C::valorGrupo(dbrSindicalizado));
    // The rules are checked in this order: "1" needs a first associative CNPJ; "2" forbids the
    // first, reopening it to show where; no answer stops on "Sim"; and "2" forbids the second.
    if (s1 == "1" && v(deCNPJPrimeiroAssociativa).empty())
        return conv_->falha("3702", deCNPJPrimeiroAssociativa);
    if (s1 == "2" && !v(deCNPJPrimeiroAssociativa).empty()) {
        habilita(deCNPJPrimeiroAssociativa, true);
        return conv_->falha("3757", deCNPJPrimeiroAssociativa);
    }
    if (s1.empty())
        return conv_->falha("3724", rbSindicalizadoSim);
    if (s1 == "2" && !v(deCNPJSegundoAssociativa).empty()) {
        habilita(deCNPJSegundoAssociativa, true);
        return conv_->falha("3757", deCNPJSegundoAssociativa);
    }
    return true;
}

void TfmDadosEmpreg::ajustaSindicalizado(bool focar)
{
    const std::string s1 = s(C::valorGrupo(dbrSindicalizado));
    // "2" clears and zeroes both associative entities and locks them. "1" opens them. With no
    // answer, nothing changes.
    if (s1 == "2") {
        for (auto* e : {deCNPJPrimeiroAssociativa, deCNPJSegundoAssociativa})
            e->clear();
        for (auto* e : {devalorPrimeiroAssociativa, deValorSegundoAssociativa})
            e->setText(QStringLiteral("0,00"));
        for (auto* e : {deCNPJPrimeiroAssociativa, devalorPrimeiroAssociativa, deCNPJSegundoAssociativa,
                        deValorSegundoAssociativa})
            habilita(e, false);
        if (focar)
            conv_->foca(deCNPJAssistencial);
    } else if (s1 == "1") {
        for (auto* e : {deCNPJPrimeiroAssociativa, devalorPrimeiroAssociativa, deCNPJSegundoAssociativa,
                        deValorSegundoAssociativa})
            habilita(e, true);
        if (focar)
            conv_->foca(deCNPJPrimeiroAssociativa);
    }
}

bool TfmDadosEmpreg::criticaMes(int m, bool aoSair)
{
    QLineEdit* e = edMes[m];
    const auto conv = Centavos::digitado(s(e->text()));
    // The previous month is read too. January has none, so a passing empty value stands in for it.
    const auto anterior =
        m > 0 ? Centavos::digitado(s(edMes[m - 1]->text())) : ValorDigitado{kSemOcorrencia, Centavos()};
    QString semPontos = e->text().trimmed();
    semPontos.remove(QLatin1Char('.'));
    auto para = [&](const std::string& c) {
        e->setText(semPontos);
        return conv_->falha(c, e);
    };
    // Unreadable text in this month gives its own code. An unreadable previous month stops this
    // month with 0040.
    if (conv.codigo != kSemOcorrencia || anterior.codigo != kSemOcorrencia)
        return para(conv.codigo != kSemOcorrencia ? conv.codigo : "0040");
    const std::string valor = conv.valor.digitos(9);
    const std::string mes = CompletaZeros(std::to_string(m + 1), 2);
    const std::string natJur = estab_ ? (*estab_)["CoNaturezaJuridica"] : std::string();
    const auto teto =
        CriticaTetoRemuneracao(valor, mes, v(deVinculo), v(deTipoSalContratual), natJur, v(deAdmissao),
                               anoRef_, v(deDataDeslig), v(deInicioAfast[0]), v(deFimAfast[0]),
                               v(deInicioAfast[1]), v(deFimAfast[1]), v(deInicioAfast[2]), v(deFimAfast[2]));
    // Codes 0312 and 0313 from the ceiling check are advice. Any other code stops the month.
    if (teto == "0312" || teto == "0313")
        conv_->mostraMensagem(teto);
    else if (teto != kSemOcorrencia)
        return para(teto);
    if (aoSair)
        if (auto c = CriticaSalarioDezVezes(valor, mes, anterior.valor.digitos(9)); c != kSemOcorrencia)
            conv_->mostraMensagem(c);
    // Only a nonzero month is checked against admission, dismissal and apprentice age. The
    // dismissal result is advice on exit only.
    if (!conv.valor.zero()) {
        if (auto c = CriticaMesAdmissao(mes, v(deAdmissao), anoRef_); c != kSemOcorrencia)
            return para(c);
        if (aoSair)
            if (auto c = CriticaMesDesligamento(mes, v(deDataDeslig)); c != kSemOcorrencia)
                conv_->mostraMensagem(c);
        if (auto c = CriticaAprendizIdade(mes, v(deVinculo), v(deDeficiente), v(deNascimento), anoRef_);
            c != kSemOcorrencia)
            return para(c);
    }
    e->setText(q(conv.valor.mostra()));
    // During OK the check ends here, and the advice and confirmation below run only on exit.
    if (!aoSair)
        return true;
    if (auto c = CriticaSalarioInstrucao(valor, CompletaZeros(v(deInstrucao), 2), natJur, mes);
        c != kSemOcorrencia)
        conv_->mostraMensagem(c);
    // Code 3728 asks for confirmation. Answering no keeps the focus on this month.
    if (CriticaSalarioMinimoProporcional(valor, mes, digitosValor(edSalario, 9), v(deTipoSalContratual),
                                         v(deVinculo), v(deDataDeslig), v(deInicioAfast[0]), v(deFimAfast[0]),
                                         v(deInicioAfast[1]), v(deFimAfast[1]), v(deInicioAfast[2]),
                                         v(deFimAfast[2])) == "3728") {
        if (!ServicoDialogos::atual().confirma(
                "Atenção: O valor da remuneração declarada é menor do que o valor "
                "do salário contratual informado. Confirma?")) {
            conv_->foca(e);
            return false;
        }
    }
    return true;
}

bool TfmDadosEmpreg::criticaDezembro()
{
    if (!criticaMes(11, true))
        return false;
    const std::string adm = v(deAdmissao);
    const bool semCausa = SemCausaDesligamento(v(deCodDeslig));
    const bool semAfast = [&] {
        for (auto* e : deCodAfast)
            if (CompletaZeros(v(e), 2) != "00")
                return false;
        return true;
    }();
    bool soma = false;
    for (int m = 0; m < 12; ++m) {
        const bool zero = valorZero(edMes[m]);
        if (!zero)
            soma = true;
        // A zero month equal to the admission month of the reference year stops with 3679 when
        // there is no cause and no absence. With admission "10032020" and anoRef_ "2020", a zero
        // March fails.
        if (zero && adm.size() == 8 && ValorNumerico(adm.substr(2, 2), 0) == m + 1 && anoDe(adm) == anoRef_ &&
            semCausa && semAfast)
            return conv_->falha("3679", deHorasMes[11]);
    }
    // Advice 1060 is shown when every month is zero, and the check still passes.
    if (!soma)
        conv_->mostraMensagem("1060");
    return true;
}

bool TfmDadosEmpreg::criticaHorasMes(int m)
{
    QLineEdit* h = deHorasMes[m];
    // Hours are padded to three digits and written back before the checks.
    const std::string horas = CompletaZeros(v(h), 3);
    h->setText(q(horas));
    const std::string valor = digitosValor(edMes[m], 9);
    const std::string mes = CompletaZeros(std::to_string(m + 1), 2);
    const std::string adm = v(deAdmissao);
    // From ddmmyyyy the admission gives "mmyyyy". The ddmm dismissal gives its month, or "0" when
    // there is none.
    const std::string mesAnoAdm = adm.size() == 8 ? adm.substr(2, 6) : std::string();
    const std::string desl = v(deDataDeslig);
    const std::string mesDesl = desl.size() == 4 ? desl.substr(2, 2) : std::string("0");
    const std::string anoEnc = estab_ ? AnoEncerramento((*estab_)["DaEncerramentoAtividade"]) : std::string();
    for (const auto& c : {CriticaHorasMes(horas), CriticaHorasSemValor(horas, valor),
                          CriticaHorasVinculo(valor, horas, mes, anoEnc, mesAnoAdm, mesDesl)})
        if (!ok(c, h))
            return false;
    // Code 3698 asks message 3699. Unless the answer is No, the focus moves on to the next month,
    // or to the advance month after December. Returning false keeps the focus chosen here.
    if (CriticaLimiteHoras(horas) == "3698") {
        if (conv_->mostraMensagem("3699") != Resposta::Nao)
            conv_->foca(m < 11 ? edMes[m + 1] : deMesAdiantamento);
        else
            conv_->foca(h);
        return false;
    }
    return true;
}

bool TfmDadosEmpreg::criticaMes13(bool final, bool aoSair)
{
    QLineEdit* e = final ? deMesParcelaFinal : deMesAdiantamento;
    QLineEdit* tx = final ? edTxParcelaFinal : edTxAdiantamento;
    const std::string mes = CompletaZeros(v(e), 2);
    if (final) {
        if (!ok(CriticaMes13Final(mes), e))
            return false;
        // Code 0326 about the order of the two months focuses the advance month.
        const auto c = Critica13Ordem(CompletaZeros(v(deMesAdiantamento), 2), mes);
        if (!ok(c, c == "0326" ? deMesAdiantamento : e))
            return false;
        if (!ok(Critica13FinalAdmissao(mes, v(deAdmissao), anoRef_), e))
            return false;
        if (aoSair && !ok(Critica13FinalDesligamento(mes, v(deDataDeslig)), e))
            return false;
    } else {
        if (!ok(CriticaMes13Adiantamento(mes), e) ||
            !ok(Critica13AdiantamentoAdmissao(mes, v(deAdmissao), anoRef_), e))
            return false;
        if (aoSair && !ok(Critica13AdiantamentoDesligamento(mes, v(deDataDeslig)), e))
            return false;
    }
    if (aoSair)
        tx->setText(SoZeros(mes) ? QString() : q(NomeMes(mes)));
    return true;
}

bool TfmDadosEmpreg::criticaValor13(bool final, bool aoSair)
{
    QLineEdit* e = final ? edParcelaFinal : edAdiantamento;
    const std::string mes = CompletaZeros(v(final ? deMesParcelaFinal : deMesAdiantamento), 2);
    std::string aviso;
    const bool passou = criticaDinheiro(e, 9, [&](const std::string& c) {
        auto r = final ? CriticaValor13Final(c) : CriticaValor13Adiantamento(c);
        if (r != kSemOcorrencia)
            return r;
        r = final ? Critica13FinalValor(mes, c) : Critica13AdiantamentoValor(mes, c);
        // Code 0332 from the month and value rule is turned into a pass, and is shown as advice
        // after a successful exit.
        if (r == "0332") {
            aviso = r;
            return kSemOcorrencia;
        }
        return r;
    });
    if (passou && aoSair && !aviso.empty())
        conv_->mostraMensagem(aviso);
    return passou;
}

bool TfmDadosEmpreg::criticaRescisorio(QLineEdit* e)
{
    const QString t = e->text().trimmed();
    // A blank or zero verba needs no check. Otherwise the rule for the cause runs first, and then
    // the global value rule.
    if (t.isEmpty() || t == QLatin1String("0,00"))
        return true;
    const std::string causa = CompletaZeros(v(deCodDeslig), 2);
    return criticaDinheiro(e, 8, [&](const std::string& c) {
        auto r = CriticaValorRescisorio(causa, c);
        return r != kSemOcorrencia ? r : CriticaValorGlobal(c);
    });
}

bool TfmDadosEmpreg::criticaMeses(QLineEdit* valor, QLineEdit* meses, const char* tipo, QWidget* focoValor)
{
    const auto c = CriticaValorMeses(digitosValor(valor, 8), CompletaZeros(v(meses), 2), tipo);
    // Code 3680 focuses the month count and other codes focus the value. The count, padded, must
    // then be two digits or it fails with 0040.
    if (c == "3680")
        return conv_->falha(c, meses);
    if (c != kSemOcorrencia)
        return conv_->falha(c, focoValor);
    const std::string m = CompletaZeros(v(meses), 2);
    if (!SoDigitos(m) || m.size() != 2)
        return conv_->falha("0040", meses);
    return true;
}

bool TfmDadosEmpreg::criticaMesesGravacao()
{
    return criticaMeses(deValorGlobalBcoHoras, deCompetenciaHoras, "VaGlobalBcoHoras",
                        deValorGlobalBcoHoras) &&
           criticaMeses(deValorGlobalDissidio, deCompetenciaDissidio, "VaGlobalDissidio",
                        deValorGlobalDissidio) &&
           criticaMeses(deValorGlobalGratificacoes, deCompetenciaGratificacoes, "VaGlobalGratificacoes",
                        deValorGlobalGratificacoes);
}

void TfmDadosEmpreg::registraCriticas()
{
    // The exit checks are in the binding table; here what entering a control does.
    campos_->liga(*conv_);
    conv_->aoEntrar(dePisPasep, [this] { pisEntrada_ = v(dePisPasep); });
    conv_->aoEntrar(gbDeficiencia, [this] {
        for (auto* r : {rbDeficienteSim, rbDeficienteNao})
            r->setToolTip(QStringLiteral("Informe se o empregado é portador de deficiência habilitado"));
    });
    conv_->aoEntrar(deDeficiente, [this] {
        // The "0" written for no deficiency is removed on entry, so the user types into an empty
        // field.
        if (v(deDeficiente) == "0")
            deDeficiente->clear();
    });
    // Fields that only follow a "Sim": going back to the question to change it is always allowed.
    conv_->dependeDe(deDeficiente, gbDeficiencia);
    for (auto* e : {deCNPJPrimeiroAssociativa, devalorPrimeiroAssociativa, deCNPJSegundoAssociativa,
                    deValorSegundoAssociativa})
        conv_->dependeDe(e, gbSindicalizado);
    // A click on a sex item moves on to nationality, deferred so it lands after the list closes.
    aoEscolherComClique(cbSexo, this,
                        [this] { QTimer::singleShot(0, this, [this] { conv_->foca(deNacionalidade); }); });
    conv_->aoEntrar(gbSindicalizado, [this] {
        // Once a click has chosen its item: the focus goes to the item chosen, not back to the old one.
        QTimer::singleShot(0, this, [this] {
            auto* b = dbrSindicalizado->checkedButton();
            if (b && !b->hasFocus() && gbSindicalizado->isAncestorOf(QApplication::focusWidget()))
                b->setFocus();
        });
    });
}

bool TfmDadosEmpreg::criticaTudo()
{
    // Each entity's CNPJ is checked before its value, and the membership answer is checked after
    // the first associative CNPJ.
    auto cnpjs = [this] {
        return criticaCnpjEntidade(deCNPJSindical, "sindical", false) &&
               criticaValorEntidade(deValorSindical, deCNPJSindical, "sindical", false) &&
               criticaCnpjEntidade(deCNPJPrimeiroAssociativa, "associativa", false) &&
               criticaSindicalizado() &&
               criticaValorEntidade(devalorPrimeiroAssociativa, deCNPJPrimeiroAssociativa, "associativa",
                                    false) &&
               criticaCnpjEntidade(deCNPJSegundoAssociativa, "associativa", false) &&
               criticaValorEntidade(deValorSegundoAssociativa, deCNPJSegundoAssociativa, "associativa",
                                    false) &&
               criticaCnpjEntidade(deCNPJAssistencial, "assistencial", false) &&
               criticaValorEntidade(deValorAssistencial, deCNPJAssistencial, "assistencial", false) &&
               criticaCnpjEntidade(deCNPJConfederativa, "confederativa", false) &&
               criticaValorEntidade(deValorConfederativa, deCNPJConfederativa, "confederativa", false);
    };
    // The checks run in the field order and stop at the first failure. A salary of exactly "0,00"
    // skips the amount check.
    if (!(criticaPis(false) && criticaNome() && criticaNascimento(false) && criticaRaca(false) &&
          criticaDeficiencia(deDeficiente) && criticaSexo() && criticaNacionalidade(false) &&
          criticaAnoChegada() && criticaInstrucao() && criticaCtps() && criticaSerie() && criticaCpf(false) &&
          criticaUso() && criticaAdmissao(false) && criticaTipoAdmissao() &&
          (edSalario->text().trimmed() == QLatin1String("0,00") || criticaSalario()) && criticaHoras() &&
          criticaTipoSalario(false) && criticaCbo(false) && criticaVinculo(false) && criticaAlvara() &&
          criticaCausa(false) && criticaDataDeslig(false)))
        return false;

    // Another name, birth date or CPF already stored for this PIS: advice, once.
    const std::string pis = v(dePisPasep).empty() ? "000000000" : v(dePisPasep);
    const auto dados = dadosPessoaisDoPis(store_, ctx_.anoBase, pis);
    // A new bond reacts to any stored data for the PIS. A stored bond also finds its own, so it
    // reacts only above one. The CPF is compared padded to 11 digits.
    if (!aviso3761Mostrado_ && dados.size() > size_t(modo_ == 'I' ? 0 : 1)) {
        const std::string nome(Apara(s(deNomeEmpregado->text())));
        for (const auto& d : dados)
            if (d.nome != nome || d.nascimento != v(deNascimento) || d.cpf != CompletaZeros(v(deCPF), 11)) {
                aviso3761Mostrado_ = true;
                conv_->mostraConselho("3761");
                conv_->foca(deNomeEmpregado);
                break;
            }
    }
    // The same bond twice.
    const Registro novo = registroDaTela();
    const auto iguais = vinculosIguais(store_, novo);
    // Matches carrying this bond's own key are counted. Any match with another key stops with
    // 1671.
    size_t proprios = 0;
    if (chave_)
        for (const auto& k : iguais)
            if (k == *chave_)
                ++proprios;
    for (const auto& k : iguais)
        if (!(chave_ && k == *chave_) && iguais.size() > proprios)
            return conv_->falha("1671", deAdmissao);

    if (!(criticaAviso(false) && criticaMunicipio() && criticaMotivo(0, false) && criticaOrdemMotivos() &&
          criticaDias()))
        return false;
    if (!ok(CriticaSalarioVinculo(v(deVinculo), digitosValor(edSalario, 9)), edSalario))
        return false;
    if (!cnpjs())
        return false;
    if (!(criticaMes13(false, false) && criticaValor13(false, false) && criticaMes13(true, false) &&
          criticaValor13(true, false)))
        return false;
    // Each month must be readable. Nonzero months are checked again against admission and
    // apprentice age.
    for (int m = 0; m < 12; ++m) {
        const auto valor = valorDe(edMes[m]);
        if (!valor)
            return conv_->falha("0040", edMes[m]);
        if (valor->zero())
            continue;
        const std::string mes = CompletaZeros(std::to_string(m + 1), 2);
        if (!ok(CriticaMesAdmissao(mes, v(deAdmissao), anoRef_), edMes[m]) ||
            !ok(CriticaAprendizIdade(mes, v(deVinculo), v(deDeficiente), v(deNascimento), anoRef_), edMes[m]))
            return false;
    }
    // A 13th-salary value that is not zero is checked against admission, focusing the admission
    // date.
    if (!valorZero(edAdiantamento) &&
        !ok(Critica13AdiantamentoAdmissao(CompletaZeros(v(deMesAdiantamento), 2), v(deAdmissao), anoRef_),
            deAdmissao))
        return false;
    if (!valorZero(edParcelaFinal) &&
        !ok(Critica13FinalAdmissao(CompletaZeros(v(deMesParcelaFinal), 2), v(deAdmissao), anoRef_),
            deAdmissao))
        return false;
    for (auto* e : {deValorGlobalFerias, deValorGlobalMultas, deValorGlobalBcoHoras, deValorGlobalDissidio,
                    deValorGlobalGratificacoes})
        if (!criticaRescisorio(e))
            return false;
    if (!criticaMesesGravacao())
        return false;

    bool algumValor = false;
    std::string soma = "0";
    Centavos total;
    std::string meses[12];
    for (int m = 0; m < 12; ++m) {
        const Centavos c = valorDe(edMes[m]).value_or(Centavos());
        meses[m] = c.digitos(9);
        total += c;
    }
    // The year's total adds the twelve months and both 13th-salary values. When the total is zero,
    // advice 3508 is shown, the focus goes to January, and the check goes on.
    total += valorDe(edAdiantamento).value_or(Centavos()) + valorDe(edParcelaFinal).value_or(Centavos());
    algumValor = !total.zero();
    if (!algumValor) {
        conv_->foca(edMes[0]);
        conv_->mostraMensagem("3508");
    }
    ValoresMensais vm;
    for (int m = 0; m < 12; ++m)
        vm.mes[m] = meses[m];
    soma = std::to_string(total.valor());
    // When this rule finds a code, OK stops with 1674 on the first month whose digits are all
    // zeros, or on January when none is.
    if (CriticaSemRemuneracao(CompletaZeros(v(deCodAfast[0]), 2), v(deInicioAfast[0]), v(deFimAfast[0]),
                              CompletaZeros(v(deAfastQtDias), 3), vm, v(deAdmissao),
                              CompletaZeros(v(deCodDeslig), 2), v(deDataDeslig), soma) != kSemOcorrencia) {
        QLineEdit* primeiroVazio = edMes[0];
        for (int m = 0; m < 12; ++m)
            if (SoZeros(meses[m])) {
                primeiroVazio = edMes[m];
                break;
            }
        return conv_->falha("1674", primeiroVazio);
    }
    // The declaration-wide check runs last, after every field check has passed.
    return criticaRegistro();
}

namespace {

// Errors of the declaration check that this form lets pass on OK: advice here,
// or checked only when the field is left.
bool passaNoOk(const Achado& a)
{
    // The codes the form lets through on OK, each noted with its reason.
    static const char* const codigos[] = {
        "3518",          // race: advice on leaving the field
        "3606", "3645",  // CBO: stop only on leaving it
        "3501",          // CBO against education: only on leaving the CBO
        "0312", "0313",  // a month's ceiling: shown, and the check goes on
    };
    for (const char* c : codigos)
        if (a.codigo == c)
            return true;
    // A blank or short place of work passes; only an unknown one stops.
    if (a.codigo == "0040" && a.campo == "CoMunicipioTrabalho")
        return true;
    // The absence dates are checked as they are left, not on OK.
    for (const auto& l : a.linhas)
        if (l.rotulo == "3637")
            return true;
    // Any other error stops OK.
    return false;
}

}  // namespace

bool TfmDadosEmpreg::criticaRegistro()
{
    const Registro novo = registroDaTela();
    // With no stored establishment, a BD8Emp record is built from the context so the declaration
    // check has an establishment to compare with.
    Registro estab = estab_ ? *estab_ : Registro(Esquema::instancia().tabela("BD8Emp"));
    if (!estab_) {
        estab["AnBase"] = ctx_.anoBase;
        estab["CoCgcCeiEstabelecimento"] = ctx_.inscricao;
        estab["NuPrefixoEstabelecimento"] = ctx_.prefixo;
        estab["InInscrEstabelecimento"] = ctx_.tipoInscricao;
        estab["CoCgcVinculado"] = ctx_.ceiVinculado;
    }
    const Referencias& ref = *ref_;
    // The checker gets the references, the trimmed base year, a false flag and a lookup from UF
    // initials to code.
    CriticaRegistroVinculo critica({ref, std::string(Apara(ctx_.anoBase)), false,
                                    [&ref](std::string_view sg) { return ref.codigoUf(sg); }},
                                   ConfiguracaoNomes::padrao());
    // Findings that are not errors, or that passaNoOk allows, are skipped. The first other finding
    // that maps to a control stops OK there.
    for (const Achado& a : critica.achados(estab, novo, anoRef_)) {
        if (!a.erro() || passaNoOk(a))
            continue;
        // A finding about no field of this form cannot be mended here.
        if (QWidget* controle = campos_->controleDoAchado(a.campo))
            return conv_->falha(a.codigo, controle);
    }
    return true;
}

// ---- saving -------------------------------------------------------------------------

Registro TfmDadosEmpreg::registroDaTela() const
{
    // The copy starts from registro_, so columns with no field on the form keep their stored
    // values, and the context then overwrites the key columns.
    Registro r = registro_;
    r["AnBase"] = ctx_.anoBase;
    r["CoCgcCeiEstabelecimento"] = ctx_.inscricao;
    r["NuPrefixoEstabelecimento"] = ctx_.prefixo;
    r["CoCgcVinculado"] = ctx_.ceiVinculado;
    r["InInscrEstabelecimento"] = ctx_.tipoInscricao;
    campos_->le(r);
    // Empty text is stored as "00000" for the series and as "0" for each month's value.
    if (r["SeCartTrabEmpregado"].empty())
        r["SeCartTrabEmpregado"] = "00000";
    for (const char* mes :
         {"VaJaneiroEmpregado", "VaFevereiroEmpregado", "VaMarcoEmpregado", "VaAbrilEmpregado",
          "VaMaioEmpregado", "VaJunhoEmpregado", "VaJulhoEmpregado", "VaAgostoEmpregado",
          "VaSetembroEmpregado", "VaOutubroEmpregado", "VaNovembroEmpregado", "VaDezembroEmpregado"})
        if (r[mes].empty())
            r[mes] = "0";
    r["SgUfTrabalho"] = Maiusculas(s(deSiglaUFTrabalho->text()));
    // The description columns are filled from the references, after the codes have been read.
    PreencheDescricoes(r, DescricoesVinculo(), *ref_);
    return r;
}

void TfmDadosEmpreg::grava()
{
    if (!criticaTudo())
        return;
    const Registro novo = registroDaTela();
    ContagemVinculos c;
    const auto resultado = gravaVinculo(store_, novo, chave_, &c);
    // A result other than Gravado shows message 1059, and the form still closes accepted.
    if (resultado != ResultadoVinculo::Gravado)
        conv_->mostraMensagem("1059");
    fechaComContagem();
    accept();
}

void TfmDadosEmpreg::fechaComContagem()
{
    const auto c = recontaEstabelecimento(store_, {ctx_.anoBase, ctx_.inscricao, ctx_.prefixo});
    // true when the recount finds no bonds left in the establishment.
    retornoEstab_ = c.total == 0;
}

// An empty PIS, or a screen equal to the snapshot, closes at once. Otherwise the user must
// confirm.
void TfmDadosEmpreg::cancela()
{
    // Nothing typed since the bond was shown: nothing to lose, nothing to ask.
    if (!v(dePisPasep).empty() && registroDaTela().valores() != mostrado_.valores() &&
        !ServicoDialogos::atual().confirma("As informações não salvas serão perdidas. Deseja sair ?")) {
        // Back where the user was (the field just refused, say), not to the name.
        conv_->voltaAoCampo(deNomeEmpregado);
        return;
    }
    fechaComContagem();
    QDialog::reject();
}

void TfmDadosEmpreg::reject()
{
    // Esc and the title bar go through Cancel.
    bbCancelar->click();
}

void TfmDadosEmpreg::exclui()
{
    // Only a stored bond with a key can be deleted.
    if (modo_ != 'A' || !chave_)
        return;
    const std::string quem = identificaVinculo(v(deNomeEmpregado), v(dePisPasep), v(deAdmissao));
    // The question defaults to No. Declining returns to the name.
    if (!confirmaPadraoNao(quem + "\n\nDeseja excluir o vínculo?")) {
        conv_->foca(deNomeEmpregado);
        return;
    }
    ContagemVinculos c;
    excluiVinculo(store_, *chave_, &c);
    // The count from the deletion decides whether the caller goes back to the establishment.
    retornoEstab_ = c.total == 0;
    accept();
}

void TfmDadosEmpreg::ajuda()
{
    // Help opens for the last control entered, or for the whole dialog when none has been entered.
    Ajuda::abreJanela(ultimoControle_ ? ultimoControle_ : this);
}

}  // namespace orvela
