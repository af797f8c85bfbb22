#pragma once
#include <QWidget>

class QButtonGroup;
class QToolButton;

namespace orvela {

// The letter buttons of the lists, one checked at a time; the first one,
// with a picture, stands for "all".
class BarraLetras : public QWidget {
    Q_OBJECT
public:
    explicit BarraLetras(QWidget* pai = nullptr);
    QToolButton* todos() const { return todos_; }
    QToolButton* botao(const QString& letras) const;
    // Checks the "all" button without running its action.
    void marcaTodos();

signals:
    // Empty for the "all" button; else one or two letters.
    void escolhida(const QString& letras);

private:
    QButtonGroup* grupo_;
    QToolButton* todos_;
};

}  // namespace orvela
