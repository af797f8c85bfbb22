#pragma once

class QTabWidget;

namespace orvela {

// Long page captions side by side in 800 pixels: each caption is drawn on
// two lines, broken at the space nearest its middle, with room around it.
// The captions themselves (tabText) stay as they are. No scroll buttons and
// no eliding: every page is one click away.
void abasEmDuasLinhas(QTabWidget* paginas);

}  // namespace orvela
