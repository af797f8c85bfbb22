/*
 * Builds a three-page wizard that checks the declarations of the base year. The first page loads
 * the year's establishments from the store into `linhas_` and the list, and allows Next only when
 * there is at least one. The selection page shows them with checkboxes. Leaving it runs the
 * consistency check over the checked lines and keeps the outcome in `resultado_`. The last page
 * turns that outcome into text and report buttons, and the buttons call the `relatorio_` callback
 * if one was given. The two page subclasses hold a reference to the wizard and call back into it
 * from `initializePage`.
 */
#include "wizards/ufmVerifica.h"

#include "ui/DisponivelEmBreve.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "core/engine/ConsistenciaDeclaracao.h"
#include "core/rules/Formatos.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "ui/DialogoProgresso.h"
#include "ui/ServicoDialogos.h"

namespace orvela {

namespace {

const char* kTitulo = "Assistente para Verificar Inconsistências das Declarações";

// Each list line is the formatted registration padded to 18 characters, two spaces, the prefix,
// two spaces and the company name; the fixed-width font set in montaSelecao keeps these columns
// aligned.
QString linhaDaLista(const LinhaEstabelecimento& l)
{
    return QString::fromStdString(CompletaBrancos(FormataInscricao(l.inscricao, l.tipoInscricao), 18) + "  " +
                                  l.prefixo + "  " + l.razaoSocial);
}

// The label is returned without a parent; adding it to a layout gives it one.
QLabel* texto(const QString& t)
{
    auto* l = new QLabel(t);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// The first page can go on only when the year has an establishment.
class TfmVerifica::Inicio : public QWizardPage {
public:
    explicit Inicio(TfmVerifica& dono) : dono_(dono) {}
    // The list is filled here, and carregaLista then emits completeChanged so the wizard asks
    // isComplete again.
    void initializePage() override { dono_.carregaLista(); }
    // Next stays disabled while the base year has no establishment.
    bool isComplete() const override { return !dono_.linhas_.empty(); }

private:
    TfmVerifica& dono_;
};

// The last page ends the wizard: no way back.
class TfmVerifica::Resultado : public QWizardPage {
public:
    explicit Resultado(TfmVerifica& dono) : dono_(dono) { setFinalPage(true); }
    // Reads the `resultado_` that verifica stored; validateCurrentPage runs verifica before the
    // wizard may move to this page.
    void initializePage() override { dono_.mostraResultado(); }

private:
    TfmVerifica& dono_;
};

// The pages are registered under the Pagina ids, which validateCurrentPage and aoMudarPagina
// compare against; aoMudarPagina rebuilds the button row on each page change.
TfmVerifica::TfmVerifica(Store& store, QWidget* pai) : AssistenteOrvela(pai), store_(store)
{
    setObjectName(QStringLiteral("fmVerifica"));
    defineTitulo(QString::fromUtf8(kTitulo));
    setButtonText(QWizard::FinishButton, QStringLiteral("&Fechar"));
    setOption(QWizard::NoCancelButtonOnLastPage, true);
    setPage(PaginaInicio, montaInicio());
    setPage(PaginaSelecao, montaSelecao());
    setPage(PaginaResultado, montaResultado());
    setStartId(PaginaInicio);
    connect(this, &QWizard::currentIdChanged, this, &TfmVerifica::aoMudarPagina);
}

QWizardPage* TfmVerifica::montaInicio()
{
    auto* p = new Inicio(*this);
    p->setObjectName(QStringLiteral("pgInicio"));
    auto* l = new QVBoxLayout(p);
    auto* intro =
        texto(QStringLiteral("\n\nEste assistente possibilita a você avaliar as informações digitadas "
                             "relativas ao \nestabelecimento e seus empregados/servidores.\n\n\n"));
    intro->setObjectName(QStringLiteral("lbIntroducao"));
    l->addWidget(intro);
    auto* quadro = new QFrame;
    quadro->setFrameShape(QFrame::Panel);
    quadro->setFrameShadow(QFrame::Sunken);
    auto* lq = new QHBoxLayout(quadro);
    // Shows the compiled-in AnoBase, the same year carregaLista and verifica use.
    lbAnoBase = new QLabel(QStringLiteral("Declaração Ano-Base %1").arg(AnoBase));
    lbAnoBase->setObjectName(QStringLiteral("lbAnoBase"));
    lbAnoBase->setAlignment(Qt::AlignCenter);
    QFont f = lbAnoBase->font();
    f.setBold(true);
    lbAnoBase->setFont(f);
    lq->addWidget(lbAnoBase);
    l->addWidget(quadro);
    l->addStretch();
    return p;
}

QWizardPage* TfmVerifica::montaSelecao()
{
    auto* p = new QWizardPage;
    p->setObjectName(QStringLiteral("pgSelecao"));
    auto* l = new QVBoxLayout(p);
    l->addWidget(
        texto(QStringLiteral("Selecione as empresas que você deseja verificar as informações \ndigitadas:")));
    lbEstabelecimentos = new QListWidget;
    lbEstabelecimentos->setObjectName(QStringLiteral("lbEstabelecimentos"));
    // Fixed-width font so the padded registration column from linhaDaLista lines up.
    lbEstabelecimentos->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    l->addWidget(lbEstabelecimentos, 1);
    cbTodas = new QCheckBox(QStringLiteral("Seleciona / Desmarca todas as empresas."));
    cbTodas->setObjectName(QStringLiteral("cbTodas"));
    l->addWidget(cbTodas);
    // Toggling sets every item to the same state; checking items one by one does not change
    // cbTodas.
    connect(cbTodas, &QCheckBox::toggled, this, [this](bool marcado) {
        for (int i = 0; i < lbEstabelecimentos->count(); ++i)
            lbEstabelecimentos->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    });
    return p;
}

QWizardPage* TfmVerifica::montaResultado()
{
    auto* p = new Resultado(*this);
    p->setObjectName(QStringLiteral("pgResultado"));
    auto* l = new QVBoxLayout(p);
    lbResultado = texto(QString());
    lbResultado->setObjectName(QStringLiteral("lbResultado"));
    l->addWidget(lbResultado);
    l->addStretch();
    auto* botoes = new QHBoxLayout;
    bbErros = new QPushButton(QStringLiteral("Relatório &Erros"));
    bbErros->setObjectName(QStringLiteral("bbErros"));
    bbAvisos = new QPushButton(QStringLiteral("Relatório &Avisos"));
    bbAvisos->setObjectName(QStringLiteral("bbAvisos"));
    for (auto* b : {bbErros, bbAvisos}) {
        // Not auto-default, so these buttons do not become the dialog's default button when they
        // take focus.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    l->addLayout(botoes);
    // relatorio_ may be empty; mostraResultado also disables both buttons in that case.
    connect(bbErros, &QPushButton::clicked, this, [this] {
        if (relatorio_)
            relatorio_(true);
    });
    connect(bbAvisos, &QPushButton::clicked, this, [this] {
        if (relatorio_)
            relatorio_(false);
    });
    return p;
}

// The items are rebuilt in the same order as linhas_, all unchecked, because verifica maps the
// checkboxes to establishments by index.
void TfmVerifica::carregaLista()
{
    const std::string ano = std::to_string(AnoBase);
    linhas_ = listaEstabelecimentosDoAno(store_, ano);
    if (linhas_.empty())
        linhas_ = listaEstabelecimentosDoAno(store_, ano);
    lbEstabelecimentos->clear();
    for (const auto& linha : linhas_) {
        auto* item = new QListWidgetItem(linhaDaLista(linha), lbEstabelecimentos);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    cbTodas->setChecked(false);
    if (linhas_.empty())
        Mensagens(store_, ServicoDialogos::atual()).MostraMensagem("1700");
    emit page(PaginaInicio)->completeChanged();
}

bool TfmVerifica::validateCurrentPage()
{
    // Only leaving the selection page runs the check; returning false keeps the user on that page.
    if (currentId() == PaginaSelecao)
        return verifica();
    return true;
}

bool TfmVerifica::verifica()
{
    // The selection holds one flag per list line, in list order. For example, three lines with
    // only the second checked give {false, true, false}.
    ParametrosConsistencia p;
    p.anoBase = std::to_string(AnoBase);
    p.usaSelecao = true;
    bool alguma = false;
    for (int i = 0; i < lbEstabelecimentos->count(); ++i) {
        const bool marcada = lbEstabelecimentos->item(i)->checkState() == Qt::Checked;
        p.selecao.push_back(marcada);
        alguma = alguma || marcada;
    }
    auto& dialogos = ServicoDialogos::atual();
    // With nothing checked, message 1301 is shown and the run does not start.
    if (!alguma) {
        Mensagens(store_, dialogos).MostraMensagem("1301");
        return false;
    }
    DialogoProgresso progresso(this, windowTitle());
    ConsistenciaDeclaracao run(store_, dialogos, progresso);
    const ResultadoVerificacao r = run.executa(p);
    // The progress dialog is closed before the outcome is examined, so the messages below are not
    // shown under it.
    progresso.termina();
    // An interrupted run keeps the user on the selection page and leaves the previous `resultado_`
    // untouched.
    if (r == ResultadoVerificacao::Interrompida) {
        dialogos.informa("Consistência interrompida pelo usuário");
        return false;
    }
    resultado_ = r;
    return true;
}

void TfmVerifica::mostraResultado()
{
    const QString dicaErros = QStringLiteral(
        "   - Para visualizar e imprimir os erros encontrados, clique no botão <Relatório Erros>. ");
    const QString dicaAvisos = QStringLiteral(
        "- Para visualizar e imprimir os avisos encontrados, clique no botão <Relatório Avisos>.");
    const QString corrija =
        QStringLiteral("Corrija as informações erradas através da opção Declaração ... Abrir");
    QString t;
    // With no stored run, the page reports no occurrences.
    const ResultadoVerificacao r = resultado_.value_or(ResultadoVerificacao::SemOcorrencias);
    bool erros = false, avisos = false;
    if (r == ResultadoVerificacao::SemOcorrencias)
        t = QStringLiteral("As declarações selecionadas não apresentaram erros ou avisos.");
    else if (!temErros(r)) {
        t = QStringLiteral(
                "Não foram encontrados erros nas declarações selecionadas, foram gerados apenas \n"
                "AVISOS.\n\n"
                "Os avisos não impedem a gravação da declaração, são alertas para que o empregador \n"
                "fique atento as informações que extrapolam limites como valores muito altos.\n"
                "As ocorrências que geram avisos estão descritas na Ajuda do Sistema.\n\n") +
            dicaAvisos;
        avisos = true;
    } else {
        // When there are errors, the warning hint is added only if the outcome also has warnings.
        erros = true;
        avisos = temAvisos(r);
        t = QStringLiteral("Houveram erros nas declarações selecionadas.\n\n") + dicaErros +
            QLatin1Char('\n') + (avisos ? dicaAvisos + QLatin1Char('\n') : QString()) + QLatin1Char('\n') +
            corrija;
    }
    lbResultado->setText(t);
    // Errors alone show the warnings button disabled; no errors, no errors button.
    bbErros->setVisible(erros);
    bbAvisos->setVisible(avisos || r == ResultadoVerificacao::SoErros);
    // With no report callback, both buttons carry the "available soon" tooltip and stay disabled.
    const QString semRelatorio = relatorio_ ? QString() : QString::fromUtf8(kDisponivelEmBreve);
    bbErros->setEnabled(erros && relatorio_);
    bbAvisos->setEnabled(avisos && relatorio_);
    bbErros->setToolTip(semRelatorio);
    bbAvisos->setToolTip(semRelatorio);
}

void TfmVerifica::aoMudarPagina(int id)
{
    // The last page has "&Fechar" alone; the others the usual three buttons.
    if (id == PaginaResultado)
        setButtonLayout({QWizard::Stretch, QWizard::FinishButton});
    else
        setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton});
    if (id == PaginaResultado) {
        // Focus goes to the first report button that is both visible and enabled, otherwise to
        // "&Fechar".
        if (bbErros->isVisible() && bbErros->isEnabled())
            bbErros->setFocus();
        else if (bbAvisos->isVisible() && bbAvisos->isEnabled())
            bbAvisos->setFocus();
        else
            button(QWizard::FinishButton)->setFocus();
    }
}

}  // namespace orvela
