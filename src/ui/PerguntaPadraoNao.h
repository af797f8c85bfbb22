#pragma once
#include <string_view>

#include "core/common/Dialogos.h"

namespace orvela {

// A Yes/No question through the dialog service whose default button is "Não",
// so that an Enter typed ahead never deletes anything. True on "Sim".
bool confirmaPadraoNao(std::string_view texto);

// While a question is being shown: the button it asked to be the default
// (Resposta::Nenhuma: the usual one). The dialog service reads it, and so can
// a test's scripted service.
Resposta padraoDaPergunta();

}  // namespace orvela
