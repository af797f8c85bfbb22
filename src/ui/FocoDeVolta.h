#pragma once

namespace orvela {

// When a dialog, a wizard or a message box closes, the window that opened it
// is made active again, so the keys the user types go on into it. A window
// manager does not always hand the focus back to the window below by itself
// (the main window was left without focus until clicked).
//
// The window brought back: the modal window still open, if any; else the
// window that owned the one that closed, if still shown; else the main
// window. A window that is already active and shown is left alone.
//
// One filter on the application serves every window; installing it again is
// harmless. The main window, forms and lists install it when built.
void instalaFocoDeVolta();

}  // namespace orvela
