/*
 * Turns a QPrintPreviewDialog into a keyboard-driven viewer by finding Qt's own widgets and
 * actions inside it, then adding shortcuts, hints and a filter that keeps the scroll position.
 * Actions are found by object name or by Qt's translated text. Every helper skips an action that
 * was not found, so its key simply does nothing. `preparaVisualizacao` runs before the dialog is
 * shown, so its one-shot connection catches the first `previewChanged` to fit the width and go to
 * the top.
 */
#include "reports/TecladoVisualizacao.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsView>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QToolBar>

#include <functional>

namespace orvela {

namespace {

// The preview dialog's own actions are found by their (translated) text.
QAction* acaoDoQt(QPrintPreviewDialog& d, const char* texto)
{
    // Translating in the same context as Qt's dialog keeps the match working when a Qt translation
    // is loaded. This returns null when no action matches.
    const QString t = QCoreApplication::translate("QPrintPreviewDialog", texto);
    for (QAction* a : d.findChildren<QAction*>())
        if (a->text() == t)
            return a;
    return nullptr;
}

void dica(QAction* a, const QString& texto, const QKeySequence& tecla)
{
    // A null action is ignored, so callers need not check for it.
    if (a)
        a->setToolTip(texto + " (" + tecla.toString(QKeySequence::NativeText) + ")");
}

// A key of the window that does what `faz` says.
QAction* tecla(QPrintPreviewDialog& d, const char* nome, QList<QKeySequence> teclas,
               std::function<void()> faz)
{
    // The action is parented to the dialog, which deletes it. WindowShortcut makes the keys work
    // wherever the focus is inside the dialog's window.
    auto* a = new QAction(&d);
    a->setObjectName(QLatin1String(nome));
    a->setShortcuts(teclas);
    a->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(a, &QAction::triggered, &d, std::move(faz));
    d.addAction(a);
    return a;
}

// Keeps a view that shows the top of the document there when its size
// changes (the fitted zoom follows the width and would move it otherwise).
class TopoFixo : public QObject {
public:
    // The filter is parented to the view, so it is deleted along with it.
    explicit TopoFixo(QGraphicsView* vista) : QObject(vista), vista_(vista)
    {
        vista->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
            QScrollBar* v = vista_->verticalScrollBar();
            // Only a view already at the very top is corrected; a view the user has scrolled down
            // is left alone.
            if (v->value() == v->minimum()) {
                QPointer<QGraphicsView> vista = vista_;
                // The reset is queued so it runs after the resize has refitted the zoom and
                // changed the scroll range. The QPointer drops the reset if the view is gone by
                // then.
                QMetaObject::invokeMethod(
                    this,
                    [vista] {
                        if (vista)
                            vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->minimum());
                    },
                    Qt::QueuedConnection);
            }
        }
        // The event always continues on to the view unchanged.
        return false;
    }

private:
    QGraphicsView* vista_;
};

}  // namespace

