/*
 * Tests the Store on a fresh temporary program folder. The checks cover the startup check for
 * required tables and indexes, key uniqueness, field width limits, and the lock on reference
 * tables. They also cover the open-operation notice and the helpers that build picker lines.
 * estabelecimento and vinculo build BD8Emp and BD8Vinc rows that are stored with insere. A
 * duplicate key raises SQLite::Exception, and an over-long value raises ErroCampo.
 * DialogosRoteirizados records the dialogs shown, so tests can check which notices appeared.
 */
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/rules/Mensagens.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesComuns.h"
#include "core/store/VerificacaoInicial.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

// Fills the key fields and a name built from the prefix, so listings show "EMPRESA 00". The same
// inscription and prefix are accepted again under another year.
Registro estabelecimento(std::string insc, std::string prefixo, std::string ano = "2009")
{
    Registro r(Esquema::instancia().tabela("BD8Emp"));
    r["AnBase"] = ano;
    r["CoCgcCeiEstabelecimento"] = insc;
    r["NuPrefixoEstabelecimento"] = prefixo;
    r["InInscrEstabelecimento"] = "1";
    r["InTukaNegEstabelecimento"] = "0";
    r["NoRazaoEstabelecimento"] = "EMPRESA " + prefixo;
    return r;
}

// Every bond belongs to 12345678000195 prefix 00 in 2009, admitted 01022009. The separation date
// is empty unless one is given.
Registro vinculo(std::string pis, std::string nome, std::string deslig = "")
{
    Registro r(Esquema::instancia().tabela("BD8Vinc"));
    r["AnBase"] = "2009";
    r["CoCgcCeiEstabelecimento"] = "12345678000195";
    r["NuPrefixoEstabelecimento"] = "00";
    r["CoPisPasepEmpregado"] = pis;
    r["DaAdmissaoEmpregado"] = "01022009";
    r["NoEmpregado"] = nome;
    r["DaDesligamentoEmpregado"] = deslig;
    r["CoCbo"] = "411005";
    return r;
}

class StoreTest : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};
    DialogosRoteirizados dialogos;
};

}  // namespace

TEST_F(StoreTest, FirstRunCreatesFoldersAndEveryRequiredTable)
{
    EXPECT_TRUE(std::filesystem::is_directory(pasta.caminho() / "dados"));
    EXPECT_TRUE(std::filesystem::is_directory(pasta.caminho() / "Transmite"));
    // On a fresh folder the check passes with no index rebuilt and no dialog shown.
    auto r = verificaArquivosObrigatorios(store, dialogos);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.indicesRecriados.empty());
    EXPECT_EQ(Esquema::instancia().obrigatorias().size(), 25u);
    EXPECT_TRUE(dialogos.vistos.empty());
}

TEST_F(StoreTest, MissingTableStopsBeforeAnyIndexIsTouched)
{
    store.liberaReferencia(true);
    // The index is dropped first so the test can show that stopping at the missing tbDefi leaves
    // it still missing.
    store.db().exec("DROP INDEX ref.\"TB8MSG.PX\"");
    store.db().exec("DROP TABLE ref.tbDefi");
    auto r = verificaArquivosObrigatorios(store, dialogos);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.tabelaAusente, "tbDefi");
    EXPECT_TRUE(r.indicesRecriados.empty());
    const auto& t = Esquema::instancia().tabela("tb8MSG");
    EXPECT_FALSE(store.existeIndice(t.indices[0], t));
}

TEST_F(StoreTest, MissingIndexesAreRecreatedInOrderWithTheirOptions)
{
    store.liberaReferencia(true);
    // One index in main and one in ref; they must come back in that order.
    store.db().exec("DROP INDEX main.\"BD8EMP.PX\"; DROP INDEX ref.\"TBUF.XG0\";");
    store.liberaReferencia(false);
    auto r = verificaArquivosObrigatorios(store, dialogos);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.indicesRecriados, (std::vector<std::string>{"BD8EMP.PX", "TBUF.XG0"}));
    // The rebuilt ref index keeps the COLLATE NOCASE option from its definition.
    SQLite::Statement st(store.db(), "SELECT sql FROM ref.sqlite_master WHERE name = 'TBUF.XG0'");
    ASSERT_TRUE(st.executeStep());
    EXPECT_NE(st.getColumn(0).getString().find("COLLATE NOCASE"), std::string::npos);
    // The rebuilt primary index is unique again.
    insere(store, estabelecimento("12345678000195", "00"));
    EXPECT_THROW(insere(store, estabelecimento("12345678000195", "00")), SQLite::Exception);
}

