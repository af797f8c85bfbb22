/*
 * Builds and runs a modal Qt dialog that edits one establishment row of the declaration store
 * across five tabbed pages: identity at the top, then address, economic data, size and PAT, PAT
 * figures, and employer union contributions. The constructor calls monta, which creates the
 * buttons, the binding table from tabelaCampos (control name, column, help topic, exit check), the
 * pages and the enter and click handlers in registraCriticas. define sets the key, and each
 * non-spontaneous show runs prepara, which loads the row into registro_ and the controls. Exit
 * checks run as focus leaves a field. OK runs criticaTudo and then criticaRegistro on a screen
 * copy, and grava writes; Cancel may delete a new row. The handlers read and write registro_
 * directly, so they expect a row to be loaded.
 */
#include "forms/ufmDadosEstab.h"
#include "ui/AbasEmDuasLinhas.h"
#include "ui/AjusteTela.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/Codigos.h"
#include "core/common/Programa.h"
#include "core/rules/AnoReferencia.h"
#include "core/rules/Centavos.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/CriticaRegistroEstabelecimento.h"
#include "core/rules/Mensagens.h"
#include "core/rules/NaturezaJuridica.h"
#include "core/rules/Primitivas.h"
#include "core/rules/Referencias.h"
#include "core/rules/RegrasDeclaracao.h"
#include "core/store/Descricoes.h"
#include "core/store/OperacoesComuns.h"
#include "forms/ufmSemEmpregados.h"
#include "forms/ufmTb8Consultas.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/DescricaoLonga.h"
#include "ui/ServicoDialogos.h"
#include "ui/TeclaConsulta.h"
#include "ui/ugHtmlHelpAPI.h"

