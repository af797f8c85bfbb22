#include "core/rules/AnoReferencia.h"

#include "core/rules/Primitivas.h"

namespace orvela {

std::string AnoReferencia(std::string_view anoBase, std::string_view inEncerramento,
                          std::string_view daEncerramento)
{
    const std::string b(Apara(anoBase));
    if (Apara(inEncerramento) != "1" || !SoDigitos(b))
        return b;
    const std::string_view anoEnc =
        daEncerramento.size() >= 8 ? daEncerramento.substr(4, 4) : std::string_view();
    return anoEnc == b ? b : std::to_string(ValorNumerico(b) + 1);
}

bool EncerramentoNoAnoSeguinte(std::string_view anoBase, std::string_view daEncerramento)
{
    const std::string_view b = Apara(anoBase);
    if (daEncerramento.size() < 8 || !SoDigitos(b))
        return false;
    const std::string_view anoEnc = daEncerramento.substr(4, 4);
    return SoDigitos(anoEnc) && ValorNumerico(anoEnc) == ValorNumerico(b) + 1;
}

}  // namespace orvela
