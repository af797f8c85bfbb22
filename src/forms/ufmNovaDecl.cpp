/*
 * Runs the new-declaration dialog: it builds the form, resets it on each program-requested show,
 * checks each field as focus leaves it through hooks on conv_, and writes one new establishment
 * row. Values flow from the widgets through small readers (tipo, inscricaoDigitada, ceiVinculado)
 * into the critica* checks, which report through conv_->falha and return false. novo_ holds the
 * row being built while the dialog is open. When leaving the prefix finds the same inscription
 * under another prefix, testaExistencia copies that row into novo_, redisplays it and schedules
 * grava. Ok runs criticaTudo and then grava, which inserts the row, records its key in gravada_
 * and calls abertura_ before accepting.
 */
#include "forms/ufmNovaDecl.h"
#include "ui/AjusteTela.h"

#include <QButtonGroup>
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
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/Codigos.h"
#include "core/common/Programa.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/Primitivas.h"
#include "core/rules/RegrasDeclaracao.h"
#include "forms/ufmDadosEstab.h"
#include "forms/ufmSemEmpregados.h"
#include "ui/ConvencoesFormulario.h"

namespace orvela {

namespace {

// Edit masks. The two plain ones take 14 or 12 bare digits while the user types. The other three
// format a CNPJ, a CEI used as inscription and a linked CEI for display once a field passes its
// check.
const QString kMascara14 = QStringLiteral("99999999999999;0;_");
const QString kMascara12 = QStringLiteral("999999999999;0;_");
const QString kMascaraCnpj = QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_");
const QString kMascaraCeiInscricao = QStringLiteral("99\\.999\\.999\\.999\\-9;0;_");
const QString kMascaraCei = QStringLiteral("99999\\.99999\\-99;0;_");
// The code of a check that found nothing.

std::string s(const QString& q)
{
    return q.toStdString();
}
QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The mask goes through ConvencoesFormulario::mascaraQt and is set before the text, so the digits
// are laid into the new mask's positions.
void poeMascara(QLineEdit* campo, const QString& mascara, const QString& digitos)
{
    campo->setInputMask(ConvencoesFormulario::mascaraQt(mascara));
    campo->setText(digitos);
}

// Each radio button carries, in its "valor" property, the code the record stores for that choice;
// for example CNPJ carries "1" and CEI carries "3".
QRadioButton* opcao(const char* texto, const char* nome, const char* valor, QButtonGroup* grupo)
{
    auto* r = new QRadioButton(QString::fromUtf8(texto));
    r->setObjectName(QString::fromLatin1(nome));
    r->setProperty("valor", QString::fromLatin1(valor));
    grupo->addButton(r);
    return r;
}

}  // namespace

// novo_ starts bound to the BD8Emp table, and prepara rebuilds it on every show. The default
// follow-up opens the establishment form in new mode under this dialog's parent; defineAbertura
// can replace it.
TfmNovaDecl::TfmNovaDecl(Store& store, QWidget* pai)
    : QDialog(pai), store_(store), novo_(Esquema::instancia().tabela("BD8Emp"))
{
    setObjectName(QStringLiteral("fmNovaDecl"));
    setWindowTitle(QStringLiteral("Orvela - Nova Declaração"));
    setModal(true);
    monta();
    abertura_ = [this](const ChaveEstabelecimento& chave) {
        TfmDadosEstab estab(store_, parentWidget());
        estab.define(chave, true);
        estab.exec();
    };
}

// Widgets, layouts and tab order are built first, then every entry and exit hook is registered
// with conv_. conv_->instala runs last, after all hooks exist.
void TfmNovaDecl::monta()
{
    bbOk = new QPushButton(QStringLiteral("&Ok"));
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    bbCancelar->setObjectName(QStringLiteral("bbCancelar"));
    conv_ = new ConvencoesFormulario(this, store_, bbCancelar);

    auto* lbAno = new QLabel(QStringLiteral("Declaração Ano-Base %1").arg(AnoBase));
    lbAno->setObjectName(QStringLiteral("lbAnoBase"));
    QFont f = lbAno->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lbAno->setFont(f);

    // Inscription.
    gbTipo_ = new QGroupBox(QStringLiteral("Tipo de Inscrição"));
    gbTipo_->setObjectName(QStringLiteral("rgTipoInscricao"));
    grupoTipo_ = new QButtonGroup(this);
    rbCnpj = opcao("CNPJ", "rbCnpj", "1", grupoTipo_);
    rbCei = opcao("CEI", "rbCei", "3", grupoTipo_);
    auto* lt = new QHBoxLayout(gbTipo_);
    lt->addWidget(rbCnpj);
    lt->addWidget(rbCei);
    lt->addStretch();

    edInscricao = new QLineEdit;
    edInscricao->setObjectName(QStringLiteral("edInscricao"));
    edPrefixo = new QLineEdit;
    edPrefixo->setObjectName(QStringLiteral("edPrefixo"));
    edPrefixo->setMaxLength(2);
    edPrefixo->setToolTip(QStringLiteral("Informe prefixos diferentes para agrupar informações."));
    edPrefixo->setFixedWidth(48);
    ConvencoesFormulario::maiusculas(edPrefixo);
    edCeiVinculado = new QLineEdit;
    edCeiVinculado->setObjectName(QStringLiteral("edCeiVinculado"));
    lbCeiVinculado_ = new QLabel(QStringLiteral("CEI Vinculado"));
    lbCeiVinculado_->setBuddy(edCeiVinculado);
    edRazao = new QLineEdit;
    edRazao->setObjectName(QStringLiteral("edRazao"));
    edRazao->setMaxLength(52);
    ConvencoesFormulario::maiusculas(edRazao);
    edUso = new QLineEdit;
    edUso->setObjectName(QStringLiteral("edUso"));
    edUso->setMaxLength(12);
    ConvencoesFormulario::maiusculas(edUso);
    for (auto* e : {edInscricao, edCeiVinculado})
        e->setMinimumWidth(170);

    auto* gbIdent = new QGroupBox(QStringLiteral("Estabelecimento"));
    auto* fi = new QFormLayout(gbIdent);
    fi->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fi->addRow(gbTipo_);
    auto* lbInsc = new QLabel(QStringLiteral("Número de Inscrição"));
    auto* linhaInsc = new QHBoxLayout;
    linhaInsc->addWidget(edInscricao);
    auto* lbPrefixo = new QLabel(QStringLiteral("Prefixo"));
    lbPrefixo->setBuddy(edPrefixo);
    linhaInsc->addSpacing(12);
    linhaInsc->addWidget(lbPrefixo);
    linhaInsc->addWidget(edPrefixo);
    linhaInsc->addStretch();
    fi->addRow(lbInsc, linhaInsc);
    auto* linhaCei = new QHBoxLayout;
    linhaCei->addWidget(edCeiVinculado);
    linhaCei->addStretch();
    fi->addRow(lbCeiVinculado_, linhaCei);
    fi->addRow(QStringLiteral("Razão Social "), edRazao);
    auto* linhaUso = new QHBoxLayout;
    edUso->setFixedWidth(150);
    linhaUso->addWidget(edUso);
    linhaUso->addStretch();
    fi->addRow(QStringLiteral("Identificação para uso exclusivo da empresa"), linhaUso);

    // Declaration type and activity.
    gbDeclaracao_ = new QGroupBox(QStringLiteral("Tipo de Declaração"));
    gbDeclaracao_->setObjectName(QStringLiteral("rgTipoDeclaracao"));
    grupoDeclaracao_ = new QButtonGroup(this);
    rbComEmpregados = opcao("Com Empregados", "rbComEmpregados", "0", grupoDeclaracao_);
    rbSemEmpregados = opcao("Sem Empregados", "rbSemEmpregados", "1", grupoDeclaracao_);
    auto* ld = new QVBoxLayout(gbDeclaracao_);
    ld->addWidget(rbComEmpregados);
    ld->addWidget(rbSemEmpregados);
    gbAtividade = new QGroupBox(QStringLiteral("Estabelecimento/entidade exerceu atividade no ano-base?"));
    gbAtividade->setObjectName(QStringLiteral("rgAtividade"));
    grupoAtividade_ = new QButtonGroup(this);
    rbAtividadeSim = opcao("Sim", "rbAtividadeSim", "1", grupoAtividade_);
    rbAtividadeNao = opcao("Não", "rbAtividadeNao", "2", grupoAtividade_);
    auto* la = new QHBoxLayout(gbAtividade);
    la->addWidget(rbAtividadeSim);
    la->addWidget(rbAtividadeNao);
    la->addStretch();
    auto* linhaDecl = new QHBoxLayout;
    linhaDecl->addWidget(gbDeclaracao_);
    linhaDecl->addWidget(gbAtividade, 1);

    auto* botoes = new QHBoxLayout;
    lbAviso = new QLabel;
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    conv_->defineLinhaAviso(lbAviso);
    botoes->addWidget(lbAviso, 1);
    botoes->addWidget(bbOk);
    botoes->addWidget(bbCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbAno, 0, Qt::AlignRight);
    layout->addWidget(gbIdent);
    layout->addLayout(linhaDecl);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(tamanhoNaTela(QSize(640, 420), QSize(880, 400)));

    setTabOrder(rbCnpj, rbCei);
    setTabOrder(rbCei, edInscricao);
    setTabOrder(edInscricao, edPrefixo);
    setTabOrder(edPrefixo, edCeiVinculado);
    setTabOrder(edCeiVinculado, edRazao);
    setTabOrder(edRazao, edUso);
    setTabOrder(edUso, rbComEmpregados);
    setTabOrder(rbComEmpregados, rbSemEmpregados);
    setTabOrder(rbSemEmpregados, rbAtividadeSim);
    setTabOrder(rbAtividadeSim, rbAtividadeNao);
    setTabOrder(rbAtividadeNao, bbOk);
    setTabOrder(bbOk, bbCancelar);

    // Checks on leaving; none when going to the two radio groups below.
    conv_->semCriticaAoIrPara(gbDeclaracao_);
    conv_->semCriticaAoIrPara(gbAtividade);
    // On entry, the inscription goes back to the bare 14-digit mask holding the current digits, so
    // the CNPJ or CEI format shown after the last check does not constrain editing.
    conv_->aoEntrar(edInscricao, [this] { poeMascara(edInscricao, kMascara14, q(inscricaoDigitada())); });
    // An empty inscription passes here, so the user can leave the field blank, for example to
    // choose the type first.
    conv_->aoSair(edInscricao, [this] { return inscricaoDigitada().empty() || criticaInscricao(); });
    // The prefix check runs first and turns a blank prefix into "00". The duplicate lookup needs
    // both a number and a type, so without either the prefix simply passes.
    conv_->aoSair(edPrefixo, [this] {
        if (!criticaPrefixo())
            return false;
        if (inscricaoDigitada().empty() || tipo().empty())
            return true;
        return testaExistencia();
    });
    conv_->aoEntrar(edCeiVinculado, [this] { poeMascara(edCeiVinculado, kMascara12, q(ceiVinculado())); });
    conv_->aoSair(edCeiVinculado, [this] { return criticaCeiVinculado(); });
    conv_->aoSair(edRazao, [this] { return criticaNome(true); });
    conv_->aoSair(edUso, [this] { return criticaUso(); });
    conv_->conectaAcao(bbOk, [this] { ok(); });
    connect(bbCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // buttonClicked fires only for user clicks, so the setChecked calls in prepara and
    // mostraRegistro never bring up the no-employees hint.
    connect(grupoDeclaracao_, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* b) { escolheTipoDeclaracao(b == rbSemEmpregados); });
    conv_->instala();
}

void TfmNovaDecl::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when the window is restored
    // from minimized. Only a show requested by the program resets the form, so edits survive a
    // restore; centring happens on every show.
    if (!e->spontaneous())
        prepara();
    ConvencoesFormulario::centraNaTela(this);
}

