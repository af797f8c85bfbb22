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

std::string nomeSistemaOperacional(int codigo)
{
    static const char* nomes[] = {"osUnknown", "osWin95",  "osWin98",         "osWinMe",    "osWinNT4",
                                  "osWin2000", "osWinXP", "osWinServer2003", "osWinVista", "osWin7"};
    return codigo >= 0 && codigo < 10 ? nomes[codigo] : nomes[0];
}

std::string CodigoSO()
{
    // Linux is none of the listed systems.
    const std::string nome = nomeSistemaOperacional(0);
    for (int i = 0; i < 10; ++i)
        if (nomeSistemaOperacional(i) == nome)
            return std::to_string(i);
    return "0";
}

}  // namespace orvela
