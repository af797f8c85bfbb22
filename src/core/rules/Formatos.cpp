/*
 * Builds display masks for inscriptions, PIS numbers and dates by cutting 1-based slices out of
 * the digit text and joining them with separators. Slices past the end come back empty, so short
 * input yields a partial mask instead of failing.
 */
#include "core/rules/Formatos.h"

namespace orvela {

namespace {
// Positions are 1-based, as the patterns are written; short input gives what is there.
std::string pedaco(std::string_view s, size_t de, size_t ate)
{
    // A start past the end gives an empty piece; substr itself clamps a slice that runs past the
    // end.
    if (de > s.size())
        return {};
    return std::string(s.substr(de - 1, ate - de + 1));
}
}  // namespace

std::string FormataInscricao(std::string_view numero, std::string_view tipo)
{
    std::string n(numero);
    // A typed CEI (12 digits) or CPF (11) is padded to 14 so each type reads fixed positions:
    // "12345678901" as type 4 becomes "00012345678901" and shows as "123.456.789-01".
    if (tipo == "3" && n.size() == 12)
        n = "00" + n;
    else if (tipo == "4" && n.size() == 11)
        n = "000" + n;
    if (tipo == "1")
        return pedaco(n, 1, 2) + "." + pedaco(n, 3, 5) + "." + pedaco(n, 6, 8) + "/" + pedaco(n, 9, 12) +
               "-" + pedaco(n, 13, 14);
    if (tipo == "3")
        return pedaco(n, 3, 7) + "." + pedaco(n, 8, 12) + "-" + pedaco(n, 13, 14);
    if (tipo == "4")
        return pedaco(n, 4, 6) + "." + pedaco(n, 7, 9) + "." + pedaco(n, 10, 12) + "-" + pedaco(n, 13, 14);
    return n;
}

std::string FormataInscricaoSemCpf(std::string_view numero, std::string_view tipo)
{
    if (tipo == "4")
        return std::string(numero);
    return FormataInscricao(numero, tipo);
}

std::string FormataPis(std::string_view p)
{
    // An 11-digit PIS splits 3, 5, 2 and 1 digits, so "12345678901" shows as "123.45678.90.1".
    return pedaco(p, 1, 3) + "." + pedaco(p, 4, 8) + "." + pedaco(p, 9, 10) + "." + pedaco(p, 11, 11);
}

std::string FormataData(std::string_view d)
{
    return pedaco(d, 1, 2) + "/" + pedaco(d, 3, 4) + "/" + pedaco(d, 5, 8);
}

}  // namespace orvela
