/*
 * Sorts bond types into classes by trimming each one, reading it as a number and looking it up in
 * fixed lists: one of the types with no salary requirement, and kTipos, the full table.
 */
#include "core/rules/TiposVinculo.h"

#include <algorithm>
#include <initializer_list>

#include "core/rules/Primitivas.h"

namespace orvela {

namespace {

// Text that is empty, or that has a non-digit after trimming, is in no list.
bool umDe(std::string_view tipo, std::initializer_list<int> lista)
{
    const auto t = Apara(tipo);
    if (t.empty() || !SoDigitos(t))
        return false;
    return std::find(lista.begin(), lista.end(), ValorNumerico(t, -1)) != lista.end();
}

// Every type the bond table carries.
constexpr std::initializer_list<int> kTipos = {10, 15, 20, 25, 30, 31, 35, 40, 50, 55,
                                               60, 65, 70, 75, 80, 90, 95, 96, 97};

}  // namespace

bool VinculoSemSalario(std::string_view tipoVinculo)
{
    return umDe(tipoVinculo, {30, 31, 35, 95, 96, 97});
}

bool VinculoExigeSalario(std::string_view tipoVinculo)
{
    // So "30" gives false here because it needs no salary, and "99" gives false because kTipos
    // does not hold it.
    return umDe(tipoVinculo, kTipos) && !VinculoSemSalario(tipoVinculo);
}

}  // namespace orvela
