#pragma once
#include <QSize>

class QTabWidget;
class QWidget;

namespace orvela {

// Windows are drawn for a design screen (800 x 600, a few 640 x 480) and
// take their size from the screen they open on:
// - on a screen wider than 1024 pixels, `grande` (when given) times 1024/768;
// - on another screen whose width is not the design width, `desenhado`
//   scaled by the screen's width and height over the design's;
// - otherwise `desenhado`;
// never more than the screen's free area (the frame is made room for once
// the window is shown, by cabeNaTela()).
QSize tamanhoNaTela(QSize desenhado, QSize grande = {}, QSize projeto = QSize(800, 600));
// The same rule for a given screen size (full and free area), for tests.
QSize tamanhoNaTela(QSize desenhado, QSize grande, QSize projeto, QSize tela, QSize livre);

// Keeps a shown window whole inside the free area of its screen, frame and
// title bar included: shrunk when larger, moved when it sticks out.
void cabeNaTela(QWidget* janela);

// Puts each page of `paginas` in a scroll area, so a form whose tallest page
// does not fit a small screen still fits it, scrolling that page alone. Call
// once the pages are added; page indexes and captions stay as they were.
void paginasRolaveis(QTabWidget* paginas);

// Runs cabeNaTela() on every top-level window once it is shown and the
// window manager has framed it. One filter on the application; installing it
// again is harmless.
void instalaAjusteTela();

}  // namespace orvela
