#pragma once

namespace orvela {

class Store;
class TfmORVELA;

// The main window's print commands: "Imprimir" (toolbar: the print wizard
// from its first page), "ImprimirDeclaracao" (menu: straight to the
// declaration), "LayoutVisualizar" and "LayoutEmitir" (the file layout). The
// protocol choice of the wizard runs the command "ImprimirProtocolo" of the
// transmission window.
void registraComandosImpressao(TfmORVELA& principal, Store& store);

}  // namespace orvela
