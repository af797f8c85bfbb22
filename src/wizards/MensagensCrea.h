#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace orvela {

// The receipt code (CREA) typed for a rectification. `campo` names the field
// (the message table's label of it).
std::string mensagemCreaIncompleto(const std::string& campo, std::size_t digitos);

// A code that none of the known deliveries of the year has; `conhecidos` are
// their codes with the names of their volumes.
std::string mensagemCreaDesconhecido(const std::string& crea, const std::string& anoBase,
                                     const std::vector<std::pair<std::string, std::string>>& conhecidos);

}  // namespace orvela
