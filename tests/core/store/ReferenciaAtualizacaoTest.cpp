/*
 * Tests atualizaReferencia, which reads CSV files from a folder and replaces the matching
 * reference tables in the store, and contaReferencia, which reports a row count for each reference
 * table. Each test writes files into a scratch "novas" folder inside a temporary program folder
 * and runs the update. It then checks the per-table results, the stored rows, and that the
 * reference tables are locked again afterwards. Bad input must raise ErroCsv naming the file, line
 * and reason, with every table left untouched. A folder with no table file raises
 * std::runtime_error instead.
 */
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>

#include <fstream>

#include "core/common/Csv.h"
#include "core/common/ProgramFolder.h"
#include "core/store/AcessoTabela.h"
#include "core/store/AtualizacaoReferencia.h"
#include "support/PastaTemporaria.h"

using namespace orvela;
namespace fs = std::filesystem;

namespace {

// Member order matters: pasta is built first so store can open inside its program folder, and
// novas lies under the same temporary path.
class ReferenciaAtualizacaoTest : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};
    fs::path novas = pasta.caminho() / "novas";

    // Creates the folder up front so escreve can write into it without checking.
    void SetUp() override { fs::create_directories(novas); }
    void escreve(const std::string& nome, const std::string& texto)
    {
        // Binary mode passes the bytes through unchanged, so "\n" line ends, an embedded NUL and
        // non-UTF-8 bytes all reach the parser exactly as written.
        std::ofstream(novas / nome, std::ios::binary) << texto;
    }
    long long linhas(const char* tabela) { return contaLinhas(store, Esquema::instancia().tabela(tabela)); }
    std::vector<Registro> todas(const char* tabela)
    {
        // Returns every row of the table as Registro values; the tests index into the result by
        // position.
        return seleciona(store, Esquema::instancia().tabela(tabela), {}, {}, "1");
    }
};

}  // namespace

TEST_F(ReferenciaAtualizacaoTest, ReplacesOnlyTheTablesGivenAndLocksAgain)
{
    // Recorded first to show that a table with no file in the folder keeps its row count.
    const auto municipios = linhas("tb8MUNIC");
    // The second data row quotes a field that holds a comma and doubled quotes, which must decode
    // to Hora, "h". The lowercase file name still selects table tb8TPSAL.
    escreve("tb8tpsal.csv",
            "NoTipoSalarioContratual,CoTipoSalarioContratual\nMensal,1\n\"Hora, \"\"h\"\"\",5\n");
    escreve("TB8BASE.csv", "MeDataBase,NoMes\n01,Janeiro\n");
    auto r = atualizaReferencia(store, novas);

    // Only the two tables that had files are reported, not every reference table.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].tabela, "tb8TPSAL");  // declaration order, not folder order
    EXPECT_EQ(r[0].linhas, 2);
    EXPECT_EQ(r[1].tabela, "TB8BASE");
    auto sal = todas("tb8TPSAL");
    ASSERT_EQ(sal.size(), 2u);
    // sal[1] is the row with code 5, read back after the row with code 1.
    EXPECT_EQ(sal[1]["CoTipoSalarioContratual"], "5");
    EXPECT_EQ(sal[1]["NoTipoSalarioContratual"], "Hora, \"h\"");
    EXPECT_EQ(linhas("TB8BASE"), 1);
    EXPECT_EQ(linhas("tb8MUNIC"), municipios);
    // The update re-locks on its way out: the flag is off, and a direct DELETE on ref.tb8TPSAL is
    // refused.
    EXPECT_FALSE(store.referenciaLiberada());
    EXPECT_THROW(store.db().exec("DELETE FROM ref.tb8TPSAL"), SQLite::Exception);
}

