/*
 * Gives the keyboard back to a window after a dialog or modal window hides. One application-wide
 * event filter watches Hide events, and for a hidden top-level dialog or modal window it queues
 * reativa() for the next event-loop turn, passing the hidden window's owner. reativa() then
 * chooses the window to raise and activate.
 */
#include "ui/FocoDeVolta.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace orvela {

namespace {

QWidget* janelaPrincipal()
{
    // The first visible main window in Qt's top-level list wins; nullptr when none is shown.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

void reativa(const QPointer<QWidget>& dono)
{
    // Nothing is brought back while the application is quitting.
    if (QApplication::closingDown())
        return;
    if (QWidget* ativa = QApplication::activeWindow(); ativa && ativa->isVisible())
        return;
    QWidget* alvo = QApplication::activeModalWidget();
    if (!alvo && dono && dono->isVisible())
        alvo = dono;
    if (!alvo)
        alvo = janelaPrincipal();
    if (!alvo)
        return;
    alvo->raise();
    alvo->activateWindow();
}

class FiltroFocoDeVolta : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::Hide || !alvo->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(alvo);
        if (!w->isWindow() || !(qobject_cast<QDialog*>(w) || w->isModal()))
            return false;
        // The owner is read now, while the hidden window still has its parent. The QPointer turns
        // null if the owner is freed before the timer runs.
        QPointer<QWidget> dono = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        // Once the window system has had its say: the next page of a wizard,
        // or the window below, may already be active.
        QTimer::singleShot(0, this, [dono] { reativa(dono); });
        return false;
    }
};

}  // namespace

void instalaFocoDeVolta()
{
    auto* app = QCoreApplication::instance();
    static QPointer<QObject> instalado;
    // A second call finds the filter still alive and owned by this application, and returns. If
    // the application is gone, its child filter went with it, so the QPointer is null and a new
    // filter is installed.
    if (!app || (instalado && instalado->parent() == app))
        return;
    instalado = new FiltroFocoDeVolta(app);
    app->installEventFilter(instalado);
}

}  // namespace orvela
