#pragma once
// A complete, valid establishment with employees, as the establishment form
// accepts it: the sample the window tests start from.
#include "amostras/AmostraDeclaracao.h"

namespace orvela::teste {

using amostra::estabelecimentoCompleto;

}  // namespace orvela::teste