void TfmNovaDecl::prepara()
{
    // The whole reset runs inside conv_->semCriticas. Masks are removed before the text is
    // cleared, so every field is left empty and unformatted.
    conv_->semCriticas([this] {
        conv_->limpaAviso();
        for (auto* e : {edInscricao, edPrefixo, edCeiVinculado, edRazao, edUso}) {
            e->setInputMask(QString());
            e->clear();
        }
        // A fresh row is built each time, so data copied from another prefix in an earlier use of
        // the dialog is not carried over. origem_ and gravada_ are cleared for the same reason.
        novo_ = Registro(Esquema::instancia().tabela("BD8Emp"));
        novo_["AnBase"] = std::to_string(AnoBase);
        novo_["InTukaNegEstabelecimento"] = "0";
        novo_["CoCgcVinculado"] = "";
        novo_["InAtividadeAnoBase"] = "1";
        origem_.reset();
        gravada_.reset();
        ConvencoesFormulario::desmarca(grupoTipo_);
        rbComEmpregados->setChecked(true);
        rbAtividadeSim->setChecked(true);
        // The activity question is enabled only for declarations without employees, so it starts
        // disabled with "Com Empregados" chosen.
        gbAtividade->setEnabled(false);
        habilitaCeiVinculado(false);
        rbCnpj->setFocus();
    });
}

