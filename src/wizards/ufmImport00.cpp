/*
 * Builds the four pages of the import wizard and moves between them. On the file page, "Avançar"
 * runs the structure analysis. A failed analysis leads to the fault page and its structure report;
 * a good one leads to the establishment list. On that list, "C&oncluir" imports the checked lines
 * and reaches the done page with its import report. ImportacaoDeclaracao does both the analysis
 * and the import, and the wizard keeps its items in itens_, whose indexes match the list rows one
 * to one. The preenchendo_ flag separates marks set by code from the user's clicks.
 */
#include "wizards/ufmImport00.h"

#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "reports/RelatorioOrvela.h"
#include "ui/CampoArquivo.h"
#include "ui/DialogoProgresso.h"
#include "ui/ServicoDialogos.h"

namespace orvela {

namespace {

QLabel* texto(const QString& t)
{
    auto* l = new QLabel(t);
    l->setWordWrap(true);
    return l;
}

// With autoDefault off, the button does not become the dialog's default when it takes focus, so
// Enter stays with the wizard's own buttons even though aoMudarPagina gives this button the focus.
QPushButton* botaoRelatorio(const char* nome)
{
    auto* b = new QPushButton(QStringLiteral("Visualizar &Relatório"));
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The file page: its next page depends on the structure analysis.
class TfmImport::PaginaDeArquivo : public QWizardPage {
public:
    explicit PaginaDeArquivo(TfmImport& dono) : dono_(dono) {}
    // QWizard calls validateCurrentPage, and so analisa, before it asks for nextId. That means
    // falhaEstrutura_ already holds the outcome of the file just analysed.
    int nextId() const override { return dono_.falhaEstrutura_ ? PaginaFalha : PaginaEstabelecimentos; }

private:
    TfmImport& dono_;
};

TfmImport::TfmImport(Store& store, bool anoAnterior, QWidget* pai)
    : AssistenteOrvela(pai), store_(store), anoAnterior_(anoAnterior)
{
    setObjectName(QStringLiteral("fmImport"));
    // In previous-year mode the title and the report use AnoBase minus one, while the analysis and
    // import get the same choice through anoAnterior_.
    sufixo_ = anoAnterior ? QStringLiteral("Anterior - Ano %1").arg(AnoBase - 1)
                          : QStringLiteral("Atual - Ano %1").arg(AnoBase);
    defineTitulo(QStringLiteral("Assistente para Importação de Estabelecimentos (Declaração Ano-Base ") +
                 sufixo_ + QLatin1Char(')'));
    setButtonText(QWizard::FinishButton, QStringLiteral("&Fechar"));
    setOption(QWizard::NoCancelButtonOnLastPage, true);
    // The progress dialog must exist before the import object, which takes a reference to it. The
    // members are declared in that order, so the import object is also destroyed first.
    progresso_ = std::make_unique<DialogoProgresso>(this, windowTitle());
    importacao_ = std::make_unique<ImportacaoDeclaracao>(store_, ServicoDialogos::atual(), *progresso_);
    setPage(PaginaArquivo, montaArquivo());
    setPage(PaginaFalha, montaFalha());
    setPage(PaginaEstabelecimentos, montaEstabelecimentos());
    setPage(PaginaConcluida, montaConcluida());
    setStartId(PaginaArquivo);
    connect(this, &QWizard::currentIdChanged, this, &TfmImport::aoMudarPagina);
}

// The destructor is implicitly noexcept, so an exception from limpa escaping here would end the
// program. It is swallowed instead.
TfmImport::~TfmImport()
{
    // Nothing of the file stays outside the store once the wizard is gone.
    try {
        importacao_->limpa();
    } catch (...) {
    }
}

// setStartId takes effect when the wizard starts, so this call must come before it is shown. The
// file page and analisa are then skipped, and copiasCarregadas_ makes aoMudarPagina check every
// markable line.
void TfmImport::iniciaNasCopiasCarregadas()
{
    importacao_->usaCopiasCarregadas(anoAnterior_);
    copiasCarregadas_ = true;
    setStartId(PaginaEstabelecimentos);
}

QWizardPage* TfmImport::montaArquivo()
{
    auto* p = new PaginaDeArquivo(*this);
    p->setObjectName(QStringLiteral("pgArquivo"));
    auto* l = new QVBoxLayout(p);
    l->addWidget(
        texto(QStringLiteral("Este assistente importa os estabelecimentos e os vínculos de um arquivo de "
                             "declaração para a base de dados do programa.\n\n"
                             "Informe o nome do arquivo a importar:")));
    const CampoArquivo campo = montaCampoArquivo();
    edArquivo = campo.edArquivo;
    bbLocalizar = campo.bbLocalizar;
    l->addLayout(campo.linha);
    l->addStretch();
    auto* quadro = new QFrame;
    quadro->setFrameShape(QFrame::Panel);
    quadro->setFrameShadow(QFrame::Sunken);
    auto* lq = new QHBoxLayout(quadro);
    auto* painel = new QLabel(QStringLiteral("Declaração Ano-Base ") + sufixo_);
    painel->setObjectName(QStringLiteral("lbAnoBase"));
    painel->setAlignment(Qt::AlignCenter);
    QFont f = painel->font();
    f.setBold(true);
    painel->setFont(f);
    lq->addWidget(painel);
    l->addWidget(quadro);
    connect(bbLocalizar, &QPushButton::clicked, this, [this] {
        localizaArquivo(*edArquivo, QStringLiteral("Localizar arquivo de declaração"), QDir::homePath(),
                        QStringLiteral("Arquivos TUKA (Tuka*);;Texto (*.txt);;Todos (*)"));
        edArquivo->setFocus();
    });
    return p;
}

QWizardPage* TfmImport::montaFalha()
{
    auto* p = new QWizardPage;
    p->setObjectName(QStringLiteral("pgFalha"));
    // The default next page after this one would be the establishment list. aoMudarPagina
    // therefore leaves only the Finish button ("&Fechar") here.
    p->setFinalPage(true);
    auto* l = new QVBoxLayout(p);
    auto* t =
        texto(QStringLiteral("A importação não poderá ser realizada. O arquivo não atende as especificações "
                             "definidas para o ano-base."));
    t->setObjectName(QStringLiteral("lbFalha"));
    l->addWidget(t);
    l->addStretch();
    bbRelatorioEstrutura = botaoRelatorio("bbRelatorioEstrutura");
    auto* linha = new QHBoxLayout;
    linha->addWidget(bbRelatorioEstrutura);
    linha->addStretch();
    l->addLayout(linha);
    connect(bbRelatorioEstrutura, &QPushButton::clicked, this,
            [this] { mostraRelatorio("rptErrosEstrutura", sufixo_, bbRelatorioEstrutura); });
    return p;
}

QWizardPage* TfmImport::montaEstabelecimentos()
{
    auto* p = new QWizardPage;
    p->setObjectName(QStringLiteral("pgEstabelecimentos"));
    // This page keeps the default next page, the done page. Its Next button is relabelled, and
    // pressing it runs importa through validateCurrentPage.
    p->setButtonText(QWizard::NextButton, QStringLiteral("C&oncluir"));
    auto* l = new QVBoxLayout(p);
    l->addWidget(texto(QStringLiteral("Marque os estabelecimentos que deseja importar:")));
    clbEstabelecimentos = new QListWidget;
    clbEstabelecimentos->setObjectName(QStringLiteral("clbEstabelecimentos"));
    clbEstabelecimentos->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    clbEstabelecimentos->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    l->addWidget(clbEstabelecimentos, 1);
    auto* opcoes = new QHBoxLayout;
    rbSelecionarTodos = new QRadioButton(QStringLiteral("Selecionar Todos"));
    rbSelecionarTodos->setObjectName(QStringLiteral("rbSelecionarTodos"));
    rbLimparTodos = new QRadioButton(QStringLiteral("Limpar Todos"));
    rbLimparTodos->setObjectName(QStringLiteral("rbLimparTodos"));
    opcoes->addWidget(rbSelecionarTodos);
    opcoes->addWidget(rbLimparTodos);
    opcoes->addStretch();
    l->addLayout(opcoes);
    lbStatus = new QLabel;
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setFrameShape(QFrame::Panel);
    lbStatus->setFrameShadow(QFrame::Sunken);
    l->addWidget(lbStatus);
    // itemChanged also fires for check states set by code. carregaLista, selecionaTodos,
    // limpaTodos and aoMarcar set preenchendo_ around those changes so aoMarcar ignores them.
    connect(clbEstabelecimentos, &QListWidget::itemChanged, this, &TfmImport::aoMarcar);
    connect(rbSelecionarTodos, &QRadioButton::clicked, this, &TfmImport::selecionaTodos);
    connect(rbLimparTodos, &QRadioButton::clicked, this, &TfmImport::limpaTodos);
    return p;
}

QWizardPage* TfmImport::montaConcluida()
{
    auto* p = new QWizardPage;
    p->setObjectName(QStringLiteral("pgConcluida"));
    p->setFinalPage(true);
    auto* l = new QVBoxLayout(p);
    l->addWidget(texto(QStringLiteral(
        "Os estabelecimentos selecionados foram importados.\n\n"
        "Recomendamos que você imprima o relatório de importação, clicando no botão <Visualizar Relatório>, "
        "e corrija as informações importadas através da opção Declaração ... Abrir.")));
    l->addStretch();
    bbRelatorioImportacao = botaoRelatorio("bbRelatorioImportacao");
    auto* linha = new QHBoxLayout;
    linha->addWidget(bbRelatorioImportacao);
    linha->addStretch();
    l->addLayout(linha);
    connect(bbRelatorioImportacao, &QPushButton::clicked, this, [this] {
        // The import report gets the year the import object chose, while the structure report gets
        // the title suffix.
        mostraRelatorio("rptImportacao", QString::fromStdString(importacao_->anoEscolhido()),
                        bbRelatorioImportacao);
    });
    return p;
}

// Returning false keeps the user on the current page. Pages other than the file page and the list
// go forward without checks.
bool TfmImport::validateCurrentPage()
{
    if (currentId() == PaginaArquivo)
        return analisa();
    if (currentId() == PaginaEstabelecimentos)
        return importa();
    return true;
}

bool TfmImport::analisa()
{
    // The flag is reset on every try, so a previous failure cannot send a good file to the fault
    // page.
    falhaEstrutura_ = false;
    const QString nome = edArquivo->text().trimmed();
    const FimImportacao fim =
        importacao_->analisa(QDir::fromNativeSeparators(nome).toStdString(), anoAnterior_);
    progresso_->termina();
    // Concluida and FalhaEstrutura both leave the file page, and nextId tells them apart by the
    // flag. EstruturaInterrompida also empties the file name. Every other outcome keeps the name,
    // and the cursor returns to the field.
    switch (fim) {
    case FimImportacao::Concluida: return true;
    case FimImportacao::FalhaEstrutura: falhaEstrutura_ = true; return true;
    case FimImportacao::EstruturaInterrompida: edArquivo->clear(); break;
    default: break;
    }
    edArquivo->setFocus();
    return false;
}

bool TfmImport::importa()
{
    std::vector<ItemImportacao> marcados;
    // Rows are read up to whichever is shorter, the list or itens_, and the checked items keep
    // list order.
    for (int i = 0; i < clbEstabelecimentos->count() && size_t(i) < itens_.size(); ++i)
        if (clbEstabelecimentos->item(i)->checkState() == Qt::Checked)
            marcados.push_back(itens_[size_t(i)]);
    const ResultadoImportacao r = importacao_->importa(marcados);
    progresso_->termina();
    // Only an interruption gets a message here. Any outcome other than Concluida keeps the list
    // page open with its marks.
    if (r.fim == FimImportacao::Interrompida)
        ServicoDialogos::atual().informa("Importação interrompida pelo usuário: nada foi gravado.");
    return r.fim == FimImportacao::Concluida;
}

// Runs on every entry to the list page and rebuilds the rows from the import object, so earlier
// marks are lost. preenchendo_ keeps the new items' check states away from aoMarcar.
void TfmImport::carregaLista()
{
    preenchendo_ = true;
    itens_ = importacao_->itens();
    clbEstabelecimentos->clear();
    for (const auto& it : itens_) {
        auto* item = new QListWidgetItem(QString::fromStdString(it.texto), clbEstabelecimentos);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    preenchendo_ = false;
    desmarcaOpcoes();
    lbStatus->setText(importacao_->retificadora()
                          ? QStringLiteral("Informações referentes à declaração de retificação")
                          : QStringLiteral("Informações referentes ao ano ") +
                                QString::fromStdString(importacao_->anoEscolhido()));
    if (clbEstabelecimentos->count() > 0)
        clbEstabelecimentos->setCurrentRow(0);
}

void TfmImport::aoMarcar(QListWidgetItem* item)
{
    if (preenchendo_)
        return;
    // Any mark the user changes by hand clears both radio buttons, because the list may no longer
    // be "all" or "none".
    desmarcaOpcoes();
    const int i = clbEstabelecimentos->row(item);
    if (item->checkState() != Qt::Checked || i < 0 || size_t(i) >= itens_.size())
        return;
    // A checked line whose prefix the import rejects gets an error and is unchecked again, quietly
    // under preenchendo_.
    if (!ImportacaoDeclaracao::prefixoMarcavel(itens_[size_t(i)])) {
        ServicoDialogos::atual().erro("Este estabelecimento não poderá ser importado. Verifique Prefixo.");
        preenchendo_ = true;
        item->setCheckState(Qt::Unchecked);
        preenchendo_ = false;
    }
}

// Example: with five items where the third cannot be marked, selecionaTodos returns two. Rows 0
// and 1 are then checked, rows 2 to 4 unchecked, and the current row moves to row 2, the one that
// stopped the marking.
void TfmImport::selecionaTodos()
{
    // Marks in order and stops at the first item whose prefix cannot be imported.
    const size_t marcaveis = importacao_->selecionaTodos(itens_).size();
    preenchendo_ = true;
    for (int i = 0; i < clbEstabelecimentos->count(); ++i)
        clbEstabelecimentos->item(i)->setCheckState(size_t(i) < marcaveis ? Qt::Checked : Qt::Unchecked);
    preenchendo_ = false;
    if (marcaveis < itens_.size())
        clbEstabelecimentos->setCurrentRow(int(marcaveis));
}

void TfmImport::limpaTodos()
{
    preenchendo_ = true;
    for (int i = 0; i < clbEstabelecimentos->count(); ++i)
        clbEstabelecimentos->item(i)->setCheckState(Qt::Unchecked);
    preenchendo_ = false;
}

// An auto-exclusive radio button that is checked cannot be unchecked by setChecked(false).
// Exclusivity is turned off for a moment so both buttons can end up clear.
void TfmImport::desmarcaOpcoes()
{
    for (auto* b : {rbSelecionarTodos, rbLimparTodos}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void TfmImport::mostraRelatorio(const char* nome, const QString& anobase, QPushButton* botao)
{
    RelatorioOrvela::executa(
        store_, nome,
        {{"AnoBase1", std::to_string(AnoBase)}, {"Versao", Versao()}, {"anobase", anobase.toStdString()}},
        DestinoRelatorio::Visualizacao, {.pai = this, .botao = botao});
}

void TfmImport::aoMudarPagina(int id)
{
    // The fault and done pages end the wizard with "&Fechar" alone; the choice
    // of establishments has no way back to another file.
    if (id == PaginaFalha || id == PaginaConcluida)
        setButtonLayout({QWizard::Stretch, QWizard::FinishButton});
    else if (id == PaginaEstabelecimentos)
        setButtonLayout({QWizard::Stretch, QWizard::NextButton, QWizard::CancelButton});
    else
        setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton});
    // The radio button is checked after carregaLista, which clears it. selecionaTodos sets its
    // marks under preenchendo_, so aoMarcar does not clear the radio button again.
    if (id == PaginaEstabelecimentos) {
        carregaLista();
        if (copiasCarregadas_) {
            rbSelecionarTodos->setChecked(true);
            selecionaTodos();
        }
        clbEstabelecimentos->setFocus();
    } else if (id == PaginaConcluida) {
        bbRelatorioImportacao->setFocus();
    } else if (id == PaginaFalha) {
        bbRelatorioEstrutura->setFocus();
    }
}

}  // namespace orvela