TEST_F(ReferenciaAtualizacaoTest, AMalformedFileChangesNothing)
{
    // Each case is a file, its contents, and the line and reason substring expected in ErroCsv.
    // The tbDefi NUL case passes an explicit length of 41 (36 header bytes plus "1", NUL, ",F\n")
    // so the string keeps its embedded NUL. The 100000-character case expects the value quoted as
    // its first 60 characters followed by "...".
    struct Caso {
        const char* arquivo;
        std::string texto;
        // 0 marks a fault in the file as a whole (unknown file name, or rows that would be lost),
        // 1 marks the header, and any other value is the CSV line of the bad row.
        long linha;
        std::string motivo;
    } casos[] = {
        {"TbUf.csv", "CoUf,SgUf,NoUf\n", 1, "ficaria vazia"},
        {"tb8MSG.csv", "NuMensagem,TpMensagem,TxMensagem\n0001,ERR,x\n", 0, "perderia"},
        {"tbDefi.csv", std::string("CoTipoDeficiencia,NoTipoDeficiencia\n1\0,F\n", 41), 2,
         "caractere de controle no campo \"CoTipoDeficiencia\": \"1\\x00\""},
        {"tbDefi.csv", "CoTipoDeficiencia,NoTipoDeficiencia\n1,F\xEDsica\n", 2, "não está em UTF-8"},
        {"tbDefi.csv", "CoTipoDeficiencia,NoTipoDeficiencia\nA,Outra\n", 2,
         "fora do formato da tabela (1 dígito)"},
        {"tbDefi.csv", "CoTipoDeficiencia,NoTipoDeficiencia\n1," + std::string(100000, 'x') + "\n", 2,
         "\"" + std::string(60, 'x') + "...\""},
        {"tb8TPSAL.csv", "CoTipoSalarioContratual,NoTipoSalarioContratual\n1,Mensal\n2,Quinzenal e mais\n", 3,
         "no máximo 10"},
        {"tb8TPSAL.csv", "CoTipoSalarioContratual,NoTipoSalarioContratual\n1,Mensal\n1,Outro\n", 3,
         "repetido"},
        {"tb8TPSAL.csv", "CoTipoSalarioContratual,NoTipoSalarioContratual\n1,Mensal\n ,Outro\n", 3,
         "código vazio"},
        {"tb8TPSAL.csv", "CoTipoSalarioContratual\n1\n", 1, "falta o campo \"NoTipoSalarioContratual\""},
        {"tb8TPSAL.csv", "CoTipoSalarioContratual,NoTipoSalarioContratual,Extra\n1,Mensal,x\n", 1,
         "campo desconhecido"},
        {"tb8TPSAL.csv", "CoTipoSalarioContratual,NoTipoSalarioContratual\n1,Mensal\n2\n", 3,
         "esperados 2 campos"},
        {"tb8TPSAL.csv", "CoTipoSalarioContratual,NoTipoSalarioContratual\n1,\"Mensal\n", 2, "aspas"},
        {"tb8cbo.csv", "CoCbo,NoCbo,InCriticaAna,InCriticaCbo\n411005,Auxiliar,1,S\n", 2, "InCriticaCbo"},
        {"tb8MUNICIPIOS.csv", "CoMunicipio\n1\n", 0, "não é o de uma tabela de referência"},
        {"BD8Emp.csv", "AnBase\n2009\n", 0, "não é o de uma tabela de referência"},
    };
    const auto ufs = linhas("TbUf");
    const auto salarios = todas("tb8TPSAL");
    const auto cbo = linhas("tb8cbo");
    for (const auto& c : casos) {
        // Wiped for each case so files from the previous case cannot be picked up.
        fs::remove_all(novas);
        fs::create_directories(novas);
        // A good file loaded before the bad one must not be applied either.
        escreve("TbUf.csv", "CoUf,SgUf,NoUf\n11,RO,Rondônia\n");
        // In the first case this overwrites the good TbUf.csv with a header-only one.
        escreve(c.arquivo, c.texto);
        try {
            atualizaReferencia(store, novas);
            // Getting here means bad input was accepted.
            ADD_FAILURE() << c.arquivo << " aceito: " << c.texto;
        } catch (const ErroCsv& e) {
            EXPECT_EQ(e.arquivo, c.arquivo);
            EXPECT_EQ(e.linha, c.linha) << e.what();
            EXPECT_NE(e.motivo.find(c.motivo), std::string::npos) << e.what();
            // A bad value is quoted, never pasted whole.
            EXPECT_LT(e.motivo.size(), 200u);
        }
        // Every table is compared after each case, including TbUf, whose good file was read before
        // the failure, so the update must be all-or-nothing.
        EXPECT_EQ(linhas("TbUf"), ufs) << c.arquivo;
        EXPECT_EQ(todas("tb8TPSAL").size(), salarios.size()) << c.arquivo;
        // Compares the first row's name as well, so a replacement with the same row count would
        // still be caught.
        EXPECT_EQ(todas("tb8TPSAL")[0]["NoTipoSalarioContratual"], salarios[0]["NoTipoSalarioContratual"]);
        EXPECT_EQ(linhas("tb8cbo"), cbo);
        EXPECT_FALSE(store.referenciaLiberada());
    }
}

