/*
 * Provides the pieces shared by the consultation windows, namely buttons, lists, button rows,
 * read-only field sheets and a table model that formats cells on demand. It also provides
 * TfmConsulta, the dialog that stacks the five windows and holds their shared state: the
 * establishments, the current one, its employees, the current employee and its link record. Pages
 * read that state through accessors and move between windows with mostra. Changing the
 * establishment empties the employee list until carregaEmpregados fills it again. Esc steps back
 * one window, and the title-bar close button ends the consultation.
 */
#include "wizards/ufmConsulta.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "core/engine/ConsultaArquivo.h"
#include "core/rules/Referencias.h"
#include "core/store/Descricoes.h"
#include "core/store/Store.h"
#include "reports/ufmRelatorio.h"
#include "wizards/ufmConsulta01.h"
#include "wizards/ufmConsulta02.h"
#include "wizards/ufmConsulta03.h"
#include "wizards/ufmConsulta04.h"
#include "wizards/ufmConsulta05.h"

namespace orvela {

// The button has no parent until it is added to a layout on a widget.
QPushButton* botaoConsulta(const QString& texto, const char* nome)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

namespace {

// Event filter that turns Return or Enter on the watched object into a call of abre_. It returns
// true for those keys, so the view's own key handling never sees them.
class EnterAbre : public QObject {
public:
    EnterAbre(QObject* pai, std::function<void()> abre) : QObject(pai), abre_(std::move(abre)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                abre_();
                return true;
            }
        }
        // Every other event passes on unchanged.
        return QObject::eventFilter(alvo, e);
    }

private:
    std::function<void()> abre_;
};

}  // namespace

void abreComEnter(QAbstractItemView* grade, std::function<void()> abre)
{
    // The filter is parented to the grid, so it is deleted together with it.
    grade->installEventFilter(new EnterAbre(grade, std::move(abre)));
}

QTableView* gradeConsulta(const char* nome, QAbstractItemModel* modelo, std::function<void()> abre)
{
    auto* g = new QTableView;
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    // Every column is sized by hand except the third (index 2), which takes the spare width.
    g->horizontalHeader()->setStretchLastSection(false);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    g->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // The lambda takes a copy of abre before the next line moves it into the filter; with the
    // opposite order, the double click would get an empty function.
    QObject::connect(g, &QTableView::doubleClicked, g, [abre](const QModelIndex&) { abre(); });
    abreComEnter(g, std::move(abre));
    return g;
}

QHBoxLayout* linhaBotoesConsulta(std::initializer_list<QPushButton*> esquerda,
                                 std::initializer_list<QPushButton*> direita)
{
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : esquerda)
        botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton* b : direita)
        botoes->addWidget(b);
    return botoes;
}

// Each logical column takes two grid columns: the label goes at coluna*2 and the edit at
// coluna*2+1, spanning vao*2-1 columns. For example, coluna 1 with vao 1 puts the label in column
// 2 and the edit in column 3, while coluna 0 with vao 2 puts the edit in column 1 across columns 1
// to 3.
QLineEdit* FichaConsulta::campo(QGridLayout* grade, int linha, int coluna, const QString& rotulo,
                                const QString& nome, int vao)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setReadOnly(true);
    // Tab goes from button to button; a click still selects the text to copy it.
    e->setFocusPolicy(Qt::ClickFocus);
    auto* l = new QLabel(rotulo);
    l->setBuddy(e);
    grade->addWidget(l, linha, coluna * 2);
    grade->addWidget(e, linha, coluna * 2 + 1, 1, vao * 2 - 1);
    // A repeated name replaces the earlier entry, so poe and texto then reach only the last field
    // with that name.
    campos_.insert(nome, e);
    return e;
}

// Unknown names are ignored. setText leaves the cursor at the end, so moving it back to 0 shows
// the start of a long value.
void FichaConsulta::poe(const QString& nome, const std::string& valor)
{
    if (auto* e = campos_.value(nome)) {
        e->setText(QString::fromStdString(valor));
        e->setCursorPosition(0);
    }
}

