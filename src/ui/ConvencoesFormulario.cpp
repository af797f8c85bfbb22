/*
 * Applies a form's keyboard and focus conventions through one object owned by the form, which
 * filters the form and every child. Checks registered with aoSair run when the focus leaves a
 * control for another control of the form. They are skipped when the focus goes to a control
 * marked semCriticaAoIrPara or to one of the field's governing groups, and while ocupado_ counts
 * an action in progress. Entry actions run on focus in. Enter moves on like Tab, Esc clicks
 * cancel, F1 opens help, and page changes pass the current control's check first. Static helpers
 * handle masks, money fields, radio-group values and window placement.
 */
#include "ui/ConvencoesFormulario.h"

#include <QAbstractButton>

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/Maiusculas.h"
#include "core/rules/Centavos.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "ui/AjusteTela.h"
#include "ui/EntradaMascara.h"
#include "ui/FocoDeVolta.h"
#include "ui/ServicoDialogos.h"
#include "ui/SetasNoGrupo.h"
#include "ui/ugHtmlHelpAPI.h"

namespace orvela {

// Cancel is exempt from checks, so the user can always leave a form holding an invalid field.
ConvencoesFormulario::ConvencoesFormulario(QWidget* form, Store& store, QAbstractButton* cancelar)
    : QObject(form), form_(form), store_(store), cancelar_(cancelar)
{
    semCritica_.insert(cancelar);
    instalaEntradaMascara();
    instalaAjusteTela();
    instalaFocoDeVolta();
}

void ConvencoesFormulario::instala()
{
    // Only the controls that exist now are filtered; call this after the form is built, or again
    // after adding controls.
    form_->installEventFilter(this);
    for (QWidget* w : form_->findChildren<QWidget*>()) {
        w->removeEventFilter(this);
        w->installEventFilter(this);
        // Enter is ours: no button is pressed by Enter unless it has the focus.
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            // Neither flag is left set, so Enter reaches eventFilter instead of pressing a
            // dialog's default button.
            b->setAutoDefault(false);
            b->setDefault(false);
        }
    }
}

void ConvencoesFormulario::aoSair(QWidget* controle, std::function<bool()> critica)
{
    // A second check for the same control replaces the first.
    criticas_.insert(controle, std::move(critica));
}

void ConvencoesFormulario::aoEntrar(QWidget* controle, std::function<void()> acao)
{
    entradas_.insert(controle, std::move(acao));
}

void ConvencoesFormulario::semCriticaAoIrPara(QWidget* controle)
{
    semCritica_.insert(controle);
}

void ConvencoesFormulario::dependeDe(QWidget* campo, QWidget* grupo)
{
    // Several groups may govern one field; focus moving into any of them skips the field's check.
    governantes_.insert(campo, grupo);
}

void ConvencoesFormulario::conectaAcao(QAbstractButton* botao, std::function<void()> acao)
{
    // The action runs inside semCriticas, so focus moves it causes, such as opening a dialog,
    // trigger no checks.
    connect(botao, &QAbstractButton::clicked, this, [this, acao = std::move(acao)] { semCriticas(acao); });
}

void ConvencoesFormulario::vigiaPaginas(QTabWidget* paginas)
{
    // The tab bar takes no focus, so Tab never stops on it; its clicks and keys are handled in
    // eventFilter.
    paginas->tabBar()->installEventFilter(this);
    paginas->tabBar()->setFocusPolicy(Qt::NoFocus);
    barrasPaginas_.insert(paginas->tabBar());
}

Resposta ConvencoesFormulario::mostraMensagem(std::string_view codigo)
{
    Mensagens m(store_, ServicoDialogos::atual());
    return m.MostraMensagem(codigo);
}

// A row of type ERR is shown as a plain notice; any other type, or a code not found, goes through
// MostraMensagem.
void ConvencoesFormulario::mostraConselho(std::string_view codigo)
{
    Mensagens m(store_, ServicoDialogos::atual());
    auto linha = m.busca(codigo);
    if (linha && linha->tipo == "ERR")
        m.dialogos().informa(linha->texto);
    else
        m.MostraMensagem(codigo);
}

// Always returns false, so a check can end with "return falha(...)". The message and the refocus
// run inside semCriticas, so taking the focus back does not fire another check.
bool ConvencoesFormulario::falha(std::string_view codigo, QWidget* foco)
{
    semCriticas([&] {
        mostraMensagem(codigo);
        if (foco) {
            foca(foco);
            // What the user types next replaces the value refused.
            selecionaAoVoltar(foco);
        }
    });
    return false;
}

