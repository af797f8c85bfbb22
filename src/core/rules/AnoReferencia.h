#pragma once
#include <string>
#include <string_view>

namespace orvela {

// The reference year R of an establishment's bonds: the base year B, or
// B + 1 when the establishment is marked as closing its activity ("1") and the
// year of its closing date (DDMMYYYY) is not B: a closing in B + 1 is the
// anticipated declaration of that year. A closing date in any other year is
// refused by the closing check; R is then B + 1 as well. A base year that is
// not a number is returned as it is.
std::string AnoReferencia(std::string_view anoBase, std::string_view inEncerramento,
                          std::string_view daEncerramento);

// The closing date (DDMMYYYY) is in the year after the base year: the
// establishment's declaration is the anticipated one of that year. False for
// a short date or a year or base year that is not a number.
bool EncerramentoNoAnoSeguinte(std::string_view anoBase, std::string_view daEncerramento);

}  // namespace orvela
