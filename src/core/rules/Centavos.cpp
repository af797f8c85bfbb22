/*
 * Converts between text and whole cents: zero-padded digit strings, a display form, and typed
 * amounts with a comma decimal and dot separators, which digitado validates and returns with an
 * occurrence code.
 */
#include "core/rules/Centavos.h"

#include "core/common/Codigos.h"
#include "core/rules/Primitivas.h"

namespace orvela {

namespace {

bool soAlgarismos(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

std::string Centavos::digitos(int largura) const
{
    return CompletaZeros(std::to_string(valor_), largura);
}

std::string Centavos::mostra() const
{
    if (valor_ == 0)
        return "0,00";
    return std::string(Apara(FormataValorCentavos(std::to_string(valor_))));
}

std::optional<Centavos> Centavos::deDigitos(std::string_view texto)
{
    if (!SoDigitos(texto))
        return std::nullopt;
    const long long v = ValorNumerico(texto, -1);
    if (v < 0)
        return std::nullopt;
    return Centavos(v);
}

ValorDigitado Centavos::digitado(std::string_view texto, int digitos)
{
    std::string s;
    for (char c : Apara(texto))
        if (c != '.')
            s += c;
    // Blank input is not an error: it yields zero cents with no occurrence.
    if (s.empty())
        return {kSemOcorrencia, Centavos()};
    std::string inteiro = s, decimal;
    if (auto v = s.find(','); v != std::string::npos) {
        inteiro = s.substr(0, v);
        decimal = s.substr(v + 1);
    }
    if (inteiro.empty())
        inteiro = "0";
    if (!soAlgarismos(inteiro) || !soAlgarismos(decimal) || decimal.size() > 2)
        return {"0040", Centavos()};
    // Pads the fraction to two places, so "12,5" becomes 1250 cents and ",5" becomes 50.
    decimal.resize(2, '0');
    std::string centavos = TiraZerosEsquerda(inteiro + decimal);
    if (centavos.empty())
        centavos = "0";
    // Width counts significant digits after leading zeros are dropped: "1.234,56" becomes 123456,
    // six digits.
    if (int(centavos.size()) > digitos)
        return {"0315", Centavos()};
    return {kSemOcorrencia, Centavos(ValorNumerico(centavos, 0))};
}

}  // namespace orvela