void ConvencoesFormulario::foca(QWidget* w)
{
    if (!w)
        return;
    semCriticas([w] {
        // Bring forward every page on the way up.
        QWidget* filho = w;
        // Every QTabWidget on the way up selects the page that holds w, so a field on a nested
        // page becomes visible before it takes the focus.
        for (QWidget* p = w->parentWidget(); p; filho = p, p = p->parentWidget()) {
            if (auto* tab = qobject_cast<QTabWidget*>(p)) {
                for (int i = 0; i < tab->count(); ++i)
                    if (tab->widget(i) == w || tab->widget(i)->isAncestorOf(w))
                        tab->setCurrentIndex(i);
            }
        }
        Q_UNUSED(filho);
        w->setFocus(Qt::OtherFocusReason);
    });
}

void ConvencoesFormulario::voltaAoCampo(QWidget* outro)
{
    // Falls back to `outro` when the last field is gone, disabled or outside this form.
    QWidget* w = ultimoCampo_;
    if (!w || !w->isEnabled() || !form_->isAncestorOf(w))
        w = outro;
    foca(w);
}

void ConvencoesFormulario::defineLinhaAviso(QLabel* linha, bool soComTexto)
{
    // With soComTexto the line is hidden while empty and shown by avisoNaLinha, so it takes no
    // room when idle.
    linhaAviso_ = linha;
    avisoSoComTexto_ = soComTexto;
    linha->setWordWrap(true);
    linha->setFocusPolicy(Qt::NoFocus);
    linha->setTextInteractionFlags(Qt::NoTextInteraction);
    linha->clear();
    if (soComTexto)
        linha->hide();
}

void ConvencoesFormulario::avisoNaLinha(const QString& texto)
{
    if (!linhaAviso_) {
        // A form without a notice line still never loses what is typed.
        ServicoDialogos::atual().informa(texto.toStdString());
        return;
    }
    linhaAviso_->setText(texto);
    // The tooltip repeats the text in case the wrapped label cuts it.
    linhaAviso_->setToolTip(texto);
    if (avisoSoComTexto_)
        linhaAviso_->show();
}

void ConvencoesFormulario::avisoDaMensagem(std::string_view codigo)
{
    Mensagens m(store_, ServicoDialogos::atual());
    // An unknown code shows nothing.
    if (auto linha = m.busca(codigo))
        avisoNaLinha(QString::fromStdString(linha->texto));
}

void ConvencoesFormulario::limpaAviso()
{
    if (linhaAviso_) {
        linhaAviso_->clear();
        linhaAviso_->setToolTip(QString());
        if (avisoSoComTexto_)
            linhaAviso_->hide();
    }
}

void ConvencoesFormulario::semCriticas(const std::function<void()>& f)
{
    // A counter, not a flag, so nested calls keep the state busy until the outermost one ends; on
    // an exception it is lowered before rethrowing.
    ++ocupado_;
    try {
        f();
    } catch (...) {
        --ocupado_;
        throw;
    }
    --ocupado_;
}

bool ConvencoesFormulario::executaCritica(QWidget* controle)
{
    auto it = criticas_.find(controle);
    // A control with no check registered passes.
    if (it == criticas_.end())
        return true;
    bool ok = true;
    semCriticas([&] { ok = (*it)(); });
    return ok;
}

namespace {
// The first control of a page the user can type in or choose, in tab order;
// the page-end focus stops (plain widgets) are not fields.
QWidget* primeiroCampo(QWidget* pagina)
{
    QWidget* w = pagina;
    // The 2000-step bound ends the walk should the focus chain cycle without coming back to the
    // page. Plain QWidget instances (the exact class) and tab bars are not returned.
    for (int voltas = 0; voltas < 2000; ++voltas) {
        w = w->nextInFocusChain();
        if (!w || w == pagina || !pagina->isAncestorOf(w))
            return nullptr;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(pagina) &&
            w->metaObject() != &QWidget::staticMetaObject && !qobject_cast<QTabBar*>(w))
            return w;
    }
    return nullptr;
}
}  // namespace

