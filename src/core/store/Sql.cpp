/*
 * Quotes an SQL identifier, doubling inner quotes: a"b becomes "a""b".
 */
#include "core/store/Sql.h"

namespace orvela {

std::string citaIdentificador(std::string_view nome)
{
    std::string r = "\"";
    for (char c : nome) {
        if (c == '"')
            r += '"';
        r += c;
    }
    return r + "\"";
}

}  // namespace orvela