QString FichaConsulta::texto(const QString& nome) const
{
    auto* e = campos_.value(nome);
    // An unknown name gives an empty QString.
    return e ? e->text() : QString();
}

ModeloConsulta::ModeloConsulta(QStringList cabecalho, QObject* pai)
    : QAbstractTableModel(pai), cabecalho_(std::move(cabecalho))
{
}

// Resets the whole model, so views drop their selection and ask again for rows and cells; texto
// runs only for the cells that are looked at. Whatever texto captures must stay alive until the
// next define.
void ModeloConsulta::define(int linhas, std::function<QString(int, int)> texto)
{
    beginResetModel();
    linhas_ = linhas;
    texto_ = std::move(texto);
    endResetModel();
}

int ModeloConsulta::rowCount(const QModelIndex& pai) const
{
    // The table is flat: only the invisible root has rows.
    return pai.isValid() ? 0 : linhas_;
}
int ModeloConsulta::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(cabecalho_.size());
}

QVariant ModeloConsulta::data(const QModelIndex& i, int papel) const
{
    // Only display text is given. Before the first define, texto_ is empty and every cell is
    // blank.
    if (papel != Qt::DisplayRole || !i.isValid() || !texto_)
        return {};
    return texto_(i.row(), i.column());
}

QVariant ModeloConsulta::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (papel == Qt::DisplayRole && o == Qt::Horizontal && secao >= 0 && secao < cabecalho_.size())
        return cabecalho_[secao];
    return QAbstractTableModel::headerData(secao, o, papel);
}

TfmConsulta::TfmConsulta(Store& store, const QString* codigoRecibo, QWidget* pai)
    : QDialog(pai), store_(store), codigoRecibo_(codigoRecibo), ref_(std::make_unique<Referencias>(store))
{
    setObjectName(QStringLiteral("fmConsulta"));
    // The establishment list is read once, when the consultation opens.
    estabelecimentos_ = estabelecimentosConsultados(store_);
    pilha_ = new QStackedWidget;
    pagina01 = new TfmConsulta01(*this);
    pagina02 = new TfmConsulta02(*this);
    pagina03 = new TfmConsulta03(*this);
    pagina04 = new TfmConsulta04(*this);
    pagina05 = new TfmConsulta05(*this);
    // The stack order must match the Janela enum, because mostra uses the enum value as the stack
    // index.
    for (QWidget* p :
         {static_cast<QWidget*>(pagina01), static_cast<QWidget*>(pagina02), static_cast<QWidget*>(pagina03),
          static_cast<QWidget*>(pagina04), static_cast<QWidget*>(pagina05)})
        pilha_->addWidget(p);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pilha_);
    resize(780, 540);
    // With no establishments, estabAtual_ stays -1 and estabelecimento() returns null.
    if (!estabelecimentos_.empty())
        estabAtual_ = 0;
    // This runs after all pages exist and the current establishment is set, because mostra calls
    // pagina01->atualiza.
    mostra(Responsavel);
}

TfmConsulta::~TfmConsulta() = default;

void TfmConsulta::mostra(Janela j)
{
    // The titles are indexed by Janela, so they follow the order of the enum.
    static const char* const titulos[] = {
        "Consulta Arquivo TUKA", "Consulta Arquivo Tuka - Seleção de Estabelecimento",
        "Consulta Estabelecimento", "Consulta Arquivo Tuka - Seleção de Empregados/Servidores",
        "Consulta Empregados/Servidores"};
    janela_ = j;
    setWindowTitle(QString::fromUtf8(titulos[j]));
    // The window shows first, so that its control can take the focus.
    pilha_->setCurrentIndex(int(j));
    switch (j) {
    case Responsavel:
        pagina01->atualiza();
        pagina01->bbConteudo->setFocus();
        break;
    case Estabelecimentos: pagina02->atualiza(); break;
    case Estabelecimento:
        pagina03->atualiza();
        (pagina03->bbEmpregados->isEnabled() ? pagina03->bbEmpregados : pagina03->bbVoltar)->setFocus();
        break;
    case Empregados: pagina04->atualiza(); break;
    case Empregado:
        pagina05->atualiza();
        // The employee window always reopens on its first tab.
        pagina05->pcPaginas->setCurrentIndex(0);
        pagina05->pcPaginas->setFocus();
        break;
    }
}

