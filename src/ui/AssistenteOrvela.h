#pragma once
#include <QSize>
#include <QWizard>

namespace orvela {

// The base of every wizard of the program: the stock QWizard with the
// program's Portuguese captions and a size that fits an 800 x 600 screen.
// Pages are QWizardPages added with their ids; an order other than the ids'
// is a nextId() of the page.
class AssistenteOrvela : public QWizard {
    Q_OBJECT
public:
    // `tamanho` is the size the pages were laid out for; the window takes it
    // when the screen has room, else the room there is.
    explicit AssistenteOrvela(QWidget* pai = nullptr, const QSize& tamanho = QSize(640, 440));

    // Caption of every page (the window title).
    void defineTitulo(const QString& titulo) { setWindowTitle(titulo); }
    // Every page shows the program's wizard picture on its left.
    void usaFiguraLateral();

    // The size the window takes on a screen whose free area is `tela`.
    static QSize tamanhoPara(const QSize& desenhado, const QSize& tela);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QSize tamanho_;
};

}  // namespace orvela
