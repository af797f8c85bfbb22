#pragma once
#include <string>

namespace orvela {

// Program-wide values of this edition.
inline constexpr int AnoBase = 2009;

// "2009.01.01": the record writers take characters 6-7 and 9-10.
std::string Versao();
// "Orvela2009 - Gerador de Declaração Tuka [Versão: 2009.01.01] "
std::string tituloPrograma();

// One-digit operating-system code written into record 9. The table of names
// knows only the old desktop systems; anything else is "0" (osUnknown).
std::string CodigoSO();
std::string nomeSistemaOperacional(int codigo);

}  // namespace orvela
