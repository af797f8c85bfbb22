/*
 * A modal dialog that shows one establishment's stored record in read-only fields and, after a
 * question that defaults to "Não", deletes it with its bonds through excluiDeclaracao while a
 * progress bar runs. The constructor only builds and lays out the widgets. showEvent centres the
 * window, reloads the record through carrega and focuses "&Excluir". exclui asks, locks both
 * buttons, runs the deletion and accepts. reject refuses to close while excluindo_ is set, so
 * Cancel, Escape or the window's close button cannot end the dialog mid-deletion.
 */
#include "wizards/ufmExcluir.h"

#include <algorithm>
#include <cctype>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/Formatos.h"
#include "core/rules/Primitivas.h"
#include "core/store/Manutencao.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/PerguntaPadraoNao.h"
#include "ui/ServicoDialogos.h"
#include "wizards/BarraProgresso.h"

namespace orvela {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Read-only and NoFocus, so Tab skips these fields and keyboard focus stays on the two buttons.
QLineEdit* somenteLeitura(const char* nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// An empty string is not treated as digits, so an empty CEI falls into the first branch of carrega
// and is shown as empty text.
bool soDigitos(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

TfmExcluir::TfmExcluir(Store& store, const ChaveEstabelecimento& chave, QWidget* pai)
    : QDialog(pai), store_(store), chave_(chave)
{
    setObjectName(QStringLiteral("fmExcluir"));
    setWindowTitle(QStringLiteral("Exclusão de Estabelecimento"));
    setModal(true);

    meInscricao = somenteLeitura("meInscricao");
    edTipo = somenteLeitura("edTipo");
    edPrefixo = somenteLeitura("edPrefixo");
    edCeiVinculado = somenteLeitura("edCeiVinculado");
    edVinculos = somenteLeitura("edVinculos");
    edRazao = somenteLeitura("edRazao");
    edUso = somenteLeitura("edUso");
    // Labels rather than fields; carrega fills them with the TUKA state and the declaration year.
    paTuka = new QLabel;
    paTuka->setObjectName(QStringLiteral("paTuka"));
    paAno = new QLabel;
    paAno->setObjectName(QStringLiteral("paAno"));
    lbExcluindo = new QLabel(QStringLiteral("Excluindo estabelecimento ..."));
    lbExcluindo->setObjectName(QStringLiteral("lbExcluindo"));
    pbExclusao = new QProgressBar;
    pbExclusao->setObjectName(QStringLiteral("pbExclusao"));
    // Hidden until exclui starts a deletion, and hidden again afterwards.
    pbExclusao->hide();
    bbExcluir = new QPushButton(QStringLiteral("&Excluir"));
    bbExcluir->setObjectName(QStringLiteral("bbExcluir"));
    bbCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    bbCancelar->setObjectName(QStringLiteral("bbCancelar"));

    auto* inscricao = new QHBoxLayout;
    // A stretch ratio of 3 to 1 gives the formatted inscription three quarters of the row and the
    // type label the rest.
    inscricao->addWidget(meInscricao, 3);
    inscricao->addWidget(edTipo, 1);
    auto* form = new QFormLayout;
    form->addRow(paAno);
    form->addRow(paTuka);
    form->addRow(QStringLiteral("Inscrição"), inscricao);
    form->addRow(QStringLiteral("Prefixo"), edPrefixo);
    form->addRow(QStringLiteral("CEI Vinculado"), edCeiVinculado);
    form->addRow(QStringLiteral("Nº de Vínculos"), edVinculos);
    form->addRow(QStringLiteral("Nome/Firma/Razão Social"), edRazao);
    form->addRow(QStringLiteral("Uso da Empresa"), edUso);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bbExcluir);
    botoes->addWidget(bbCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lbExcluindo);
    layout->addWidget(pbExclusao);
    layout->addLayout(botoes);

    connect(bbExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    // Goes through the overridden reject, so it is ignored while a deletion runs; the button is
    // also disabled then.
    connect(bbCancelar, &QPushButton::clicked, this, &TfmExcluir::reject);
}

void TfmExcluir::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ConvencoesFormulario::centraNaTela(this);
    // Runs on every show, so the fields are re-read from the store each time the dialog appears.
    carrega();
    bbExcluir->setFocus();
}

void TfmExcluir::carrega()
{
    const auto r = buscaEstabelecimento(store_, chave_);
    if (!r)
        return;  // shown empty; the deletion then removes only the bonds
    const Registro& e = *r;
    const std::string cei = e["CoCgcVinculado"];
    // Three cases: a value with any non-digit (or an empty one) is shown exactly as stored, digits
    // are formatted as a CEI, and all zeros leave the field blank, e.g. "ABC" is shown raw and
    // "000000000000" shows nothing.
    if (!soDigitos(cei))
        edCeiVinculado->setText(q(cei));
    else if (!SoZeros(cei))
        edCeiVinculado->setText(q(FormataInscricao(cei, "3")));
    // Trims the value, then drops leading zeros, e.g. "00012" becomes "12". A value that is empty
    // or all zeros gives npos and an empty field.
    const std::string vinc = std::string(Apara(e["NuVinculosEstabelecimento"]));
    const auto semZeros = vinc.find_first_not_of('0');
    edVinculos->setText(semZeros == std::string::npos ? QString() : q(vinc.substr(semZeros)));
    edRazao->setText(q(e["NoRazaoEstabelecimento"]));
    edUso->setText(q(e["TxUsoEstabelecimento"]));
    // Any value other than "1", including an empty one, counts as "com empregados".
    paTuka->setText(e["InTukaNegEstabelecimento"] != "1" ? QStringLiteral("TUKA com empregados")
                                                         : QStringLiteral("TUKA sem empregados"));
    edPrefixo->setText(q(e["NuPrefixoEstabelecimento"]));
    // A record whose AnBase equals AnoBase reads "Declaração Ano <AnoBase>". Any other value reads
    // "Declaração <AnoBase + 1>".
    paAno->setText(e["AnBase"] == std::to_string(AnoBase) ? QStringLiteral("Declaração Ano %1").arg(AnoBase)
                                                          : QStringLiteral("Declaração %1").arg(AnoBase + 1));

    const std::string insc = e["CoCgcCeiEstabelecimento"];
    const std::string tipo = e["InInscrEstabelecimento"];
    const std::string c = ClassificaInscricao(insc);
    const auto classe = classeInscricao(c);
    // CNPJ is shown when the class is Cnpj, or when the classification code is "0053" and the
    // stored type is "1". CEI is shown for class Cei, or for CnpjECei with type "3". Any other
    // combination leaves meInscricao and edTipo with their previous text.
    if (classe == ClasseInscricao::Cnpj || (c == "0053" && tipo == "1")) {
        meInscricao->setText(q(FormataInscricao(insc, "1")));
        edTipo->setText(QStringLiteral("CNPJ"));
    } else if (classe == ClasseInscricao::Cei || (classe == ClasseInscricao::CnpjECei && tipo == "3")) {
        meInscricao->setText(q(FormataInscricao(insc, "3")));
        edTipo->setText(QStringLiteral("CEI"));
    }
}

void TfmExcluir::exclui()
{
    auto& dialogos = ServicoDialogos::atual();
    // The question names what it deletes; Enter typed ahead answers "Não".
    const QString inscricao = meInscricao->text().isEmpty() ? q(chave_.inscricao) : meInscricao->text();
    QString alvo = QStringLiteral("Estabelecimento %1, prefixo %2").arg(inscricao, q(chave_.prefixo));
    // The company name is appended only when it is non-blank after trimming.
    if (!edRazao->text().trimmed().isEmpty())
        alvo += QStringLiteral(" - ") + edRazao->text().trimmed();
    const std::string pergunta = alvo.toStdString() +
                                 "\n\nA exclusão remove da base do sistema todas as informações\n"
                                 "referentes ao estabelecimento e seus empregados, se houver.\n"
                                 "Você tem certeza que deseja excluir ?";
    // A negative answer returns with nothing changed and both buttons still enabled.
    if (!confirmaPadraoNao(pergunta))
        return;
    // Bonds and row go in one transaction; there is nothing to stop half-way.
    excluindo_ = true;
    // Both buttons are disabled before the deletion starts, so neither can be pressed again during
    // it.
    bbCancelar->setEnabled(false);
    bbExcluir->setEnabled(false);
    pbExclusao->show();
    // Wraps the visible bar so excluiDeclaracao can report its progress on it.
    BarraProgresso barra(pbExclusao);
    excluiDeclaracao(store_, chave_, barra);
    // Cleared before the success message, so the dialog can close normally again from this point.
    excluindo_ = false;
    dialogos.informa("Estabelecimento excluído com sucesso.");
    pbExclusao->hide();
    // The dialog ends accepted; the buttons are not re-enabled because the window closes.
    accept();
}

void TfmExcluir::reject()
{
    // While a deletion runs, every close request is dropped without hiding anything.
    if (excluindo_)
        return;
    pbExclusao->hide();
    QDialog::reject();
}

}  // namespace orvela
