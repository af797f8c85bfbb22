/*
 * Builds a modal lookup dialog from a Definicao and lets the user pick one entry. The constructor
 * lays out the widgets, reads code and name pairs from a store table or the fixed entries into a
 * one-column tree whose depth follows each code's length, and widens the window to fit the longest
 * entry. Each item keeps its level, display order, group flag and accent-folded text in item data
 * roles. The search walks nos_ in that order. escolhe lends the dialog to the caller's window for
 * exec, and escolheAtual stores the chosen prefix and accepts; Enter reaches these through the
 * event filter.
 */
#include "forms/ufmConsultaReferencia.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/common/Codigos.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"
#include "ui/AjusteTela.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/ServicoDialogos.h"

namespace orvela {

namespace {

// Item data roles. kNivel holds the level (1 = top), kOrdem the item's index in nos_, kGrupo
// whether it shows a folder icon, and kTextoBusca the folded text that pesquisa compares.
constexpr int kNivel = Qt::UserRole;
constexpr int kOrdem = Qt::UserRole + 1;
constexpr int kGrupo = Qt::UserRole + 2;
constexpr int kTextoBusca = Qt::UserRole + 3;

// Search text and node text compared without accents and case: "sao paulo"
// and "SÃO PAULO" both find "São Paulo".
QString semAcentos(const QString& s)
{
    QString r;
    // Form D splits a letter such as "Ã" into "A" plus a combining tilde. Dropping the non-spacing
    // marks leaves the base letter, and toUpper then removes case.
    const QString decomposto = s.normalized(QString::NormalizationForm_D);
    r.reserve(decomposto.size());
    for (QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r.toUpper();
}

}  // namespace

TfmConsultaReferencia::TfmConsultaReferencia(Store& store, Definicao def, QWidget* pai)
    : QDialog(pai), store_(store), def_(std::move(def))
{
    setObjectName(def_.objeto);
    setWindowTitle(def_.titulo);
    setModal(true);
    // The order matters. monta creates arvore_ and the layout, carrega fills the tree and nos_,
    // and larguraPeloConteudo needs both the items and the layout margins.
    monta();
    carrega(store);
    larguraPeloConteudo();
}

// Several entries differ only at their ends (the bond types, the dismissal
// causes): the window widens to show the longest entry whole, as far as the
// screen allows (the rest shows whole on hover).
void TfmConsultaReferencia::larguraPeloConteudo()
{
    // No view hands out an option here, so one is built by hand. It carries the tree's font and
    // the small icon size, so the delegate's size hint covers the icon as well as the text.
    QStyleOptionViewItem opcao;
    opcao.font = arvore_->font();
    opcao.fontMetrics = QFontMetrics(opcao.font);
    const int icone = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, arvore_);
    opcao.decorationSize = QSize(icone, icone);
    auto* delegado = arvore_->itemDelegate();
    int maior = 0;
    for (QTreeWidgetItem* i : nos_) {
        // A decorated root takes one indentation step for the branch column, and each ancestor
        // adds another. A level-3 item in a decorated tree is indented 1 + 2 = 3 steps.
        int profundidade = arvore_->rootIsDecorated() ? 1 : 0;
        for (auto* p = i->parent(); p; p = p->parent())
            ++profundidade;
        const QModelIndex indice = arvore_->indexFromItem(i);
        maior = std::max(maior,
                         delegado->sizeHint(opcao, indice).width() + profundidade * arvore_->indentation());
    }
    const QMargins margens = layout()->contentsMargins();
    // The space the text does not use: both frame edges, the width of a vertical scroll bar, the
    // layout's side margins and 4 pixels of slack.
    const int extra = 2 * arvore_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                      margens.left() + margens.right() + 4;
    int limite = maior + extra;
    // The width is capped at the available screen width less 16 pixels. The window only grows:
    // short entries never shrink the size set by monta.
    if (QScreen* tela = screen())
        limite = std::min(limite, tela->availableGeometry().width() - 16);
    if (limite > width())
        resize(limite, height());
}

void TfmConsultaReferencia::monta()
{
    arvore_ = new QTreeWidget;
    arvore_->setObjectName(QStringLiteral("tvTabela"));
    arvore_->setHeaderHidden(true);
    arvore_->setColumnCount(1);
    arvore_->setUniformRowHeights(true);
    // Flat lists have no branches to show, and a double click on them is left to choosing alone.
    arvore_->setRootIsDecorated(def_.arvore != Arvore::Plana);
    arvore_->setExpandsOnDoubleClick(def_.arvore != Arvore::Plana);
    // The filter on the tree turns Enter into a choice or an expansion (see eventFilter).
    arvore_->installEventFilter(this);
    // A double click always tries to choose. On a group that cannot be chosen, the tree's own
    // double-click expansion still happens, unless fechaSempre rejects the dialog first.
    connect(arvore_, &QTreeWidget::itemDoubleClicked, this, [this] { escolheAtual(); });
    if (def_.cliqueSimplesEscolhe)
        connect(arvore_, &QTreeWidget::itemClicked, this, [this] { escolheAtual(); });
    // Groups show an open folder while selected.
    connect(arvore_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* atual, QTreeWidgetItem* antes) {
                auto* estilo = style();
                if (antes && antes->data(0, kGrupo).toBool())
                    antes->setIcon(0, estilo->standardIcon(QStyle::SP_DirClosedIcon));
                if (atual && atual->data(0, kGrupo).toBool())
                    atual->setIcon(0, estilo->standardIcon(QStyle::SP_DirOpenIcon));
            });

