#pragma once

class QKeyEvent;
class QObject;

namespace orvela {

// Arrow keys on a radio item that is not chosen: Qt only moves the focus
// (it chooses the next item only when the focused one is chosen), so in a
// group with nothing chosen yet the arrows chose nothing. Here an arrow moves
// as Qt moves and chooses the item it lands on; at the end of the group it
// chooses the focused item. Entering a group still chooses nothing.
// Returns true when the key was handled; a form's key filter calls it first.
bool escolhePelaSeta(QObject* alvo, QKeyEvent* tecla);

}  // namespace orvela
