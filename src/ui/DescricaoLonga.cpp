#include "ui/DescricaoLonga.h"

#include <QLineEdit>

namespace orvela {

void descricaoLonga(QLineEdit* campo)
{
    QObject::connect(campo, &QLineEdit::textChanged, campo, [campo](const QString& t) {
        campo->setCursorPosition(0);
        campo->setToolTip(t);
    });
}

}  // namespace orvela
