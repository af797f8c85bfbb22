/*
 * Classifies dismissal causes by trimming the text and matching its numeric value against fixed
 * lists, so " 71" and "071" both count as 71.
 */
#include "core/rules/CausasDesligamento.h"

#include <algorithm>
#include <initializer_list>

#include "core/rules/Primitivas.h"

namespace orvela {

namespace {

// No cause at all: blank or zeros.
bool semCausa(std::string_view t)
{
    return t.empty() || SoZeros(t);
}

bool umaDe(std::string_view t, std::initializer_list<int> lista)
{
    // Blank or non-digit text matches no list, whatever the list holds.
    if (t.empty() || !SoDigitos(t))
        return false;
    const long long v = ValorNumerico(t, -1);
    return std::find(lista.begin(), lista.end(), v) != lista.end();
}

}  // namespace

bool SemCausaDesligamento(std::string_view causa)
{
    return semCausa(Apara(causa));
}

bool CausaAposentadoriaSemRescisao(std::string_view causa)
{
    return umaDe(Apara(causa), {71, 78, 80});
}

bool CausaSemDataDesligamento(std::string_view causa)
{
    return SemCausaDesligamento(causa) || CausaAposentadoriaSemRescisao(causa);
}

bool CausaPermiteAvisoPrevio(std::string_view causa)
{
    return umaDe(Apara(causa), {11, 21});
}

bool CausaSemRescisao(std::string_view causa)
{
    return umaDe(Apara(causa), {22, 30, 31, 40, 50, 71, 78, 80});
}

bool CausaContinuaNoAnoSeguinte(std::string_view causa)
{
    const auto t = Apara(causa);
    // Only the exact text "00" counts as not dismissed here; blank, "0" or "000" pass
    // SemCausaDesligamento but fail this branch.
    return t == "00" || umaDe(t, {71, 78});
}

}  // namespace orvela
