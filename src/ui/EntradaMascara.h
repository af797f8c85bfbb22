#pragma once

class QLineEdit;
class QWidget;

namespace orvela {

// Where typing starts in a line edit that receives the focus, whoever moved
// it there: Tab, a click, or the program itself (after a radio choice, a
// lookup closing, a page opening, a check sending the user back). Qt places
// the cursor only for Tab; after setText() or setInputMask() the cursor sits
// behind the mask's blanks, where every digit typed is dropped.
//
// - A masked field with nothing typed gets the cursor on its first blank,
//   also when a click lands past it.
// - A field focused by the program gets what Tab gives: a masked one the
//   cursor on its first blank, any other its text selected.
// The placement is done again once pending events have run (for the code
// that fills or re-masks a field right after focusing it), unless the user
// has typed in the meantime.
//
// One filter on the application serves every window; installing it again is
// harmless. Forms and lists install it when built, the program at start-up.
void instalaEntradaMascara();

// A field an exit check refused and sent the user back to: its whole text is
// selected when the focus arrives there (now, or when its window is active
// again once the message is gone), so what is typed next replaces the value
// refused instead of being dropped behind a full mask. A click or a key in
// the field ends it.
void selecionaAoVoltar(QWidget* controle);

// The position of the first character the mask lets the user type (0 when
// the field has no mask).
int primeiraPosicaoLivre(const QLineEdit* campo);

}  // namespace orvela
