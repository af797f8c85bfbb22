#pragma once
#include <QFont>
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

// How much a window's contents grow on a screen `largura` pixels wide:
// 1024/768 on a screen wider than 1024, the screen's width over the design
// width on another screen, 1 on the design screen. The windows' sizes above
// follow the same rule, so the fonts (and, through the layouts, every control
// sized by its text) fill the room the window gains.
double escalaNaTela(int largura, int larguraProjeto = 800);
// `base` with its size times escalaNaTela().
QFont fonteNaTela(const QFont& base, int largura, int larguraProjeto = 800);
// `pixels` at the primary screen's scale, for sizes that are not a widget's
// minimum or maximum (grid rows and columns), so they grow with the fonts.
int naEscala(int pixels);
// Scales the fixed and maximum sizes given in pixels to the controls of
// `janela` (not the window's own size, which tamanhoNaTela() gives) by
// escalaNaTela() of its screen, so a field drawn to hold its text still holds
// it in the larger font. Once per window; the start-up filter runs it when a
// window is first shown.
void escalaControles(QWidget* janela);
// Sets the program's font for the primary screen. Once at start-up, before
// any window is made: every window, dialog and menu then draws its text at
// the screen's scale.
void escalaFontePrograma();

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
