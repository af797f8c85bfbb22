/*
 * Maps a Windows family and version to an index into a table of system names, and back. CodigoSO
 * always asks for FamiliaSO::Outra, which gets index 0 ("osUnknown"), so it returns "0".
 */
#include "core/common/ugOSInfo.h"

namespace orvela {

int indiceSistemaOperacional(FamiliaSO familia, int maior, int menor)
{
    if (familia == FamiliaSO::Windows9x && maior == 4) {
        if (menor == 0)
            return 1;
        if (menor == 10)
            return 2;
        if (menor == 90)
            return 3;
        return 0;
    }
    if (familia != FamiliaSO::WindowsNT)
        return 0;
    if (maior == 4)
        return menor == 0 ? 4 : 0;
    // NT 5.0 to 5.2 give 5 to 7, and 6.0 and 6.1 give 8 and 9.
    if (maior == 5 && menor >= 0 && menor <= 2)
        return 5 + menor;
    if (maior == 6 && (menor == 0 || menor == 1))
        return 8 + menor;
    return 0;
}

std::string nomeSistemaOperacional(int indice)
{
    static const char* nomes[] = {"osUnknown", "osWin95", "osWin98",         "osWinMe",    "osWinNT4",
                                  "osWin2000", "osWinXP", "osWinServer2003", "osWinVista", "osWin7"};
    // Indexes outside 0..9 fall back to "osUnknown".
    return indice >= 0 && indice < 10 ? nomes[indice] : nomes[0];
}

std::string CodigoSO()
{
    // The main window turns the name back into its index, as one digit.
    const std::string nome = nomeSistemaOperacional(indiceSistemaOperacional(FamiliaSO::Outra, 0, 0));
    for (int i = 0; i < 10; ++i)
        if (nomeSistemaOperacional(i) == nome)
            return std::to_string(i);
    return "0";
}

}  // namespace orvela
