#pragma once

class QLabel;
class QLineEdit;

namespace orvela {

// A read-only description (of a code looked up in a reference table) that may
// be longer than its field: the field shows its beginning and a hover shows it
// whole. Follows every change of the text.
void descricaoLonga(QLineEdit* campo);

// For descriptions that would be cut even so: a framed label that shows the
// text of `campo` whole, wrapped over as many lines as it needs, in place of
// the field (which stays, hidden, as the holder of the value). Put the label
// where the field would go.
QLabel* descricaoQuebrada(QLineEdit* campo);

}  // namespace orvela
