/*
 * Scales windows, fonts and controls from an 800-pixel-wide design screen to the screen they show
 * on. escalaNaTela gives one factor: 1024/768 above 1024 pixels, else screen width over design
 * width. fonteNaTela, naEscala and escalaControles all use it, and tamanhoNaTela applies the
 * matching rule to window sizes. instalaAjusteTela puts one filter on the application. On each
 * Show of an ordinary window it scales the controls (only the first time, guarded by a property)
 * and then calls cabeNaTela at 0 and 200 ms to pull the framed window inside the screen's free
 * area.
 */
#include "ui/AjusteTela.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace orvela {

namespace {

// The widget's own screen, else the primary screen when the widget is null or not yet on a screen;
// the result can still be null when there is no screen at all.
QScreen* telaDe(const QWidget* w)
{
    QScreen* s = w ? w->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

// Only top-level windows of these types qualify, so popups such as menus and combo lists, tooltips
// and splash windows are never rescaled or moved by the filter.
bool ehJanelaComum(const QWidget* w)
{
    if (!w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool: return true;
    default: return false;
    }
}

// The controls of one window: fixed and maximum sizes grow (a field drawn to
// hold its text); a size that is only a minimum stays, since the larger font
// already makes the control ask for more. A window inside this one (a form
// owned by a list) is left for its own first showing, or it would grow twice.
void escalaDentro(QWidget* pai, double e)
{
    // Rounds to nearest: a maximum height of 20 at 1024/768 is 26.67, which becomes 27.
    auto escala = [e](int v) { return int(v * e + 0.5); };
    for (QObject* o : pai->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Non-widget children such as layouts and timers are skipped.
        if (!w || w->isWindow())
            continue;
        const QSize min = w->minimumSize(), max = w->maximumSize();
        QSize novoMin = min, novoMax = max;
        // QWIDGETSIZE_MAX means no maximum, so only a set maximum grows; when minimum equals
        // maximum (a fixed size) the minimum follows it, e.g. setFixedWidth(34) at 1024/768 gives
        // int(45.33 + 0.5) = 45 for both.
        if (max.width() < QWIDGETSIZE_MAX) {
            novoMax.setWidth(escala(max.width()));
            if (min.width() == max.width())
                novoMin.setWidth(novoMax.width());
        }
        if (max.height() < QWIDGETSIZE_MAX) {
            novoMax.setHeight(escala(max.height()));
            if (min.height() == max.height())
                novoMin.setHeight(novoMax.height());
        }
        // The setters run only on a real change, so an untouched control gets no extra layout
        // requests.
        if (novoMin != min)
            w->setMinimumSize(novoMin);
        if (novoMax != max)
            w->setMaximumSize(novoMax);
        // Recurses so controls inside group boxes, pages and scroll areas are reached as well.
        escalaDentro(w, e);
    }
}

// Application-wide filter that only watches Show events and never consumes any event.
class FiltroAjusteTela : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !alvo->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(alvo);
        if (!ehJanelaComum(w))
            return false;
        // Called on every Show, but escalaControles marks the window, so only the first showing
        // scales.
        escalaControles(w);
        // Now for what is known, and again once the frame has arrived.
        QPointer<QWidget> p(w);
        // The 200 ms pass runs after the window manager has usually added the frame, so
        // frameGeometry then includes the title bar.
        for (int espera : {0, 200})
            QTimer::singleShot(espera, w, [p] {
                if (p && p->isVisible())
                    cabeNaTela(p);
            });
        return false;
    }
};

}  // namespace

// Example: a 1024 x 768 screen, desenhado 640 x 440 and projeto 800 x 600 give 640*1024/800 = 819
// and 440*768/600 = 563 (integer division truncates), then capped by the free area and kept at
// least 1 x 1.
QSize tamanhoNaTela(QSize desenhado, QSize grande, QSize projeto, QSize tela, QSize livre)
{
    QSize r = desenhado;
    // The wide-screen rule needs a valid `grande`; without one a wide screen falls through to
    // proportional scaling of `desenhado`.
    if (tela.width() > 1024 && grande.isValid())
        r = QSize(grande.width() * 1024 / 768, grande.height() * 1024 / 768);
    else if (tela.width() != projeto.width() && projeto.width() > 0 && projeto.height() > 0)
        r = QSize(desenhado.width() * tela.width() / projeto.width(),
                  desenhado.height() * tela.height() / projeto.height());
    // The frame is taken off once the window manager has put it on (cabeNaTela).
    return QSize(std::max(1, std::min(r.width(), livre.width())),
                 std::max(1, std::min(r.height(), livre.height())));
}

// Examples: 1920 gives 1.333, 1024 gives 1.28, 640 on an 800 design gives 0.8, and a zero or
// negative width or design width gives 1.0.
double escalaNaTela(int largura, int larguraProjeto)
{
    if (largura > 1024)
        return 1024.0 / 768.0;
    if (largura > 0 && larguraProjeto > 0)
        return double(largura) / larguraProjeto;
    return 1.0;
}

