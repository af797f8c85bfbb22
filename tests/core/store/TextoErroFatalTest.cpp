/*
 * Checks how engine, field and generic exceptions become the fatal-error text, its type and its
 * beep flag. It also checks how an OS family and version map to a table index and a name. `kFinal`
 * is the closing block each expected text ends with. The store test inserts the same record twice
 * so that the second insert raises a real key violation from the store.
 */
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include "core/common/ugOSInfo.h"
#include "core/store/AcessoTabela.h"
#include "core/store/TextoErroFatal.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {
// The closing block that every description ends with, whatever the kind of error; it opens with a
// blank-line pair of "\n\r" separators.
const std::string kFinal =
    "\n\r\n\rErro não previsto.\n\rContatar a CATTUKA comunicando todos os itens da mensagem.";
}

// The code is right-aligned in six columns, then " : $" and four hex digits. For example, 9729 =
// 0x2601, 19 = 0x13 padded to "0013", and 2067 = 0x813 padded to "0813".
TEST(TextoErroFatal, CodeLineIsSixWideDecimalThenHex)
{
    EXPECT_EQ(linhaCodigoMotor(9729), "  9729 : $2601");
    EXPECT_EQ(linhaCodigoMotor(19), "    19 : $0013");
    EXPECT_EQ(linhaCodigoMotor(2067), "  2067 : $0813");
}

TEST(TextoErroFatal, KeyViolationOfTheStoreIsAnEngineError)
{
    teste::PastaTemporaria pasta;
    Store store(pasta.programa());
    Registro r(Esquema::instancia().tabela("BD8Emp"));
    r["AnBase"] = "2009";
    r["CoCgcCeiEstabelecimento"] = "12345678000195";
    r["NuPrefixoEstabelecimento"] = "00";
    insere(store, r);
    try {
        // The second insert repeats the first record's key, so the store must throw and FAIL()
        // must not be reached.
        insere(store, r);
        FAIL();
    } catch (const std::exception& e) {
        auto d = descreveErro(&e);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->tipo, TipoErroFatal::Motor);
        EXPECT_TRUE(d->avisoSonoro);
        // rfind(..., 0) == 0 checks only the prefix, because the engine message after "UNIQUE
        // constraint failed" names table and columns and is left unchecked.
        EXPECT_EQ(
            d->texto.rfind("Erro BDE   2067 : $0813\r\nconstraint failed\r\nUNIQUE constraint failed", 0), 0u)
            << d->texto;
        EXPECT_TRUE(d->texto.ends_with(kFinal));
    }
}

TEST(TextoErroFatal, OtherKinds)
{
    ErroCampo campo("BD8Emp", "SgUf", "O campo SgUf aceita no máximo 2 caracteres.");
    auto d = descreveErro(&campo);
    ASSERT_TRUE(d);
    // A field error gives the "Erro DataBase." heading followed by its own message.
    EXPECT_EQ(d->texto, "Erro DataBase.\n\r\n\rO campo SgUf aceita no máximo 2 caracteres." + kFinal);

    std::runtime_error outro("falhou");
    d = descreveErro(&outro);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->tipo, TipoErroFatal::Outro);
    EXPECT_FALSE(d->avisoSonoro);
    EXPECT_EQ(d->texto, "Erro fatal.\n\r\n\rfalhou" + kFinal);

    // With no exception, no description is produced.
    EXPECT_FALSE(descreveErro(nullptr));
}

TEST(SistemaOperacional, VersionTableAndLinux)
{
    struct Caso {
        FamiliaSO f;
        int maior, menor, indice;
    } casos[] = {
        {FamiliaSO::Windows9x, 4, 0, 1}, {FamiliaSO::Windows9x, 4, 10, 2}, {FamiliaSO::Windows9x, 4, 90, 3},
        {FamiliaSO::WindowsNT, 4, 0, 4}, {FamiliaSO::WindowsNT, 4, 1, 0},  {FamiliaSO::WindowsNT, 5, 1, 6},
        {FamiliaSO::WindowsNT, 6, 1, 9}, {FamiliaSO::WindowsNT, 10, 0, 0}, {FamiliaSO::Outra, 6, 1, 0}};
    // Each case pairs a family and a major.minor version with its expected index. Versions the
    // table lacks, such as NT 4.1 and NT 10.0, and the `Outra` family all give 0.
    for (const auto& c : casos)
        EXPECT_EQ(indiceSistemaOperacional(c.f, c.maior, c.menor), c.indice) << c.maior << "." << c.menor;
    EXPECT_EQ(CodigoSO(), "0");
    EXPECT_EQ(nomeSistemaOperacional(7), "osWinServer2003");
}