// ---- values -------------------------------------------------------------------

std::string TfmNovaDecl::tipo() const
{
    return s(ConvencoesFormulario::valorGrupo(grupoTipo_));
}

std::string TfmNovaDecl::inscricaoDigitada() const
{
    return std::string(Apara(s(ConvencoesFormulario::digitos(edInscricao))));
}

std::string TfmNovaDecl::inscricaoCompleta() const
{
    // A 12-digit CEI is widened to 14 digits with a leading "00"; for example 123456789012 becomes
    // 00123456789012. Any other length is returned unchanged.
    std::string d = inscricaoDigitada();
    return d.size() == 12 ? "00" + d : d;
}

std::string TfmNovaDecl::ceiVinculado() const
{
    return std::string(Apara(s(ConvencoesFormulario::digitos(edCeiVinculado))));
}

std::string TfmNovaDecl::tipoDeclaracao() const
{
    return rbSemEmpregados->isChecked() ? "1" : "0";
}

void TfmNovaDecl::habilitaCeiVinculado(bool sim)
{
    // Disabling also drops the mask and the text, so a linked CEI typed earlier is neither read by
    // ceiVinculado nor stored by grava.
    if (!sim) {
        edCeiVinculado->setInputMask(QString());
        edCeiVinculado->clear();
    }
    edCeiVinculado->setEnabled(sim);
    lbCeiVinculado_->setEnabled(sim);
}

