#include "ui/DescricaoLonga.h"

#include <QLabel>
#include <QLineEdit>

namespace orvela {

void descricaoLonga(QLineEdit* campo)
{
    QObject::connect(campo, &QLineEdit::textChanged, campo, [campo](const QString& t) {
        campo->setCursorPosition(0);
        campo->setToolTip(t);
    });
}

QLabel* descricaoQuebrada(QLineEdit* campo)
{
    auto* rotulo = new QLabel(campo->text());
    rotulo->setObjectName(campo->objectName() + QStringLiteral("Texto"));
    rotulo->setWordWrap(true);
    rotulo->setFrameShape(QFrame::StyledPanel);
    rotulo->setFrameShadow(QFrame::Sunken);
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rotulo->setMargin(2);
    // One line high at least, as the field it stands for; as narrow as the
    // window needs (a wrapped label would otherwise ask for some 80 characters).
    rotulo->setMinimumHeight(campo->sizeHint().height());
    rotulo->setMinimumWidth(campo->minimumSizeHint().width());
    rotulo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QObject::connect(campo, &QLineEdit::textChanged, rotulo, &QLabel::setText);
    campo->hide();
    campo->setParent(rotulo);
    return rotulo;
}

}  // namespace orvela