void preparaVisualizacao(QPrintPreviewDialog& d)
{
    auto* previa = d.findChild<QPrintPreviewWidget*>();
    auto* vista = previa ? previa->findChild<QGraphicsView*>() : nullptr;
    // If Qt's internal widgets are not found, the dialog is left exactly as Qt built it.
    if (!vista)
        return;

    auto topo = [vista] {
        vista->horizontalScrollBar()->setValue(vista->horizontalScrollBar()->minimum());
        vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->minimum());
    };
    auto fim = [vista] { vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->maximum()); };

    // These two actions are found by object name; the rest are found by their text.
    QAction* largura = d.findChild<QAction*>(QStringLiteral("fitWidthAction"));
    QAction* inteira = d.findChild<QAction*>(QStringLiteral("fitPageAction"));
    QAction* primeira = acaoDoQt(d, "First page");
    QAction* anterior = acaoDoQt(d, "Previous page");
    QAction* proxima = acaoDoQt(d, "Next page");
    QAction* ultima = acaoDoQt(d, "Last page");
    QAction* ampliar = acaoDoQt(d, "Zoom in");
    QAction* reduzir = acaoDoQt(d, "Zoom out");
    QAction* imprimir = acaoDoQt(d, "Print");
    auto* barra = d.findChild<QToolBar*>();

    // Opened fitted to the width, at the top of the first page, once the
    // pages exist (the first layout of the dialog makes them).
    QObject::connect(
        previa, &QPrintPreviewWidget::previewChanged, &d,
        [largura, topo] {
            if (largura)
                largura->trigger();
            topo();
        },
        Qt::SingleShotConnection);
    new TopoFixo(vista);
    // The focus proxy sends focus on the preview widget to the view, so the arrow keys and Page
    // Up/Down scroll the pages.
    previa->setFocusProxy(vista);
    vista->setFocus();

    // Zoom goes through the toolbar's buttons, which keep the dialog's zoom box.
    auto botao = [barra](QAction* a) -> QAbstractButton* {
        // This is null when the toolbar or the action is missing, or when the action's widget is
        // not a button.
        return barra && a ? qobject_cast<QAbstractButton*>(barra->widgetForAction(a)) : nullptr;
    };
    // Disabled buttons and actions are skipped, so a key does nothing while its toolbar
    // counterpart is unavailable.
    auto clica = [](QAbstractButton* b) {
        if (b && b->isEnabled())
            b->click();
    };
    auto aciona = [](QAction* a) {
        if (a && a->isEnabled())
            a->trigger();
    };

    const QKeySequence inicio(Qt::CTRL | Qt::Key_Home), fimDoTexto(Qt::CTRL | Qt::Key_End),
        paginaAnterior(Qt::CTRL | Qt::Key_PageUp), paginaSeguinte(Qt::CTRL | Qt::Key_PageDown),
        mais(QKeySequence::ZoomIn), menos(QKeySequence::ZoomOut), ajustaLargura(Qt::CTRL | Qt::Key_2),
        ajustaPagina(Qt::CTRL | Qt::Key_0);
    tecla(d, "teclaInicio", {inicio, QKeySequence(Qt::Key_Home)}, topo);
    tecla(d, "teclaFim", {fimDoTexto, QKeySequence(Qt::Key_End)}, fim);
    tecla(d, "teclaPaginaAnterior", {paginaAnterior}, [=] { aciona(anterior); });
    tecla(d, "teclaProximaPagina", {paginaSeguinte}, [=] { aciona(proxima); });
    // Ctrl+= also zooms in, so plus works without Shift.
    tecla(d, "teclaAmpliar", {mais, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [=] { clica(botao(ampliar)); });
    tecla(d, "teclaReduzir", {menos}, [=] { clica(botao(reduzir)); });
    tecla(d, "teclaLargura", {ajustaLargura}, [=] { aciona(largura); });
    tecla(d, "teclaPaginaInteira", {ajustaPagina}, [=] { aciona(inteira); });
    // Print is Qt's own action, so only its shortcut is set here; its enabled state stays as the
    // caller left it.
    if (imprimir)
        imprimir->setShortcut(QKeySequence::Print);

    // The first and last page hints name Ctrl+Home and Ctrl+End, which scroll to the top or bottom
    // of the document rather than trigger those actions.
    dica(primeira, QStringLiteral("Primeira página"), inicio);
    dica(anterior, QStringLiteral("Página anterior"), paginaAnterior);
    dica(proxima, QStringLiteral("Próxima página"), paginaSeguinte);
    dica(ultima, QStringLiteral("Última página"), fimDoTexto);
    dica(ampliar, QStringLiteral("Ampliar"), mais);
    dica(reduzir, QStringLiteral("Reduzir"), menos);
    dica(largura, QStringLiteral("Ajustar à largura"), ajustaLargura);
    dica(inteira, QStringLiteral("Página inteira"), ajustaPagina);
    dica(imprimir, QStringLiteral("Imprimir"), QKeySequence::Print);
}

}  // namespace orvela
