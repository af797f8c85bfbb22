/*
 * Builds the version from AnoBase plus fixed month and day parts, and builds the window title
 * around that version.
 */
#include "core/common/Programa.h"

namespace orvela {

std::string Versao()
{
    return std::to_string(AnoBase) + "." + "01" + "." + "01";
}

std::string tituloPrograma()
{
    return "Orvela" + std::to_string(AnoBase) + " - Gerador de Declaração Tuka [Versão: " + Versao() + "] ";
}

}  // namespace orvela