void TfmNovaDecl::mostraInscricao(bool comoCnpj)
{
    const std::string d = inscricaoDigitada();
    // A CEI typed with its leading "00" (14 digits) is shown as its last 12 digits, to fit the CEI
    // mask.
    if (comoCnpj)
        poeMascara(edInscricao, kMascaraCnpj, q(d));
    else
        poeMascara(edInscricao, kMascaraCeiInscricao, q(d.size() == 14 ? d.substr(2) : d));
}

// ---- checks -------------------------------------------------------------------

bool TfmNovaDecl::criticaTipo()
{
    // "Not chosen" is what is missing; 0050 would speak of a number valid as both.
    if (tipo().empty())
        return conv_->falha("0132", rbCnpj);
    return true;
}

bool TfmNovaDecl::criticaInscricao()
{
    const std::string completa = inscricaoCompleta();
    const std::string digitada = inscricaoDigitada();
    // Type errors put focus on the checked type button, or on CNPJ when no type is checked.
    QWidget* focoTipo = grupoTipo_->checkedButton() ? grupoTipo_->checkedButton() : rbCnpj;
    if (auto c = CriticaInscricaoTipo(completa, tipo()); c != kSemOcorrencia)
        return conv_->falha(c, focoTipo);
    const std::string codigo = ClassificaInscricao(completa);
    const auto classe = classeInscricao(codigo);
    // A number valid as both kinds is treated as a CNPJ only when 14 digits were typed and CEI was
    // not chosen. The linked-CEI field opens for any 14-digit entry.
    if (classe == ClasseInscricao::CnpjECei) {
        const bool cnpj = digitada.size() == 14 && tipo() != "3";
        habilitaCeiVinculado(digitada.size() == 14);
        mostraInscricao(cnpj);
        return true;
    }
    if (classe == ClasseInscricao::Cnpj) {
        if (digitada.size() != 14)
            return conv_->falha("1003", edInscricao);
        habilitaCeiVinculado(true);
        mostraInscricao(true);
        return true;
    }
    if (classe == ClasseInscricao::Cei) {
        // The same CEI typed with its leading "00" is the same inscription.
        if (digitada.size() != 12 && !(digitada.size() == 14 && digitada.rfind("00", 0) == 0))
            return conv_->falha("1004", edInscricao);
        habilitaCeiVinculado(false);
        mostraInscricao(false);
        return true;
    }
    // Any other classification is reported as a failure whose code is the classification code
    // itself.
    habilitaCeiVinculado(false);
    return conv_->falha(codigo, edInscricao);
}

