#pragma once

class QLineEdit;

namespace orvela {

// A read-only description (of a code looked up in a reference table) that may
// be longer than its field: the field shows its beginning and a hover shows it
// whole. Follows every change of the text.
void descricaoLonga(QLineEdit* campo);

}  // namespace orvela
