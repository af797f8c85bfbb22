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

// The year of a closing date (DDMMYYYY): its characters 5 to 8, as they are;
// empty for a shorter date.
std::string AnoEncerramento(std::string_view daEncerramento);

// The establishment is marked as closing its activity ("1") and its closing
// date is in `ano` (the year as text, trimmed before comparing): the bond's
// termination pay and causes answer for that year.
bool EncerrouNoAno(std::string_view inEncerramento, std::string_view daEncerramento, std::string_view ano);

// The closing date (DDMMYYYY) is in the year after the base year: the
// establishment's declaration is the anticipated one of that year. False for
// a short date or a year or base year that is not a number.
bool EncerramentoNoAnoSeguinte(std::string_view anoBase, std::string_view daEncerramento);

// The establishment's declaration is the anticipated one of the year after
// the base year: marked as closing ("1") with its closing date in that year.
// The establishment form goes by this; the file consultation and the bond
// list's heading go by the date alone (EncerramentoNoAnoSeguinte).
bool DeclaracaoAntecipada(std::string_view anoBase, std::string_view inEncerramento,
                          std::string_view daEncerramento);

}  // namespace orvela