// chegadaPelaPagina_ records the field reached by turning the page; until the user presses a key
// or mouse button on it, intocado lets the focus leave it without its check.
void ConvencoesFormulario::mostraPagina(QTabWidget* paginas, int indice)
{
    if (!paginas)
        return;
    // The page chosen, its first field focused: the field left behind does
    // not hand the focus to a stop that would bring yet another page forward.
    semCriticas([&] {
        paginas->setCurrentIndex(indice);
        if (QWidget* campo = primeiroCampo(paginas->widget(indice))) {
            campo->setFocus(Qt::TabFocusReason);
            chegadaPelaPagina_ = campo;
            chegadaTocada_ = false;
        }
    });
}

QTabWidget* ConvencoesFormulario::paginasDoFoco() const
{
    // The innermost tab widget around the focus whose bar vigiaPaginas registered, or null.
    for (QWidget* w = QApplication::focusWidget(); w && w != form_; w = w->parentWidget())
        if (auto* paginas = qobject_cast<QTabWidget*>(w);
            paginas && barrasPaginas_.contains(paginas->tabBar()))
            return paginas;
    return nullptr;
}

// Example: four pages, current 3, passo +1 gives 0, or 1 if page 0 is disabled; with every page
// disabled the current index stays.
int ConvencoesFormulario::paginaVizinha(const QTabWidget* paginas, int passo)
{
    // As the page bar itself does: round the ends, past the pages that are off.
    const int total = paginas->count();
    int i = paginas->currentIndex();
    for (int n = 0; n < total; ++n) {
        i = (i + passo + total) % total;
        if (paginas->isTabEnabled(i))
            return i;
    }
    return paginas->currentIndex();
}

bool ConvencoesFormulario::intocado(QWidget* controle) const
{
    // Also true for a group that contains the arrival field, so a radio group reached by page turn
    // counts as untouched.
    return chegadaPelaPagina_ && !chegadaTocada_ &&
           (chegadaPelaPagina_ == controle || controle->isAncestorOf(chegadaPelaPagina_));
}

bool ConvencoesFormulario::criticaControleAtual()
{
    // The nearest ancestor of the focus with a registered check decides; with none the move is
    // allowed.
    for (QWidget* w = QApplication::focusWidget(); w && w != form_; w = w->parentWidget())
        if (criticas_.contains(w))
            return intocado(w) || executaCritica(w);
    return true;
}

