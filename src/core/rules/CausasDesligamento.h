#pragma once
#include <string_view>

// Classes of dismissal cause (`CoCausaDesligamento`). A cause is compared as a
// number, trimmed; blank or zeros means the bond was not dismissed.

namespace orvela {

// No cause: the bond was not dismissed (blank or zeros).
bool SemCausaDesligamento(std::string_view causa);

// Retirements without termination of the contract: "71", "78" and "80".
bool CausaAposentadoriaSemRescisao(std::string_view causa);

// Causes that carry no dismissal date: none (blank or zeros) and the
// retirements without termination.
bool CausaSemDataDesligamento(std::string_view causa);

// Causes under which prior notice may be paid: "11" and "21".
bool CausaPermiteAvisoPrevio(std::string_view causa);

// Causes that take no termination pay: "22", "30", "31", "40", "50" and the
// retirements without termination, "71", "78", "80".
bool CausaSemRescisao(std::string_view causa);

// Bonds of a previous-year file that carry on into the base year when
// imported: not dismissed ("00") or retired by age or length of contribution
// without termination ("71", "78"). Special retirement ("80") is left out.
bool CausaContinuaNoAnoSeguinte(std::string_view causa);

}  // namespace orvela