namespace orvela {

namespace {

using C = ConvencoesFormulario;

// The code of a check that found nothing.
const QString kMascaraCnpj = QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_");
// CEI mask with 5+5+2 digit groups. prepara and criticaCeiVinculado use it to show stored CEI
// numbers without their first two characters.
const QString kMascaraCei = QStringLiteral("99999\\.99999\\-99;0;_");
// CEI grouping used by criticaInscricao when an inscription classed as both CNPJ and CEI is shown
// as CEI; it receives the 14-digit value minus its first two characters.
const QString kMascaraCeiInscricao = QStringLiteral("99\\.999\\.999\\.999\\-9;0;_");
// Ungrouped 12-digit mask placed on meCeiVinc when the user enters it, so typing needs no
// separators; criticaCeiVinculado puts the grouped kMascaraCei back once the value passes.
const QString kMascaraCeiDigitando = QStringLiteral("999999999999;0;_");

// Converts to std::string, which the rule functions take; q below goes the other way.
std::string s(const QString& q)
{
    return q.toStdString();
}
QString q(const std::string& s)
{
    return QString::fromStdString(s);
}
// Plain digits of a masked field, as C::digitos gives them, trimmed by Apara; this is the form
// used wherever a field is tested for emptiness or passed to a rule.
std::string apara(const QLineEdit* e)
{
    return std::string(Apara(s(C::digitos(e))));
}

// The mask goes on first and the text second, so the text is laid into the new mask's slots. The
// mask string passes through C::mascaraQt before Qt sees it.
void poeMascara(QLineEdit* campo, const QString& mascara, const std::string& valor)
{
    campo->setInputMask(C::mascaraQt(mascara));
    campo->setText(q(valor));
}

// A caption on the left of its control, where a caption above would cost a line.
QWidget* aoLado(const QString& rotulo, QWidget* controle)
{
    auto* caixa = new QWidget;
    auto* l = new QHBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    auto* r = new QLabel(rotulo);
    // The buddy ties the caption to the control it labels.
    r->setBuddy(controle);
    l->addWidget(r);
    l->addWidget(controle);
    // The trailing stretch keeps caption and control at their natural widths, pushed to the left.
    l->addStretch();
    return caixa;
}

// The pages are laid out for 800 x 600: groups keep tight inner margins.
template <class Layout>
Layout* justo(QGroupBox* grupo)
{
    auto* l = new Layout(grupo);
    // Eight pixels at the sides and four at top and bottom. justo is used for the groups on the
    // two economic pages.
    l->setContentsMargins(8, 4, 8, 4);
    l->setSpacing(4);
    return l;
}

// Page-level layout with the same tight margins, used by montaEconomicas and montaEconomicasCont.
QVBoxLayout* pagina(QWidget* w)
{
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(6, 4, 6, 4);
    l->setSpacing(4);
    return l;
}

// Lookup button placed beside a code field. Its click is wired in registraCriticas through
// conv_->conectaAcao.
QToolButton* botaoConsulta(const char* nome, QStyle* estilo)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(estilo->standardIcon(QStyle::SP_FileDialogContentsView));
    // With NoFocus, tabbing between data fields never stops on the button, so the fields' focus
    // sequence stays unbroken.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// Only builds the widgets. No row is read until the dialog is shown, because define has to supply
// the key first. ref_ answers code descriptions from the same store.
TfmDadosEstab::TfmDadosEstab(Store& store, QWidget* pai, Navegador* navegador)
    : QDialog(pai), store_(store), ref_(std::make_unique<Referencias>(store)), navegador_(navegador)
{
    setObjectName(QStringLiteral("fmDadosEstab"));
    setWindowTitle(QStringLiteral("Orvela - Informações Referentes ao Estabelecimento"));
    setModal(true);
    monta();
}

TfmDadosEstab::~TfmDadosEstab() = default;

// Stores the key and mode only. They take effect at the next non-spontaneous show through prepara,
// so call this before showing. modoNovo_ skips the open-option check, makes Cancel always ask, and
// makes Cancel delete the row.
void TfmDadosEstab::define(const ChaveEstabelecimento& chave, bool modoNovo)
{
    chave_ = chave;
    modoNovo_ = modoNovo;
}

// ---- fields -------------------------------------------------------------------

std::vector<VinculoCampo> TfmDadosEstab::tabelaCampos()
{
    using T = TipoVinculo;
    using V = VinculoCampo;
    // Entries given preenchido have their check scheduled by that condition. The others
    // (municipality, legal nature, e-mail, data-base and the option groups) keep the default, and
    // several of their lambdas test for an empty field themselves.
    constexpr auto preenchido = QuandoCriticar::Preenchido;
    const char* dicaQtdPat =
        "Informe o número de trabalhadores por estabelecimento(CNPJ) beneficiados pelo PAT de "
        "acordo com a faixa salarial.";
    const char* dicaPercentual = "Informe o percentual de utilização desta modalidade";
    // Moves focus to the centralisation question's checked answer, or to its first button when
    // none is checked. Both the PAT "no" path and the last percentage use it to move on to the
    // union page.
    auto focaCentralizada = [this] {
        conv_->foca(dbrCentralizada->checkedButton() ? dbrCentralizada->checkedButton()
                                                     : dbrCentralizada->buttons().first());
    };
    // Each entry links a control name (objeto) to a BD8Emp column, with help topic, tooltip, exit
    // check, case and read-only options, and destino, the member that receives the control.
    // Entries without coluna are display fields that loading and reading skip.
    std::vector<VinculoCampo> t = {
        // identity
        {.objeto = "dbrTipoInscr",
         .coluna = "InInscrEstabelecimento",
         .tipo = T::Opcao,
         .ajuda = 115,
         .padrao = ""},
        {.objeto = "mdInscricao",
         .coluna = "CoCgcCeiEstabelecimento",
         .ajuda = 28,
         .opcoes = V::SoLeitura | V::ForaDaCarga,
         .destino = &mdInscricao},
        {.objeto = "edPrefixo", .ajuda = 29, .opcoes = V::SoLeitura, .destino = &edPrefixo},
        {.objeto = "meCeiVinc",
         .coluna = "CoCgcVinculado",
         .ajuda = 30,
         .critica = [this] { return criticaCeiVinculado(); },
         .quando = preenchido,
         .opcoes = V::ForaDaCarga,
         .destino = &meCeiVinc},
        {.objeto = "edTipodeInscricao", .opcoes = V::SoLeitura, .destino = &edTipodeInscricao},
        {.objeto = "deRazao",
         .coluna = "NoRazaoEstabelecimento",
         .ajuda = 117,
         .dica = "Informe a Razão Social do estabelecimento.",
         .critica = [this] { return criticaNome(); },
         .quando = preenchido,
         .opcoes = V::Maiusculas,
         .destino = &deRazao},
        {.objeto = "deUsoEmpresa",
         .coluna = "TxUsoEstabelecimento",
         .ajuda = 32,
         .dica = "Informação de uso exclusivo da empresa.",
         .critica = [this] { return criticaUso(); },
         .quando = preenchido,
         .opcoes = V::Maiusculas,
         .destino = &deUsoEmpresa},
        {.objeto = "edTotalEmpreg", .opcoes = V::SoLeitura, .destino = &edTotalEmpreg},
        {.objeto = "dgTipoTuka",
         .coluna = "InTukaNegEstabelecimento",
         .tipo = T::Opcao,
         .ajuda = 27,
         .dica = "Informe o tipo de TUKA da declaração.",
         .padrao = ""},
        {.objeto = "dgEmAtividade",
         .coluna = "InAtividadeAnoBase",
         .tipo = T::Opcao,
         .ajuda = 171,
         .padrao = "1"},
        {.objeto = "cbEncerramento", .coluna = "InEncerramentoAtividade", .tipo = T::Marca, .ajuda = 60},
        {.objeto = "deDataEncerramento",
         .coluna = "DaEncerramentoAtividade",
         .mascara = "99/99/9999;0;",
         .ajuda = 61,
         .critica = [this] { return criticaEncerramento(true); },
         .quando = preenchido,
         .destino = &deDataEncerramento},
        // address
        {.objeto = "deLogradouro",
         .coluna = "EdEstabelecimento",
         .ajuda = 35,
         .critica = [this] { return criticaLogradouro(); },
         .quando = preenchido,
         .opcoes = V::Maiusculas,
         .destino = &deLogradouro},
        {.objeto = "deNumero",
         .coluna = "NuEnderecoEstabelecimento",
         .tipo = T::Numero,
         .ajuda = 36,
         .critica = [this] { return criticaNumero(); },
         .quando = preenchido,
         .opcoes = V::Maiusculas,
         .destino = &deNumero},
        {.objeto = "deComplemento",
         .coluna = "TxComplemEstabelecimento",
         .ajuda = 37,
         .critica = [this] { return criticaComplemento(); },
         .quando = preenchido,
         .opcoes = V::Maiusculas,
         .destino = &deComplemento},
        {.objeto = "deBairro",
         .coluna = "NoBairroEstabelecimento",
         .ajuda = 38,
         .critica = [this] { return criticaBairro(); },
         .quando = preenchido,
         .opcoes = V::Maiusculas,
         .destino = &deBairro},
        {.objeto = "deCEP",
         .coluna = "CoCepEstabelecimento",
         .mascara = "99999-999;0;",
         .ajuda = 39,
         .critica = [this] { return criticaCep(); },
         .quando = preenchido,
         .destino = &deCEP},
        {.objeto = "deMunicipio",
         .coluna = "CoMunicipio",
         .mascara = "99-99999;0;",
         .ajuda = 42,
         .critica =
             [this] {
                 // An empty municipality code is allowed. Instead of a check, the derived name and
                 // state are cleared so they do not describe a code that is gone.
                 if (!C::digitos(deMunicipio).trimmed().isEmpty())
                     return criticaMunicipio();
                 deNomeMunicipio->clear();
                 deSiglaUF->clear();
                 return true;
             },
         .destino = &deMunicipio},
        {.objeto = "deNomeMunicipio",
         .coluna = "NoMunicEstabelecimento",
         .tipo = T::ComoMostrado,
         .ajuda = 43,
         .opcoes = V::SoLeitura,
         .destino = &deNomeMunicipio,
         .foco = "deMunicipio"},
        {.objeto = "deSiglaUF",
         .coluna = "SgUf",
         .tipo = T::ComoMostrado,
         .ajuda = 44,
         .opcoes = V::SoLeitura,
         .destino = &deSiglaUF,
         .foco = "deMunicipio"},
        {.objeto = "deDDD",
         .coluna = "NuDDD",
         .ajuda = 45,
         .critica = [this] { return criticaDdd(true); },
         .quando = preenchido,
         .destino = &deDDD},
        {.objeto = "deTelefone",
         .coluna = "NuTelefone",
         .ajuda = 45,
         .critica =
             [this] {
                 // After the phone passes, focus is sent to e-mail explicitly rather than left to
                 // the tab order.
                 if (!criticaTelefone())
                     return false;
                 conv_->foca(deEmail);
                 return true;
             },
         .quando = preenchido,
         .destino = &deTelefone},
        {.objeto = "deEmail",
         .coluna = "TxEmailEstabelecimento",
         .ajuda = 40,
         .critica = [this] { return criticaEmail(); },
         .opcoes = V::Minusculas,
         .destino = &deEmail},
        // economic data
        {.objeto = "deCNAE",
         .coluna = "CoCnae2",
         .mascara = "99.99-9/99;0;",
         .ajuda = 193,
         .critica = [this] { return criticaCnae(true); },
         .quando = preenchido,
         .destino = &deCNAE},
        {.objeto = "edTxCNAE", .ajuda = 46, .opcoes = V::SoLeitura, .destino = &edTxCNAE},
        {.objeto = "deNatJuridica",
         .coluna = "CoNaturezaJuridica",
         .mascara = "999-9;0;",
         .ajuda = 47,
         .critica =
             [this] {
                 // Same as the municipality: an empty code clears the description and passes.
                 if (!C::digitos(deNatJuridica).trimmed().isEmpty())
                     return criticaNatJur(true);
                 edTxNatJuridica->clear();
                 return true;
             },
         .destino = &deNatJuridica},
        {.objeto = "edTxNatJuridica", .ajuda = 47, .opcoes = V::SoLeitura, .destino = &edTxNatJuridica},
        {.objeto = "deProprietarios",
         .coluna = "NuProprietEstabelecimento",
         .tipo = T::Numero,
         .ajuda = 53,
         .critica = [this] { return criticaProprietarios(); },
         .quando = preenchido,
         .destino = &deProprietarios},
        {.objeto = "deDataBase",
         .coluna = "MeDataBase",
         .tipo = T::Completo,
         .ajuda = 54,
         .dica = "Obrigatório somente para TUKA com empregados.",
         .critica =
             [this] {
                 // The data-base month is checked only when something was typed. Either way, focus
                 // then goes to the size group's checked answer or its first button.
                 if (!C::digitos(deDataBase).trimmed().isEmpty() && !criticaDataBase())
                     return false;
                 conv_->foca(dgPorte->checkedButton() ? dgPorte->checkedButton()
                                                      : dgPorte->buttons().first());
                 return true;
             },
         .destino = &deDataBase},
        {.objeto = "dgPorte",
         .coluna = "InPorte",
         .tipo = T::Opcao,
         .ajuda = 55,
         .critica =
             [this] {
                 // gbSimples is disabled when the size is "3" (see porteESimples), so focus skips
                 // the Simples question and goes to PAT.
                 if (gbSimples->isEnabled())
                     conv_->foca(dgOptanteSimples->checkedButton() ? dgOptanteSimples->checkedButton()
                                                                   : dgOptanteSimples->buttons().first());
                 else
                     conv_->foca(dgPat->checkedButton() ? dgPat->checkedButton() : dgPat->buttons().first());
                 return true;
             }},
        {.objeto = "dgOptanteSimples",
         .coluna = "InOptanteSimples",
         .tipo = T::Opcao,
         .ajuda = 56,
         .critica =
             [this] {
                 // Simples has no check of its own on exit; it only hands focus to the PAT
                 // question.
                 conv_->foca(dgPat->checkedButton() ? dgPat->checkedButton() : dgPat->buttons().first());
                 return true;
             }},
        {.objeto = "dgPat",
         .coluna = "InParticipaPAT",
         .tipo = T::Opcao,
         .ajuda = 58,
         .critica =
             [this, focaCentralizada] {
                 // An unanswered PAT question is asked as a yes/no dialog on exit, and the answer
                 // is written to the group, the row and the panel through escolhePat. For example,
                 // "no" sets "2", clears the PAT figures and sends focus to the union question.
                 std::string pat = s(C::valorGrupo(dgPat));
                 if (pat.empty()) {
                     const bool sim = ServicoDialogos::atual().confirma("A empresa participa do PAT ?");
                     C::marcaValor(dgPat, sim ? QStringLiteral("1") : QStringLiteral("2"));
                     escolhePat(sim);
                     pat = sim ? "1" : "2";
                 }
                 if (pat == "1")
                     conv_->foca(dePATVincMaior5);
                 else
                     focaCentralizada();
                 return true;
             }},
        // PAT
        {.objeto = "dePATVincMaior5",
         .coluna = "NuVinculoPatMaior5",
         .tipo = T::Numero,
         .ajuda = 58,
         .dica = dicaQtdPat,
         .critica = [this] { return criticaQtdPat(dePATVincMaior5); },
         .quando = preenchido,
         .destino = &dePATVincMaior5},
        {.objeto = "dePATVincMenor5",
         .coluna = "NuVinculoPatMenor5",
         .tipo = T::Numero,
         .ajuda = 58,
         .dica = dicaQtdPat,
         .critica = [this] { return criticaQtdPat(dePATVincMenor5); },
         .quando = preenchido,
         .destino = &dePATVincMenor5},
    };
    // Six pairs of control name and column. The loop below gives the first five the single-field
    // check; the sixth is added separately because its check also covers the sum.
    const char* percentuais[6][2] = {{"deServProprio", "PoServicoProprio"},
                                     {"deAdmCozinha", "PoAdmCozinha"},
                                     {"deRefeicaoTransportadora", "PoRefeicaoTransportadora"},
                                     {"deRefeicaoConvenio", "PoRefeicaoConvenio"},
                                     {"deCestaAlimento", "PoCestaAlimento"},
                                     {"deAlimentacaoConvenio", "PoAlimentacaoConvenio"}};
    for (int i = 0; i < 5; ++i)
        t.push_back({.objeto = percentuais[i][0],
                     .coluna = percentuais[i][1],
                     .tipo = T::Numero,
                     .ajuda = 58,
                     .dica = dicaPercentual,
                     .critica = [this, i] { return criticaPercentual(dePercentuais[i]); },
                     .quando = preenchido,
                     .destino = &dePercentuais[i]});
    // The last one also checks the sum, and goes on to the union page.
    t.push_back({.objeto = percentuais[5][0],
                 .coluna = percentuais[5][1],
                 .tipo = T::Numero,
                 .ajuda = 58,
                 .dica = dicaPercentual,
                 .critica =
                     [this, focaCentralizada] {
                         if (!criticaPercentual(dePercentuais[5]) || !criticaSomaPercentuais())
                             return false;
                         focaCentralizada();
                         return true;
                     },
                 .destino = &dePercentuais[5]});
    // employer unions
    const char* cnpj = "99.999.999/9999-99;0;";
    // The controls do not exist yet when the table is written: the checks reach them through the members.
    using Membro = QLineEdit* TfmDadosEstab::*;
    // Builds an exit check for a union CNPJ field. An empty field passes at once. Otherwise the
    // field's own check runs first, and the confirmation question in perguntaEntidade is reached
    // only if that check passes.
    auto cnpjEntidade = [this](Membro e, bool sindical, std::function<bool()> critica) {
        return [this, e, sindical, critica] {
            return C::digitos(this->*e).trimmed().isEmpty() ||
                   (critica() && perguntaEntidade(this->*e, sindical));
        };
    };
    // Builds the exit check for an amount paired with its CNPJ field, both reached through member
    // pointers at check time.
    auto valor = [this](Membro v, Membro cnpjDoValor) {
        return [this, v, cnpjDoValor] { return criticaValor(this->*v, this->*cnpjDoValor); };
    };
    std::vector<VinculoCampo> sindicais = {
        {.objeto = "dbrCentralizada",
         .coluna = "InCentralizada",
         .tipo = T::Opcao,
         .ajuda = 125,
         .critica =
             [this] {
                 // saiCentralizada decides the enable state and focus of the fields below. This
                 // exit never refuses.
                 saiCentralizada();
                 return true;
             }},
        {.objeto = "dbeCNPJCentralizada",
         .coluna = "CoCNPJCentralizada",
         .mascara = cnpj,
         .ajuda = 175,
         .dica = "Informe o CNPJ da matriz ou filial que centralizou o pagamento da contribuição sindical.",
         .critica =
             [this] {
                 // An empty CNPJ skips its own check, but criticaCentralizada still runs, so a
                 // "Sim" answer without a CNPJ is caught here.
                 return (C::digitos(dbeCNPJCentralizada).trimmed().isEmpty() || criticaCnpjCentralizada()) &&
                        criticaCentralizada();
             },
         .destino = &dbeCNPJCentralizada},
        {.objeto = "deSindical",
         .coluna = "CoCNPJSindical",
         .mascara = cnpj,
         .ajuda = 175,
         .critica = cnpjEntidade(&TfmDadosEstab::deSindical, true, [this] { return criticaCnpjSindical(); }),
         .destino = &deSindical},
        {.objeto = "deValorSindical",
         .coluna = "VaGlobalSindical",
         .tipo = T::Valor,
         .ajuda = 175,
         .dica =
             "Informe o valor total pago pelo estabelecimento a título de contribuição sindical patronal.",
         .critica = valor(&TfmDadosEstab::deValorSindical, &TfmDadosEstab::deSindical),
         .quando = preenchido,
         .destino = &deValorSindical},
        {.objeto = "dbrSindicato",
         .coluna = "InSindicalizada",
         .tipo = T::Opcao,
         .ajuda = 200,
         .critica =
             [this] {
                 // As with centralisation, saiSindicato sets the associative fields' enable state
                 // and focus, and leaving always succeeds.
                 saiSindicato();
                 return true;
             }},
        {.objeto = "deAssociativa",
         .coluna = "CoCNPJAssociativa",
         .mascara = cnpj,
         .ajuda = 175,
         .critica = cnpjEntidade(&TfmDadosEstab::deAssociativa, false,
                                 [this] { return criticaCnpjAssociativa() && criticaSindicato(); }),
         .destino = &deAssociativa},
        {.objeto = "deValorAssociativa",
         .coluna = "VaGlobalAssociativa",
         .tipo = T::Valor,
         .ajuda = 175,
         .critica = valor(&TfmDadosEstab::deValorAssociativa, &TfmDadosEstab::deAssociativa),
         .quando = preenchido,
         .destino = &deValorAssociativa},
        {.objeto = "deAssistencial",
         .coluna = "CoCNPJAssistencial",
         .mascara = cnpj,
         .ajuda = 175,
         .critica = cnpjEntidade(&TfmDadosEstab::deAssistencial, false,
                                 [this] { return criticaCnpjEntidade(deAssistencial, "assistencial"); }),
         .destino = &deAssistencial},
        {.objeto = "deValorAssistencial",
         .coluna = "VaGlobalAssistencial",
         .tipo = T::Valor,
         .ajuda = 175,
         .critica = valor(&TfmDadosEstab::deValorAssistencial, &TfmDadosEstab::deAssistencial),
         .quando = preenchido,
         .destino = &deValorAssistencial},
        {.objeto = "deConfederativa",
         .coluna = "CoCNPJConfederativa",
         .mascara = cnpj,
         .ajuda = 175,
         .critica = cnpjEntidade(&TfmDadosEstab::deConfederativa, false,
                                 [this] { return criticaCnpjEntidade(deConfederativa, "confederativa"); }),
         .destino = &deConfederativa},
        {.objeto = "deValorConfederativa",
         .coluna = "VaGlobalConfederativa",
         .tipo = T::Valor,
         .ajuda = 175,
         .critica = valor(&TfmDadosEstab::deValorConfederativa, &TfmDadosEstab::deConfederativa),
         .quando = preenchido,
         .destino = &deValorConfederativa},
    };
    // The union entries are appended after the PAT entries, so the table follows the pages' order.
    t.insert(t.end(), sindicais.begin(), sindicais.end());
    return t;
}

// ---- layout -------------------------------------------------------------------

void TfmDadosEstab::monta()
{
    // The buttons are created before conv_ because ConvencoesFormulario takes BtCancelar in its
    // constructor.
    BtOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Ok"));
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtVinculos = new QPushButton(QStringLiteral("&Vínculos"));
    BtVinculos->setObjectName(QStringLiteral("BtVinculos"));
    BtCancelar =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancelar"));
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtAjuda = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("&Ajuda"));
    BtAjuda->setObjectName(QStringLiteral("BtAjuda"));
    BtAjuda->setToolTip(QStringLiteral("Aciona o Ajuda do campo selecionado"));
    conv_ = new ConvencoesFormulario(this, store_, BtCancelar);
    // campos_ must exist before montaTopo and the page builders. Those builders size and place
    // line edits such as mdInscricao and deNumero, which no builder here creates; the table gives
    // their member addresses to VinculoCampos through destino.
    campos_ = new VinculoCampos(this, Esquema::instancia().tabela("BD8Emp"), tabelaCampos());
    // Focusing OK, Vínculos or Ajuda does not run the exit check of the field being left. Cancel
    // was handed to conv_ separately.
    for (auto* b : {BtOk, BtVinculos, BtAjuda})
        conv_->semCriticaAoIrPara(b);