// Keeps the unit the base font uses: 8 pt at 1.28 becomes 10.24 pt, an 11-pixel font becomes
// int(14.08 + 0.5) = 14; a font with neither size set comes back unchanged.
QFont fonteNaTela(const QFont& base, int largura, int larguraProjeto)
{
    const double escala = escalaNaTela(largura, larguraProjeto);
    QFont f = base;
    if (base.pointSizeF() > 0)
        f.setPointSizeF(base.pointSizeF() * escala);
    else if (base.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(base.pixelSize() * escala + 0.5)));
    return f;
}

// Uses the primary screen's full width against the default 800 design width, e.g. 100 on a
// 1024-wide screen gives 128; without a screen the value is returned unscaled.
int naEscala(int pixels)
{
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return pixels;
    return int(pixels * escalaNaTela(s->geometry().width()) + 0.5);
}

// The property is set before the factor is checked, so on the design screen (factor exactly 1.0)
// later calls also return at once.
void escalaControles(QWidget* janela)
{
    static const char* const kEscalada = "orvelaControlesEscalados";
    QScreen* s = telaDe(janela);
    if (!s || janela->property(kEscalada).toBool())
        return;
    janela->setProperty(kEscalada, true);
    const double e = escalaNaTela(s->geometry().width());
    // Exact comparison holds because 800/800 yields exactly 1.0.
    if (e == 1.0)
        return;
    escalaDentro(janela, e);
}

// Needs both a QApplication and a primary screen; with either missing the font is left as it is.
void escalaFontePrograma()
{
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s || !qApp)
        return;
    QApplication::setFont(fonteNaTela(QApplication::font(), s->geometry().width()));
}

// Always measures the primary screen, not the one the window may later open on.
QSize tamanhoNaTela(QSize desenhado, QSize grande, QSize projeto)
{
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return desenhado;
    return tamanhoNaTela(desenhado, grande, projeto, s->geometry().size(), s->availableGeometry().size());
}

// The frame's extra size (frame minus client area) is taken off the free area to get the largest
// client size; after a resize the frame geometry is read again because its size has changed.
void cabeNaTela(QWidget* janela)
{
    QScreen* s = telaDe(janela);
    if (!s)
        return;
    const QRect livre = s->availableGeometry();
    QRect quadro = janela->frameGeometry();
    const QSize moldura = quadro.size() - janela->geometry().size();
    const QSize maximo = livre.size() - moldura;
    const QSize atual = janela->size();
    if (atual.width() > maximo.width() || atual.height() > maximo.height()) {
        janela->resize(std::min(atual.width(), maximo.width()), std::min(atual.height(), maximo.height()));
        quadro = janela->frameGeometry();
    }
    // The title bar first: a window larger than the screen shows its top-left corner.
    const int x = std::max(livre.left(), std::min(quadro.left(), livre.right() + 1 - quadro.width()));
    const int y = std::max(livre.top(), std::min(quadro.top(), livre.bottom() + 1 - quadro.height()));
    // Moves only when the position really changes.
    if (QPoint(x, y) != quadro.topLeft())
        janela->move(x, y);
}

// A page that already is a QScrollArea is skipped, so a second call wraps nothing twice. Caption,
// tooltip and enabled state are read before removeTab and put back on the reinserted tab at the
// same index.
void paginasRolaveis(QTabWidget* paginas)
{
    const int atual = paginas->currentIndex();
    for (int i = 0; i < paginas->count(); ++i) {
        QWidget* pagina = paginas->widget(i);
        if (qobject_cast<QScrollArea*>(pagina))
            continue;
        const QString texto = paginas->tabText(i);
        const QString dica = paginas->tabToolTip(i);
        const bool habilitada = paginas->isTabEnabled(i);
        // removeTab only takes the page off the bar; setWidget then reparents it into the scroll
        // area.
        paginas->removeTab(i);
        auto* rolagem = new QScrollArea;
        rolagem->setObjectName(pagina->objectName() + QStringLiteral("Rolagem"));
        rolagem->setFrameShape(QFrame::NoFrame);
        // The page is stretched to the view, and a scroll bar shows only when the page's minimum
        // size exceeds it.
        rolagem->setWidgetResizable(true);
        // Keeps the scroll area itself out of the Tab order, so Tab goes from field to field.
        rolagem->setFocusPolicy(Qt::NoFocus);
        rolagem->setWidget(pagina);
        paginas->insertTab(i, rolagem, texto);
        paginas->setTabToolTip(i, dica);
        paginas->setTabEnabled(i, habilitada);
    }
    // Removing and reinserting tabs moves the current index, so the saved one is restored; max
    // guards the -1 of an empty tab widget.
    paginas->setCurrentIndex(std::max(0, atual));
}

// The static QPointer remembers the installed filter; a call for the same application returns
// early, and when the filter was destroyed or belongs to another application object, a new one is
// installed.
void instalaAjusteTela()
{
    auto* app = QCoreApplication::instance();
    static QPointer<QObject> instalado;
    if (!app || (instalado && instalado->parent() == app))
        return;
    instalado = new FiltroAjusteTela(app);
    app->installEventFilter(instalado);
}

}  // namespace orvela
