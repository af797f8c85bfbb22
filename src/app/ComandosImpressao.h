#pragma once

namespace orvela {

class Store;
class TfmORVELA;
}  // namespace orvela

class QAbstractButton;
class QWidget;

namespace orvela {

// The main window's print commands: "Imprimir" (toolbar: the print wizard
// from its first page), "ImprimirDeclaracao" (menu: straight to the
// declaration), "LayoutVisualizar" and "LayoutEmitir" (the file layout). The
// protocol choice of the wizard runs the command "ImprimirProtocolo" of the
// transmission window.
void registraComandosImpressao(TfmORVELA& principal, Store& store);

// The errors (or the warnings) the last consistency run left, in the preview
// over `pai`; `botao` is off while the report runs.
void relatorioAchados(TfmORVELA& principal, Store& store, bool erros, QWidget* pai, QAbstractButton* botao);

}  // namespace orvela