    pcInformacoes = new QTabWidget;
    pcInformacoes->setObjectName(QStringLiteral("pcInformacoes"));
    pcInformacoes->setFocusPolicy(Qt::NoFocus);
    // The tab order matters elsewhere: avisosMesmaInscricao switches to index 1, the economic
    // page, before warning.
    pcInformacoes->addTab(montaCadastrais(), QStringLiteral("Informações Cadastrais"));
    pcInformacoes->addTab(montaEconomicas(), QStringLiteral("Informações Econômicas"));
    pcInformacoes->addTab(montaEconomicasCont(), QStringLiteral("Informações Econômicas (Cont)"));
    pcInformacoes->addTab(montaPat(), QStringLiteral("Informações Econômicas (Cont)"));
    pcInformacoes->addTab(montaSindicais(), QStringLiteral("Informações Sindicais"));

    auto* botoes = new QVBoxLayout;
    botoes->setSpacing(4);
    for (auto* b : {BtOk, BtVinculos, BtCancelar, BtAjuda}) {
        b->setMinimumWidth(100);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    // Both tab adjustments run after every tab is added, so they see all five pages.
    abasEmDuasLinhas(pcInformacoes);
    paginasRolaveis(pcInformacoes);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setVerticalSpacing(6);
    layout->addWidget(montaTopo(), 0, 0, 1, 2);
    // The button column shares grid cell (0,1) with the top widget, which spans both columns.
    // montaTopo leaves 112 pixels free on its first two rows for it.
    layout->addLayout(botoes, 0, 1, Qt::AlignTop | Qt::AlignRight);
    layout->addWidget(pcInformacoes, 1, 0, 1, 2);
    lbAviso = new QLabel;
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    conv_->defineLinhaAviso(lbAviso, true);
    layout->addWidget(lbAviso, 2, 0, 1, 2);
    layout->setRowStretch(1, 1);
    // The starting size is chosen by tamanhoNaTela from the two given sizes.
    resize(tamanhoNaTela(QSize(800, 600), QSize(1024, 600)));

    // registraCriticas runs only after the pages exist, because it connects to button groups and
    // controls created by the builders.
    registraCriticas();
    conv_->vigiaPaginas(pcInformacoes);
    conv_->instala();
    // Remembers the last control inside this dialog that has a help topic. The Ajuda button can
    // then open help for the field the user was in. Controls with topic 0, and widgets outside the
    // dialog, leave the remembered control unchanged.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora && isAncestorOf(agora) && VinculoCampos::topicoAjuda(agora) > 0)
            ultimoControle_ = agora;
    });
}

