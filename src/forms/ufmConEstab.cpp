/*
 * Lists the establishments of a year in a grid and acts on the chosen one. In Abrir mode it opens
 * the establishment through the Navegador; in Excluir mode it deletes it. Three maintenance
 * wizards are reached by buttons, a context menu or Alt+F3/F4/F5. ModeloEstabelecimentos holds a
 * whole list given at once and formats the inscription, CEI and count columns. aoMostrar uses
 * listaAnoBase_ to choose between the base year and the next one, falls back to the base year, and
 * closes the window when both are empty. Before opening, exibe checks the inscription and prefix,
 * and may correct the stored inscription type, asking the user when the inscription's class gives
 * none.
 */
#include "forms/ufmConEstab.h"
#include "ui/AjusteTela.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/common/Codigos.h"
#include "core/common/Programa.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/Formatos.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/rules/RegrasDeclaracao.h"
#include "core/store/OperacoesComuns.h"
#include "core/store/OperacoesVinculo.h"
#include "forms/ufmTipoInscricao.h"
#include "ui/BarraLetras.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/ServicoDialogos.h"
#include "ui/ugHtmlHelpAPI.h"

namespace orvela {

// ---- model -------------------------------------------------------------------

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string pedaco(const std::string& t, size_t de, size_t n)
{
    // Returns empty instead of calling substr past the end, which would throw std::out_of_range.
    // Short values therefore format with empty parts.
    return de < t.size() ? t.substr(de, n) : std::string();
}

// CEI: characters 3 to 14 as NNNNN.NNNNN-NN.
std::string formataCei(const std::string& v)
{
    // For example, "00111112222233" gives "11111.22222-33", and the first two characters are never
    // shown.
    return pedaco(v, 2, 5) + "." + pedaco(v, 7, 5) + "-" + pedaco(v, 12, 2);
}

}  // namespace

void ModeloEstabelecimentos::define(std::vector<LinhaEstabelecimento> linhas)
{
    // The whole list is replaced in one reset; this model has no paging.
    beginResetModel();
    linhas_ = std::move(linhas);
    endResetModel();
}

const LinhaEstabelecimento* ModeloEstabelecimentos::linha(int i) const
{
    return i >= 0 && i < int(linhas_.size()) ? &linhas_[i] : nullptr;
}

QVariant ModeloEstabelecimentos::data(const QModelIndex& i, int papel) const
{
    const auto* l = linha(i.row());
    if (!l)
        return {};
    // The inscription and count columns are right-aligned, the prefix is centred, and the other
    // columns use the view's default.
    if (papel == Qt::TextAlignmentRole) {
        if (i.column() == 0)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (i.column() == 1)
            return int(Qt::AlignCenter);
        if (i.column() == 4)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    // A name cut by the column is read whole on hover.
    if (papel == Qt::ToolTipRole && i.column() == 2)
        return q(l->razaoSocial);
    if (papel != Qt::DisplayRole)
        return {};
    switch (i.column()) {
    case 0:
        // A blank inscription shows nothing. Types "1" and "3" go through FormataInscricao, and
        // any other type shows the raw value.
        if (l->inscricao.empty())
            return QString();
        if (l->tipoInscricao == "1" || l->tipoInscricao == "3")
            return q(FormataInscricao(l->inscricao, l->tipoInscricao));
        return q(l->inscricao);
    case 1: return q(l->prefixo);
    case 2: return q(l->razaoSocial);
    case 3:
        // A blank or all-zero 14-character CEI shows nothing.
        if (l->ceiVinculado.empty() || l->ceiVinculado == "00000000000000")
            return QString();
        return q(formataCei(l->ceiVinculado));
    case 4: {
        // A count, not a code: no leading zeros.
        const auto n = l->vinculos.find_first_not_of('0');
        if (l->vinculos.empty())
            return QString();
        return n == std::string::npos ? QStringLiteral("0") : q(l->vinculos.substr(n));
    }
    }
    return {};
}

QVariant ModeloEstabelecimentos::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o != Qt::Horizontal)
        return {};
    // Only the first two header sections are right-aligned.
    if (papel == Qt::TextAlignmentRole && secao <= 1)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole)
        return {};
    static const char* titulos[] = {"CNPJ/CEI", "Prefixo", "Razão Social", "CEI Vinculado", "Empregados"};
    return secao >= 0 && secao < 5 ? QString::fromUtf8(titulos[secao]) : QVariant();
}

