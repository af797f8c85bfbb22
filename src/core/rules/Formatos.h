#pragma once
#include <string>
#include <string_view>

namespace orvela {

// Display forms of identifiers and dates.
std::string FormataInscricao(std::string_view numero, std::string_view tipo);
// For screens that never show a CPF: type "4" is left unformatted.
std::string FormataInscricaoSemCpf(std::string_view numero, std::string_view tipo);
std::string FormataPis(std::string_view pis);
std::string FormataData(std::string_view ddmmaaaa);

}  // namespace orvela