QWidget* TfmDadosEstab::montaTopo()
{
    auto* topo = new QWidget;
    auto* g = new QGridLayout(topo);
    g->setContentsMargins(0, 0, 0, 0);

    // Inscription.
    auto* gbInsc = new QGroupBox(QStringLiteral("Inscrição"));
    // The group's object name matches the table's objeto, "dbrTipoInscr". The other option groups
    // follow the same rule.
    gbInsc->setObjectName(QStringLiteral("dbrTipoInscr"));
    dbrTipoInscr_ = new QButtonGroup(this);
    // tipo() returns these values: "1" for CNPJ and "3" for CEI.
    rbCnpj = C::opcao("CNPJ", "rbCnpj", "1", dbrTipoInscr_);
    rbCei = C::opcao("CEI", "rbCei", "3", dbrTipoInscr_);
    // Wide enough for the whole masked number in whatever font the screen gave us.
    mdInscricao->setMinimumWidth(std::max(
        140, mdInscricao->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-000")) + 16));
    edPrefixo->setMaxLength(2);
    edPrefixo->setMaximumWidth(40);
    meCeiVinc->setMinimumWidth(
        std::max(120, meCeiVinc->fontMetrics().horizontalAdvance(QStringLiteral("00.000.00000/000")) + 16));
    // Hidden; it holds "CNPJ" or "CEI" as text for the code, while the radio buttons show the
    // choice.
    edTipodeInscricao->setVisible(false);
    auto* li = new QGridLayout(gbInsc);
    auto* tipo = new QWidget;
    auto* lt = new QHBoxLayout(tipo);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(rbCnpj);
    lt->addWidget(rbCei);
    li->addWidget(C::comRotulo(QStringLiteral("Tipo"), tipo), 0, 0);
    li->addWidget(C::comRotulo(QStringLiteral("Número"), mdInscricao), 0, 1);
    li->addWidget(C::comRotulo(QStringLiteral("Prefixo"), edPrefixo), 0, 2);
    auto* cei = C::comRotulo(QStringLiteral("CEI Vinculado"), meCeiVinc);
    // The caption label is kept so habilitaCeiVinculado can grey it together with the field.
    lbCeiVinc_ = cei->findChild<QLabel*>();
    li->addWidget(cei, 0, 3);
    li->addWidget(edTipodeInscricao, 0, 4);
    li->setColumnStretch(4, 1);

    // The year panel is filled by painelAnoBase whenever the closing flag or date changes.
    paAnoBase = new QLabel;
    paAnoBase->setObjectName(QStringLiteral("paAnoBase"));
    paAnoBase->setFrameShape(QFrame::Panel);
    paAnoBase->setFrameShadow(QFrame::Sunken);
    paAnoBase->setAlignment(Qt::AlignCenter);
    QFont f = paAnoBase->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    paAnoBase->setFont(f);
    paAnoBase->setMinimumWidth(116);

    auto* gbRazao = new QGroupBox(QStringLiteral("Razão Social "));
    auto* lr = new QHBoxLayout(gbRazao);
    lr->addWidget(deRazao);

    deUsoEmpresa->setMaximumWidth(130);
    edTotalEmpreg->setMaximumWidth(90);
    edTotalEmpreg->setAlignment(Qt::AlignRight);

    gbTipoTuka_ = new QGroupBox(QStringLiteral("Tipo de Declaração"));
    gbTipoTuka_->setObjectName(QStringLiteral("dgTipoTuka"));
    dgTipoTuka_ = new QButtonGroup(this);
    // Values "0" and "1" go to InTukaNegEstabelecimento. prepara treats any value other than "0"
    // as without employees.
    rbComEmpregados = C::opcao("Com Empregados", "rbComEmpregados", "0", dgTipoTuka_);
    rbSemEmpregados = C::opcao("Sem Empregados", "rbSemEmpregados", "1", dgTipoTuka_);
    auto* ld = new QVBoxLayout(gbTipoTuka_);
    ld->setContentsMargins(6, 2, 6, 2);
    ld->setSpacing(2);
    ld->addWidget(rbComEmpregados);
    ld->addWidget(rbSemEmpregados);

    auto* gbAtividade = new QGroupBox(QStringLiteral("Exerceu atividade"));
    gbAtividade->setObjectName(QStringLiteral("dgEmAtividade"));
    dgEmAtividade_ = new QButtonGroup(this);
    rbAtividadeSim = C::opcao("Sim", "rbAtividadeSim", "1", dgEmAtividade_);
    rbAtividadeNao = C::opcao("Não", "rbAtividadeNao", "2", dgEmAtividade_);
    auto* la = new QHBoxLayout(gbAtividade);
    la->setContentsMargins(6, 4, 6, 4);
    la->addWidget(rbAtividadeSim);
    la->addWidget(rbAtividadeNao);
    la->addWidget(new QLabel(QStringLiteral("no ano-base")));

    cbEncerramento = new QCheckBox(QStringLiteral("Encerrou as Atividades"));
    cbEncerramento->setObjectName(QStringLiteral("cbEncerramento"));
    // Fixed width from the font, based on a sample date one digit longer than needed, plus 12
    // pixels.
    deDataEncerramento->setFixedWidth(
        deDataEncerramento->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    auto* gbEnc = new QGroupBox(QStringLiteral("Encerramento Atividades"));
    auto* le = new QHBoxLayout(gbEnc);
    le->setContentsMargins(6, 4, 6, 4);
    le->addWidget(cbEncerramento);
    le->addStretch();
    le->addWidget(aoLado(QStringLiteral("Data de Encerramento\n(DD/MM/AAAA)"), deDataEncerramento));

    // Rows 1 and 2 leave the right-hand corner to the buttons.
    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(gbInsc);
    linha1->addWidget(paAnoBase);
    // This gap, and the matching one on row 2, reserves the top-right corner for the button column
    // placed over it in monta.
    linha1->addSpacing(112);
    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(gbRazao, 1);
    linha2->addWidget(C::comRotulo(QStringLiteral("Para Uso da Empresa"), deUsoEmpresa), 0, Qt::AlignBottom);
    linha2->addWidget(C::comRotulo(QStringLiteral("Total Empregados"), edTotalEmpreg), 0, Qt::AlignBottom);
    linha2->addSpacing(112);
    auto* linha3 = new QHBoxLayout;
    linha3->addWidget(gbTipoTuka_);
    linha3->addWidget(gbAtividade);
    linha3->addWidget(gbEnc, 1);
    g->addLayout(linha1, 0, 0);
    g->addLayout(linha2, 1, 0);
    g->addLayout(linha3, 2, 0);
    return topo;
}

QWidget* TfmDadosEstab::montaCadastrais()
{
    auto* pagina = new QWidget;
    sbCodMunicipio = botaoConsulta("sbCodMunicipio", style());
    // A 1×1 frameless field at the end of the address page. Entering it sends focus to deCNAE (see
    // registraCriticas), so tabbing past the e-mail continues on the next page.
    InfCadDummy = C::campo("InfCadDummy", 0, 0);
    InfCadDummy->setFixedSize(1, 1);
    InfCadDummy->setFrame(false);
    deNumero->setMaximumWidth(80);
    deCEP->setMaximumWidth(100);
    deMunicipio->setMaximumWidth(90);
    deSiglaUF->setMaximumWidth(48);
    deDDD->setMaximumWidth(48);
    deTelefone->setMaximumWidth(110);

    auto* gbEnd = new QGroupBox(QStringLiteral("Endereço"));
    auto* g = new QGridLayout(gbEnd);
    g->addWidget(C::comRotulo(QStringLiteral("Logradouro ( rua, avenida, praça, ... )"), deLogradouro), 0, 0,
                 1, 3);
    g->addWidget(C::comRotulo(QStringLiteral("Número"), deNumero), 0, 3);
    g->addWidget(C::comRotulo(QStringLiteral("Complemento ( apto, sala... )"), deComplemento), 1, 0);
    g->addWidget(C::comRotulo(QStringLiteral("Bairro/Distrito"), deBairro), 1, 1, 1, 2);
    g->addWidget(C::comRotulo(QStringLiteral("CEP"), deCEP), 1, 3);
    auto* gbMun = new QGroupBox(QStringLiteral("Município"));
    auto* lm = new QHBoxLayout(gbMun);
    // C::linha puts the code field and its lookup button side by side under one caption.
    lm->addWidget(C::comRotulo(QStringLiteral("Código"), C::linha({deMunicipio, sbCodMunicipio}, false)));
    lm->addWidget(C::comRotulo(QStringLiteral("Nome"), deNomeMunicipio), 1);
    lm->addWidget(C::comRotulo(QStringLiteral("UF"), deSiglaUF));
    g->addWidget(gbMun, 2, 0, 1, 3);
    auto* gbTel = new QGroupBox(QStringLiteral("Telefone Estabelecimento "));
    auto* lf = new QHBoxLayout(gbTel);
    lf->addWidget(C::comRotulo(QStringLiteral("DDD"), deDDD));
    lf->addWidget(C::comRotulo(QStringLiteral("Número"), deTelefone));
    g->addWidget(gbTel, 2, 3);
    g->addWidget(C::comRotulo(QStringLiteral("E-mail do Estabelecimento"), deEmail), 3, 0, 1, 4);
    g->addWidget(InfCadDummy, 4, 0);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(gbEnd);
    l->addStretch();
    return pagina;
}

QWidget* TfmDadosEstab::montaEconomicas()
{
    auto* pagina = new QWidget;
    deCNAE->setMaximumWidth(100);
    sbCNAE = botaoConsulta("sbCNAE", style());
    deNatJuridica->setMaximumWidth(70);
    sbNatJuridica = botaoConsulta("sbNatJuridica", style());
    deProprietarios->setMaximumWidth(48);
    deDataBase->setMaximumWidth(48);

    // The legal-nature description gets descricaoLonga, while the CNAE description below is
    // wrapped by descricaoQuebrada.
    descricaoLonga(edTxNatJuridica);

    auto* gbCnae = new QGroupBox(QStringLiteral("Atividade Econômica (CNAE)"));
    auto* lc = justo<QHBoxLayout>(gbCnae);
    lc->addWidget(C::comRotulo(QStringLiteral("Código"), C::linha({deCNAE, sbCNAE}, false)), 0, Qt::AlignTop);
    // Activity names run to three lines: shown whole, wrapped.
    lc->addWidget(C::comRotulo(QStringLiteral("Classificação "), descricaoQuebrada(edTxCNAE)), 1);
    auto* gbNat = new QGroupBox(QStringLiteral("Natureza Jurídica"));
    auto* ln = justo<QHBoxLayout>(gbNat);
    ln->addWidget(C::comRotulo(QStringLiteral("Código"), C::linha({deNatJuridica, sbNatJuridica}, false)));
    ln->addWidget(C::comRotulo(QStringLiteral("Descrição"), edTxNatJuridica), 1);
    auto* gbProp = new QGroupBox(QStringLiteral("Proprietários"));
    auto* lp = justo<QVBoxLayout>(gbProp);
    lp->addWidget(aoLado(QStringLiteral("Informe o número de proprietários"), deProprietarios), 0,
                  Qt::AlignTop);
    auto* gbBase = new QGroupBox(QStringLiteral("Data-Base"));
    auto* lb = justo<QVBoxLayout>(gbBase);
    lb->addWidget(new QLabel(QStringLiteral("Informe a Data-Base da maioria dos empregados")));
    lb->addWidget(aoLado(QStringLiteral("Mês"), deDataBase));
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(gbProp);
    baixo->addWidget(gbBase);
    auto* l = orvela::pagina(pagina);
    l->addWidget(gbCnae);
    l->addWidget(gbNat);
    l->addLayout(baixo);
    l->addStretch();
    return pagina;
}

QWidget* TfmDadosEstab::montaEconomicasCont()
{
    auto* pagina = new QWidget;
    gbPorte = new QGroupBox(QStringLiteral("Porte do Estabelecimento"));
    gbPorte->setObjectName(QStringLiteral("dgPorte"));
    dgPorte = new QButtonGroup(this);
    // Two columns, filled down.
    auto* lp = justo<QGridLayout>(gbPorte);
    // Values "1" to "4". Choosing "3" disables the Simples question. Entering the group with
    // nothing checked writes "5" into the row (see registraCriticas).
    lp->addWidget(C::opcao("Microempresa", "rbPorte1", "1", dgPorte), 0, 0);
    lp->addWidget(C::opcao("Empresa de Pequeno Porte", "rbPorte2", "2", dgPorte), 1, 0);
    lp->addWidget(C::opcao("Empresa/orgão não classificados nos ítens anteriores", "rbPorte3", "3", dgPorte),
                  0, 1);
    lp->addWidget(C::opcao("Microempreendedor Individual", "rbPorte4", "4", dgPorte), 1, 1);
    gbSimples = new QGroupBox(QStringLiteral("Optante pelo Simples"));
    gbSimples->setObjectName(QStringLiteral("dgOptanteSimples"));
    dgOptanteSimples = new QButtonGroup(this);
    auto* ls = justo<QHBoxLayout>(gbSimples);
    for (auto* r : {C::opcao("Sim", "rbSimplesSim", "1", dgOptanteSimples),
                    C::opcao("Não", "rbSimplesNao", "2", dgOptanteSimples)})
        ls->addWidget(r);
    ls->addStretch();
    gbPat = new QGroupBox(QStringLiteral("Programa de Alimentação do Trabalhador (PAT)"));
    gbPat->setObjectName(QStringLiteral("dgPat"));
    // The group's own help topic, 57, differs from the 58 that the table gives the PAT entries.
    defineContextoAjuda(gbPat, 57);
    dgPat = new QButtonGroup(this);
    auto* lpat = justo<QHBoxLayout>(gbPat);
    lpat->addWidget(new QLabel(QStringLiteral(" Informe se a empresa participa do PAT.")));
    for (auto* r : {C::opcao("Sim", "rbPatSim", "1", dgPat), C::opcao("Não", "rbPatNao", "2", dgPat)})
        lpat->addWidget(r);
    lpat->addStretch();
    auto* l = orvela::pagina(pagina);
    l->addWidget(gbPorte);
    l->addWidget(gbSimples);
    l->addWidget(gbPat);
    l->addStretch();
    return pagina;
}

QWidget* TfmDadosEstab::montaPat()
{
    auto* pagina = new QWidget;
    auto* gb = new QGroupBox(QStringLiteral("Número de Trabalhadores Beneficiados pelo PAT"));
    // paPAT is enabled only while the PAT answer is "1" (prepara, escolhePat). Whether it is
    // enabled decides where the PAT checks send focus.
    paPAT = new QWidget;
    paPAT->setObjectName(QStringLiteral("paPAT"));
    const char* rotulos[6] = {"Serviço Próprio (%)",         "Administração de Cozinhas (%)",
                              "Refeições Transportadas (%)", "Refeição Convênio (%)",
                              "Cesta de Alimentos (%)",      "Alimentação Convênio (%)"};
    auto* g = new QGridLayout(paPAT);
    auto* fq = new QFormLayout;
    fq->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dePATVincMaior5->setMaximumWidth(80);
    dePATVincMenor5->setMaximumWidth(80);
    fq->addRow(QStringLiteral("Trabalhadores com mais\nde 5 salários mínimos"), dePATVincMaior5);
    fq->addRow(QStringLiteral("Trabalhadores com menos/igual\na 5 salários mínimos"), dePATVincMenor5);
    auto* fp = new QFormLayout;
    fp->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Six percentage fields, in the same order as the percentuais table in tabelaCampos.
    for (int i = 0; i < 6; ++i) {
        dePercentuais[i]->setMaximumWidth(60);
        fp->addRow(QString::fromUtf8(rotulos[i]), dePercentuais[i]);
    }
    g->addLayout(fq, 0, 0, Qt::AlignTop);
    g->addLayout(fp, 0, 1, Qt::AlignTop);
    auto* lg = new QVBoxLayout(gb);
    lg->addWidget(paPAT);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(gb);
    l->addStretch();
    return pagina;
}

QWidget* TfmDadosEstab::montaSindicais()
{
    auto* pagina = new QWidget;
    auto* gb = new QGroupBox(QStringLiteral("Informações Sindicais Patronais"));
    gbCentralizada = new QGroupBox;
    gbCentralizada->setObjectName(QStringLiteral("dbrCentralizada"));
    gbCentralizada->setFlat(true);
    // Flat and borderless, so the question reads as one row of the grid; the group keeps its
    // object name for the table entry.
    gbCentralizada->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin-top: 0px; }"));
    dbrCentralizada = new QButtonGroup(this);
    auto* lc = new QHBoxLayout(gbCentralizada);
    lc->setContentsMargins(0, 0, 0, 0);
    auto* pergunta = new QLabel(QStringLiteral("O recolhimento da Contribuição Sindical foi centralizado em "
                                               "outro estabelecimento (matriz/filial)?"));
    pergunta->setWordWrap(true);
    lc->addWidget(pergunta, 1);
    for (auto* r : {C::opcao("Sim", "rbCentralizadaSim", "1", dbrCentralizada),
                    C::opcao("Não", "rbCentralizadaNao", "2", dbrCentralizada)})
        lc->addWidget(r);
    lc->addStretch();
    // The five CNPJ fields share one width band, so the grid column holds a whole masked CNPJ.
    for (auto* e : {dbeCNPJCentralizada, deSindical, deAssociativa, deAssistencial, deConfederativa}) {
        e->setMinimumWidth(150);
        e->setMaximumWidth(160);
    }
    for (auto* e : {deValorSindical, deValorAssociativa, deValorAssistencial, deValorConfederativa})
        e->setMaximumWidth(130);
    gbSindicato = new QGroupBox;
    gbSindicato->setObjectName(QStringLiteral("dbrSindicato"));
    gbSindicato->setFlat(true);
    gbSindicato->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin-top: 0px; }"));
    dbrSindicato = new QButtonGroup(this);
    auto* lsd = new QHBoxLayout(gbSindicato);
    lsd->setContentsMargins(0, 0, 0, 0);
    lsd->addWidget(new QLabel(QStringLiteral("Empresa é Filiada a Sindicato?")));
    for (auto* r : {C::opcao("Sim", "rbSindicatoSim", "1", dbrSindicato),
                    C::opcao("Não", "rbSindicatoNao", "2", dbrSindicato)})
        lsd->addWidget(r);
    lsd->addStretch();

    auto* g = new QGridLayout(gb);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(4);
    g->addWidget(gbCentralizada, 0, 0, 1, 3);
    g->addWidget(
        new QLabel(QStringLiteral("Estabelecimento Centralizador\nCNPJ da Contribuição (Tributo) Sindical")),
        1, 0);
    g->addWidget(dbeCNPJCentralizada, 1, 1);
    // Bold column heading for the CNPJ and amount columns.
    auto cab = [](const char* t) {
        auto* l = new QLabel(QString::fromUtf8(t));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    g->addWidget(cab("CNPJ da entidade sindical beneficiária"), 2, 1);
    g->addWidget(cab("Valor Total Recolhido (R$)"), 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Contribuição (Tributo) Sindical")), 3, 0);
    g->addWidget(deSindical, 3, 1);
    g->addWidget(deValorSindical, 3, 2);
    g->addWidget(gbSindicato, 4, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Contribuição Associativa\n(Mensalidade Sindical do Filiado)")), 5,
                 0);
    g->addWidget(deAssociativa, 5, 1);
    g->addWidget(deValorAssociativa, 5, 2);
    g->addWidget(new QLabel(QStringLiteral("Contribuição Assistencial")), 6, 0);
    g->addWidget(deAssistencial, 6, 1);
    g->addWidget(deValorAssistencial, 6, 2);
    g->addWidget(new QLabel(QStringLiteral("Contribuição Confederativa")), 7, 0);
    g->addWidget(deConfederativa, 7, 1);
    g->addWidget(deValorConfederativa, 7, 2);
    g->setColumnStretch(3, 1);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(gb);
    l->addStretch();
    return pagina;
}

// ---- values -------------------------------------------------------------------

std::string TfmDadosEstab::tipo() const
{
    // "1" or "3" from the inscription type group, or empty when neither is checked.
    return s(C::valorGrupo(dbrTipoInscr_));
}

std::string TfmDadosEstab::inscricao() const
{
    // The inscription comes from the key, not from the masked field, so mask punctuation never
    // reaches the rules.
    return chave_.inscricao;
}

std::string TfmDadosEstab::ceiVinculado() const
{
    // The linked CEI as plain digits, empty when none was typed.
    return apara(meCeiVinc);
}

std::string TfmDadosEstab::tipoDeclaracao() const
{
    return s(C::valorGrupo(dgTipoTuka_));
}

std::string TfmDadosEstab::valor(const QButtonGroup* g, const char* campo) const
{
    // A checked button wins. Otherwise the row's stored column is used, trimmed, and the result is
    // empty when no row is loaded. For example, once porteESimples has cleared the Simples group
    // for size "3", the row holds "2", so valor returns "2".
    if (g->checkedButton())
        return s(C::valorGrupo(g));
    return registro_ ? std::string(Apara((*registro_)[campo])) : std::string();
}

void TfmDadosEstab::habilita(QLineEdit* e, bool sim)
{
    C::habilitaCampo(e, sim);
}

void TfmDadosEstab::habilitaCeiVinculado(bool sim)
{
    // The field and its caption are enabled or disabled together.
    habilita(meCeiVinc, sim);
    lbCeiVinc_->setEnabled(sim);
}

void TfmDadosEstab::painelAnoBase()
{
    // The year starts as AnoBase, or as the row's AnBase when a row exists (ValorNumerico falls
    // back to AnoBase). It is recomputed only for a full 8-digit date: "31122023" qualifies, while
    // a partly typed "3112" leaves the base year on the panel.
    const std::string data = apara(deDataEncerramento);
    std::string ano = std::to_string(AnoBase);
    if (registro_)
        ano = std::to_string(ValorNumerico((*registro_)["AnBase"], AnoBase));
    // Until the closing date is whole the panel keeps the base year.
    if (data.size() == 8)
        ano = AnoReferencia(ano, cbEncerramento->isChecked() ? "1" : "2", data);
    paAnoBase->setText(QStringLiteral("Ano-Base %1").arg(q(ano)));
}

void TfmDadosEstab::porteESimples()
{
    // Size "3": Simples is unchecked, "2" is stored and the group is disabled. No size: Simples is
    // unchecked, the row value is cleared and the group is enabled. Any other size enables the
    // group and keeps its answer.
    const std::string porte = s(C::valorGrupo(dgPorte));
    if (porte == "3") {
        C::desmarca(dgOptanteSimples);
        if (registro_)
            (*registro_)["InOptanteSimples"] = "2";
        gbSimples->setEnabled(false);
    } else if (porte.empty()) {
        C::desmarca(dgOptanteSimples);
        if (registro_)
            (*registro_)["InOptanteSimples"] = "";
        gbSimples->setEnabled(true);
    } else
        gbSimples->setEnabled(true);
}

// ---- showing ------------------------------------------------------------------

void TfmDadosEstab::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show, such as a restore by the window system, returns here without reloading,
    // so the user's edits survive.
    if (e->spontaneous())
        return;
    ConvencoesFormulario::centraNaTela(this);
    // prepara runs with exit checks suppressed, so its programmatic text changes and focus moves
    // do not trigger field checks.
    conv_->semCriticas([this] { prepara(); });
    // The snapshot is dropped first, so a failed load leaves none. cancela then treats the form as
    // changed.
    mostrado_.reset();
    if (registro_)
        mostrado_ = registroDaTela();
}

void TfmDadosEstab::bloqueiaTudoMenosCancelar()
{
    // Every input outside the tabs is disabled except Cancel and its ancestors; the tab widget and
    // everything in it is disabled as a whole just below.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != BtCancelar && !w->isAncestorOf(BtCancelar) && w != pcInformacoes &&
            !pcInformacoes->isAncestorOf(w))
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                qobject_cast<QGroupBox*>(w))
                w->setEnabled(false);
    pcInformacoes->setEnabled(false);
    BtCancelar->setEnabled(true);
    BtCancelar->setFocus();
}

