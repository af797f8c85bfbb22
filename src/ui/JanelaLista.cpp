/*
 * Shared base of the list windows. It runs a window in its own event loop, keeps it
 * application-modal, and wires the key field, name field, grid and letter bar into one search.
 * executa() blocks in a local QEventLoop until fecha() exits it; escondidaDurante() hides the
 * window for a nested form without ending that loop. An event filter that ligaBusca() installs on
 * the window and its children turns Esc and Enter into the subclass's actions. The same filter,
 * after a search field loses focus, rebuilds the list and moves the focus with aplicaRegra().
 */
#include "ui/JanelaLista.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "ui/AjusteTela.h"
#include "ui/BarraLetras.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/EntradaMascara.h"
#include "ui/FocoDeVolta.h"
#include "ui/ugHtmlHelpAPI.h"

namespace orvela {

void JanelaLista::executa()
{
    // A second call while running returns at once instead of nesting another loop.
    if (loop_)
        return;
    QEventLoop loop;
    loop_ = &loop;
    setWindowModality(Qt::ApplicationModal);
    show();
    aoMostrar();
    // aoMostrar() may already have called fecha(), which clears loop_; the loop is then never
    // entered.
    if (loop_)
        loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
}

void JanelaLista::fecha()
{
    hide();
    if (loop_) {
        // Ends executa()'s loop. Clearing loop_ also tells escondidaDurante() not to show the
        // window again.
        loop_->exit();
        loop_ = nullptr;
    }
}

void JanelaLista::closeEvent(QCloseEvent* e)
{
    // No title-bar way out: the user leaves by the buttons.
    e->ignore();
}

// Does nothing, so only fecha() hides the window and ends the loop.
void JanelaLista::reject() {}

void JanelaLista::escondidaDurante(const std::function<void()>& f)
{
    hide();
    // f() runs its own modal form. If anything in it called fecha(), loop_ is null and the window
    // stays hidden.
    f();
    if (loop_) {
        show();
        aoMostrar();
    }
}

// ---- search ------------------------------------------------------------------

void JanelaLista::ligaBusca(QLineEdit* chave, QLineEdit* nome, QTableView* grade, BarraLetras* letras)
{
    instalaEntradaMascara();
    instalaAjusteTela();
    instalaFocoDeVolta();
    chave_ = chave;
    nome_ = nome;
    grade_ = grade;
    barra = letras;
    connect(grade, &QTableView::doubleClicked, this, [this] { acaoGrade(); });
    connect(letras, &BarraLetras::escolhida, this, [this](const QString& l) { escolheLetras(l); });
    for (QLineEdit* e : {chave, nome})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // montando_ keeps limpaBusca() and program fills from starting a search for each field
            // they change.
            if (!montando_)
                monta();
        });
    // Key presses go to the focused child, not to the dialog, so every child that exists now gets
    // the filter as well.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

FiltroLista JanelaLista::filtroDaBusca() const
{
    FiltroLista f;
    // Only the digits of the key field go into the filter.
    f.codigo = ConvencoesFormulario::digitos(chave_).toStdString();
    f.nome = nome_->text().toStdString();
    f.letra1 = letra1_.toStdString();
    f.letra2 = letra2_.toStdString();
    return f;
}

void JanelaLista::aplicaRegra(int regra)
{
    QWidget* alvo = nullptr;
    if (regra == 1)
        alvo = chave_;
    else if (regra == 2 && ConvencoesFormulario::digitos(chave_).isEmpty())
        alvo = nome_;
    else
        alvo = alvoDaLista(grade_->model()->rowCount());
    if (alvo) {
        // movendoFoco_ keeps the FocusOut caused by this move from queueing another saiDoCampo().
        movendoFoco_ = true;
        alvo->setFocus(Qt::OtherFocusReason);
        movendoFoco_ = false;
    }
}

void JanelaLista::limpaBusca()
{
    montando_ = true;
    chave_->clear();
    nome_->clear();
    montando_ = false;
    letra1_.clear();
    letra2_.clear();
}

void JanelaLista::escolheLetras(const QString& letras)
{
    limpaBusca();
    // Up to two letters: "AB" gives letra1_ "A" and letra2_ "B". An empty string clears both; rule
    // 2 then moves the focus to the name field, since limpaBusca() emptied the key.
    letra1_ = letras.left(1);
    letra2_ = letras.mid(1, 1);
    monta();
    aplicaRegra(letras.isEmpty() ? 2 : 3);
}

