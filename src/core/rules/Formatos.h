#pragma once
#include <string>
#include <string_view>

namespace orvela {

// Display forms of identifiers and dates.
std::string FormataInscricao(std::string_view numero, std::string_view tipo);
std::string FormataPis(std::string_view pis);
std::string FormataData(std::string_view ddmmaaaa);

}  // namespace orvela
