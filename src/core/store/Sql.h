#pragma once
#include <string>
#include <string_view>

namespace orvela {

// "Nome" with inner quotes doubled: table and field names in SQL text. Values
// never go through here: they are always bound as parameters.
std::string citaIdentificador(std::string_view nome);

}  // namespace orvela
