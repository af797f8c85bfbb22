#pragma once

class QPrintPreviewDialog;

namespace orvela {

// The report preview as a document viewer. It opens at the top of the first
// page, fitted to the window's width, with the focus on the pages, and a view
// at the top of the document stays there when the window is resized. Keys:
// Page Up/Down and the arrows scroll (the page view's own); Home or Ctrl+Home
// to the top of the first page, End or Ctrl+End to the bottom of the last;
// Ctrl+Page Up/Down the previous and next page; Ctrl+plus and Ctrl+minus
// zoom; Ctrl+2 fits the width, Ctrl+0 the whole page; Ctrl+P prints. Each
// toolbar button names its key in its hint.
void preparaVisualizacao(QPrintPreviewDialog& dialogo);

}  // namespace orvela