bool TfmNovaDecl::criticaInscricaoDeclaracao()
{
    if (auto c = CriticaInscricaoTipo(inscricaoCompleta(), tipo()); c != kSemOcorrencia)
        return conv_->falha(c, edInscricao);
    // With no linked CEI, this passes just "00".
    if (auto c = CriticaSemEmpregadosTipo(tipoDeclaracao(), tipo(), "00" + ceiVinculado());
        c != kSemOcorrencia)
        return conv_->falha(c, grupoDeclaracao_->checkedButton());
    return true;
}

bool TfmNovaDecl::criticaPrefixo()
{
    const std::string p(Apara(s(edPrefixo->text())));
    if (p.empty()) {
        edPrefixo->setText(QStringLiteral("00"));
        return true;
    }
    if (auto c = CriticaPrefixo(p); c != kSemOcorrencia)
        return conv_->falha(c, edPrefixo);
    return true;
}

bool TfmNovaDecl::criticaCeiVinculado()
{
    std::string cei = ceiVinculado();
    // A blank or all-zero linked CEI is accepted as absent.
    if (cei.empty() || SoZeros(cei))
        return true;
    // The number is brought to 14 digits. For the format check its first two digits are replaced
    // by "00", while the type checks below get the 14 digits as they stand; for example, 12-digit
    // 987654321098 becomes 00987654321098 for all three checks.
    if (cei.size() != 14)
        cei = "00" + cei;
    if (auto c = CriticaCeiVinculado("00" + cei.substr(2)); c != kSemOcorrencia)
        return conv_->falha(c, edCeiVinculado);
    if (auto c = CriticaCeiVinculadoTipo(tipo(), cei); c != kSemOcorrencia)
        return conv_->falha(c, edCeiVinculado);
    if (auto c = CriticaSemEmpregadosTipo(tipoDeclaracao(), tipo(), cei); c != kSemOcorrencia)
        return conv_->falha(c, grupoDeclaracao_->checkedButton());
    // A linked CEI that passes every check is shown as its last 12 digits in the display mask.
    poeMascara(edCeiVinculado, kMascaraCei, q(cei.substr(2)));
    return true;
}