// ---- TfmConEstab -------------------------------------------------------------

TfmConEstab::TfmConEstab(Store& store, Navegador& navegador, QWidget* pai)
    : JanelaLista(pai), store_(store), navegador_(navegador), modelo_(new ModeloEstabelecimentos(this))
{
    setObjectName(QStringLiteral("fmConEstab"));
    setWindowTitle(QStringLiteral("Orvela - Informações Referentes aos Estabelecimentos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    montaTela();
}

void TfmConEstab::montaTela()
{
    resize(tamanhoNaTela(QSize(800, 600)));
    auto* raiz = new QVBoxLayout(this);
    paAnoBase = painelAnoBase(QStringLiteral("Declaração Ano-Base %1").arg(AnoBase));
    raiz->addWidget(paAnoBase);

    meInscricao = campoDeBusca(
        "meInscricao",
        QStringLiteral("Informe o número de inscrição CNPJ/CEI do estabelecimento que você deseja localizar"),
        28);
    // The inscription search accepts fourteen digits, with '_' shown in the empty positions.
    meInscricao->setInputMask(ConvencoesFormulario::mascaraQt(QStringLiteral("99999999999999;0;_")));
    meInscricao->setFixedWidth(150);
    edRazao = campoDeBusca(
        "edRazao", QStringLiteral("Informe a Razão Social do estabelecimento que você deseja localizar"), 31);
    raiz->addWidget(caixaDeBusca(QStringLiteral("Localizar por"), QStringLiteral("Inscrição CNPJ/CEI"),
                                 meInscricao, QStringLiteral("Razão Social"), edRazao));

    auto* meio = new QHBoxLayout;
    auto* botoes = new QVBoxLayout;
    const auto botao = &JanelaLista::botaoDaLista;
    // Two button panels share the button column, and only the current mode's panel is shown.
    // Excluir starts hidden, and aoMostrar sets both panels each time the window is shown.
    paAbrir = new QWidget;
    paAbrir->setObjectName(QStringLiteral("paAbrir"));
    auto* la = new QVBoxLayout(paAbrir);
    la->setContentsMargins(0, 0, 0, 0);
    bbExibir = botao("&Exibir", "bbExibir");
    bbRetornarAbrir = botao("&Retornar", "bbRetornar");
    la->addWidget(bbExibir);
    la->addWidget(bbRetornarAbrir);
    paExcluir = new QWidget;
    paExcluir->setObjectName(QStringLiteral("paExcluir"));
    auto* le = new QVBoxLayout(paExcluir);
    le->setContentsMargins(0, 0, 0, 0);
    bbExcluir = botao("&Excluir", "bbExcluir");
    bbRetornarExcluir = botao("&Retornar", "bbRetornarExcluir");
    le->addWidget(bbExcluir);
    le->addWidget(bbRetornarExcluir);
    botoes->addWidget(paAbrir);
    botoes->addWidget(paExcluir);
    botoes->addStretch();
    paExcluir->hide();

    dbgEstab = gradeDaLista("dbgEstab", modelo_, {130, 55, 240, 105});

    auto* letras = new BarraLetras;
    meio->addLayout(botoes);
    meio->addWidget(dbgEstab, 1);
    meio->addWidget(letras);
    raiz->addLayout(meio, 1);
    montaManutencao(raiz);

    connect(bbExibir, &QPushButton::clicked, this, [this] { exibe(); });
    connect(bbExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(bbRetornarAbrir, &QPushButton::clicked, this, [this] { retorna(); });
    connect(bbRetornarExcluir, &QPushButton::clicked, this, [this] { retorna(); });
    ligaBusca(meInscricao, edRazao, dbgEstab, letras);
}

namespace {

// One wizard entry: the Navegador wizard it starts, the object name, the caption, and the key text
// shown on the button and in the menu.
struct ComandoManutencao {
    Navegador::Assistente assistente;
    const char* nome;
    const char* texto;
    const char* tecla;
};

// The same three entries feed the buttons and the context menu. eventFilter maps the same keys by
// hand.
const ComandoManutencao kManutencao[] = {
    {Navegador::Assistente::Transferencia, "bbTransferir", "Transferir empregados", "Alt+F3"},
    {Navegador::Assistente::ExclusaoMultipla, "bbExclusaoMultipla", "Excluir vários empregados", "Alt+F4"},
    {Navegador::Assistente::AlteraVinculo, "bbAlteraVinculo", "Alterar código de vínculo", "Alt+F5"},
};

}  // namespace

// A row of buttons under the grid, each naming its key.
void TfmConEstab::montaManutencao(QBoxLayout* destino)
{
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    // Table positions are paired with these three members, so the order of kManutencao must match
    // them.
    QPushButton** botoes[] = {&bbTransferir, &bbExclusaoMultipla, &bbAlteraVinculo};
    for (int i = 0; i < 3; ++i) {
        const auto& c = kManutencao[i];
        auto* b = new QPushButton(
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(c.texto), QLatin1String(c.tecla)));
        b->setObjectName(QLatin1String(c.nome));
        b->setAutoDefault(false);
        b->setToolTip(QStringLiteral("Também pela tecla %1").arg(QLatin1String(c.tecla)));
        // Each button captures its wizard by value. aoMostrar hides buttons for wizards the
        // Navegador lacks, and assistente checks again.
        connect(b, &QPushButton::clicked, this, [this, a = c.assistente] { assistente(a); });
        linha->addWidget(b);
        *botoes[i] = b;
    }
    destino->addLayout(linha);
    dbgEstab->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgEstab, &QWidget::customContextMenuRequested, this, &TfmConEstab::menuManutencao);
}

void TfmConEstab::menuManutencao(const QPoint& onde)
{
    QMenu menu(this);
    // Only wizards the Navegador has are listed, and an empty menu is not shown.
    for (const auto& c : kManutencao)
        if (navegador_.temAssistente(c.assistente)) {
            // The text after the tab is the key, in the menu's key column.
            QAction* a =
                menu.addAction(QString::fromUtf8(c.texto) + QLatin1Char('\t') + QLatin1String(c.tecla));
            a->setObjectName(QLatin1String(c.nome));
            connect(a, &QAction::triggered, this,
                    [this, x = c.assistente] { QTimer::singleShot(0, this, [this, x] { assistente(x); }); });
        }
    if (!menu.isEmpty())
        menu.exec(dbgEstab->viewport()->mapToGlobal(onde));
}

void TfmConEstab::carrega(const std::string& ano, bool comFiltros)
{
    // The search filter applies only when asked; aoMostrar lists without it.
    modelo_->define(listaEstabelecimentosDoAno(store_, ano, comFiltros ? filtroDaBusca() : FiltroLista{}));
    if (modelo_->rowCount() > 0)
        dbgEstab->selectRow(0);
}

void TfmConEstab::monta()
{
    // Lists the base year with the current search and marks the base year for later showings.
    carrega(std::to_string(AnoBase), true);
    listaAnoBase_ = true;
}

void TfmConEstab::aoMostrar()
{
    // Showing: the mode's buttons, an empty search, the focus on the inscription.
    paAbrir->setVisible(modo_ == Modo::Abrir);
    paExcluir->setVisible(modo_ == Modo::Excluir);
    bbTransferir->setVisible(navegador_.temAssistente(Navegador::Assistente::Transferencia));
    bbExclusaoMultipla->setVisible(navegador_.temAssistente(Navegador::Assistente::ExclusaoMultipla));
    bbAlteraVinculo->setVisible(navegador_.temAssistente(Navegador::Assistente::AlteraVinculo));
    // Text left in the search fields from an earlier showing forces the base-year list, since that
    // text was typed against it.
    const bool tinhaTexto = !meInscricao->text().isEmpty() || !edRazao->text().isEmpty();
    limpaBusca();
    if (tinhaTexto)
        listaAnoBase_ = true;
    aplicaRegra(1);
    // Activation: centred, all letters, the list of the year the flag names;
    // with nothing there the base year; with nothing at all the window closes.
    ConvencoesFormulario::centraNaTela(this);
    barra->marcaTodos();
    // When listaAnoBase_ is false, the list shows AnoBase + 1. If that is empty, the base year is
    // tried. If that is empty too, the window closes.
    carrega(std::to_string(listaAnoBase_ ? AnoBase : AnoBase + 1), false);
    if (modelo_->rowCount() == 0)
        carrega(std::to_string(AnoBase), false);
    if (modelo_->rowCount() == 0)
        fecha();
}

QWidget* TfmConEstab::alvoDaLista(int linhas)
{
    if (linhas == 1)
        return modo_ == Modo::Abrir ? bbExibir : bbExcluir;
    if (linhas > 1)
        return dbgEstab;
    // With no rows, Abrir mode goes to Exibir, where the missing selection is reported. Excluir
    // mode has no target and gets nullptr.
    return modo_ == Modo::Abrir ? bbExibir : nullptr;
}

bool TfmConEstab::semBuscaAoIrPara(const QWidget* destino) const
{
    // Only the two Retornar buttons skip the search.
    return destino == bbRetornarAbrir || destino == bbRetornarExcluir;
}

const LinhaEstabelecimento* TfmConEstab::selecionada() const
{
    const QModelIndex i = dbgEstab->currentIndex();
    return modelo_->linha(i.isValid() ? i.row() : -1);
}

bool TfmConEstab::corrigeTipo(const LinhaEstabelecimento& l)
{
    // Returns true when the type already fits the inscription, or after the stored type is
    // corrected. The new type comes from the inscription's class. When the class gives none, the
    // user is asked: "CNPJ" maps to "1" and "CEI" to "3". Any other answer shows message 1002 and
    // returns false with nothing changed.
    const std::string classe = ClassificaInscricao(l.inscricao);
    if (CriticaInscricaoTipo(l.inscricao, l.tipoInscricao) == kSemOcorrencia)
        return true;
    std::string tipo = tipoDaClasse(classeInscricao(classe));
    if (tipo.empty()) {
        TfmTipoInscricao pergunta(this);
        const QString r = pergunta.pergunta();
        if (r == QLatin1String("CNPJ"))
            tipo = "1";
        else if (r == QLatin1String("CEI"))
            tipo = "3";
        else {
            Mensagens(store_, ServicoDialogos::atual()).MostraMensagem("1002");
            return false;
        }
    }
    corrigeTipoInscricao(store_, {l.anoBase, l.inscricao, l.prefixo}, tipo);
    return true;
}

void TfmConEstab::exibe()
{
    Mensagens msg(store_, ServicoDialogos::atual());
    const LinhaEstabelecimento* l = selecionada();
    // No row, or a blank inscription, gives message 1301. The search is then reset and the list
    // rebuilt for the base year.
    if (!l || Apara(l->inscricao).empty()) {
        msg.MostraMensagem("1301");
        limpaBusca();
        barra->marcaTodos();
        monta();
        aplicaRegra(2);
        return;
    }
    // Works on a copy, because a later define of the model replaces its vector and would leave l
    // pointing at freed rows.
    const LinhaEstabelecimento linha = *l;
    const std::string classe = ClassificaInscricao(linha.inscricao);
    // The checks run in order: a valid inscription class (1002), then the type correction, then
    // the prefix (1052). Each failure stops before anything opens.
    if (!inscricaoValida(classe)) {
        msg.MostraMensagem("1002");
        return;
    }
    if (!corrigeTipo(linha))
        return;
    if (CriticaPrefixo(linha.prefixo) != kSemOcorrencia) {
        msg.MostraMensagem("1052");
        return;
    }
    const ChaveEstabelecimento chave{linha.anoBase, linha.inscricao, linha.prefixo};
    // When the Navegador returns a context, listaAnoBase_ takes its doAnoBase, so the next showing
    // lists that establishment's year.
    escondidaDurante([&] {
        // The form went on to the bonds of this establishment: the list
        // shows its year when it comes back.
        if (auto ctx = navegador_.abreEstabelecimento(chave, false, this))
            listaAnoBase_ = ctx->doAnoBase;
    });
}

void TfmConEstab::exclui()
{
    const LinhaEstabelecimento* l = selecionada();
    // A row with a blank inscription can still be deleted when its year holds an establishment
    // with an empty inscription and that prefix. With no row at all, message 1301 is shown.
    if (!l || Apara(l->inscricao).empty()) {
        const std::string ano = l ? l->anoBase : std::to_string(AnoBase);
        if (!l || !buscaEstabelecimento(store_, {ano, "", l->prefixo})) {
            Mensagens(store_, ServicoDialogos::atual()).MostraMensagem("1301");
            return;
        }
    }
    const ChaveEstabelecimento chave{l->anoBase, l->inscricao, l->prefixo};
    // The interrupted-operation notice is about the establishment the user
    // is about to delete.
    Mensagens msg(store_, ServicoDialogos::atual());
    // The interrupted-operation check runs with this key before the Navegador deletes.
    verificaOpcaoAberta(store_, msg, chave.inscricao, chave.prefixo, chave.anoBase);
    escondidaDurante([&] { navegador_.excluiEstabelecimento(chave); });
}

void TfmConEstab::acaoGrade()
{
    // Activating the grid follows the mode: Abrir opens, Excluir deletes.
    if (modo_ == Modo::Abrir)
        exibe();
    else
        exclui();
}

void TfmConEstab::retorna()
{
    fecha();
}

void TfmConEstab::assistente(Navegador::Assistente a)
{
    // A wizard the Navegador lacks does nothing. Otherwise, the list is hidden while the wizard
    // runs and closed afterwards, not shown again.
    if (!navegador_.temAssistente(a))
        return;  // the wizard is not part of this build yet
    hide();
    navegador_.abreAssistente(a);
    fecha();
}

bool TfmConEstab::eventFilter(QObject* alvo, QEvent* e)
{
    // Alt+F3, Alt+F4 and Alt+F5 are taken only while the window is visible and Alt is the only
    // modifier. Other events pass to JanelaLista.
    if (e->type() == QEvent::KeyPress && isVisible()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() == Qt::AltModifier) {
            if (k->key() == Qt::Key_F3) {
                assistente(Navegador::Assistente::Transferencia);
                return true;
            }
            if (k->key() == Qt::Key_F4) {
                assistente(Navegador::Assistente::ExclusaoMultipla);
                return true;
            }
            if (k->key() == Qt::Key_F5) {
                assistente(Navegador::Assistente::AlteraVinculo);
                return true;
            }
        }
    }
    return JanelaLista::eventFilter(alvo, e);
}

// The close box (or a window manager's own Alt+F4) asks the window to close:
// the list closes, as "&Retornar" does. The multiple-deletion wizard is on
// its button for those whose window manager keeps Alt+F4.
void TfmConEstab::closeEvent(QCloseEvent* e)
{
    // The base class handles the close first. A spontaneous close while still visible then calls
    // retorna on the next event-loop turn, checking visibility again, so the close box behaves
    // like Retornar.
    JanelaLista::closeEvent(e);
    if (e->spontaneous() && isVisible())
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                retorna();
        });
}

}  // namespace orvela
