/*
 * Builds a vertical column of checkable tool buttons in one button group, so checking one unchecks
 * the others. The first button has an icon and an empty caption; it is followed by seventeen
 * letter buttons, some holding two letters. Each click emits escolhida with the clicked button's
 * caption. botao finds a button by its caption, and marcaTodos checks the first one without
 * emitting.
 */
#include "ui/BarraLetras.h"

#include <QButtonGroup>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvela {

BarraLetras::BarraLetras(QWidget* pai) : QWidget(pai), grupo_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("gbLetras"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto cria = [&](const QString& texto) {
        auto* b = new QToolButton;
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        // 20 pixels high (at the screen's scale) where there is room; lower on a short screen, so the
        // bar never makes its window taller than 800 x 600 allows.
        b->setFixedWidth(34);
        b->setMinimumHeight(15);
        b->setMaximumHeight(20);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        b->setText(texto);
        b->setObjectName(QStringLiteral("sb") + (texto.isEmpty() ? QStringLiteral("Todos") : texto));
        grupo_->addButton(b);
        l->addWidget(b);
        // The caption is captured by value, so the first button emits an empty string and the
        // others their one or two letters.
        connect(b, &QToolButton::clicked, this, [this, texto] { emit escolhida(texto); });
        return b;
    };
    todos_ = cria(QString());
    todos_->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    todos_->setToolTip(QStringLiteral("Todos"));
    for (const char* t :
         {"A", "B", "C", "D", "EF", "GH", "IJ", "KL", "M", "N", "O", "PQ", "RS", "TU", "VW", "X", "YZ"})
        cria(QString::fromLatin1(t));
    // The stretch below the buttons keeps them packed at the top of a taller bar.
    l->addStretch();
    todos_->setChecked(true);
}

QToolButton* BarraLetras::botao(const QString& letras) const
{
    // An empty caption finds the "all" button, since its text stays empty beside its icon; an
    // unknown caption gives nullptr.
    for (auto* b : grupo_->buttons())
        if (b->text() == letras)
            return static_cast<QToolButton*>(b);
    return nullptr;
}

void BarraLetras::marcaTodos()
{
    // setChecked does not emit clicked, so escolhida is not sent.
    todos_->setChecked(true);
}

}  // namespace orvela
