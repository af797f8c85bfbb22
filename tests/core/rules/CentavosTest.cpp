/*
 * Checks Centavos, an amount held as a whole number of cents. It parses typed form text into a
 * result code plus value, writes and reads the zero-padded digit field that stores the amount, and
 * shows it with dot thousands and comma decimals.
 */
#include <gtest/gtest.h>

#include "core/rules/Centavos.h"

using namespace orvela;

TEST(Centavos, DigitadoNoFormulario)
{
    // digitos is the width of the stored field, so 9 digits top out at 999999999 cents and 8 at
    // 99999999. One real more gives code "0315" and zero. Letters, three decimal places or a minus
    // sign give "0040" and zero. Empty or blank text is zero with "0000".
    struct Caso {
        const char* texto;
        int digitos;
        const char* codigo;
        long long centavos;
    } casos[] = {
        {"1234,5", 9, "0000", 123450},
        {"1.234,50", 9, "0000", 123450},
        {"1234", 9, "0000", 123400},
        {"", 9, "0000", 0},
        {"  ", 9, "0000", 0},
        {"0,00", 9, "0000", 0},
        {",5", 9, "0000", 50},
        {"9999999,99", 9, "0000", 999999999},
        {"10.000.000,00", 9, "0315", 0},
        {"999999,99", 8, "0000", 99999999},
        {"1.000.000,00", 8, "0315", 0},
        {"12a", 9, "0040", 0},
        {"1,234", 9, "0040", 0},
        {"-5", 9, "0040", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto d = Centavos::digitado(c.texto, c.digitos);
        EXPECT_EQ(d.codigo, c.codigo);
        EXPECT_EQ(d.valor.valor(), c.centavos);
    }
}

TEST(Centavos, GuardadoEMostrado)
{
    EXPECT_EQ(Centavos(123450).digitos(9), "000123450");
    EXPECT_EQ(Centavos(0).digitos(8), "00000000");
    EXPECT_EQ(Centavos(123450).mostra(), "1.234,50");
    EXPECT_EQ(Centavos(999999999).mostra(), "9.999.999,99");
    EXPECT_EQ(Centavos(5).mostra(), "0,05");
    EXPECT_EQ(Centavos().mostra(), "0,00");

    // deDigitos accepts surrounding spaces. Any text that is not all digits yields no value, a
    // comma included.
    EXPECT_EQ(Centavos::deDigitos("000123450"), Centavos(123450));
    EXPECT_EQ(Centavos::deDigitos(" 000000000 "), Centavos(0));
    for (const char* t : {"", "   ", "12,50", "0001A", "-5"})
        EXPECT_FALSE(Centavos::deDigitos(t)) << t;

    // Typed, stored and shown again: the same amount.
    const auto d = Centavos::digitado("1.234,5");
    EXPECT_EQ(Centavos::deDigitos(d.valor.digitos(9))->mostra(), "1.234,50");
    EXPECT_EQ(Centavos(100) + Centavos(250), Centavos(350));
}
