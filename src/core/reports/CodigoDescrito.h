#pragma once
#include <string>
#include <string_view>

#include "core/common/Registro.h"
#include "core/rules/Referencias.h"

namespace orvela {

// "code - description", both trimmed; the code alone when there is no
// description, nothing when there is no code.
std::string codigoDescrito(std::string_view codigo, std::string_view descricao);

// The description of a coded column of `r` (`CoCbo`, `CoCnae2`, ...): when
// `ref` is given and knows the code, the reference table's whole text; else
// the description column the record carries for it, trimmed. Empty for a
// column with no description.
std::string DescricaoDe(const Registro& r, std::string_view colunaCodigo, const Referencias* ref = nullptr);

// codigoDescrito of a coded column of `r` and its DescricaoDe.
std::string CodigoDescrito(const Registro& r, std::string_view colunaCodigo,
                           const Referencias* ref = nullptr);

}  // namespace orvela