TEST_F(StoreTest, EstablishmentKeyIncludesThePrefix)
{
    insere(store, estabelecimento("12345678000195", "00"));
    insere(store, estabelecimento("12345678000195", "01"));
    EXPECT_THROW(insere(store, estabelecimento("12345678000195", "01")), SQLite::Exception);
    EXPECT_EQ(contaLinhas(store, Esquema::instancia().tabela("BD8Emp")), 2);
}

TEST_F(StoreTest, BondKeyIncludesSeparationDate)
{
    insere(store, vinculo("12345678901", "JOSE"));
    insere(store, vinculo("12345678901", "JOSE", "3006"));
    EXPECT_THROW(insere(store, vinculo("12345678901", "JOSE", "3006")), SQLite::Exception);
}

TEST_F(StoreTest, ValuesLongerThanTheirFieldAreRefusedNeverCut)
{
    auto r = estabelecimento("12345678000195", "00");
    // One character over the 52 limit.
    r["NoRazaoEstabelecimento"] = std::string(53, 'A');
    try {
        insere(store, r);
        FAIL() << "valor longo aceito";
    } catch (const ErroCampo& e) {
        EXPECT_EQ(e.campo, "NoRazaoEstabelecimento");
        EXPECT_NE(std::string(e.what()).find("no máximo 52"), std::string::npos);
    }
    // Width counts characters, not bytes.
    r["NoRazaoEstabelecimento"] =
        std::string(26, 'A') + std::string(26 * 0, 'x') + "ÇÃÕÉÍÓÚÂÊÔÀÜçãõéíóúâêôàüñÑ";
    // 26 ASCII letters plus 26 two-byte letters make 52 characters in 78 bytes, exactly at the
    // limit.
    EXPECT_NO_THROW(insere(store, r));
    // The store itself refuses what bypasses the check.
    EXPECT_THROW(store.db().exec("UPDATE BD8Emp SET SgUf = 'ABC'"), SQLite::Exception);
}

TEST_F(StoreTest, ReferenceTablesAreReadOnlyUnlessUnlocked)
{
    // Refused while locked even without a "ref." prefix, since the name resolves to the attached
    // reference table.
    EXPECT_THROW(store.db().exec("INSERT INTO tb8MSG VALUES ('9999','INF','x')"), SQLite::Exception);
    store.liberaReferencia(true);
    EXPECT_NO_THROW(store.db().exec("INSERT INTO tb8MSG VALUES ('9999','INF','x')"));
}

TEST_F(StoreTest, TheReferenceFileIsReadOnlyOnDiskUnlessUnlocked)
{
    // Without the authorizer only the way the file is opened stands in the way.
    sqlite3_set_authorizer(store.db().getHandle(), nullptr, nullptr);
    const auto conta = [&] { return contaLinhas(store, Esquema::instancia().tabela("tbDefi")); };
    const auto antes = conta();
    ASSERT_GT(antes, 0);
    try {
        store.db().exec("DELETE FROM ref.tbDefi");
        ADD_FAILURE() << "a tabela de referência foi alterada";
    } catch (const SQLite::Exception& e) {
        // Masks the extended code down to its primary code; SQLITE_READONLY means the file itself
        // refused the write.
        EXPECT_EQ(e.getErrorCode() & 0xFF, SQLITE_READONLY) << e.what();
    }
    EXPECT_EQ(conta(), antes);
    // Unlocking allows a single delete, and relocking leaves it applied.
    store.liberaReferencia(true);
    store.db().exec("DELETE FROM ref.tbDefi WHERE CoTipoDeficiencia = '1'");
    store.liberaReferencia(false);
    EXPECT_EQ(conta(), antes - 1);
    EXPECT_THROW(store.db().exec("DELETE FROM ref.tbDefi"), SQLite::Exception);
    // Reopened, it is read-only again.
    Store outra(pasta.programa());
    // A fresh Store, also without the authorizer, still refuses, so opening the file sets
    // read-only again.
    sqlite3_set_authorizer(outra.db().getHandle(), nullptr, nullptr);
    EXPECT_THROW(outra.db().exec("DELETE FROM ref.tbDefi"), SQLite::Exception);
}