void JanelaLista::saiDoCampo(QLineEdit* campo)
{
    // A deferred call can arrive after the window has hidden itself for a form.
    if (!isVisible())
        return;
    QWidget* destino = QApplication::focusWidget();
    if (destino == grade_ || semBuscaAoIrPara(destino))
        return;
    // The focus went to another window (a form or a message): the user did not move on in the list.
    if (!destino || destino->window() != window())
        return;
    if (!nome_->text().isEmpty())
        barra->marcaTodos();
    monta();
    // Leaving the key field moves on by rule 2, and leaving the name field by rule 3.
    aplicaRegra(campo == chave_ ? 2 : 3);
}

// Esc runs retorna(); Enter runs acaoGrade() on the grid, presses a button,
// or moves to the next field. True when the key was taken.
bool JanelaLista::teclaDaLista(const QKeyEvent& k, QObject* alvo)
{
    // Only unmodified keys are handled here; Shift+Enter and Ctrl+Esc pass on untouched.
    if (k.modifiers() != Qt::NoModifier)
        return false;
    if (k.key() == Qt::Key_Escape) {
        retorna();
        return true;
    }
    if (k.key() != Qt::Key_Return && k.key() != Qt::Key_Enter)
        return false;
    // The filter also sees events sent to children, so alvo is normally the focused widget itself.
    // A non-widget target falls back to the focused widget.
    auto* foco = alvo->isWidgetType() ? static_cast<QWidget*>(alvo) : QApplication::focusWidget();
    // The grid and any widget inside it both count as the grid.
    if (foco == grade_ || grade_->isAncestorOf(foco))
        acaoGrade();
    else if (auto* b = qobject_cast<QPushButton*>(foco))
        b->click();
    else
        focusNextChild();
    return true;
}

bool JanelaLista::eventFilter(QObject* alvo, QEvent* e)
{
    // Keys reaching a hidden window are left alone. grade_ is null until ligaBusca() has run.
    if (e->type() == QEvent::KeyPress && isVisible() && grade_ &&
        teclaDaLista(*static_cast<QKeyEvent*>(e), alvo))
        return true;
    if (e->type() == QEvent::FocusOut && !movendoFoco_ && chave_ && (alvo == chave_ || alvo == nome_)) {
        auto* campo = static_cast<QLineEdit*>(alvo);
        // Where the focus went is known once the pending events are handled.
        QTimer::singleShot(0, this, [this, campo] { saiDoCampo(campo); });
    }
    return QDialog::eventFilter(alvo, e);
}

// ---- pieces ------------------------------------------------------------------

QLabel* JanelaLista::painelAnoBase(const QString& texto)
{
    auto* p = new QLabel(texto);
    p->setObjectName(QStringLiteral("paAnoBase"));
    p->setAlignment(Qt::AlignCenter);
    QFont f = p->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    p->setFont(f);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setMinimumHeight(34);
    return p;
}

QLineEdit* JanelaLista::campoDeBusca(const char* nome, const QString& dica, int contextoAjuda)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setToolTip(dica);
    defineContextoAjuda(e, contextoAjuda);
    return e;
}

QGroupBox* JanelaLista::caixaDeBusca(const QString& titulo, const QString& rotuloChave, QLineEdit* chave,
                                     const QString& rotuloNome, QLineEdit* nome)
{
    // The name field is capped at 52 characters and forced to capitals.
    nome->setMaxLength(52);
    ConvencoesFormulario::maiusculas(nome);
    auto* caixa = new QGroupBox(titulo);
    auto* l = new QHBoxLayout(caixa);
    l->addWidget(ConvencoesFormulario::comRotulo(rotuloChave, chave));
    l->addWidget(ConvencoesFormulario::comRotulo(rotuloNome, nome), 1);
    return caixa;
}

QPushButton* JanelaLista::botaoDaLista(const char* texto, const char* nome)
{
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    // With autoDefault off, a focused button is not made the dialog's default, so Enter is left to
    // teclaDaLista().
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
    return b;
}

QTableView* JanelaLista::gradeDaLista(const char* nome, QAbstractItemModel* modelo,
                                      std::initializer_list<int> larguras)
{
    auto* g = new QTableView;
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of moving between cells.
    g->setTabKeyNavigation(false);
    g->verticalHeader()->hide();
    // Fixed row heights: the view never asks every row for its size.
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(naEscala(20));
    int coluna = 0;
    // Widths go to columns 0, 1, 2… in order. Columns beyond the list keep their default width,
    // and the last column stretches to fill the view.
    for (int largura : larguras)
        g->setColumnWidth(coluna++, naEscala(largura));
    g->horizontalHeader()->setStretchLastSection(true);
    g->setAlternatingRowColors(true);
    return g;
}

}  // namespace orvela
