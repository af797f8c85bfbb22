#pragma once
#include <string>

namespace orvela {

enum class FamiliaSO { Windows9x, WindowsNT, Outra };

// Index 0..9 into the table of system names ("osUnknown" .. "osWin7") for a
// platform family and version; every system the table does not know is 0.
int indiceSistemaOperacional(FamiliaSO familia, int maior, int menor);
std::string nomeSistemaOperacional(int indice);

// The one-digit code of the system this program runs on, as record 9 carries it.
// Linux is none of the listed systems: "0".
std::string CodigoSO();

}  // namespace orvela