void TfmDadosEstab::prepara()
{
    // Per-show state is reset, so a second showing starts clean.
    saida_ = Saida::Nenhuma;
    conv_->limpaAviso();
    entidadesConfirmadas_.clear();
    // All line edits are cleared, display ones included, before the row fills them again.
    for (auto* e : findChildren<QLineEdit*>())
        e->clear();
    // The mask is removed so the plain CEI text set below is not forced into a mask.
    meCeiVinc->setInputMask(QString());
    registro_ = buscaEstabelecimento(store_, chave_);
    // A missing row shows message "1006" and leaves only Cancel usable.
    if (!registro_) {
        conv_->mostraMensagem("1006");
        bloqueiaTudoMenosCancelar();
        return;
    }
    Registro& r = *registro_;
    // Only rows that already existed go through verificaOpcaoAberta.
    if (!modoNovo_) {
        Mensagens m(store_, ServicoDialogos::atual());
        verificaOpcaoAberta(store_, m, chave_.inscricao, chave_.prefixo, chave_.anoBase);
    }
    // The raw stored linked CEI is kept and handed to gravaEstabelecimento, so the save knows the
    // value before editing.
    ceiAoMostrar_ = r["CoCgcVinculado"];

    // Identity.
    if (Apara(r["InInscrEstabelecimento"]) == "1") {
        poeMascara(mdInscricao, kMascaraCnpj, chave_.inscricao);
        edTipodeInscricao->setText(QStringLiteral("CNPJ"));
        habilitaCeiVinculado(true);
    } else {
        poeMascara(mdInscricao, kMascaraCei, chave_.inscricao.size() > 2 ? chave_.inscricao.substr(2) : "");
        edTipodeInscricao->setText(QStringLiteral("CEI"));
        habilitaCeiVinculado(false);
    }
    edPrefixo->setText(q(chave_.prefixo));
    const std::string cei(Apara(r["CoCgcVinculado"]));
    // A value that is not 14 characters long is shown unmasked, minus two leading characters when
    // longer than two. A 14-character value of all zeros stays empty. Any other value is masked
    // from its third character.
    if (cei.size() != 14)
        meCeiVinc->setText(q(cei.size() > 2 ? cei.substr(2) : cei));
    else if (!SoZeros(cei))
        poeMascara(meCeiVinc, kMascaraCei, cei.substr(2));

    const auto contagem = contaVinculos(store_, chave_);
    // The link count is shown first; a declaration without employees overwrites it with 0 below.
    edTotalEmpreg->setText(QString::number(contagem.total));

    // Codes and CNPJs of zeros show empty; the row keeps them empty until saved.
    for (auto [campo, zero] : {std::pair{"CoCepEstabelecimento", "00000000"},
                               {"CoMunicipio", "0000000"},
                               {"CoCnae", "00000"},
                               {"CoNaturezaJuridica", "0000"},
                               {"DaEncerramentoAtividade", "00000000"},
                               {"CoCNPJCentralizada", "00000000000000"},
                               {"CoCNPJSindical", "00000000000000"},
                               {"CoCNPJAssociativa", "00000000000000"},
                               {"CoCNPJAssistencial", "00000000000000"},
                               {"CoCNPJConfederativa", "00000000000000"}})
        if (r[campo] == zero)
            r[campo].clear();
    // An empty activity answer defaults to "1", matching the table's padrao.
    if (Apara(r["InAtividadeAnoBase"]).empty())
        r["InAtividadeAnoBase"] = "1";
    const std::string pat(Apara(r["InParticipaPAT"]));
    // Any answer other than "1" or "2" is cleared, so the group shows as unanswered and leaving it
    // asks the question.
    if (pat != "1" && pat != "2")
        r["InParticipaPAT"].clear();
    // Controls are loaded only after the row has been normalised, so they show the cleaned values.
    campos_->carrega(r);

    // The description fields are display-only, so they are filled from the reference tables after
    // loading.
    const std::string cnae(Apara(r["CoCnae2"]));
    if (!cnae.empty() && cnae != "0000000")
        edTxCNAE->setText(q(ref_->descricao(TabelaRef::Cnae, cnae)));
    const std::string nat(Apara(r["CoNaturezaJuridica"]));
    if (!nat.empty())
        edTxNatJuridica->setText(q(ref_->descricao(TabelaRef::NatJur, nat)));

    // Any value other than "0", including empty, counts as without employees, and Vínculos is
    // disabled.
    const bool sem = Apara(r["InTukaNegEstabelecimento"]) != "0";
    if (sem)
        edTotalEmpreg->setText(QStringLiteral("0"));
    BtVinculos->setEnabled(!sem);
    // The activity group is enabled whatever the type; escolheTipoDeclaracao later ties it to the
    // choice.
    dgEmAtividade_->buttons().first()->parentWidget()->setEnabled(true);
    gbSimples->setEnabled(true);
    paPAT->setEnabled(pat == "1");
    habilita(deDataEncerramento, cbEncerramento->isChecked());
    painelAnoBase();

    const std::string cent(Apara(r["InCentralizada"]));
    const bool temCentralizada = !apara(dbeCNPJCentralizada).empty(),
               temSindical = !apara(deSindical).empty();
    // The centralised CNPJ stays editable unless the answer is "2" and no CNPJ is stored. The
    // union CNPJ stays editable unless the answer is "1" and none is stored. So a stored value
    // that contradicts its answer can still be reached by the check that reports it.
    habilita(dbeCNPJCentralizada, cent != "2" || temCentralizada);
    habilita(deSindical, cent != "1" || temSindical);
    // A company not affiliated to a union has no associative contribution; a CNPJ
    // stored against that answer stays editable so the check can point at it.
    const bool filiada = Apara(r["InSindicalizada"]) != "2" || !apara(deAssociativa).empty();
    habilita(deAssociativa, filiada);
    habilita(deValorAssociativa, filiada);
    // The in-memory row is marked "0" here. transfere and registroDaTela start from this row, so
    // the declaration check sees that mark.
    r["InOpcaoAberta"] = "0";
    // Runs after loading, so the Simples group matches the loaded size.
    porteESimples();

    // Each showing starts on the address page with the street field.
    pcInformacoes->setCurrentIndex(0);
    deLogradouro->setFocus();
}

// ---- checks -------------------------------------------------------------------

bool TfmDadosEstab::criticaInscricao()
{
    std::string insc = inscricao();
    // A 12-digit key is padded with "00" to 14: "123456789012" becomes "00123456789012".
    if (insc.size() == 12)
        insc = "00" + insc;
    if (auto c = CriticaInscricaoTipo(insc, tipo()); c != kSemOcorrencia)
        return conv_->falha(c, tipo() == "1" ? rbCei : rbCnpj);
    const std::string classe = ClassificaInscricao(insc);
    // An invalid class clears the type display and empties and disables the linked CEI before
    // reporting on the number field.
    if (!inscricaoValida(classe)) {
        edTipodeInscricao->clear();
        meCeiVinc->setInputMask(QString());
        meCeiVinc->clear();
        habilitaCeiVinculado(false);
        return conv_->falha(classe, mdInscricao);
    }
    // Only a number valid as both types is re-masked and relabelled according to the chosen type.
    if (classeInscricao(classe) == ClasseInscricao::CnpjECei) {
        if (tipo() == "1") {
            poeMascara(mdInscricao, kMascaraCnpj, insc);
            edTipodeInscricao->setText(QStringLiteral("CNPJ"));
            habilitaCeiVinculado(true);
        } else {
            poeMascara(mdInscricao, kMascaraCeiInscricao, insc.substr(2));
            edTipodeInscricao->setText(QStringLiteral("CEI"));
        }
    }
    return true;
}

bool TfmDadosEstab::criticaCeiVinculado()
{
    const std::string cei = ceiVinculado();
    // An empty or all-zero CEI passes and leaves the field empty and unmasked.
    if (cei.empty() || SoZeros(cei)) {
        meCeiVinc->setInputMask(QString());
        meCeiVinc->clear();
        return true;
    }
    // A CEI inscription cannot have a linked CEI. The value is wiped and the failure focuses OK.
    if (tipo() == "3") {
        meCeiVinc->setInputMask(QString());
        meCeiVinc->clear();
        return conv_->falha("0350", BtOk);
    }
    // Only the last 12 digits are checked: a 14-digit "12345678901234" becomes "345678901234",
    // which is then checked as "00" plus those digits and against the type padded to 14.
    const std::string doze = cei.size() > 12 ? cei.substr(cei.size() - 12) : cei;
    if (auto c = CriticaCeiVinculado("00" + doze); c != kSemOcorrencia)
        return conv_->falha(c, meCeiVinc);
    if (auto c = CriticaCeiVinculadoTipo(tipo(), CompletaZeros(doze, 14)); c != kSemOcorrencia)
        return conv_->falha(c, meCeiVinc);
    // The grouped mask is restored before the declaration-type check, so the field reads formatted
    // even if that check fails.
    poeMascara(meCeiVinc, kMascaraCei, doze);
    if (auto c = CriticaSemEmpregadosTipo(tipoDeclaracao(), tipo(), CompletaZeros(doze, 14));
        c != kSemOcorrencia)
        return conv_->falha(c, dgTipoTuka_->checkedButton() ? dgTipoTuka_->checkedButton() : rbComEmpregados);
    return true;
}

bool TfmDadosEstab::criticaNome()
{
    const std::string n(Apara(s(deRazao->text())));
    if (auto c = CriticaNome(n, inscricao()); c != kSemOcorrencia)
        return conv_->falha(c, deRazao);
    // The trimmed name is written back to the field.
    deRazao->setText(q(n));
    return true;
}

bool TfmDadosEstab::criticaUso()
{
    if (auto c = CriticaTextoUso(s(deUsoEmpresa->text())); c != kSemOcorrencia)
        return conv_->falha(c, deUsoEmpresa);
    return true;
}

bool TfmDadosEstab::criticaEncerramento(bool aoSair)
{
    const std::string data = apara(deDataEncerramento);
    const std::string flag = cbEncerramento->isChecked() ? "1" : "2";
    // The closing flag is "1" when ticked and "2" otherwise. A failure focuses the checkbox when
    // the date field is read-only, that is, unticked.
    if (auto c = CriticaEncerramento(flag, data, chave_.anoBase, "0"); c != kSemOcorrencia)
        return conv_->falha(c, deDataEncerramento->isReadOnly() ? static_cast<QWidget*>(cbEncerramento)
                                                                : deDataEncerramento);
    painelAnoBase();
    // Only on field exit, not from criticaTudo, does a date in the year after the key's base year
    // ask for confirmation. With anoBase "2023", proximo is 2024. Declining unticks the box, and
    // marcaEncerramento clears the date.
    if (aoSair && EncerramentoNoAnoSeguinte(chave_.anoBase, data)) {
        const long proximo = long(ValorNumerico(chave_.anoBase, AnoBase)) + 1;
        const std::string pergunta =
            "Ao preencher este campo, você estará declarando a TUKA, ano-base " + std::to_string(proximo) +
            " antecipada. Esta opção deve ser utilizada somente quando o estabelecimento está encerrando as "
            "atividades no exercício de " +
            std::to_string(proximo) + ".\nConfirma o Encerramento?";
        auto& d = ServicoDialogos::atual();
        if (d.confirma(pergunta))
            conv_->avisoNaLinha(QString::fromStdString(
                "Não se esqueça de entregar também a declaração referente ao ano-base " + chave_.anoBase));
        else {
            cbEncerramento->setChecked(false);
            marcaEncerramento(false);
        }
    }
    return true;
}

