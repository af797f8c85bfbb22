#pragma once
#include <string>

#include "core/common/ugOSInfo.h"

namespace orvela {

// Program-wide values of this edition.
inline constexpr int AnoBase = 2009;

// "2009.01.01": the record writers take characters 6-7 and 9-10.
std::string Versao();
// "Orvela2009 - Gerador de Declaração Tuka [Versão: 2009.01.01] "
std::string tituloPrograma();

}  // namespace orvela
