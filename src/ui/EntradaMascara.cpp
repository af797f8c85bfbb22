/*
 * A single event filter on the application places the cursor or selection in line edits as they
 * take the focus or get a click, and repeats the placement once pending events have run unless the
 * user typed meanwhile. selecionaAoVoltar marks a field with a dynamic property. The filter's next
 * non-mouse focus-in on that field selects the whole text, and a press or key drops the mark.
 * primeiraPosicaoLivre reads the mask's first section to find where typing can start.
 */
#include "ui/EntradaMascara.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVariant>

namespace orvela {

namespace {

// Example: mask "99/99" with nothing typed gives text "/", which holds no letter or digit, so the
// field counts as empty.
bool vazio(const QLineEdit* campo)
{
    // With a mask, text() drops the blanks and keeps the literals: empty means
    // nothing but literals and spaces is left.
    const QString t = campo->text();
    for (QChar c : t)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

bool editavel(const QLineEdit* campo)
{
    return campo->isEnabled() && !campo->isReadOnly();
}

// A masked field gets its first blank when empty or focused by the program. An unmasked one is
// selected only when the program focused it, it has text and nothing is selected yet.
void posiciona(QLineEdit* campo, bool peloPrograma)
{
    if (!campo->inputMask().isEmpty()) {
        if (vazio(campo) || peloPrograma)
            campo->setCursorPosition(primeiraPosicaoLivre(campo));
    } else if (peloPrograma && !campo->text().isEmpty() && !campo->hasSelectedText()) {
        campo->selectAll();
    }
}

const char* const kSelecionaAoVoltar = "orvelaSelecionaAoVoltar";

// The mark is cleared first so the selection happens once per refusal. The deferred pass selects
// again if later code moved the cursor, unless the user has typed.
void selecionaTudo(QLineEdit* campo)
{
    campo->setProperty(kSelecionaAoVoltar, QVariant());
    campo->selectAll();
    QPointer<QLineEdit> p(campo);
    QTimer::singleShot(0, campo, [p] {
        if (p && p->hasFocus() && !p->isModified())
            p->selectAll();
    });
}

class FiltroEntradaMascara : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        const QEvent::Type tipo = e->type();
        if (tipo != QEvent::FocusIn && tipo != QEvent::MouseButtonRelease &&
            tipo != QEvent::MouseButtonPress && tipo != QEvent::KeyPress)
            return false;
        auto* campo = qobject_cast<QLineEdit*>(alvo);
        if (!campo)
            return false;
        const bool devolvido = campo->property(kSelecionaAoVoltar).toBool();
        // A press or key means the user acts in the field, so the mark ends and the event goes on
        // untouched.
        if (tipo == QEvent::MouseButtonPress || tipo == QEvent::KeyPress) {
            if (devolvido)
                campo->setProperty(kSelecionaAoVoltar, QVariant());
            return false;
        }
        if (!editavel(campo))
            return false;
        if (devolvido && tipo == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason) {
            campo->setModified(false);
            selecionaTudo(campo);
            return false;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            // A click past the blanks of an empty masked field.
            if (!campo->inputMask().isEmpty() && vazio(campo) && !campo->hasSelectedText())
                campo->setCursorPosition(primeiraPosicaoLivre(campo));
            return false;
        }
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo == Qt::MouseFocusReason)
            return false;  // the click places the cursor; the release above mends it
        // Tab, Backtab and shortcuts are placed by Qt itself after this filter.
        const bool peloPrograma = motivo == Qt::OtherFocusReason;
        // Clearing the modified flag lets the deferred pass tell whether the user typed in the
        // meantime.
        campo->setModified(false);
        posiciona(campo, peloPrograma);
        QPointer<QLineEdit> p(campo);
        QTimer::singleShot(0, campo, [p, peloPrograma] {
            if (p && p->hasFocus() && !p->isModified() && editavel(p))
                posiciona(p, peloPrograma);
        });
        return false;
    }
};

}  // namespace

void instalaEntradaMascara()
{
    auto* app = QCoreApplication::instance();
    // A QPointer becomes null when the filter dies with its application, so a new application gets
    // a fresh filter while a repeated call installs nothing.
    static QPointer<QObject> instalado;
    if (!app || (instalado && instalado->parent() == app))
        return;
    instalado = new FiltroEntradaMascara(app);
    app->installEventFilter(instalado);
}

void selecionaAoVoltar(QWidget* controle)
{
    auto* campo = qobject_cast<QLineEdit*>(controle);
    if (!campo || vazio(campo))
        return;
    campo->setProperty(kSelecionaAoVoltar, true);
    // Outside the focus or an active window, selection waits for the filter's next focus-in.
    if (campo->hasFocus() && campo->window()->isActiveWindow()) {
        campo->setModified(false);
        selecionaTudo(campo);
    }
}

int primeiraPosicaoLivre(const QLineEdit* campo)
{
    // Example: "\(99\);0;_" gives "\(99\)". The backslash skips "(" as position 0, and the first
    // "9" returns 1.
    const QString mascara = campo->inputMask().section(QLatin1Char(';'), 0, 0);
    static const QString livres = QStringLiteral("AaNnXx90DdHhBb#");
    int posicao = 0;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!'))
            continue;  // case switches take no position
        if (c == QLatin1Char('\\')) {
            ++i;  // an escaped literal
            ++posicao;
            continue;
        }
        if (livres.contains(c))
            return posicao;
        ++posicao;
    }
    // Also 0 when no character of the mask can be typed.
    return 0;
}

}  // namespace orvela
