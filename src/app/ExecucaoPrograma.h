#pragma once
#include <functional>

namespace orvela {

class AplicacaoOrvela;
class TfmORVELA;

// The program's run from start-up to the end of its event loop: single
// instance, start-up, the main window shown. `aoMostrar`, when given, runs
// right after the main window is shown (the screenshot tool uses it).
int executaPrograma(AplicacaoOrvela& app, const std::function<void(TfmORVELA&)>& aoMostrar = {});

}  // namespace orvela