TEST_F(StoreTest, OpenOperationMarkerShowsItsNoticeOnceAndIsCleared)
{
    auto r = estabelecimento("12345678000195", "00");
    // With marker "3" set, the first check shows one information dialog and clears the marker.
    r["InOpcaoAberta"] = "3";
    insere(store, r);
    Mensagens mensagens(store, dialogos);
    verificaOpcaoAberta(store, mensagens, "12345678000195", "00", "2009");
    ASSERT_EQ(dialogos.vistos.size(), 1u);
    EXPECT_EQ(dialogos.vistos[0].tipo, TipoDialogo::Informacao);
    // rfind with position 0 tests for a prefix: the formatted inscription, the prefix, the padded
    // name, then "\r".
    EXPECT_EQ(dialogos.vistos[0].texto.rfind("12.345.678/0001-95  - 00  - EMPRESA 00   \r", 0), 0u);
    EXPECT_NE(dialogos.vistos[0].texto.find(mensagens.texto("0502")), std::string::npos);
    EXPECT_FALSE(mensagens.texto("0502").empty());
    // Shows nothing the second time because the marker is now empty.
    verificaOpcaoAberta(store, mensagens, "12345678000195", "00", "2009");
    EXPECT_EQ(dialogos.vistos.size(), 1u);
    EXPECT_EQ(buscaPorChave(store, r)->operator[]("InOpcaoAberta"), "");
}

TEST_F(StoreTest, PickerLinesLineUp)
{
    insere(store, estabelecimento("12345678000195", "00"));
    auto cei = estabelecimento("00123456789012", "01");
    cei["InInscrEstabelecimento"] = "3";
    insere(store, cei);
    insere(store, estabelecimento("12345678000195", "02", "2008"));
    // Only 2009 rows are listed. The CEI inscription "00123456789012" loses its leading zeros and
    // is formatted as "12345.67890-12".
    auto linhas = listaEstabelecimentos(store, "2009", "S", "0");
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0], "12345.67890-12      01  EMPRESA 01");
    EXPECT_EQ(linhas[1], "12.345.678/0001-95  00  EMPRESA 00");

    insere(store, vinculo("12345678901", "JOSÉ"));
    insere(store, vinculo("10987654321", "ANA"));
    // With "1" the list is by name, with the name padded to 52 characters. "JOSÉ" gets 48 spaces,
    // so the padding counts characters, not bytes. The PIS "10987654321" is shown as
    // "109.87654.32.1".
    auto porNome = listaVinculos(store, "2009", "12345678000195", "00", "1");
    ASSERT_EQ(porNome.size(), 2u);
    EXPECT_EQ(porNome[0], "ANA" + std::string(49, ' ') + "  109.87654.32.1  01/02/2009");
    EXPECT_EQ(porNome[1], "JOSÉ" + std::string(48, ' ') + "  123.45678.90.1  01/02/2009");
    auto porPis = listaVinculos(store, "2009", "12345678000195", "00", "0");
    EXPECT_EQ(porPis[0], "109.87654.32.1  01/02/2009  ANA");
}

TEST_F(StoreTest, CheckedItemsAndSeparators)
{
    std::vector<ItemMarcavel> itens{{std::string(70, 'a'), true}, {"b", false}, {"c", true}};
    // Keeps only the checked items, cut to 65 characters (70 becomes 65). maiorItem gives the
    // longest length, or 0 when the list is empty.
    auto m = itensMarcados(itens);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].size(), 65u);
    EXPECT_EQ(m[1], "c");
    EXPECT_EQ(maiorItem(itens), 70u);
    EXPECT_EQ(maiorItem({}), 0u);
    // Removes dots, slashes and dashes and keeps only the digits.
    EXPECT_EQ(TiraSeparadores("12.345.678/0001-95"), "12345678000195");
    EXPECT_EQ(TiraSeparadores("01/02/2009"), "01022009");
}

TEST_F(StoreTest, StructureCopyMakesScratchTablesWithTheSameFieldsAndIndexes)
{
    // te8Vinc gets BD8Vinc's fields and indexes, so a duplicate key is refused there too. Copying
    // again with false leaves the table empty.
    copiaEstrutura(store, "BD8Vinc", "te8Vinc", true);
    const auto& t = Esquema::instancia().tabela("te8Vinc");
    ASSERT_TRUE(store.existeTabela(t));
    EXPECT_TRUE(store.existeIndice(t.indices[0], t));
    Registro r = vinculo("12345678901", "JOSE");
    Registro copia(t);
    // Values can be copied across directly because both tables share the same fields.
    copia.valores() = r.valores();
    insere(store, copia);
    EXPECT_THROW(insere(store, copia), SQLite::Exception);
    // A second copy starts empty.
    copiaEstrutura(store, "BD8Vinc", "te8Vinc", false);
    EXPECT_EQ(contaLinhas(store, t), 0);
}

TEST_F(StoreTest, ReopeningKeepsWhatWasWritten)
{
    insere(store, estabelecimento("12345678000195", "00"));
    // A second Store on the same folder sees the row, so inserts reach the disk.
    Store outra(pasta.programa());
    EXPECT_EQ(contaLinhas(outra, Esquema::instancia().tabela("BD8Emp")), 1);
}
