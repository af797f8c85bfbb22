/*
 * Tests Referencias, through which rules read reference tables, both loaded from a Store and with
 * no store at all; it also tests loading ConfiguracaoNomes from CSV. The fixture opens a store
 * whose reference tables hold only the rows it inserts. Each test then builds a Referencias from
 * that store and queries it directly or through rule functions such as CriticaMunicipio and
 * TCriticaTuka. So the rows inserted here are what those rules see.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/common/Csv.h"
#include "core/rules/ConfiguracaoNomes.h"
#include "core/rules/Referencias.h"
#include "core/rules/RegrasDeclaracao.h"
#include "core/store/Store.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

// A store whose reference tables hold only the rows a test inserts: the
// delivered tables are replaced by an empty folder while it is created.
class ReferenciasTest : public ::testing::Test {
protected:
    // The data directory variable points at the empty folder only while the Store is built;
    // afterwards it is restored or removed, so other tests see the environment unchanged.
    ReferenciasTest()
    {
        std::filesystem::create_directories(dadosVazios.caminho() / "reference");
        // The old value is copied into a string before setenv, because setenv may invalidate the
        // pointer getenv returned.
        const char* antes = std::getenv("ORVELA_DATA_DIR");
        std::string anterior = antes ? antes : "";
        setenv("ORVELA_DATA_DIR", dadosVazios.caminho().c_str(), 1);
        // The Store is built in the constructor body, after the variable is set, which is why
        // store is held through a pointer.
        store = std::make_unique<Store>(pasta.programa());
        if (antes)
            setenv("ORVELA_DATA_DIR", anterior.c_str(), 1);
        else
            unsetenv("ORVELA_DATA_DIR");

        // Rows are inserted only between liberaReferencia(true) and liberaReferencia(false).
        store->liberaReferencia(true);
        auto& db = store->db();
        db.exec("INSERT INTO tb8MUNIC VALUES ('3550308', 'SAO PAULO', '', '1'), ('3509502', 'CAMPINAS', "
                "'13000', '0')");
        db.exec("INSERT INTO tb8FXCEP VALUES ('3550308', '01000', '05999', '08000', '08499')");
        db.exec("INSERT INTO TbUf VALUES ('35', 'SP', 'SAO PAULO'), ('33', 'RJ', 'RIO DE JANEIRO')");
        db.exec("INSERT INTO tbUfCep VALUES ('35', '1', '01000', '19999'), ('33', '1', '20000', '28999')");
        // The last two columns come back as criticaAna and criticaCbo.
        db.exec("INSERT INTO tb8cbo VALUES ('223505', 'ENFERMEIRO', 0, 1), ('715210', 'PEDREIRO', 1, NULL)");
        db.exec("INSERT INTO tb8Cnae VALUES ('8112500', 'CONDOMINIOS PREDIAIS')");
        db.exec("INSERT INTO PISINDEV VALUES ('10000000016', 'MARIA DA SILVA')");
        db.exec("INSERT INTO tbTrab VALUES ('11222333000181')");
        store->liberaReferencia(false);
    }

    // Members are destroyed in reverse order, so the store is released before either folder is
    // removed.
    teste::PastaTemporaria dadosVazios;
    teste::PastaTemporaria pasta;
    std::unique_ptr<Store> store;
};

}  // namespace

TEST_F(ReferenciasTest, LoadsTheTablesFromTheStore)
{
    Referencias ref(*store);
    EXPECT_TRUE(ref.existe(TabelaRef::Municipio, "3550308"));
    EXPECT_FALSE(ref.existe(TabelaRef::Municipio, "355030"));
    ASSERT_NE(ref.municipio("3509502"), nullptr);
    // The second municipality's cep and faixa columns come back as inserted.
    EXPECT_EQ(ref.municipio("3509502")->cep, "13000");
    EXPECT_EQ(ref.municipio("3509502")->faixa, "0");
    EXPECT_EQ(ref.descricao(TabelaRef::Municipio, "3550308"), "SAO PAULO");
    ASSERT_NE(ref.faixaCep("3550308"), nullptr);
    EXPECT_EQ(ref.faixaCep("3550308")->cep2Final, "08499");
    // One CEP range is listed for state 35 and none for 11.
    EXPECT_EQ(ref.faixasUf("35").size(), 1u);
    EXPECT_TRUE(ref.faixasUf("11").empty());
    EXPECT_EQ(ref.siglaUf("33").value_or("?"), "RJ");
    EXPECT_FALSE(ref.siglaUf("99").has_value());
    // existeSiglaUf ignores case, so "sp" finds the SP row.
    EXPECT_TRUE(ref.existeSiglaUf("sp"));
    EXPECT_FALSE(ref.existeSiglaUf("XX"));
    auto enfermeiro = ref.cbo("223505");
    ASSERT_TRUE(enfermeiro.has_value());
    EXPECT_FALSE(enfermeiro->criticaAna);
    EXPECT_TRUE(enfermeiro->criticaCbo);
    auto pedreiro = ref.cbo("715210");
    ASSERT_TRUE(pedreiro.has_value());
    EXPECT_TRUE(pedreiro->criticaAna);
    EXPECT_FALSE(pedreiro->criticaCbo);  // unset logical reads as false
    EXPECT_FALSE(ref.cbo("999999").has_value());
    EXPECT_EQ(ref.nomePisIndevido("10000000016").value_or("?"), "MARIA DA SILVA");
    EXPECT_FALSE(ref.nomePisIndevido("10000000024").has_value());
    EXPECT_TRUE(ref.existe(TabelaRef::Trabalhadores, "11222333000181"));
    EXPECT_FALSE(ref.existe(TabelaRef::Empregadores, "11222333000181"));  // an empty table
}

TEST_F(ReferenciasTest, RulesReadTheStoreThroughIt)
{
    Referencias ref(*store);
    // 3550309 has no row, giving 0090.
    EXPECT_EQ(CriticaMunicipio("3550308", ref), "0000");
    EXPECT_EQ(CriticaMunicipio("3550309", ref), "0090");
    EXPECT_EQ(CriticaCnae("8112500", ref), "0000");
    // The prefix 08400 falls inside the second range of 3550308, 08000 to 08499.
    EXPECT_EQ(CriticaCepMunicipio("08400000", "3550308", "0", ref), "0000");
    // 20000 lies outside state 35's range, 01000 to 19999.
    EXPECT_EQ(CriticaCepUf("20000000", "35", ref), "0083");
    // The result is status "0" with the municipality's name and SP, the sigla of the TbUf row
    // keyed 35, the same leading digits as the municipality code.
    auto r = TCriticaTuka(ref).Critica("3509502", "13083000");
    EXPECT_EQ(r.status, "0");
    EXPECT_EQ(r.nomeMunicipio, "CAMPINAS");
    EXPECT_EQ(r.sgUf, "SP");
}

TEST(ReferenciasSemStore, FindsNothingAndNeverThrows)
{
    // With no store, lookups find nothing, so a code that exists elsewhere is treated as unknown
    // and TCriticaTuka's status is "1".
    Referencias ref;
    EXPECT_FALSE(ref.existe(TabelaRef::Cnae, "8112500"));
    EXPECT_EQ(CriticaMunicipio("3550308", ref), "0090");
    EXPECT_EQ(TCriticaTuka(ref).Critica("3550308", "01310100").status, "1");
}

TEST(ConfiguracaoNomesTest, InstalledFileLoadsWithBothFederalBanks)
{
    // Reads the installed names file: each root has eight characters, its leading text has
    // fourteen or fifteen, and both expected roots must be present.
    auto cfg = ConfiguracaoNomes::carrega(ConfiguracaoNomes::arquivoPadrao());
    ASSERT_GE(cfg.raizes.size(), 2u);
    bool bb = false, caixa = false;
    for (const auto& r : cfg.raizes) {
        EXPECT_EQ(r.raiz.size(), 8u);
        EXPECT_TRUE(r.inicio.size() == 14 || r.inicio.size() == 15) << r.inicio;
        bb |= r.raiz == "00000000" && r.inicio == "BANCO DO BRASIL";
        caixa |= r.raiz == "00360305" && r.inicio == "CAIXA ECONOMICA";
    }
    EXPECT_TRUE(bb);
    EXPECT_TRUE(caixa);
    // Under that root, a name beginning with the configured text passes and a different name gives
    // 3727.
    EXPECT_EQ(CriticaNome("BANCO DO BRASIL SA", "00000000001234"), "0000");
    EXPECT_EQ(CriticaNome("BB AGENCIA CENTRO", "00000000001234"), "3727");
}

TEST(ConfiguracaoNomesTest, MalformedFileIsRefusedWithItsLine)
{
    teste::PastaTemporaria pasta;
    auto arquivo = pasta.caminho() / "nomes.csv";
    {
        std::ofstream f(arquivo);
        // The third line has a four-digit PIS key, which carrega refuses.
        f << "Tipo,Chave,Texto\nRAIZ,00000000,BANCO DO BRASIL\nPIS,1234,FULANO\n";
    }
    try {
        ConfiguracaoNomes::carrega(arquivo);
        FAIL() << "a short PIS was accepted";
    } catch (const ErroCsv& e) {
        EXPECT_EQ(e.linha, 3);
    }
    {
        std::ofstream f(arquivo);
        // A lower-case type is accepted, and the name is stored upper-cased.
        f << "Tipo,Chave,Texto\npis,10000000016,Maria da Silva\n";
    }
    auto cfg = ConfiguracaoNomes::carrega(arquivo);
    ASSERT_EQ(cfg.pis.size(), 1u);
    EXPECT_EQ(cfg.pis[0].nome, "MARIA DA SILVA");
}
