/*
 * Reads a legal-nature code's class from its first trimmed digit, and the simplified-regime flag
 * from its trimmed value.
 */
#include "core/rules/NaturezaJuridica.h"

#include "core/rules/Primitivas.h"

namespace orvela {

ClasseNatureza ClasseNaturezaJuridica(std::string_view natJur)
{
    const auto t = Apara(natJur);
    if (t.empty() || t[0] < '1' || t[0] > '5')
        return ClasseNatureza::Nenhuma;
    // The enumerators' values equal the digits, so a code starting with '3' gives
    // SemFinsLucrativos.
    return static_cast<ClasseNatureza>(t[0] - '0');
}

bool OptanteSimples(std::string_view inOptanteSimples)
{
    return Apara(inOptanteSimples) == "1";
}

}  // namespace orvela
