/*
 * A read-only line edit for descriptions, with its background painted in the window colour. When
 * the text fits its text rectangle, painting is left to QLineEdit. Otherwise paintEvent draws the
 * style's panel and the text elided with "…" itself. Each text change puts the cursor back at the
 * start and copies the text into the tooltip.
 */
#include "ui/CampoDescricao.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace orvela {

CampoDescricao::CampoDescricao(const char* nome, QWidget* pai) : QLineEdit(pai)
{
    setObjectName(QString::fromLatin1(nome));
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    QPalette p = palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    setPalette(p);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Cursor at 0 so a long text is shown from its beginning, not scrolled to its end.
        setCursorPosition(0);
        setToolTip(t);
    });
}

QRect CampoDescricao::areaDoTexto() const
{
    QStyleOptionFrame o;
    initStyleOption(&o);
    // The margins QLineEdit keeps around its text.
    return style()->subElementRect(QStyle::SE_LineEditContents, &o, this).adjusted(2, 1, -2, -1);
}

QString CampoDescricao::textoVisivel() const
{
    // Elided against the same rectangle paintEvent draws into, so what this returns is exactly
    // what is shown.
    return fontMetrics().elidedText(text(), Qt::ElideRight, areaDoTexto().width());
}

void CampoDescricao::paintEvent(QPaintEvent* e)
{
    const QString visivel = textoVisivel();
    // A text that fits keeps the normal QLineEdit painting.
    if (visivel == text()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QStyleOptionFrame o;
    initStyleOption(&o);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, this);
    // Disabled fields take the disabled text colour, so they match QLineEdit's own look.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(areaDoTexto(), Qt::AlignLeft | Qt::AlignVCenter, visivel);
}

}  // namespace orvela
