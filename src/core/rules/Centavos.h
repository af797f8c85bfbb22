#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace orvela {

struct ValorDigitado;

// An amount of money in whole cents. The store and the declaration file keep
// it as zero-padded digits and the forms show it as "1.234,50"; reading and
// writing both forms is done here and nowhere else.
class Centavos {
public:
    constexpr Centavos() = default;
    constexpr explicit Centavos(long long valor) : valor_(valor) {}

    constexpr long long valor() const { return valor_; }
    constexpr bool zero() const { return valor_ == 0; }

    // The stored digits, zero-padded on the left to `largura`.
    std::string digitos(int largura) const;
    // As the forms show it: "1.234,50", "0,00" for zero.
    std::string mostra() const;

    constexpr Centavos& operator+=(Centavos b)
    {
        valor_ += b.valor_;
        return *this;
    }
    friend constexpr Centavos operator+(Centavos a, Centavos b) { return a += b; }
    friend constexpr auto operator<=>(Centavos, Centavos) = default;

    // Stored digits ("000123450", blanks around allowed); nothing for a text
    // that is empty or not all digits.
    static std::optional<Centavos> deDigitos(std::string_view texto);

    // Money typed on a form: "1.234,5", "1234,50", "12" (dots are thousands
    // separators, at most two decimals). Blank is zero. Code "0040" when the
    // text is not a number, "0315" when it needs more than `digitos` digits.
    static ValorDigitado digitado(std::string_view texto, int digitos = 9);

private:
    long long valor_ = 0;
};

// What Centavos::digitado read.
struct ValorDigitado {
    std::string codigo;  // "0000" when read
    Centavos valor;
};

}  // namespace orvela