bool TfmDadosEstab::criticaLogradouro()
{
    const std::string l(Apara(s(deLogradouro->text())));
    if (auto c = CriticaLogradouro(l); c != kSemOcorrencia)
        return conv_->falha(c, deLogradouro);
    return true;
}

bool TfmDadosEstab::criticaNumero()
{
    const std::string n(Apara(s(deNumero->text())));
    // The number is padded to six for the check and shown without leading zeros: "0012" is checked
    // as "000012" and shown as "12".
    if (auto c = CriticaNumeroEndereco(CompletaZeros(n, 6)); c != kSemOcorrencia)
        return conv_->falha(c, deNumero);
    deNumero->setText(q(TiraZerosEsquerda(n)));
    return true;
}

bool TfmDadosEstab::criticaComplemento()
{
    const std::string comp(Apara(s(deComplemento->text())));
    if (auto c = CriticaComplemento(comp); c != kSemOcorrencia)
        return conv_->falha(c, deComplemento);
    // The number-or-complement rule is checked here, on the complement's exit, but its failure
    // focuses the number.
    if (auto c = CriticaNumeroOuComplemento(CompletaZeros(Apara(s(deNumero->text())), 6), comp);
        c != kSemOcorrencia)
        return conv_->falha(c, deNumero);
    return true;
}

bool TfmDadosEstab::criticaBairro()
{
    if (auto c = CriticaBairro(s(deBairro->text())); c != kSemOcorrencia)
        return conv_->falha(c, deBairro);
    return true;
}

bool TfmDadosEstab::criticaCep()
{
    if (auto c = CriticaCep(apara(deCEP)); c != kSemOcorrencia)
        return conv_->falha(c, deCEP);
    return true;
}

bool TfmDadosEstab::criticaMunicipio()
{
    // The municipality is checked together with the CEP. The returned name and state are shown
    // even when the check fails.
    const auto res = TCriticaTuka(*ref_).Critica(apara(deMunicipio), apara(deCEP));
    deNomeMunicipio->setText(q(res.nomeMunicipio));
    deSiglaUF->setText(q(res.sgUf));
    // Statuses "0" and "4" pass. On any other status, "1" blames the municipality code and the
    // rest blame the CEP.
    if (res.status == "0" || res.status == "4")
        return true;
    return conv_->falha(res.codigo, res.status == "1" ? deMunicipio : deCEP);
}

bool TfmDadosEstab::criticaDdd(bool aoSair)
{
    const std::string d(Apara(s(deDDD->text())));
    if (auto c = CriticaDdd(d); c != kSemOcorrencia)
        return conv_->falha(c, deDDD);
    if (aoSair) {
        const std::string mun = apara(deMunicipio);
        // On exit only, a DDD that does not match the state (the first two digits of the
        // municipality code) shows a message but does not refuse.
        if (auto c = CriticaDddUf(d, mun.substr(0, 2)); c != kSemOcorrencia)
            conv_->mostraMensagem(c);
    }
    return true;
}

bool TfmDadosEstab::criticaTelefone()
{
    const std::string t(Apara(s(deTelefone->text())));
    if (auto c = CriticaTelefone(t); c != kSemOcorrencia)
        return conv_->falha(c, deTelefone);
    // The DDD is passed as raw text, without trimming.
    if (auto c = CriticaDddTelefone(s(deDDD->text()), t); c != kSemOcorrencia)
        return conv_->falha(c, deDDD);
    return true;
}

bool TfmDadosEstab::criticaEmail()
{
    const std::string e(Apara(s(deEmail->text())));
    if (auto c = CriticaEmail(e); c != kSemOcorrencia)
        return conv_->falha(c, deEmail);
    // The trimmed address is written back.
    deEmail->setText(q(e));
    return true;
}

bool TfmDadosEstab::criticaCnae(bool aoSair)
{
    const std::string cnae = apara(deCNAE);
    if (auto c = CriticaCnae(cnae, *ref_); c != kSemOcorrencia)
        return conv_->falha(c, deCNAE);
    // The description is shown before the name comparison, so it stays even if that comparison
    // fails.
    edTxCNAE->setText(q(ref_->descricao(TabelaRef::Cnae, cnae)));
    const std::string c = CriticaCnaeNome(cnae, s(deRazao->text()));
    // Of the name-comparison codes only "0362" refuses. Others show as messages, and only on field
    // exit.
    if (c == "0362")
        return conv_->falha(c, deCNAE);
    if (c != kSemOcorrencia && aoSair)
        conv_->mostraMensagem(c);
    return true;
}

bool TfmDadosEstab::criticaNatJur(bool aoSair)
{
    const std::string nat = apara(deNatJuridica);
    if (auto c = CriticaNatJur(nat, *ref_); c != kSemOcorrencia)
        return conv_->falha(c, deNatJuridica);
    edTxNatJuridica->setText(q(ref_->descricao(TabelaRef::NatJur, nat)));
    // The name comparison is advice only, and shown only on field exit.
    if (aoSair)
        if (auto c = CriticaNatJurNome(nat, s(deRazao->text())); c != kSemOcorrencia)
            conv_->mostraMensagem(c);
    return true;
}

void TfmDadosEstab::avisosMesmaInscricao()
{
    // Only a result with more than one combination means this inscription appears elsewhere with
    // other data.
    auto combinacoes = combinacoesMesmaInscricao(store_, chave_.anoBase, chave_.inscricao, tipo(),
                                                 (*registro_)["CoCgcVinculado"]);
    if (combinacoes.size() <= 1)
        return;
    const std::string nome(Apara(s(deRazao->text()))), nat = apara(deNatJuridica), cnae = apara(deCNAE);
    bool avisouNome = false, avisouNat = false, avisouCnae = false;
    auto& d = ServicoDialogos::atual();
    for (const auto& c : combinacoes) {
        // The first combination with a different name is used only for the name warning: continue
        // skips its legal-nature and CNAE comparison. Each warning appears at most once.
        if (Apara(c.nome) != nome) {
            if (!avisouNome) {
                d.avisa(
                    "Esta inscrição já esta cadastrada com outra Razão Social. Verificar qual a correta.");
                avisouNome = true;
                continue;
            }
        }
        if (Apara(c.naturezaJuridica) != nat && !avisouNat) {
            // The economic page is shown before the warning, so the user sees the compared fields.
            pcInformacoes->setCurrentIndex(1);
            d.avisa(
                "Esta Inscrição já esta cadastrada com outra Natureza Jurídica. Verificar qual a correta.");
            avisouNat = true;
        }
        if (Apara(c.cnae) != cnae && !avisouCnae) {
            pcInformacoes->setCurrentIndex(1);
            d.avisa("Esta inscrição já esta cadastrada com outro CNAE. Verificar qual o correto.");
            avisouCnae = true;
        }
    }
}

bool TfmDadosEstab::criticaProprietarios()
{
    const std::string p(Apara(s(deProprietarios->text())));
    // Checked as two digits, "3" becoming "03", and shown without leading zeros.
    if (auto c = ChecaNumerico(CompletaZeros(p, 2), 2); c != kSemOcorrencia)
        return conv_->falha(c, deProprietarios);
    deProprietarios->setText(q(TiraZerosEsquerda(p)));
    return true;
}

bool TfmDadosEstab::criticaDataBase()
{
    // The month is padded to two digits ("3" becomes "03") and checked first alone, then against
    // the declaration type.
    const std::string m = CompletaZeros(Apara(s(deDataBase->text())), 2);
    if (auto c = CriticaMesDataBase(m); c != kSemOcorrencia)
        return conv_->falha(c, deDataBase);
    if (auto c = CriticaMesDataBaseSemEmpregados(m, tipoDeclaracao()); c != kSemOcorrencia)
        return conv_->falha(c, deDataBase);
    return true;
}

bool TfmDadosEstab::criticaPorte()
{
    // Through valor, the "5" written on entering an empty size group counts as an answer here.
    if (auto c = CriticaPorte(valor(dgPorte, "InPorte")); c != kSemOcorrencia)
        return conv_->falha(c, dgPorte->buttons().first());
    return true;
}

bool TfmDadosEstab::criticaSimples()
{
    // A disabled group (size "3") passes without checking.
    if (!gbSimples->isEnabled())
        return true;
    const std::string simples = valor(dgOptanteSimples, "InOptanteSimples");
    QWidget* foco = dgOptanteSimples->buttons().first();
    if (auto c = CriticaOptanteSimples(simples); c != kSemOcorrencia)
        return conv_->falha(c, foco);
    if (auto c = CriticaSimplesPorte(simples, valor(dgPorte, "InPorte")); c != kSemOcorrencia)
        return conv_->falha(c, foco);
    return true;
}

bool TfmDadosEstab::criticaParticipaPat()
{
    // Unanswered: the focus goes to the question itself, where the arrows or Space answer it.
    if (auto c = CriticaParticipaPat(valor(dgPat, "InParticipaPAT")); c != kSemOcorrencia)
        return conv_->falha(c, dgPat->buttons().first());
    return true;
}

bool TfmDadosEstab::criticaQtdPat(QLineEdit* e)
{
    // Focus goes to the field only while the panel is enabled; otherwise it goes to the PAT
    // question.
    QWidget* foco = paPAT->isEnabled()
                        ? static_cast<QWidget*>(e)
                        : (dgPat->checkedButton() ? dgPat->checkedButton() : dgPat->buttons().first());
    if (auto c = CriticaQtdPat(CompletaZeros(Apara(s(e->text())), 6)); c != kSemOcorrencia)
        return conv_->falha(c, foco);
    // With PAT answered "1", both counts being all zeros after padding to six fails: "" and "0"
    // both become zeros.
    if (valor(dgPat, "InParticipaPAT") == "1" &&
        SoZeros(CompletaZeros(Apara(s(dePATVincMaior5->text())), 6)) &&
        SoZeros(CompletaZeros(Apara(s(dePATVincMenor5->text())), 6)))
        return conv_->falha("3626", foco);
    return true;
}

bool TfmDadosEstab::criticaPercentual(QLineEdit* e)
{
    QWidget* foco = paPAT->isEnabled()
                        ? static_cast<QWidget*>(e)
                        : (dgPat->checkedButton() ? dgPat->checkedButton() : dgPat->buttons().first());
    const std::string c = CriticaPercentualPat(CompletaZeros(Apara(s(e->text())), 3));
    // Code "3521" is ignored while the panel is disabled, so a PAT "no" does not refuse empty
    // percentages.
    if (c == "3521" && !paPAT->isEnabled())
        return true;
    if (c != kSemOcorrencia)
        return conv_->falha(c, foco);
    return true;
}

bool TfmDadosEstab::criticaSomaPercentuais()
{
    std::string p[6];
    for (int i = 0; i < 6; ++i)
        p[i] = CompletaZeros(Apara(s(dePercentuais[i]->text())), 3);
    // All six are padded to three digits and checked together with the PAT answer.
    if (auto c = CriticaPercentuaisPat(valor(dgPat, "InParticipaPAT"), p[0], p[1], p[2], p[3], p[4], p[5]);
        c != kSemOcorrencia)
        return conv_->falha(c, paPAT->isEnabled() ? static_cast<QWidget*>(dePercentuais[0])
                                                  : dgPat->buttons().first());
    return true;
}

bool TfmDadosEstab::criticaCentralizada()
{
    const std::string cent = valor(dbrCentralizada, "InCentralizada");
    const bool temCnpj = !apara(dbeCNPJCentralizada).empty();
    std::string c = kSemOcorrencia;
    // Three refusals: "Sim" without a CNPJ, "Não" with a CNPJ (the field is re-enabled so it can
    // be cleared), and no answer.
    if (cent == "1" && !temCnpj)
        c = "3707";
    else if (cent == "2" && temCnpj) {
        c = "3719";
        habilita(dbeCNPJCentralizada, true);
    } else if (cent.empty())
        c = "3720";
    if (c != kSemOcorrencia)
        return conv_->falha(c, dbeCNPJCentralizada->isReadOnly()
                                   ? dbrCentralizada->buttons().first()
                                   : static_cast<QWidget*>(dbeCNPJCentralizada));
    return true;
}

