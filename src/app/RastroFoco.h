#pragma once

class QObject;

namespace orvela {

// For the keyboard walk (scripts/percurso-teclado): with ORVELA_RASTRO_FOCO
// naming a file, every focus change appends one line to it, the name of the
// control that took the focus and the title of its window, separated by a tab.
// The trace lasts as long as `dono`. Without the variable nothing is installed.
void instalaRastroFoco(QObject& dono);

}  // namespace orvela