bool TfmNovaDecl::criticaNome(bool aoSair)
{
    const std::string nome(Apara(s(edRazao->text())));
    // The trimmed name is written back, so what Ok stores matches what the field shows.
    edRazao->setText(q(nome));
    if (auto c = CriticaNome(nome, inscricaoCompleta()); c != kSemOcorrencia)
        return conv_->falha(c, c == "0053" ? edInscricao : edRazao);
    if (aoSair) {
        // A reminder, not a refusal: written beside the buttons, so what the
        // user types next goes on into the company-use field.
        conv_->avisoDaMensagem("3625");
        conv_->foca(edUso);
    }
    return true;
}

bool TfmNovaDecl::criticaUso()
{
    if (auto c = CriticaTextoUso(s(edUso->text())); c != kSemOcorrencia)
        return conv_->falha(c, edUso);
    return true;
}

bool TfmNovaDecl::criticaTudo()
{
    // The checks run in field order and stop at the first failure, so focus lands on the earliest
    // bad field. The name check runs with aoSair false, so Ok shows no reminder and does not move
    // focus.
    return criticaTipo() && criticaInscricao() && criticaInscricaoDeclaracao() && criticaPrefixo() &&
           criticaCeiVinculado() && criticaNome(false) && criticaUso();
}

bool TfmNovaDecl::testaExistencia()
{
    const std::string ano = std::to_string(AnoBase);
    const std::string completa = inscricaoCompleta();
    const std::string prefixo(Apara(s(edPrefixo->text())));
    const auto classe = classeInscricao(ClassificaInscricao(completa));
    // An exact key match (year, number and prefix) refuses the prefix. The code is "1009" only
    // when the stored type differs and the number is valid as both kinds; otherwise it is "1000".
    if (auto r = buscaEstabelecimento(store_, {ano, completa, prefixo})) {
        const bool outroTipo = std::string(Apara((*r)["InInscrEstabelecimento"])) != tipo();
        return conv_->falha(outroTipo && classe == ClasseInscricao::CnpjECei ? "1009" : "1000", edPrefixo);
    }
    auto outros = estabelecimentosMesmaInscricao(store_, ano, completa);
    if (outros.empty())
        return true;
    const Registro& primeiro = outros.front();
    // Only the first row sharing the number decides. A different type is refused unless the number
    // is valid as both kinds; in that case the prefix passes with nothing copied.
    if (std::string(Apara(primeiro["InInscrEstabelecimento"])) != tipo()) {
        if (classe != ClasseInscricao::CnpjECei)
            return conv_->falha("1003", edPrefixo);
        return true;
    }
    // Any answer other than Nao to message "1001" makes the copy full. Nao still copies, with
    // false passed to copiaDadosOutroPrefixo.
    origemCompleta_ = conv_->mostraMensagem("1001") != Resposta::Nao;
    origem_ = primeiro;
    // What the user chose stays unless the other prefix's data replaces it.
    novo_["InInscrEstabelecimento"] = tipo();
    novo_["InTukaNegEstabelecimento"] = tipoDeclaracao();
    novo_["TxUsoEstabelecimento"] = s(edUso->text());
    novo_["CoCgcVinculado"] = ceiVinculado();
    copiaDadosOutroPrefixo(novo_, primeiro, origemCompleta_);
    mostraRegistro();
    // The copied data is checked at once. A failure leaves focus on the offending field and
    // refuses the exit from the prefix.
    if (!criticaTudo())
        return false;
    // Leaving the prefix finishes the window as Ok does, once this focus change is over.
    QTimer::singleShot(0, this, [this] {
        // The guard skips the write if the dialog was closed, or if Ok already wrote the row, in
        // the meantime.
        if (isVisible() && !gravada_)
            conv_->semCriticas([this] { grava(); });
    });
    return true;
}