// The tables as shipped can be applied again, those that ship with only a
// header included; a header alone still never empties a table with rows.
TEST_F(ReferenciaAtualizacaoTest, ShippedTablesApplyAgainButAHeaderNeverEmptiesATable)
{
    const auto municipios = linhas("tb8MUNIC");
    // Re-applies the shipped folder and gets one result per reference table.
    const auto r = atualizaReferencia(store, pastaReferencia());
    EXPECT_EQ(r.size(), 22u);
    // tbSindic ships as a header only, so it reports 0 rows and is accepted only because the table
    // is still empty at that point.
    for (const auto& t : r)
        if (t.tabela == "tbSindic")
            EXPECT_EQ(t.linhas, 0);
    EXPECT_EQ(linhas("tb8MUNIC"), municipios);

    // Gives tbSindic one row, so the header-only file that follows must be refused with "ficaria
    // vazia" and the row kept.
    escreve("tbSindic.csv", "CoCnpjCentrSindical\n11222333000181\n");
    atualizaReferencia(store, novas);
    ASSERT_EQ(linhas("tbSindic"), 1);
    escreve("tbSindic.csv", "CoCnpjCentrSindical\n");
    try {
        atualizaReferencia(store, novas);
        ADD_FAILURE() << "tbSindic esvaziada";
    } catch (const ErroCsv& e) {
        EXPECT_NE(e.motivo.find("ficaria vazia"), std::string::npos) << e.what();
    }
    EXPECT_EQ(linhas("tbSindic"), 1);
}

TEST_F(ReferenciaAtualizacaoTest, FolderWithoutTablesIsRefused)
{
    escreve("LEIAME.txt", "nada");
    // A folder without any table file and a missing folder both raise std::runtime_error, not
    // ErroCsv.
    EXPECT_THROW(atualizaReferencia(store, novas), std::runtime_error);
    EXPECT_THROW(atualizaReferencia(store, pasta.caminho() / "nao-existe"), std::runtime_error);
}

TEST_F(ReferenciaAtualizacaoTest, CountsEveryReferenceTable)
{
    // Lists every reference table with its row count, starting with tb8MUNIC.
    auto c = contaReferencia(store);
    EXPECT_EQ(c.size(), 22u);
    EXPECT_EQ(c.front().tabela, "tb8MUNIC");
    EXPECT_GT(c.front().linhas, 5000);
    // The table can only be dropped while unlocked; the lock is put back before counting.
    store.liberaReferencia(true);
    store.db().exec("DROP TABLE ref.tbTrab");
    store.liberaReferencia(false);
    // A missing table is still listed, with -1 as its count, rather than left out.
    for (const auto& t : contaReferencia(store))
        if (t.tabela == "tbTrab")
            EXPECT_EQ(t.linhas, -1);
}