const Registro* TfmConsulta::estabelecimento() const
{
    if (estabAtual_ < 0 || size_t(estabAtual_) >= estabelecimentos_.size())
        return nullptr;
    return &estabelecimentos_[size_t(estabAtual_)];
}

void TfmConsulta::defineEstabelecimento(int i)
{
    if (i < 0 || size_t(i) >= estabelecimentos_.size())
        return;
    // Choosing a different establishment drops its employees, the current employee and the link
    // record; choosing the same one keeps them. An index out of range is ignored.
    if (i != estabAtual_) {
        empregados_.clear();
        empAtual_ = -1;
        vinculo_.reset();
    }
    estabAtual_ = i;
}

// Always reloads the list, even for the same establishment. The first employee becomes current,
// but its link record is loaded only by defineEmpregado.
void TfmConsulta::carregaEmpregados(OrdemEmpregados ordem)
{
    empregados_.clear();
    empAtual_ = -1;
    vinculo_.reset();
    if (const Registro* e = estabelecimento())
        empregados_ = empregadosConsultados(store_, *e, ordem);
    if (!empregados_.empty())
        empAtual_ = 0;
}

void TfmConsulta::defineEmpregado(int i)
{
    if (i < 0 || size_t(i) >= empregados_.size())
        return;
    empAtual_ = i;
    // vinculoConsultado may return nothing; descriptions are filled only for a record that was
    // found.
    vinculo_ = vinculoConsultado(store_, empregados_[size_t(i)]);
    if (vinculo_)
        PreencheDescricoes(*vinculo_, DescricoesVinculo(), *ref_);
}

void TfmConsulta::imprime()
{
    // The year of the declaration shown: the next one for an establishment
    // that closed early in that year.
    const Registro* e = estabelecimento();
    // For example, an establishment for which declaracaoAntecipada holds prints AnoBase + 1; any
    // other, or no establishment at all, prints AnoBase.
    const QString ano = QString::number(e && declaracaoAntecipada(*e, AnoBase) ? AnoBase + 1 : AnoBase);
    // The wizard gets its own copy of the receipt number: cancelling it must
    // not blank the number while this consultation is still open.
    QString recibo = codigoRecibo_ ? *codigoRecibo_ : QString();
    // The function given to defineImpressao replaces the wizard and receives the same year and
    // receipt.
    if (impressao_) {
        impressao_(ano, recibo);
        return;
    }
    TfmRelatorio::Configuracao c;
    c.arquivoConsultado = true;
    c.ano = ano;
    c.comecaNaPagina3 = false;
    // The wizard points at the local copy, which lives until exec returns.
    c.codigoRecibo = &recibo;
    TfmRelatorio assistente(store_, std::move(c), this);
    assistente.exec();
}

// QDialog's close handling calls reject. The flag makes that call end the dialog instead of
// stepping back one window.
void TfmConsulta::closeEvent(QCloseEvent* e)
{
    // The window's own close button ends the consultation, whichever window shows.
    fechando_ = true;
    QDialog::closeEvent(e);
    // Cleared again so that a later Esc steps back as usual.
    fechando_ = false;
}

void TfmConsulta::reject()
{
    // A close in progress ends the dialog whichever window is showing.
    if (fechando_) {
        QDialog::reject();
        return;
    }
    // Esc goes back one window; on the first one it ends the consultation.
    switch (janela_) {
    case Responsavel: QDialog::reject(); break;
    case Estabelecimentos: mostra(Responsavel); break;
    case Estabelecimento: mostra(Estabelecimentos); break;
    case Empregados: mostra(Estabelecimento); break;
    case Empregado: mostra(Empregados); break;
    }
}

}  // namespace orvela
