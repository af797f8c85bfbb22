#pragma once
#include <QString>

class QAbstractButton;
class QLineEdit;

namespace orvela {

// The key that opens a code field's lookup, the same in every entry form.
QString nomeTeclaConsulta();  // "F2"

// Makes `botao` the lookup of `campo` for people who do not use a mouse: F2
// in the field presses the button (which takes no focus of its own); the
// field's hint, status tip and accessible description say so; the button is
// named for screen readers ("Procurar município") and hinted with the key.
// `oQue` is what the lookup finds: "município", "ocupação (CBO)", ...
void ligaConsulta(QLineEdit* campo, QAbstractButton* botao, const QString& oQue);

}  // namespace orvela