bool ConvencoesFormulario::eventFilter(QObject* alvo, QEvent* e)
{
    // Any key or mouse press on the arrival field or inside it marks it touched, so its check runs
    // from then on.
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) && chegadaPelaPagina_ &&
        (alvo == chegadaPelaPagina_ || chegadaPelaPagina_->isAncestorOf(qobject_cast<QWidget*>(alvo))))
        chegadaTocada_ = true;
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // The tab bar's own key handling is left alone.
        if (barrasPaginas_.contains(alvo))
            break;
        // The open list of a combo box keeps its keys: Enter chooses and Esc
        // closes it, without also moving on or cancelling the form.
        if (auto* w = qobject_cast<QWidget*>(alvo); w && w->window()->windowType() == Qt::Popup)
            break;
        // A key the arrow handling takes is consumed.
        if (escolhePelaSeta(alvo, k))
            return true;
        // Esc is consumed even with no cancel button or a disabled one, so it never reaches a
        // dialog's default close.
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            if (cancelar_ && cancelar_->isEnabled())
                cancelar_->click();
            return true;
        }
        // Help is opened for the focused control, else for the form.
        if (k->key() == Qt::Key_F1) {
            Ajuda::abreJanela(QApplication::focusWidget() ? QApplication::focusWidget() : form_);
            return true;
        }
        // Ctrl+Enter and Alt+Enter pass through; text editors keep Enter for new lines.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QWidget* w = QApplication::focusWidget();
            if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
                break;
            if (auto* b = qobject_cast<QAbstractButton*>(w);
                b && (qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b))) {
                b->click();
                return true;
            }
            // As if Tab had been pressed on the control.
            if (w) {
                // The synthetic Tab goes to the focused control, which moves the focus on its own;
                // the resulting FocusOut then runs the check like a real Tab.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(w, &tab);
            }
            return true;
        }
        if (k->modifiers() & Qt::ControlModifier &&
            (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_PageDown ||
             k->key() == Qt::Key_PageUp)) {
            // The key is consumed when busy or when the current check fails, so the page does not
            // turn.
            if (ocupado() || !criticaControleAtual())
                return true;
            // The page bar of the field with the focus turns the page itself:
            // a field or a scroll area on the way up may keep the key.
            const bool adiante = k->key() == Qt::Key_PageDown ||
                                 (k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
            // Without a watched page set around the focus, the key goes on to its target.
            if (QTabWidget* paginas = paginasDoFoco()) {
                mostraPagina(paginas, paginaVizinha(paginas, adiante ? 1 : -1));
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Clicks on a watched tab bar are always consumed; a page changes only through
        // mostraPagina after the check.
        if (barrasPaginas_.contains(alvo)) {
            // A page change first leaves the field, which runs its check.
            if (ocupado())
                return true;
            auto* barra = static_cast<QTabBar*>(alvo);
            const int pagina = barra->tabAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            // Other buttons, clicks off any tab and disabled tabs are ignored.
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton || pagina < 0 ||
                !barra->isTabEnabled(pagina))
                return true;
            if (!criticaControleAtual())
                return true;
            mostraPagina(qobject_cast<QTabWidget*>(barra->parentWidget()), pagina);
            return true;
        }
        // The button the focus moved to when a check failed loses its first press, so the click
        // that left the field does not also run the button; the zero timer clears the block if no
        // press follows.
        if (alvo == botaoBloqueado_) {
            botaoBloqueado_ = nullptr;
            return true;
        }
        break;
    case QEvent::FocusOut: {
        auto* f = static_cast<QFocusEvent*>(e);
        // Recorded before any early exit; FocusIn uses it to tell a move inside a group from an
        // entry.
        anterior_ = qobject_cast<QWidget*>(alvo);
        // Focus lost to another window, a popup or the menu bar, or while the form is hidden, is
        // not leaving the field.
        if (ocupado() || f->reason() == Qt::ActiveWindowFocusReason || f->reason() == Qt::PopupFocusReason ||
            f->reason() == Qt::MenuBarFocusReason || !form_->isVisible())
            break;
        auto* origem = qobject_cast<QWidget*>(alvo);
        QWidget* controle = nullptr;
        for (QWidget* w = origem; w && w != form_; w = w->parentWidget())
            if (criticas_.contains(w)) {
                controle = w;
                break;
            }
        if (!controle)
            break;
        QWidget* destino = QApplication::focusWidget();
        // Moving inside a group (radio items) is not leaving it.
        if (destino && (destino == controle || controle->isAncestorOf(destino)))
            break;
        // Focus going nowhere or out of the form runs no check.
        if (!destino || !form_->isAncestorOf(destino))
            break;
        for (QWidget* w : semCritica_)
            if (w && (w == destino || w->isAncestorOf(destino)))
                return QObject::eventFilter(alvo, e);
        // The first exit from an untouched arrival field skips its check once and clears the
        // arrival.
        if (intocado(controle)) {
            chegadaPelaPagina_ = nullptr;
            break;
        }
        for (const QPointer<QWidget>& g : governantes_.values(controle))
            if (g && (g == destino || g->isAncestorOf(destino)))
                return QObject::eventFilter(alvo, e);
        // On a failed check the focus target is blocked only when it is a button, since a field
        // can simply lose the focus again.
        if (!executaCritica(controle)) {
            if (qobject_cast<QAbstractButton*>(destino)) {
                botaoBloqueado_ = destino;
                QTimer::singleShot(0, this, [this] { botaoBloqueado_ = nullptr; });
            }
        }
        break;
    }
    case QEvent::FocusIn:
        // Push buttons and the bare page-end stops are not where the user types.
        if (auto* w = qobject_cast<QWidget*>(alvo); w && w != form_ && !qobject_cast<QPushButton*>(w) &&
                                                    w->metaObject() != &QWidget::staticMetaObject)
            ultimoCampo_ = w;
        // The nearest ancestor with an entry action runs it; if the focus came from inside that
        // same group the action is skipped.
        for (QWidget* w = qobject_cast<QWidget*>(alvo); w && w != form_; w = w->parentWidget())
            if (auto it = entradas_.find(w); it != entradas_.end()) {
                // Moving between the items of a group is not entering it again.
                if (w != alvo && anterior_ && w->isAncestorOf(anterior_))
                    break;
                (*it)();
                break;
            }
        break;
    default: break;
    }
    return QObject::eventFilter(alvo, e);
}