void TfmNovaDecl::mostraRegistro()
{
    ConvencoesFormulario::marcaValor(grupoTipo_, q(std::string(Apara(novo_["InInscrEstabelecimento"]))));
    const bool sem = Apara(novo_["InTukaNegEstabelecimento"]) == "1";
    (sem ? rbSemEmpregados : rbComEmpregados)->setChecked(true);
    gbAtividade->setEnabled(sem);
    edRazao->setText(q(novo_["NoRazaoEstabelecimento"]));
    edUso->setText(q(novo_["TxUsoEstabelecimento"]));
    std::string cei(Apara(novo_["CoCgcVinculado"]));
    // The linked CEI is offered only for type "1" with 14 typed digits. A stored 14-digit value is
    // shown as its last 12 digits.
    if (tipo() == "1" && inscricaoDigitada().size() == 14) {
        habilitaCeiVinculado(true);
        if (!cei.empty() && !SoZeros(cei))
            poeMascara(edCeiVinculado, kMascaraCei, q(cei.size() == 14 ? cei.substr(2) : cei));
    } else
        habilitaCeiVinculado(false);
}

void TfmNovaDecl::escolheTipoDeclaracao(bool semEmpregados)
{
    // novo_ follows the choice, so a later copy from another prefix starts from it. The hint may
    // open modally before the activity group is enabled.
    novo_["InTukaNegEstabelecimento"] = semEmpregados ? "1" : "0";
    if (semEmpregados)
        TfmSemEmpregados::mostraSeNecessario(store_, this);
    gbAtividade->setEnabled(semEmpregados);
}

void TfmNovaDecl::ok()
{
    if (!criticaTudo())
        return;
    grava();
}

bool TfmNovaDecl::grava()
{
    const std::string prefixo(Apara(s(edPrefixo->text())));
    // The key pads the number to 14 digits and uses "00" for a blank prefix, the same value
    // criticaPrefixo writes into the field.
    ChaveEstabelecimento chave{std::to_string(AnoBase), CompletaZeros(inscricaoCompleta(), 14),
                               prefixo.empty() ? "00" : prefixo};
    Registro r = registroEstabelecimento(chave);
    // Order matters: defaults first, then the reused row's data, then the form's own fields, so
    // each step overrides the one before it.
    aplicaPadroesNovoEstabelecimento(r);
    if (origem_)
        copiaDadosOutroPrefixo(r, *origem_, origemCompleta_);
    r["AnBase"] = chave.anoBase;
    r["InInscrEstabelecimento"] = tipo();
    const std::string cei = ceiVinculado();
    // A 12-digit linked CEI gets "00" in front, and CompletaZeros then pads the value to 14
    // digits.
    r["CoCgcVinculado"] = CompletaZeros(cei.size() == 12 ? "00" + cei : cei, 14);
    r["NoRazaoEstabelecimento"] = std::string(Apara(s(edRazao->text())));
    r["TxUsoEstabelecimento"] = std::string(Apara(s(edUso->text())));
    r["InTukaNegEstabelecimento"] = tipoDeclaracao();
    // "2" is stored only for a declaration without employees answered "Não"; every other case
    // stores "1".
    r["InAtividadeAnoBase"] =
        tipoDeclaracao() == "1" && rbAtividadeNao->isChecked() ? std::string("2") : std::string("1");
    if (!insereNovoEstabelecimento(store_, r))
        return conv_->falha("1000", edPrefixo);
    // The key is recorded and the dialog hidden before the follow-up runs. accept comes after
    // abertura_ returns, so with the default follow-up exec returns only once the modal
    // establishment form closes.
    gravada_ = chave;
    hide();
    if (abertura_)
        abertura_(chave);
    accept();
    return true;
}

}  // namespace orvela