    selecionar_ = new QPushButton(QStringLiteral("Selecionar"));
    selecionar_->setObjectName(QStringLiteral("bbSelecionar"));
    // With autoDefault off, no button becomes the dialog's default. Enter therefore never presses
    // a button, and the event filter alone decides what Enter does.
    selecionar_->setAutoDefault(false);
    connect(selecionar_, &QPushButton::clicked, this, [this] { escolheAtual(); });
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"));
    fechar->setObjectName(QStringLiteral("bbFechar"));
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    if (def_.pesquisa) {
        auto* linha = new QHBoxLayout;
        auto* rotulo = new QLabel(QStringLiteral("Localizar:"));
        pesquisa_ = new QLineEdit;
        pesquisa_->setObjectName(QStringLiteral("edLocalizar"));
        rotulo->setBuddy(pesquisa_);
        pesquisa_->installEventFilter(this);
        proxima_ = new QPushButton(QStringLiteral("&Próxima"));
        proxima_->setObjectName(QStringLiteral("bbProxima"));
        anterior_ = new QPushButton(QStringLiteral("&Anterior"));
        anterior_->setObjectName(QStringLiteral("bbAnterior"));
        for (auto* b : {proxima_, anterior_})
            b->setAutoDefault(false);
        connect(proxima_, &QPushButton::clicked, this, [this] { pesquisa(true); });
        connect(anterior_, &QPushButton::clicked, this, [this] { pesquisa(false); });
        linha->addWidget(rotulo);
        linha->addWidget(pesquisa_, 1);
        linha->addWidget(proxima_);
        linha->addWidget(anterior_);
        layout->addLayout(linha);
    }
    layout->addWidget(arvore_, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(selecionar_);
    botoes->addWidget(fechar);
    layout->addLayout(botoes);
    resize(tamanhoNaTela(def_.pesquisa ? QSize(640, 460) : QSize(480, 340)));
}

void TfmConsultaReferencia::carrega(Store& store)
{
    std::vector<std::pair<QString, QString>> linhas;
    // With no table, each fixed entry is its own code with an empty name, and its node text is the
    // entry alone.
    if (def_.tabela.isEmpty()) {
        for (const auto& e : def_.entradasFixas)
            linhas.emplace_back(e, QString());
    } else {
        const Tabela& t = Esquema::instancia().tabela(def_.tabela.toStdString());
        const std::string codigo = def_.campoCodigo.toStdString(), nome = def_.campoNome.toStdString();
        // Rows go into the tree in the order the cursor yields them. The tree building below
        // relies on that order, because a group must come before its entries to adopt them.
        Cursor c(store, t, {}, {}, codigo);
        while (c.proximo())
            linhas.emplace_back(QString::fromStdString(c.atual()[codigo]),
                                QString::fromStdString(c.atual()[nome]));
    }

    auto* estilo = style();
    const QIcon pasta = estilo->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon pagina = estilo->standardIcon(QStyle::SP_FileIcon);
    QList<QTreeWidgetItem*> topo;
    QTreeWidgetItem* ultimos[4] = {nullptr, nullptr, nullptr, nullptr};
    for (const auto& [codigo, nome] : linhas) {
        // A table row shows as code, two spaces, "- " and the name.
        const QString texto = def_.tabela.isEmpty() ? codigo : codigo + QStringLiteral("  - ") + nome;
        int nivelNo = 1;
        switch (def_.arvore) {
        case Arvore::Plana: break;
        // For example, with tamanhoGrupo 2, "01" becomes a level-1 group and "0101" a level-2
        // entry; any length other than tamanhoGrupo goes to level 2.
        case Arvore::Grupos: nivelNo = codigo.size() == def_.tamanhoGrupo ? 1 : 2; break;
        case Arvore::Ocupacoes:
            // Length 2 gives level 1, length 3 level 2, length 4 level 3, and any other length
            // level 4.
            nivelNo = codigo.size() == 2 ? 1 : codigo.size() == 3 ? 2 : codigo.size() == 4 ? 3 : 4;
            break;
        }
        // An entry with no group before it stays at the top.
        QTreeWidgetItem* pai = nullptr;
        // The parent is the latest node at the nearest shallower level still open. A level-3 entry
        // tries ultimos[1] and then ultimos[0].
        for (int n = nivelNo - 1; n >= 1 && !pai; --n)
            pai = ultimos[n - 1];
        auto* item = new QTreeWidgetItem(QStringList{texto});
        item->setData(0, kNivel, nivelNo);
        item->setData(0, kTextoBusca, semAcentos(texto));
        item->setToolTip(0, texto);  // long names whole on hover
        // Group nodes are level 1 in Grupos and levels 1 to 3 in Ocupacoes. No node is a group in
        // Plana.
        const bool grupo =
            def_.arvore != Arvore::Plana && (def_.arvore == Arvore::Grupos ? nivelNo == 1 : nivelNo < 4);
        item->setData(0, kGrupo, grupo);
        item->setIcon(0, grupo ? pasta : pagina);
        if (pai)
            pai->addChild(item);
        else
            topo.append(item);
        // This node becomes the latest at its level, and every deeper slot is cleared. A later
        // deeper entry therefore cannot attach to a child of an earlier group.
        ultimos[nivelNo - 1] = item;
        for (int n = nivelNo; n < 4; ++n)
            ultimos[n] = nullptr;
    }
    arvore_->addTopLevelItems(topo);

    // Display order with collapsed children, for the search.
    std::vector<QTreeWidgetItem*> pilha(topo.rbegin(), topo.rend());
    while (!pilha.empty()) {
        QTreeWidgetItem* i = pilha.back();
        pilha.pop_back();
        i->setData(0, kOrdem, int(nos_.size()));
        nos_.push_back(i);
        for (int c = i->childCount() - 1; c >= 0; --c)
            pilha.push_back(i->child(c));
    }
}

int TfmConsultaReferencia::nivel(const QTreeWidgetItem* item) const
{
    // A null item gives level 0, which never matches a nonzero nivelEscolhivel.
    return item ? item->data(0, kNivel).toInt() : 0;
}

std::optional<QString> TfmConsultaReferencia::escolhe(QWidget* chamador)
{
    // The dialog can be shown many times, so the previous result and search text are cleared on
    // each call.
    escolha_.reset();
    textoEscolhido_.clear();
    if (pesquisa_)
        pesquisa_->clear();
    QWidget* dono = chamador ? chamador->window() : QApplication::activeWindow();
    const QPointer<QWidget> anterior = parentWidget();
    const bool tinhaDono = anterior;
    // The dialog is reparented only when there is an owner that is neither the dialog itself nor
    // its current parent. Passing windowFlags keeps it a separate dialog window rather than a
    // child widget.
    const bool troca = dono && dono != this && dono != anterior.data();
    if (troca)
        setParent(dono, windowFlags());
    // The guard detects the dialog being deleted during exec, for example when the window it was
    // lent to is destroyed and takes its children with it.
    const QPointer<TfmConsultaReferencia> eu(this);
    exec();
    if (!eu)
        return std::nullopt;  // went with the window it was lent to
    if (troca) {
        // The old parent is restored if it still exists, or the dialog goes back to having none.
        // If the old parent died meanwhile, the dialog schedules its own deletion.
        if (anterior || !tinhaDono)
            setParent(anterior, windowFlags());
        else
            deleteLater();  // its owner is gone: nobody else would free it
    }
    return escolha_;
}

bool TfmConsultaReferencia::escolheAtual()
{
    QTreeWidgetItem* atual = arvore_->currentItem();
    // With nivelEscolhivel 0, any node can be chosen. In Ocupacoes a value of 4 accepts only nodes
    // whose code is not 2, 3 or 4 characters long.
    const bool escolhivel = atual && (def_.nivelEscolhivel == 0 || nivel(atual) == def_.nivelEscolhivel);
    if (escolhivel) {
        textoEscolhido_ = atual->text(0);
        // For example, caracteres 2 and the node text "7  - Name" give "7 ", which is trimmed to
        // "7". textoEscolhido_ keeps the whole node text.
        escolha_ = textoEscolhido_.left(def_.caracteres).trimmed();
        accept();
        return true;
    }
    // A node that cannot be chosen still closes the dialog when fechaSempre is set, and escolha_
    // stays empty.
    if (def_.fechaSempre)
        reject();
    return false;
}

void TfmConsultaReferencia::expandeAoEnter(QTreeWidgetItem* item)
{
    if (!item || item->childCount() == 0)
        return;
    // In Ocupacoes, levels 1 and 2 open one level, while level 3 or any other tree with
    // expandeTudo opens every descendant. Otherwise one level is opened.
    if (def_.arvore == Arvore::Ocupacoes && nivel(item) < 3)
        item->setExpanded(true);
    else if (def_.arvore == Arvore::Ocupacoes || def_.expandeTudo)
        arvore_->expandRecursively(arvore_->indexFromItem(item));
    else
        item->setExpanded(true);
}

bool TfmConsultaReferencia::pesquisa(bool paraFrente)
{
    // Both the typed text and kTextoBusca are folded the same way, so the comparison ignores
    // accents and case. An empty search matches every node, so Próxima just steps to the next
    // node.
    const QString procurado = semAcentos(pesquisa_ ? pesquisa_->text() : QString());
    // Accents are folded before the name check, so only what is no letter at all is refused.
    if (def_.checaTextoPesquisa && !procurado.trimmed().isEmpty()) {
        const std::string codigo = ChecaNome(procurado.toStdString());
        if (codigo != kSemOcorrencia) {
            Mensagens(store_, ServicoDialogos::atual()).MostraMensagem(codigo);
            pesquisa_->setFocus();
            return false;
        }
    }
    const int n = int(nos_.size());
    QTreeWidgetItem* atual = arvore_->currentItem();
    // The search starts one step past the current node in display order, or at the first or last
    // node when nothing is current. Going forward from order 5 starts at 6.
    int i = atual ? atual->data(0, kOrdem).toInt() + (paraFrente ? 1 : -1) : (paraFrente ? 0 : n - 1);
    // There is no wrap-around. Passing either end shows the end message and leaves the current
    // node where it was.
    for (; i >= 0 && i < n; i += paraFrente ? 1 : -1) {
        QTreeWidgetItem* no = nos_[size_t(i)];
        if (no->data(0, kTextoBusca).toString().contains(procurado)) {
            // nos_ holds collapsed children too, so every ancestor of a match is opened to make it
            // visible.
            for (auto* p = no->parent(); p; p = p->parent())
                p->setExpanded(true);
            arvore_->setCurrentItem(no);
            arvore_->scrollToItem(no);
            arvore_->setFocus();
            return true;
        }
    }
    ServicoDialogos::atual().informa(paraFrente ? "Fim da Pesquisa" : "Fim da pesquisa");
    return false;
}

bool TfmConsultaReferencia::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter in the search box searches forward and is consumed, so the dialog never sees it.
        if (enter && alvo == pesquisa_) {
            pesquisa(true);
            return true;
        }
        if (enter && alvo == arvore_) {
            QTreeWidgetItem* atual = arvore_->currentItem();
            if (escolheAtual())
                return true;
            // Enter on a group that cannot be chosen moves the focus to the next child widget and
            // opens the group; the guard skips this while the dialog is hidden. Enter on the tree
            // is always consumed.
            if (def_.arvore != Arvore::Plana && isVisible()) {
                focusNextChild();
                expandeAoEnter(atual);
            }
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void TfmConsultaReferencia::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click on the dialog's own area, not on the tree, chooses the current node only when
    // the definition asks for it.
    if (def_.duploCliqueNaJanelaEscolhe)
        escolheAtual();
    QDialog::mouseDoubleClickEvent(e);
}

void TfmConsultaReferencia::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The dialog is centred after the base class has shown it, and then the tree takes the focus,
    // so the arrows and Enter work at once.
    ConvencoesFormulario::centraNaTela(this);
    arvore_->setFocus();
}

}  // namespace orvela