bool TfmDadosEstab::perguntaEntidade(QLineEdit* e, bool sindical)
{
    const std::string cnpj = apara(e);
    // No question when the field is empty, when CriticaEntidadeEmpreg finds nothing, or when the
    // union field holds the one fixed CNPJ given here.
    if (cnpj.empty() || CriticaEntidadeEmpreg(cnpj, *ref_) == kSemOcorrencia ||
        (sindical && cnpj == "37115367003500"))
        return true;
    // A CNPJ the user already confirmed here is not asked about again: the
    // question would swallow whatever is typed next.
    if (auto it = entidadesConfirmadas_.find(e); it != entidadesConfirmadas_.end() && it->second == cnpj)
        return true;
    const char* texto = sindical ? "Este campo deve ser preenchido obrigatoriamente como CNPJ da entidade "
                                   "sindical patronal. Confirma?"
                                 : "Este campo deve ser preenchido obrigatoriamente com o CNPJ da entidade "
                                   "sindical patronal. Confirma?";
    // A confirmation is remembered per field and value. Declining forgets it and keeps focus on
    // the field.
    if (ServicoDialogos::atual().confirma(texto)) {
        entidadesConfirmadas_[e] = cnpj;
        return true;
    }
    entidadesConfirmadas_.erase(e);
    conv_->foca(e);
    return false;
}

bool TfmDadosEstab::criticaCnpjSindical()
{
    const std::string cnpj = apara(deSindical);
    if (cnpj.empty())
        return true;
    // The check against the establishment's own inscription runs first. Codes from the entity
    // check that cnpjValido accepts pass.
    if (auto c = CriticaCnpjEntidadeProprio(cnpj, inscricao(), "0"); c != kSemOcorrencia)
        return conv_->falha(c, deSindical);
    const std::string c = CriticaCnpjEntidade(cnpj, "sindical", "0", "1");
    if (c != kSemOcorrencia && !cnpjValido(c))
        return conv_->falha(c, deSindical);
    return true;
}

bool TfmDadosEstab::criticaValor(QLineEdit* campoValor, QLineEdit* cnpj)
{
    // The typed amount is parsed into cents, and a parse failure refuses on the amount field.
    const auto v = Centavos::digitado(s(campoValor->text()));
    if (v.codigo != kSemOcorrencia)
        return conv_->falha(v.codigo, campoValor);
    // The amount is checked as nine digits. On failure, the dots are stripped from the shown text.
    if (auto c = CriticaValorEntidade(v.valor.digitos(9)); c != kSemOcorrencia) {
        campoValor->setText(campoValor->text().remove(QLatin1Char('.')));
        return conv_->falha(c, campoValor);
    }
    // The amount is shown in its formatted form. A non-zero amount with no CNPJ refuses on the
    // CNPJ field.
    campoValor->setText(QString::fromStdString(v.valor.mostra()));
    if (!v.valor.zero() && apara(cnpj).empty())
        return conv_->falha("3744", cnpj);
    return true;
}

bool TfmDadosEstab::criticaSindicato()
{
    const std::string ind = valor(dbrSindicato, "InSindicalizada");
    const bool temCnpj = !apara(deAssociativa).empty();
    QWidget* foco =
        deAssociativa->isReadOnly() ? dbrSindicato->buttons().first() : static_cast<QWidget*>(deAssociativa);
    // Answer "1" requires an associative CNPJ. Answer "2" with one re-enables the field and
    // refuses on it. No answer refuses on the question.
    if (ind == "1" && !temCnpj)
        return conv_->falha("3713", foco);
    if (ind == "2" && temCnpj) {
        habilita(deAssociativa, true);
        return conv_->falha("3756", deAssociativa);
    }
    if (ind.empty())
        return conv_->falha("3721", dbrSindicato->buttons().first());
    return true;
}

bool TfmDadosEstab::criticaCnpjAssociativa()
{
    const std::string cnpj = apara(deAssociativa);
    if (cnpj.empty())
        return true;
    // The entity check runs before the own-inscription check here.
    const std::string c = CriticaCnpjEntidade(cnpj, "associativa", "0", "1");
    if (c != kSemOcorrencia && !cnpjValido(c))
        return conv_->falha(c, deAssociativa);
    if (auto p = CriticaCnpjEntidadeProprio(cnpj, inscricao(), "0"); p != kSemOcorrencia)
        return conv_->falha(p, deAssociativa);
    return true;
}

bool TfmDadosEstab::criticaCnpjEntidade(QLineEdit* e, const char* tipoEntidade)
{
    const std::string cnpj = apara(e);
    if (cnpj.empty())
        return true;
    if (auto p = CriticaCnpjEntidadeProprio(cnpj, inscricao(), "0"); p != kSemOcorrencia)
        return conv_->falha(p, e);
    const std::string c = CriticaCnpjEntidade(cnpj, tipoEntidade, "0", "1");
    if (c != kSemOcorrencia && !cnpjValido(c))
        return conv_->falha(c, e);
    return true;
}

bool TfmDadosEstab::criticaCnpjCentralizada()
{
    const std::string cnpj = apara(dbeCNPJCentralizada);
    if (cnpj.empty())
        return true;
    const std::string c = CriticaCentralizadora(cnpj, inscricao(), "0");
    // Code "3740" from CriticaCentralizadora is passed over here; the first-eight-digit test below
    // raises it itself.
    if (c != kSemOcorrencia && c != "3740" && !cnpjValido(c))
        return conv_->falha(c, dbeCNPJCentralizada);
    // A centralised CNPJ and a union CNPJ cannot both be filled; the union field is blamed.
    if (!apara(deSindical).empty())
        return conv_->falha("3695", deSindical);
    if (auto t = CriticaCentralizadaTipo(tipo(), cnpj, valor(dbrCentralizada, "InCentralizada"), "0");
        t != kSemOcorrencia) {
        habilita(dbeCNPJCentralizada, true);
        return conv_->falha(t, dbeCNPJCentralizada);
    }
    // The first eight digits must match the inscription: with inscription "12345678000190", the
    // CNPJ must start "12345678".
    if (cnpj.substr(0, 8) != inscricao().substr(0, 8))
        return conv_->falha("3740", dbeCNPJCentralizada);
    return true;
}

bool TfmDadosEstab::criticaTudo()
{
    // Checks run in a fixed order and stop at the first failure, whose falha has already set
    // focus. The false arguments suppress the questions and advice that only belong to field
    // exits.
    if (!(criticaInscricao() && criticaCeiVinculado() && criticaNome() && criticaUso() &&
          criticaEncerramento(false) && criticaLogradouro() && criticaNumero() && criticaComplemento() &&
          criticaBairro() && criticaCep() && criticaMunicipio() && criticaDdd(false) && criticaTelefone() &&
          criticaEmail() && criticaCnae(false) && criticaNatJur(false)))
        return false;
    // Warnings that never refuse, shown between the identity checks and the economic ones.
    avisosMesmaInscricao();
    if (!(criticaProprietarios() && criticaDataBase() && criticaPorte() && criticaSimples() &&
          criticaParticipaPat() && criticaQtdPat(dePATVincMaior5) && criticaQtdPat(dePATVincMenor5)))
        return false;
    // The PAT total is advice: the message appears and the save goes on.
    if (auto c = CriticaTotalPat(valor(dgPat, "InParticipaPAT"),
                                 CompletaZeros(Apara(s(dePATVincMaior5->text())), 6),
                                 CompletaZeros(Apara(s(dePATVincMenor5->text())), 6));
        c != kSemOcorrencia)
        conv_->mostraMensagem(c);  // advice
    // Each percentage gets its own check before the sum.
    for (auto* p : dePercentuais)
        if (!criticaPercentual(p))
            return false;
    if (!(criticaSomaPercentuais() && criticaCentralizada() && criticaCnpjSindical() &&
          criticaValor(deValorSindical, deSindical) && criticaSindicato() && criticaCnpjAssociativa() &&
          criticaValor(deValorAssociativa, deAssociativa) &&
          criticaValor(deValorAssistencial, deAssistencial) &&
          criticaValor(deValorConfederativa, deConfederativa) &&
          criticaCnpjEntidade(deAssistencial, "assistencial") &&
          criticaCnpjEntidade(deConfederativa, "confederativa") && criticaCnpjCentralizada()))
        return false;
    // The form's own reminder: businesses, individuals and international
    // bodies outside the simplified regime (the declaration check reminds
    // more establishments, on another condition).
    const auto classe = ClasseNaturezaJuridica(apara(deNatJuridica));
    // Advice only; the save continues.
    if (apara(deSindical).empty() && apara(dbeCNPJCentralizada).empty() && tipoDeclaracao() == "0" &&
        (classe == ClasseNatureza::EntidadeEmpresarial || classe == ClasseNatureza::PessoaFisica ||
         classe == ClasseNatureza::OrganizacaoInternacional) &&
        !OptanteSimples(valor(dgOptanteSimples, "InOptanteSimples")))
        conv_->mostraMensagem("3687");  // advice
    // The declaration-wide check comes last, on a copy of the screen.
    return criticaRegistro();
}

namespace {

// Errors of the declaration check that this form lets pass on OK.
bool passaNoOk(const Achado& a)
{
    // The form itself marks the row as being edited until it closes.
    if (a.codigo == "1677")
        return true;
    // The PAT counts against participation are advice on OK; the declaration
    // type against the inscription is the save's next step, with its own focus.
    return a.codigo == "3525" || a.codigo == "0133";
}

}  // namespace

bool TfmDadosEstab::criticaRegistro()
{
    // Built from a copy, so the loaded row is not changed by the check.
    const Registro novo = registroDaTela();

    const Referencias& ref = *ref_;
    // The base year is trimmed, and state codes are resolved through the reference tables.
    CriticaRegistroEstabelecimento critica({ref, std::string(Apara(chave_.anoBase)), false,
                                            [&ref](std::string_view sg) { return ref.codigoUf(sg); }});
    // Warnings and the codes passaNoOk lets through are skipped. The first error tied to a control
    // of this form refuses and focuses that control.
    for (const Achado& a : critica.achados(novo)) {
        if (!a.erro() || passaNoOk(a))
            continue;
        // A finding about no field of this form cannot be mended here.
        if (QWidget* controle = campos_->controleDoAchado(a.campo))
            return conv_->falha(a.codigo, controle);
    }
    return true;
}

// ---- events -------------------------------------------------------------------

void TfmDadosEstab::registraCriticas()
{
    // The exit checks are in the binding table; here what entering a control and clicking do.
    campos_->liga(*conv_);
    // Clicking a type reruns the inscription check with exit checks suppressed, so the click does
    // not trigger a field check.
    connect(dbrTipoInscr_, &QButtonGroup::buttonClicked, this,
            [this] { conv_->semCriticas([this] { criticaInscricao(); }); });
    // On entry the CEI is shown under the ungrouped mask for typing.
    conv_->aoEntrar(meCeiVinc, [this] { poeMascara(meCeiVinc, kMascaraCeiDigitando, ceiVinculado()); });
    // Reaching the hidden 1×1 field sends focus on to the CNAE code.
    conv_->aoEntrar(InfCadDummy, [this] { conv_->foca(deCNAE); });
    conv_->aoEntrar(gbPorte, [this] {
        // Entering the size group with nothing checked stores size "5" and Simples "2" in the row
        // and disables Simples. criticaPorte and criticaSimples then read these through valor.
        if (!dgPorte->checkedButton()) {
            (*registro_)["InPorte"] = "5";
            (*registro_)["InOptanteSimples"] = "2";
            C::desmarca(dgOptanteSimples);
            gbSimples->setEnabled(false);
        }
    });
    connect(dgPorte, &QButtonGroup::buttonClicked, this, [this] {
        // A click stores the size in the row before porteESimples reads it.
        if (registro_)
            (*registro_)["InPorte"] = s(C::valorGrupo(dgPorte));
        porteESimples();
    });
    conv_->aoEntrar(gbPat, [this] {
        // An unanswered PAT group clears the row value, so valor reports it as unanswered.
        if (!dgPat->checkedButton() && registro_)
            (*registro_)["InParticipaPAT"].clear();
    });
    connect(dgPat, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        // A button's "valor" property of "1" means yes.
        escolhePat(b->property("valor").toString() == QLatin1String("1"));
    });
    conv_->aoEntrar(dePATVincMaior5, [this] {
        // The cursor starts at position 2, or at the end of shorter text.
        dePATVincMaior5->setCursorPosition(std::min(2, int(dePATVincMaior5->text().size())));
    });
    // Fields that only follow a "Sim": going back to the question to change it is always allowed.
    for (QLineEdit* e : {dePATVincMaior5, dePATVincMenor5})
        conv_->dependeDe(e, gbPat);
    for (auto* e : dePercentuais)
        conv_->dependeDe(e, gbPat);
    // Each dependent field is tied to the group whose answer it follows.
    conv_->dependeDe(dbeCNPJCentralizada, gbCentralizada);
    conv_->dependeDe(deAssociativa, gbSindicato);
    conv_->dependeDe(deValorAssociativa, gbSindicato);
    conv_->aoEntrar(gbCentralizada, [this] {
        if (!dbrCentralizada->checkedButton() && registro_)
            (*registro_)["InCentralizada"].clear();
    });
    conv_->aoEntrar(dbeCNPJCentralizada, [this] {
        const std::string c = apara(dbeCNPJCentralizada);
        // When the CNPJ already shares the inscription's first eight digits, the seven characters
        // after the slash in the masked text are selected, so typing replaces the part after those
        // eight digits.
        if (c.size() >= 8 && c.substr(0, 8) == inscricao().substr(0, 8))
            dbeCNPJCentralizada->setSelection(11, 7);
    });

    connect(dgTipoTuka_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        // The choice is applied with exit checks suppressed.
        conv_->semCriticas([this, b] { escolheTipoDeclaracao(b == rbSemEmpregados); });
    });
    // clicked fires only for the user's click, not for setChecked; criticaEncerramento calls
    // marcaEncerramento itself when it unticks the box.
    connect(cbEncerramento, &QCheckBox::clicked, this, [this](bool m) { marcaEncerramento(m); });
    // OK and Vínculos both save through grava.
    conv_->conectaAcao(BtOk, [this] { grava(false); });
    conv_->conectaAcao(BtVinculos, [this] { grava(true); });
    conv_->conectaAcao(BtCancelar, [this] { cancela(); });
    conv_->conectaAcao(BtAjuda, [this] { ajuda(); });
    conv_->conectaAcao(sbCodMunicipio, [this] { municipioPelaConsulta(); });
    conv_->conectaAcao(sbCNAE, [this] { cnaePelaConsulta(); });
    conv_->conectaAcao(sbNatJuridica, [this] { natJurPelaConsulta(); });
    ligaConsulta(deMunicipio, sbCodMunicipio, QStringLiteral("município"));
    ligaConsulta(deCNAE, sbCNAE, QStringLiteral("atividade econômica (CNAE)"));
    ligaConsulta(deNatJuridica, sbNatJuridica, QStringLiteral("natureza jurídica"));
}