// Converts a mask of the form "mask;save;blank" into a QLineEdit input mask; the middle part is
// ignored. Example: "00/00/0000;1;_" gives "99/99/9999;_". Returns an empty mask for an empty
// input.
QString ConvencoesFormulario::mascaraQt(const QString& mascara)
{
    if (mascara.isEmpty())
        return {};
    const QStringList partes = mascara.split(QLatin1Char(';'));
    const QString& m = partes[0];
    QChar branco = QLatin1Char('_');
    // The blank character comes from the first character of the third part; otherwise it is '_'.
    if (partes.size() >= 3 && !partes[2].isEmpty())
        branco = partes[2][0];
    static const QString especiais = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    auto literal = [&](QChar c) { return especiais.contains(c) ? QStringLiteral("\\") + c : QString(c); };
    QString r;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        // A backslash makes the next character literal; a trailing backslash falls to the default
        // case and becomes an escaped backslash.
        if (c == QLatin1Char('\\') && i + 1 < m.size()) {
            r += literal(m[++i]);
            continue;
        }
        switch (c.unicode()) {
        case '9': r += QLatin1Char('0'); break;  // a digit that may be left blank
        case '0': r += QLatin1Char('9'); break;  // a digit that must be typed
        case 'L': r += QLatin1Char('A'); break;
        case 'l': r += QLatin1Char('a'); break;
        case 'A': r += QLatin1Char('N'); break;
        case 'a': r += QLatin1Char('n'); break;
        case 'C': r += QLatin1Char('X'); break;
        case 'c': r += QLatin1Char('x'); break;
        // These case and blank markers mean the same in both mask languages and are copied.
        case '>':
        case '<':
        case '!': r += c; break;
        // Any other character is a literal, escaped when QLineEdit would read it as a mask code,
        // e.g. 'D' becomes "\D".
        default: r += literal(c);
        }
    }
    return r + QLatin1Char(';') + branco;
}

void ConvencoesFormulario::defineMascara(QLineEdit* campo, const QString& mascara)
{
    // Read before the mask changes: under an old mask only the digits are kept, so its separators
    // are not typed into the new one.
    const QString valor = campo->inputMask().isEmpty() ? campo->text() : digitos(campo);
    const QString qt = mascaraQt(mascara);
    if (campo->inputMask() == qt)
        return;
    campo->setInputMask(qt);
    campo->setText(valor);
}

// With a mask, only the digits survive, e.g. "01/02/0003" gives "01020003"; without one the text
// comes back whole.
QString ConvencoesFormulario::digitos(const QLineEdit* campo)
{
    const QString t = campo->text();
    if (campo->inputMask().isEmpty())
        return t;
    QString r;
    for (QChar c : t)
        if (c.isDigit())
            r += c;
    return r;
}

// Capitals as the core makes them for the file: accents kept, and no capital
// the declaration file's code page lacks ("ß" stays, never "SS").
void ConvencoesFormulario::maiusculas(QLineEdit* campo)
{
    // textEdited fires only on user edits, so the setText here does not come back in; the cursor
    // is restored because setText moves it to the end.
    connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& t) {
        const QString m = QString::fromStdString(Maiusculas(t.toStdString()));
        if (m != t) {
            const int p = campo->cursorPosition();
            campo->setText(m);
            campo->setCursorPosition(p);
        }
    });
}

void ConvencoesFormulario::minusculas(QLineEdit* campo)
{
    connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& t) {
        // The same as maiusculas, with QString::toLower instead of the core's conversion.
        const QString m = t.toLower();
        if (m != t) {
            const int p = campo->cursorPosition();
            campo->setText(m);
            campo->setCursorPosition(p);
        }
    });
}

namespace {
// On focus in, strips surrounding spaces and the thousands dots so the user edits the bare number,
// e.g. "1.234,56" becomes "1234,56"; an empty field becomes "0,00". It never consumes the event.
class EntradaValor : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            // The cast relies on the filter being installed only on line edits, as campoValor
            // does.
            auto* campo = static_cast<QLineEdit*>(alvo);
            QString t = campo->text().trimmed();
            t.remove(QLatin1Char('.'));
            if (t.isEmpty())
                t = QStringLiteral("0,00");
            campo->setText(t);
            // Selected now for the keyboard, and again after a click has placed the caret.
            campo->selectAll();
            QTimer::singleShot(0, campo, [campo] { campo->selectAll(); });
        }
        return false;
    }
};
}  // namespace

void ConvencoesFormulario::campoValor(QLineEdit* campo)
{
    campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The filter is parented to the field and is deleted with it.
    campo->installEventFilter(new EntradaValor(campo));
}

QString ConvencoesFormulario::mostraValor(const std::string& centavos)
{
    // A blank value shows "0,00"; digits Centavos refuses show "Erro".
    if (Apara(centavos).empty())
        return QStringLiteral("0,00");
    const auto c = Centavos::deDigitos(centavos);
    return c ? QString::fromStdString(c->mostra()) : QStringLiteral("Erro");
}

