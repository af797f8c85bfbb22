#include <gtest/gtest.h>

#include "core/common/Maiusculas.h"
#include "core/declfile/Cp1252.h"

namespace orvela {
namespace {

TEST(Maiusculas, LetrasDoCodigoDePaginaGanhamSuaMaiuscula)
{
    const struct {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"são paulo", "SÃO PAULO"},
        {"SãO PAULO", "SÃO PAULO"},
        {"ação çéíóúâêôàü ñ", "AÇÃO ÇÉÍÓÚÂÊÔÀÜ Ñ"},
        {"ÿ š œ ž", "Ÿ Š Œ Ž"},
        // No single capital in Windows-1252: left alone, as are signs.
        {"ß µ ª º ÷ ƒ", "ß µ ª º ÷ ƒ"},
        // Outside the code page: unchanged, never a capital the file cannot hold.
        {"ą ł ω", "ą ł ω"},
        {"Rua 7, nº 12 - ap. 3", "RUA 7, Nº 12 - AP. 3"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Maiusculas(c.texto), c.esperado) << c.texto;
}

// Every small letter of Windows-1252 turns into a character of the same code
// page, so what the windows capitalise can always be written to the file.
TEST(Maiusculas, ResultadoSempreCabeNoArquivo)
{
    for (int b = 0x20; b <= 0xFF; ++b) {
        const std::string utf8 = cp1252::paraUtf8(std::string(1, char(b)));
        std::string saida;
        if (!cp1252::deUtf8(utf8, saida))
            continue;
        const std::string m = Maiusculas(utf8);
        EXPECT_TRUE(cp1252::deUtf8(m, saida)) << "byte " << b;
        EXPECT_EQ(m.size(), utf8.size()) << "byte " << b;
    }
}

TEST(Maiusculas, BytesQueNaoSaoUtf8FicamComoEstao)
{
    EXPECT_EQ(Maiusculas(std::string("a\xC3"
                                     "a\xE3z",
                                     5)),
              std::string("A\xC3"
                          "A\xE3Z",
                          5));
    EXPECT_EQ(Maiusculas(std::string("x\xC3", 2)), std::string("X\xC3", 2));
}

}  // namespace
}  // namespace orvela