void TfmDadosEstab::escolheTipoDeclaracao(bool semEmpregados)
{
    // Without a loaded row the click changes nothing else.
    if (!registro_)
        return;
    (*registro_)["InTukaNegEstabelecimento"] = semEmpregados ? "1" : "0";
    // The activity question is enabled only for a declaration without employees.
    rbAtividadeSim->parentWidget()->setEnabled(semEmpregados);
    BtVinculos->setEnabled(!semEmpregados);
    if (semEmpregados) {
        // A CEI inscription shows "0133". Otherwise a code from CriticaSemEmpregadosTipo is shown,
        // and when there is none, "1007".
        if (tipo() == "3")
            conv_->mostraMensagem("0133");
        else if (auto c = CriticaSemEmpregadosTipo("1", tipo(), CompletaZeros(ceiVinculado(), 14));
                 c != kSemOcorrencia)
            conv_->mostraMensagem(c);
        else
            conv_->mostraMensagem("1007");
        TfmSemEmpregados::mostraSeNecessario(store_, this);
    }
    conv_->foca(dgTipoTuka_->checkedButton());
}

void TfmDadosEstab::marcaEncerramento(bool marcado)
{
    if (registro_)
        (*registro_)["InEncerramentoAtividade"] = marcado ? "1" : "2";
    // Unticking clears the date and makes it read-only; the year panel follows.
    if (!marcado)
        deDataEncerramento->clear();
    habilita(deDataEncerramento, marcado);
    painelAnoBase();
}

void TfmDadosEstab::escolhePat(bool sim)
{
    if (registro_)
        (*registro_)["InParticipaPAT"] = sim ? "1" : "2";
    paPAT->setEnabled(sim);
    // A "no" clears both counts and all six percentages.
    if (!sim) {
        dePATVincMaior5->clear();
        dePATVincMenor5->clear();
        for (auto* p : dePercentuais)
            p->clear();
    }
}

void TfmDadosEstab::saiCentralizada()
{
    const std::string cent = s(C::valorGrupo(dbrCentralizada));
    // No answer: the CNPJ field is enabled, the row value cleared and focus moved to the field.
    if (cent.empty()) {
        habilita(dbeCNPJCentralizada, true);
        (*registro_)["InCentralizada"].clear();
        conv_->foca(dbeCNPJCentralizada);
    } else if (cent == "2") {
        dbeCNPJCentralizada->clear();
        habilita(dbeCNPJCentralizada, false);
        habilita(deSindical, true);
        habilita(deValorSindical, true);
        conv_->foca(deSindical);
    } else {
        // For "Sim", the type rule is asked with the word "centralizado" in place of a CNPJ. A
        // refusal sets the answer back to "Não" and blames the union field.
        if (auto c = CriticaCentralizadaTipo(tipo(), "centralizado", cent, "0"); c != kSemOcorrencia) {
            dbeCNPJCentralizada->clear();
            habilita(dbeCNPJCentralizada, false);
            C::marcaValor(dbrCentralizada, QStringLiteral("2"));
            conv_->falha(c, deSindical);
            return;
        }
        habilita(dbeCNPJCentralizada, true);
        deSindical->clear();
        habilita(deSindical, false);
        // With the contribution centralised, the union CNPJ is emptied, its amount set to "0,00",
        // and both are locked.
        deValorSindical->setText(QStringLiteral("0,00"));
        habilita(deValorSindical, false);
        // For a CNPJ inscription, an empty field is prefilled with the inscription's first eight
        // digits.
        if (tipo() == "1" && apara(dbeCNPJCentralizada).empty())
            dbeCNPJCentralizada->setText(q(inscricao().substr(0, 8)));
        conv_->foca(dbeCNPJCentralizada);
    }
}

void TfmDadosEstab::saiSindicato()
{
    const std::string ind = s(C::valorGrupo(dbrSindicato));
    // No answer only clears the row value.
    if (ind.empty()) {
        (*registro_)["InSindicalizada"].clear();
    } else if (ind == "2") {
        // "Não": the associative CNPJ is cleared, its amount set to "0,00", both are locked, and
        // focus moves to the assistencial CNPJ.
        deAssociativa->clear();
        deValorAssociativa->setText(QStringLiteral("0,00"));
        habilita(deAssociativa, false);
        habilita(deValorAssociativa, false);
        conv_->foca(deAssistencial);
    } else {
        habilita(deAssociativa, true);
        habilita(deValorAssociativa, true);
        conv_->foca(deAssociativa);
    }
}

void TfmDadosEstab::ajuda()
{
    // When Ajuda::abreCampo reports no help opened for the remembered control, a hint about F1 is
    // shown instead.
    if (!Ajuda::abreCampo(ultimoControle_))
        ServicoDialogos::atual().informa("Para exibir a Ajuda do Campo, posicione o cursor\r\nno campo "
                                         "desejado e clique no botão Ajuda, ou aperte "
                                         "a tecla F1.");
}

void TfmDadosEstab::municipioPelaConsulta()
{
    // Focus returns to the code field first, so it is the field the exit check belongs to.
    conv_->foca(deMunicipio);
    // Closing the lookup without a choice leaves the code as it was.
    if (auto escolha = consultaMunicipio(store_, this)->escolheMunicipio(this)) {
        deMunicipio->setText(*escolha);
        // Focus moves on to the DDD only if the chosen code passes.
        if (criticaMunicipio())
            conv_->foca(deDDD);
    }
}

void TfmDadosEstab::cnaePelaConsulta()
{
    if (auto escolha = consultaCnae(store_, this)->escolhe(this)) {
        deCNAE->setText(*escolha);
        criticaCnae(true);
    }
}

void TfmDadosEstab::natJurPelaConsulta()
{
    TfmTb8NatJu consulta(store_, this);
    if (auto escolha = consulta.escolhe()) {
        // Only the first four characters of the chosen entry are used as the code.
        deNatJuridica->setText(escolha->left(4));
        criticaNatJur(true);
    }
}

Registro TfmDadosEstab::registroDaTela()
{
    // The row is copied, the screen is read into it, the result is taken, and the row is put back.
    // This yields the screen's values while leaving the loaded row as it was.
    const Registro antes = *registro_;
    transfere();
    const Registro novo = *registro_;
    *registro_ = antes;
    return novo;
}

void TfmDadosEstab::transfere()
{
    Registro& r = *registro_;
    // Controls are read first. The CEI is then set: empty becomes fourteen zeros, anything else is
    // padded to 14.
    campos_->le(r);
    const std::string cei = ceiVinculado();
    r["CoCgcVinculado"] = cei.empty() ? "00000000000000" : CompletaZeros(cei, 14);
    PreencheDescricoes(r, DescricoesEstabelecimento(), *ref_);
    // Any Sindicalizada value other than "1", empty included, is stored as "2".
    r["InSindicalizada"] = r["InSindicalizada"] == "1" ? "1" : "2";
}

void TfmDadosEstab::grava(bool vinculos)
{
    // Nothing is saved without a loaded row or with any check refusing.
    if (!registro_ || !criticaTudo())
        return;
    const std::string semEmp = tipoDeclaracao();
    // The declaration type is checked against the inscription again here, with its own focus.
    if (auto c = CriticaSemEmpregadosTipo(semEmp, tipo(), CompletaZeros(ceiVinculado(), 14));
        c != kSemOcorrencia) {
        conv_->falha(c, dgTipoTuka_->checkedButton() ? dgTipoTuka_->checkedButton() : rbComEmpregados);
        return;
    }
    const bool semEmpregados = semEmp == "1";
    // Switching to without employees while links exist needs a yes to message "1005".
    if (semEmpregados && contaVinculos(store_, chave_).total > 0 &&
        conv_->mostraMensagem("1005") == Resposta::Nao)
        return;
    // Only now is the screen read into the kept row.
    transfere();
    if (gravaEstabelecimento(store_, *registro_, ceiAoMostrar_, semEmpregados) ==
        ResultadoGravacao::NaoEncontrado) {
        // The row went away while the form was open: nothing was written.
        registro_.reset();
        conv_->mostraMensagem("1006");
        bloqueiaTudoMenosCancelar();
        return;
    }
    // Set only after a successful write.
    saida_ = Saida::Gravada;
    const Registro& r = *registro_;
    // Without employees, the dialog clears the open mark, closes, and returns to the list.
    if (semEmpregados) {
        limpaOpcaoAberta(store_, chave_);
        accept();
        if (navegador_)
            navegador_->retornaListaEstabelecimentos();
        return;
    }
    ContextoEstabelecimento ctx;
    ctx.anoBase = chave_.anoBase;
    ctx.inscricao = chave_.inscricao;
    ctx.prefixo = chave_.prefixo;
    ctx.razaoSocial = r["NoRazaoEstabelecimento"];
    ctx.tipoInscricao = r["InInscrEstabelecimento"];
    ctx.ceiVinculado = r["CoCgcVinculado"];
    const std::string data = r["DaEncerramentoAtividade"];
    // The flag uses the stored closing answer and date.
    ctx.antecipada = DeclaracaoAntecipada(chave_.anoBase, r["InEncerramentoAtividade"], data);
    // True when the key's year equals AnoBase as text.
    ctx.doAnoBase = chave_.anoBase == std::to_string(AnoBase);
    Q_UNUSED(vinculos);
    // The dialog is hidden before the links view opens, and accept follows.
    hide();
    vinculosAbertos_ = ctx;
    if (navegador_)
        navegador_->abreVinculos(ctx, SoZeros(r["NuVinculosEstabelecimento"]));
    accept();
}

void TfmDadosEstab::cancela()
{
    if (registro_) {
        // A new row is always asked about (Cancel deletes it); a row shown and
        // left as it was closes at once.
        const bool alterado = modoNovo_ || !mostrado_ || registroDaTela().valores() != mostrado_->valores();
        if (alterado &&
            !ServicoDialogos::atual().confirma("As informações não salvas serão perdidas. Deseja sair?")) {
            // Back where the user was (the field just refused, say), not to the name.
            conv_->voltaAoCampo(deRazao);
            return;
        }
        // A new row is deleted on Cancel.
        if (modoNovo_)
            excluiEstabelecimento(store_, chave_);
    }
    saida_ = Saida::Cancelada;
    reject();
    // The list is shown again only if the store still holds at least one establishment.
    if (contaEstabelecimentos(store_) >= 1 && navegador_)
        navegador_->retornaListaEstabelecimentos();
}

void TfmDadosEstab::done(int r)
{
    // Whatever the way out, the row is no longer being edited.
    if (buscaEstabelecimento(store_, chave_))
        limpaOpcaoAberta(store_, chave_);
    QDialog::done(r);
}

}  // namespace orvela