void ConvencoesFormulario::habilitaCampo(QLineEdit* campo, bool sim)
{
    // Read-only rather than disabled, so the text stays readable; the palette is taken fresh from
    // the application each time, so enabling again restores the normal background.
    campo->setReadOnly(!sim);
    campo->setFocusPolicy(sim ? Qt::StrongFocus : Qt::NoFocus);
    QPalette p = QApplication::palette();
    if (!sim)
        p.setColor(QPalette::Base, p.color(QPalette::Window));
    campo->setPalette(p);
}

void ConvencoesFormulario::centraNaTela(QWidget* janela)
{
    centraSobre(janela, nullptr);
}

void ConvencoesFormulario::centraSobre(QWidget* janela, QWidget* chamador)
{
    // Centres on the caller's window when it is visible, else on the free area of the screen.
    // Example: free area 800 x 600 from 0,0 and a 400 x 300 frame give position 200, 150.
    QWidget* dono = chamador ? chamador->window() : nullptr;
    QScreen* tela = dono && dono->screen() ? dono->screen() : janela->screen();
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (!tela)
        return;
    // The frame counts: a window as tall as the screen keeps its title bar on it.
    const QRect g = tela->availableGeometry();
    const QPoint centro = dono && dono->isVisible() ? dono->frameGeometry().center() : g.center();
    const QSize quadro = janela->frameGeometry().size();
    QPoint p = centro - QPoint(quadro.width() / 2, quadro.height() / 2);
    // Pulled back from the right and bottom first, then the left/top limit wins, so an oversized
    // window shows its title bar.
    p.setX(std::min(p.x(), g.right() + 1 - quadro.width()));
    p.setY(std::min(p.y(), g.bottom() + 1 - quadro.height()));
    janela->move(std::max(p.x(), g.left()), std::max(p.y(), g.top()));
}

QLineEdit* ConvencoesFormulario::campo(const char* nome, int largura, int contextoAjuda, const char* dica)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    // Zero leaves QLineEdit's default length; a zero help context or a null tip sets nothing.
    if (largura > 0)
        e->setMaxLength(largura);
    if (contextoAjuda)
        defineContextoAjuda(e, contextoAjuda);
    if (dica)
        e->setToolTip(QString::fromUtf8(dica));
    return e;
}

QRadioButton* ConvencoesFormulario::opcao(const char* texto, const char* nome, const char* valor,
                                          QButtonGroup* grupo)
{
    auto* r = new QRadioButton(QString::fromUtf8(texto));
    r->setObjectName(QString::fromLatin1(nome));
    // The value lives in the "valor" property that valorGrupo and marcaValor read.
    r->setProperty("valor", QString::fromLatin1(valor));
    grupo->addButton(r);
    return r;
}

QWidget* ConvencoesFormulario::linha(std::initializer_list<QWidget*> controles, bool estica)
{
    auto* w = new QWidget;
    // A margin-free row; with estica a trailing stretch keeps the controls packed to the left.
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (auto* x : controles)
        l->addWidget(x);
    if (estica)
        l->addStretch();
    return w;
}

QWidget* ConvencoesFormulario::comRotulo(const QString& rotulo, QWidget* controle)
{
    auto* caixa = new QWidget;
    auto* l = new QVBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto* r = new QLabel(rotulo);
    // The buddy makes a mnemonic in the label focus the control.
    r->setBuddy(controle);
    l->addWidget(r);
    l->addWidget(controle);
    return caixa;
}

void ConvencoesFormulario::desmarca(QButtonGroup* grupo)
{
    const bool exclusivo = grupo->exclusive();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while clearing and then restored.
    grupo->setExclusive(false);
    for (auto* b : grupo->buttons())
        b->setChecked(false);
    grupo->setExclusive(exclusivo);
}

QString ConvencoesFormulario::valorGrupo(const QButtonGroup* grupo)
{
    auto* b = grupo->checkedButton();
    // No checked button gives an empty string.
    return b ? b->property("valor").toString() : QString();
}

void ConvencoesFormulario::marcaValor(QButtonGroup* grupo, const QString& valor)
{
    // The first button with a matching value is checked; with no match, e.g. an empty value, the
    // whole group is cleared.
    for (auto* b : grupo->buttons())
        if (b->property("valor").toString() == valor) {
            b->setChecked(true);
            return;
        }
    desmarca(grupo);
}

}  // namespace orvela
