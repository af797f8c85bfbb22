/*
 * Derives a declaration's years from the base year, the closing flag and the DDMMYYYY closing
 * date. AnoEncerramento always takes the date's year as characters 5 to 8, which the other
 * functions then compare as text or as numbers.
 */
#include "core/rules/AnoReferencia.h"

#include "core/rules/Primitivas.h"

namespace orvela {

std::string AnoReferencia(std::string_view anoBase, std::string_view inEncerramento,
                          std::string_view daEncerramento)
{
    const std::string b(Apara(anoBase));
    if (Apara(inEncerramento) != "1" || !SoDigitos(b))
        return b;
    // With base year "2009", closing "31032010" gives "2010", closing "31122009" gives "2009", and
    // closing "01012008" also gives "2010".
    return AnoEncerramento(daEncerramento) == b ? b : std::to_string(ValorNumerico(b) + 1);
}

std::string AnoEncerramento(std::string_view daEncerramento)
{
    // The characters are not checked for digits, and a longer text still yields characters 5 to 8.
    return daEncerramento.size() >= 8 ? std::string(daEncerramento.substr(4, 4)) : std::string();
}

bool EncerrouNoAno(std::string_view inEncerramento, std::string_view daEncerramento, std::string_view ano)
{
    const std::string anoEnc = AnoEncerramento(daEncerramento);
    // `ano` is trimmed before comparing, but the date's year is not.
    return Apara(inEncerramento) == "1" && !anoEnc.empty() && anoEnc == Apara(ano);
}

bool EncerramentoNoAnoSeguinte(std::string_view anoBase, std::string_view daEncerramento)
{
    const std::string_view b = Apara(anoBase);
    if (daEncerramento.size() < 8 || !SoDigitos(b))
        return false;
    const std::string anoEnc = AnoEncerramento(daEncerramento);
    // The years are compared as numbers, so 2009 and 2010 match as base year and next year.
    return SoDigitos(anoEnc) && ValorNumerico(anoEnc) == ValorNumerico(b) + 1;
}

bool DeclaracaoAntecipada(std::string_view anoBase, std::string_view inEncerramento,
                          std::string_view daEncerramento)
{
    return Apara(inEncerramento) == "1" && EncerramentoNoAnoSeguinte(anoBase, daEncerramento);
}

}  // namespace orvela
