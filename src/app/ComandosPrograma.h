#pragma once

namespace orvela {

class TfmORVELA;

// Connects every command of the main window that has its window: the one
// place a new wizard or window joins the menus and the toolbar.
void registraComandos(TfmORVELA& principal);

}  // namespace orvela
