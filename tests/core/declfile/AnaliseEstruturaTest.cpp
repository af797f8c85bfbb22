/*
 * Feeds hand-built declaration files to the structure analysis and checks what it leaves in the
 * store: the te8stru fault rows and their code on a broken file, or the loaded te8Resp, te8Emp and
 * te8Vinc rows on a good one. Each test writes bytes to one path through the fixture and runs
 * Analisa with scripted dialogs and optional progress, then reads tables back in rowid order. Most
 * files start from arquivoPadrao(): a record 0, an establishment A with two records 2, an
 * establishment B without bonds, and a record 9. Records are 550 bytes and each is followed by the
 * chosen terminator. Poe positions are 1-based, while direct indexing of a record string is
 * 0-based, and reported positions are that index plus one.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "core/declfile/AnaliseEstruturaTeste.h"
#include "core/declfile/ugAnaliseEstrutura.h"
#include "core/store/AcessoTabela.h"
#include "support/PastaTemporaria.h"

using namespace orvela;
using namespace orvela::teste;

namespace {

// The inscription followed by prefix "01", as the fault rows show it in InscricaoPrefixo.
const std::string AP = std::string(kInscA) + "01";
const std::string BP = std::string(kInscB) + "01";

// Sequencia, InscricaoPrefixo, TipoCampo, PosicaoInicial, Conteudo
using Linha = std::array<std::string, 5>;

class AnaliseEstruturaTest : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    Store store{pasta.programa()};
    DialogosRoteirizados dialogos;
    TAnaliseEstrutura analise;
    std::string caminho = (pasta.caminho() / "declaracao.txt").string();

    // Every call rewrites the same file and reuses one store and one analysis object, so each run
    // replaces what the run before it left.
    ResultadoAnalise analisa(std::string_view bytes, TAnaliseEstrutura::Opcoes op = {},
                             Progresso& progresso = semProgresso())
    {
        gravaBytes(caminho, bytes);
        return analise.Analisa(store, caminho, op, progresso, dialogos);
    }

    std::vector<Registro> linhas(const char* tabela)
    {
        return seleciona(store, Esquema::instancia().tabela(tabela), {}, {}, "rowid");
    }

    // The fault report: its code and its rows.
    std::pair<std::string, std::vector<Linha>> falha()
    {
        std::string codigo;
        std::vector<Linha> r;
        for (const auto& l : linhas("te8stru")) {
            EXPECT_EQ(l["AnBase"], "2009");
            if (!codigo.empty())
                EXPECT_EQ(l["CoMsg"], codigo);
            codigo = l["CoMsg"];
            r.push_back(
                {l["Sequencia"], l["InscricaoPrefixo"], l["TipoCampo"], l["PosicaoInicial"], l["Conteudo"]});
        }
        return {codigo, r};
    }

    bool existe(const char* tabela) { return store.existeTabela(tabela); }

    // The reference tables are written only between liberaReferencia(true) and
    // liberaReferencia(false).
    void defineReferencia(const std::string& sql)
    {
        store.liberaReferencia(true);
        store.db().exec(sql);
        store.liberaReferencia(false);
    }
};

// The default file with one change applied, serialized with the given terminator, which is CR LF
// by default.
std::string com(const std::function<void(ArquivoTeste&)>& muda, std::string_view fim = "\r\n")
{
    auto a = arquivoPadrao();
    muda(a);
    return a.bytes(fim);
}

// numera() renumbers the sequence fields so that only the record order under test can cause a
// fault.
ArquivoTeste arquivo(std::vector<std::string> regs)
{
    ArquivoTeste a{std::move(regs)};
    a.numera();
    return a;
}

// Each case holds a label, the file bytes, the expected message code and the exact fault rows.
// anoAnterior selects the previous year's layout for the run.
struct CasoFalha {
    std::string nome;
    std::function<std::string()> bytes;
    const char* codigo;
    std::vector<Linha> linhas;
    bool anoAnterior = false;
};

}  // namespace

TEST_F(AnaliseEstruturaTest, EveryFaultWritesItsRows)
{
    std::vector<CasoFalha> casos = {
        {"terminator CR CR where CR LF was found",
         [] {
             auto b = arquivoPadrao().bytes();
             // In the second record, at offset 552 with CR LF terminators, byte 551 is its LF.
             // Turning that LF into a CR yields the pair CR CR at position 551.
             b[552 + 551] = '\r';
             return b;
         },
         "1900",
         {{"000002", AP, "5", "551", "0D0D(hexadecimal)"}}},
        {"terminator CR and a printable byte",
         [] {
             auto b = arquivoPadrao().bytes();
             b[552 + 551] = 'X';
             return b;
         },
         "1900",
         {{"000002", AP, "5", "551", "0D(hexadecimal)X"}}},
        {"CR in a file of LF terminators",
         [] {
             auto b = arquivoPadrao().bytes("\n");
             // With LF terminators the stride is 551, so byte 550 of the second record is its
             // terminator.
             b[551 + 550] = '\r';
             return b;
         },
         "1900",
         {{"000002", AP, "5", "551", "0D(hexadecimal)"}}},
        {"tab in the text zone of record 1",
         [] { return com([](auto& a) { a.regs[1][229] = '\t'; }); },
         "1901",
         {{"000002", AP, "5", "230", "09(hexadecimal)"}}},
        {"accented letter in the zone of record 0 is shown as itself",
         [] { return com([](auto& a) { a.regs[0][274] = char(0xE9); }); },
         "1901",
         {{"000001", AP, "5", "275", "é"}}},
        {"control character in the zone of record 9",
         [] { return com([](auto& a) { a.regs[5][99] = '\x01'; }); },
         "1901",
         {{"000006", BP, "5", "100", "01(hexadecimal)"}}},
        {"sequence number out of order",
         [] { return com([](auto& a) { poe(a.regs[2], 1, "000007"); }); },
         "1902",
         {{"000002", AP, "0", "", "000002"}, {"000003", AP, "0", "", "000007"}}},
        {"first record numbered 2",
         [] { return com([](auto& a) { poe(a.regs[0], 1, "000002"); }); },
         "1902",
         {{"000001", AP, "0", "", "000002"}}},
        {"two records after record 9",
         [] {
             return com([](auto& a) {
                 a.regs.push_back(registro2(kInscA, "01"));
                 a.regs.push_back(registro2(kInscA, "01"));
                 a.numera();
             });
         },
         "1903",
         {{"000006", BP, "1", "", "9"}, {"000007", AP, "5", "1", "0"}}},
        {"Ctrl-Z followed by more than one record",
         [] { return arquivoPadrao().bytes() + "\x1a" + std::string(552, ' '); },
         "1903",
         {{"000006", BP, "1", "", "9"}, {"000007", "", "5", "1", "1A(hexadecimal)"}}},
        {"file ends inside record 9",
         [] {
             auto b = arquivoPadrao().bytes();
             // Cutting 100 bytes from the last 552-byte stride leaves 452. The rows report the
             // expected length and the one found.
             return b.substr(0, b.size() - 100);
         },
         "1904",
         {{"000006", BP, "9", "", "552"}, {"000006", BP, "A", "", "452"}}},
        {"no record 9",
         [] { return com([](auto& a) { a.regs.pop_back(); }); },
         "1905",
         {{"000005", BP, "1", "", "1"}}},
        {"record 0 in the middle",
         [] {
             return com([](auto& a) {
                 a.regs[4] = registro0(kInscB);
                 a.numera();
             });
         },
         "1906",
         {{"000005", BP, "1", "", "0"}}},
        {"first record is a record 1",
         [] {
             return arquivo({registro1(kInscA, "01", '1'), registro1(kInscB, "01", '1'),
                             registro9(kInscB, "01", "000002", "000000")})
                 .bytes();
         },
         "1907",
         {{"000001", AP, "1", "", "1"}}},
        {"first record 1 differs from record 0",
         [] {
             return com([](auto& a) {
                 a.regs[0] = registro0(kInscB);
                 a.numera();
             });
         },
         "1908",
         {{"000001", BP, "1", "", "0"}, {"000002", AP, "1", "", "1"}}},
        {"establishment with bonds followed by record 1",
         [] {
             return arquivo({registro0(), registro1(kInscA, "01", '0'), registro1(kInscB, "01", '1'),
                             registro9(kInscB, "01", "000002", "000000")})
                 .bytes();
         },
         "1909",
         {{"000002", AP, "1", "", "1"}, {"000002", AP, "2", "", "0"}, {"000003", BP, "1", "", "1"}}},
        {"same establishment twice in a row",
         [] {
             return arquivo({registro0(), registro1(kInscA, "01", '1'), registro1(kInscA, "01", '1'),
                             registro9(kInscA, "01", "000002", "000000")})
                 .bytes();
         },
         "1910",
         {{"000002", AP, "1", "", "1"}, {"000003", AP, "1", "", "1"}}},
        {"same establishment again later",
         [] {
             return arquivo({registro0(), registro1(kInscA, "01", '0'), registro2(kInscA, "01"),
                             registro1(kInscB, "01", '1'), registro1(kInscA, "01", '1'),
                             registro9(kInscA, "01", "000003", "000001")})
                 .bytes();
         },
         "1910",
         {{"000002", AP, "1", "", "1"}, {"000005", AP, "1", "", "1"}}},
        {"base year of another year",
         [] { return com([](auto& a) { poe(a.regs[4], 295, "2008"); }); },
         "1911",
         {{"000005", BP, "5", "295", "2008"}}},
        {"current year read with the previous year's layout",
         [] { return arquivoPadrao().bytes(); },
         "1911",
         {{"000002", AP, "5", "295", "2009"}},
         true},
        {"Tipo de TUKA 2",
         [] { return com([](auto& a) { a.regs[4][279] = '2'; }); },
         "1912",
         {{"000005", BP, "2", "", "2"}}},
        {"record 2 after record 0",
         [] {
             return arquivo(
                        {registro0(), registro2(kInscA, "01"), registro9(kInscA, "01", "000000", "000001")})
                 .bytes();
         },
         "1913",
         {{"000002", AP, "1", "", "2"}}},
        {"record 2 of another establishment after one without bonds",
         [] {
             return arquivo({registro0(), registro1(kInscA, "01", '1'), registro2(kInscB, "01"),
                             registro9(kInscB, "01", "000001", "000001")})
                 .bytes();
         },
         "1913",
         {{"000003", BP, "1", "", "2"}}},
        {"record 2 of an establishment without bonds",
         [] {
             return arquivo({registro0(), registro1(kInscA, "01", '1'), registro2(kInscA, "01"),
                             registro9(kInscA, "01", "000001", "000001")})
                 .bytes();
         },
         "1914",
         {{"000002", AP, "1", "", "1"}, {"000002", AP, "2", "", "1"}, {"000003", AP, "1", "", "2"}}},
        {"establishment with bonds followed by record 9",
         [] {
             return arquivo({registro0(), registro1(kInscA, "01", '0'),
                             registro9(kInscA, "01", "000001", "000000")})
                 .bytes();
         },
         "1915",
         {{"000002", AP, "1", "", "1"}, {"000002", AP, "2", "", "0"}, {"000003", AP, "1", "", "9"}}},
        {"establishment with bonds followed by another's record 2",
         [] {
             return arquivo({registro0(), registro1(kInscA, "01", '0'), registro2(kInscB, "01"),
                             registro9(kInscB, "01", "000001", "000001")})
                 .bytes();
         },
         "1915",
         {{"000002", AP, "1", "", "1"}, {"000002", AP, "2", "", "0"}, {"000003", BP, "1", "", "2"}}},
        {"record 2 of another establishment after a record 2",
         [] {
             return com([](auto& a) {
                 a.regs[3] = registro2(kInscB, "01");
                 a.numera();
             });
         },
         "1916",
         {{"000003", AP, "1", "", "2"}, {"000004", BP, "1", "", "2"}}},
        {"record 9 right after record 0",
         [] {
             return arquivo(
                        {registro0(), registro9(kInscA, "01", "000000", "000000"), registro2(kInscA, "01")})
                 .bytes();
         },
         "1917",
         {{"000001", AP, "1", "", "0"}, {"000002", AP, "1", "", "9"}}},
        {"record 9 of another establishment",
         [] { return com([](auto& a) { poe(a.regs[5], 7, kInscA); }); },
         "1918",
         {{"000005", BP, "1", "", "1"}, {"000006", AP, "1", "", "9"}}},
        {"total of records 1",
         [] { return com([](auto& a) { poe(a.regs[5], 24, "000003"); }); },
         "1919",
         {{"000006", BP, "1", "", "9"},
          {"000006", BP, "3", "", "000003"},
          {"000006", BP, "6", "", "000002"}}},
        {"blank total of records 2 counts as 0",
         [] { return com([](auto& a) { poe(a.regs[5], 30, "      "); }); },
         "1920",
         {{"000006", BP, "1", "", "9"}, {"000006", BP, "3", "", ""}, {"000006", BP, "7", "", "000002"}}},
        {"record type 5",
         [] { return com([](auto& a) { a.regs[4][22] = '5'; }); },
         "1921",
         {{"000005", BP, "1", "", "5"}}},
        {"sequence number with a letter",
         [] { return com([](auto& a) { poe(a.regs[2], 1, "00A003"); }); },
         "1922",
         {{"000003", AP, "0", "3", "00A003"}}},
        {"inscription with a control character",
         [] { return com([](auto& a) { a.regs[2][8] = '\x01'; }); },
         "1922",
         {{"000003", "", "8", "9", "01(hexadecimal)"}}},
        {"record type not a digit",
         [] { return com([](auto& a) { a.regs[2][22] = 'X'; }); },
         "1922",
         {{"000003", AP, "1", "23", "X"}}},
        {"Tipo de TUKA not a digit",
         [] { return com([](auto& a) { a.regs[4][279] = 'A'; }); },
         "1922",
         {{"000005", BP, "2", "280", "A"}}},
        {"line feed inside a record",
         [] { return com([](auto& a) { a.regs[2][99] = '\n'; }); },
         "1923",
         {{"000003", AP, "5", "100", "0A(hexadecimal)"}}},
        {"file of 1649 bytes",
         [] {
             // With no terminator the smallest valid file is 3 × 550 = 1650 bytes, so 1649 is one
             // byte short. The single row carries no field type or content.
             return arquivo({registro0(), registro1(kInscA, "01", '1'),
                             registro9(kInscA, "01", "000001", "000000")})
                 .bytes("")
                 .substr(0, 1649);
         },
         "1924",
         {{"000001", AP, "", "", ""}}},
    };
    // The length check at its boundary, for every terminator kind: the last
    // record one byte short of its stride, and one stray byte after it.
    for (const std::string fim : {"\r\n", "\n\r", "\r", "\n", ""}) {
        // The stride is 550 plus the terminator length. For "\r\n" the rows expect "552" and
        // "551", while with no terminator they expect "550" and "549".
        const std::string passo = std::to_string(550 + fim.size());
        const std::string menos = std::to_string(550 + fim.size() - 1);
        const std::string nome = testing::PrintToString(fim);
        casos.push_back({"last record one byte short, terminator " + nome,
                         [fim] {
                             const auto b = arquivoPadrao().bytes(fim);
                             return b.substr(0, b.size() - 1);
                         },
                         "1904",
                         {{"000006", BP, "9", "", passo}, {"000006", BP, "A", "", menos}}});
        // A byte past record 9 is taken as a seventh record with no inscription, shown at position
        // 1.
        casos.push_back({"one byte after record 9, terminator " + nome,
                         [fim] { return arquivoPadrao().bytes(fim) + "X"; },
                         "1903",
                         {{"000006", BP, "1", "", "9"}, {"000007", "", "5", "1", "X"}}});
    }
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The analysis object is shared by all cases, so the layout flag is set for every case and
        // never left over from the one before.
        analise.setAnoAnterior(c.anoAnterior);
        auto r = analisa(c.bytes());
        EXPECT_EQ(r.resultado, kEstruturaComFalha);
        auto [codigo, rows] = falha();
        EXPECT_EQ(codigo, c.codigo);
        EXPECT_EQ(rows, c.linhas);
        // A failed structure loads no declaration tables and keeps no copy of the file.
        EXPECT_FALSE(existe("te8Emp"));
        EXPECT_FALSE(existe("te8Vinc"));
        EXPECT_FALSE(existe("te8Resp"));
        EXPECT_FALSE(std::filesystem::exists(analise.copia()));
    }
    // Faults go to te8stru only: none of these cases may open a dialog.
    EXPECT_TRUE(dialogos.vistos.empty());
}

TEST_F(AnaliseEstruturaTest, EveryTerminatorIsAccepted)
{
    for (std::string fim : {"\r\n", "\n\r", "\r", "\n", ""}) {
        SCOPED_TRACE(testing::PrintToString(fim));
        // Exactly one stride per record, and the same with an end-of-file byte after it.
        for (const std::string& bytes : {arquivoPadrao().bytes(fim), arquivoPadrao().bytes(fim) + "\x1a"}) {
            // The file is a whole number of strides, with a remainder of one when Ctrl-Z follows.
            // For example, 6 records at 552 bytes with CR LF make 3312 bytes, and 3313 with
            // Ctrl-Z.
            EXPECT_EQ(bytes.size() % (550 + fim.size()), bytes.back() == '\x1a' ? 1u : 0u);
            auto r = analisa(bytes);
            EXPECT_EQ(r.resultado, kEstruturaCorreta);
            EXPECT_EQ(r.registros1, 2);
            EXPECT_EQ(r.registros2, 2);
            EXPECT_EQ(linhas("te8Vinc").size(), 2u);
            EXPECT_FALSE(existe("te8stru"));
        }
    }
}

TEST_F(AnaliseEstruturaTest, SmallestFilesAndTheEndOfFileCharacter)
{
    auto minimo =
        arquivo({registro0(), registro1(kInscA, "01", '1'), registro9(kInscA, "01", "000001", "000000")});
    // Three records at 552 bytes make 1656 bytes, and at 550 bytes with no terminator they make
    // 1650.
    EXPECT_EQ(minimo.bytes().size(), 1656u);
    EXPECT_EQ(analisa(minimo.bytes()).resultado, kEstruturaCorreta);
    EXPECT_EQ(minimo.bytes("").size(), 1650u);
    EXPECT_EQ(analisa(minimo.bytes("")).resultado, kEstruturaCorreta);
    // A single Ctrl-Z after record 9 is accepted, as is a tail of exactly one stride (1 + 551 =
    // 552 bytes) that begins with it.
    EXPECT_EQ(analisa(arquivoPadrao().bytes() + "\x1a").resultado, kEstruturaCorreta);
    // A tail of one stride that begins with Ctrl-Z is still tolerated.
    EXPECT_EQ(analisa(arquivoPadrao().bytes() + "\x1a" + std::string(551, ' ')).resultado, kEstruturaCorreta);
}

TEST_F(AnaliseEstruturaTest, ARectifyingFileReturnsEight)
{
    auto a = arquivoPadrao();
    // The rectifying flag is set at position 223 and the CREA number at 372 of record 0. The
    // number is both returned by crea() and stored in te8Resp.
    poe(a.regs[0], 223, "1");
    poe(a.regs[0], 372, "123456789012");
    auto r = analisa(a.bytes());
    EXPECT_EQ(r.resultado, kEstruturaRetificadora);
    ASSERT_TRUE(analise.crea().has_value());
    EXPECT_EQ(*analise.crea(), "123456789012");
    auto resp = linhas("te8Resp");
    ASSERT_EQ(resp.size(), 1u);
    EXPECT_EQ(resp[0]["InRetificacao"], "1");
    EXPECT_EQ(resp[0]["CoCrea"], "123456789012");
}

TEST_F(AnaliseEstruturaTest, RecordsAreLoadedWithTheirDescriptions)
{
    const std::string longa(150, 'x');
    // The reference rows decide the description fields. Nationality "20" is deleted so that its
    // description comes back empty, the CBO text is 150 characters long so the load cuts it to
    // 100, and the state abbreviation is stored in lower case so the load must upper-case it.
    defineReferencia("INSERT OR REPLACE INTO ref.tb8Cnae VALUES ('4711302', 'Comércio varejista');"
                     "INSERT OR REPLACE INTO ref.tb8NATJU VALUES ('2062', 'Sociedade Empresária Limitada');"
                     "INSERT OR REPLACE INTO ref.tb8NACIO VALUES ('10', 'Brasileira');"
                     "DELETE FROM ref.tb8NACIO WHERE CoNacionalidade = '20';"
                     "INSERT OR REPLACE INTO ref.tb8cbo VALUES ('411005', '" +
                     longa +
                     "', 0, 0);"
                     "INSERT OR REPLACE INTO ref.tb8MUNIC VALUES ('5300108', 'Brasília', '70000', '1');"
                     "DELETE FROM ref.TbUf WHERE CoUf = '53';"
                     "INSERT INTO ref.TbUf VALUES ('53', 'df', 'Distrito Federal');");
    auto a = arquivoPadrao();
    // Byte 0xC3 is "Ã" in Windows-1252, and the stored name must read "JOÃO" in UTF-8.
    poe(a.regs[2], 35, "JO\xC3O DA SILVA");  // Windows-1252
    poe(a.regs[5], 38, "12345");
    auto r = analisa(a.bytes());
    ASSERT_EQ(r.resultado, kEstruturaCorreta);

    auto resp = linhas("te8Resp");
    ASSERT_EQ(resp.size(), 1u);
    EXPECT_EQ(resp[0]["NoResponsavelArquivo"], "Contabil Exemplo Ltda");
    EXPECT_EQ(resp[0]["InReciboParaRespArquivo"], "1");
    EXPECT_EQ(resp[0]["InRetificacao"], "0");
    EXPECT_EQ(resp[0]["DaNascimentoRespArquivo"], "01011970");
    EXPECT_EQ(resp[0]["CoCpfResponsavel"], "12345678909");
    EXPECT_EQ(resp[0]["NuRespostaPesquisa"], "12345");

    auto emp = linhas("te8Emp");
    ASSERT_EQ(emp.size(), 2u);
    EXPECT_EQ(emp[0]["AnBase"], "2009");
    EXPECT_EQ(emp[0]["NuSequencialRegistro"], "000002");
    // Establishment A has two bonds, one of them foreign; the counts are zero-padded to 6 and 5
    // digits.
    EXPECT_EQ(emp[0]["NuVinculosEstabelecimento"], "000002");
    EXPECT_EQ(emp[0]["NuEstrangeirosEstabelec"], "00001");
    EXPECT_EQ(emp[0]["CoCgcVinculado"], "00000000000000");
    EXPECT_EQ(emp[0]["NoRazaoEstabelecimento"], "Empresa Exemplo");
    EXPECT_EQ(emp[0]["TxtCnae"], "Comércio varejista");
    EXPECT_EQ(emp[0]["TxtNatJur"], "Sociedade Empresária Limitada");
    EXPECT_EQ(emp[0]["InAtividadeAnoBase"], "1");
    EXPECT_EQ(emp[0]["VaGlobalAssociativa"], "000000000");
    EXPECT_EQ(emp[1]["NuVinculosEstabelecimento"], "000000");
    EXPECT_EQ(emp[1]["NuEstrangeirosEstabelec"], "00000");
    EXPECT_EQ(emp[1]["InTukaNegEstabelecimento"], "1");

    auto vinc = linhas("te8Vinc");
    ASSERT_EQ(vinc.size(), 2u);
    EXPECT_EQ(vinc[0]["NoEmpregado"], "JOÃO DA SILVA");
    EXPECT_EQ(vinc[0]["NuSequencialRegistro"], "000003");
    EXPECT_EQ(vinc[0]["AnBase"], "2009");
    EXPECT_EQ(vinc[0]["InInscrEstabelecimento"], "1");
    EXPECT_EQ(vinc[0]["CoCgcVinculado"], "00000000000000");
    EXPECT_EQ(vinc[0]["TxtNacionalidade"], "Brasileira");
    EXPECT_EQ(vinc[0]["TxtCBO"], std::string(100, 'x'));
    EXPECT_EQ(vinc[0]["NoMunicipioTrabalho"], "Brasília");
    EXPECT_EQ(vinc[0]["SgUfTrabalho"], "DF");
    EXPECT_EQ(vinc[0]["VaJaneiroEmpregado"], "000150000");
    EXPECT_EQ(vinc[1]["CoNacionalidade"], "20");
    EXPECT_EQ(vinc[1]["TxtNacionalidade"], "");
    const auto& te8Vinc = Esquema::instancia().tabela("te8Vinc");
    // After loading, the first index declared for te8Vinc must exist.
    EXPECT_TRUE(store.existeIndice(te8Vinc.indices.at(0), te8Vinc));
}

TEST_F(AnaliseEstruturaTest, IndicatorsOfRecord1AreNormalised)
{
    struct Caso {
        char pat, porte, encerramento, simples;
        const char *esperadoPat, *esperadoPorte, *esperadoEncerramento, *esperadoSimples;
    };
    // Each row gives the raw indicator bytes and the stored values expected for them. For example,
    // PAT 'x' becomes "1" and a blank becomes "2", porte '5' becomes empty, and Simples '0'
    // becomes "2" while 'x' becomes "1".
    const Caso casos[] = {{'x', '5', 'X', '0', "1", "", "1", "2"},
                          {' ', '3', ' ', 'x', "2", "3", "2", "1"},
                          {'7', '4', '1', '1', "7", "4", "1", "1"}};
    ArquivoTeste a{{registro0(kInscB)}};
    int prefixo = 1;
    for (const auto& c : casos) {
        // Prefixes 01, 02 and 03 make three distinct establishments, since the same one twice in a
        // row is fault 1910. The record 9 carries prefix 03, that of the last record 1, because a
        // record 9 of another establishment is fault 1918.
        auto r = registro1(kInscB, "0" + std::to_string(prefixo++), '1');
        r[300] = c.pat;
        r[298] = c.porte;
        r[331] = c.encerramento;
        r[299] = c.simples;
        a.regs.push_back(r);
    }
    a.regs.push_back(registro9(kInscB, "03", "000003", "000000"));
    a.numera();
    ASSERT_EQ(analisa(a.bytes()).resultado, kEstruturaCorreta);
    auto emp = linhas("te8Emp");
    ASSERT_EQ(emp.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(emp[i]["InParticipaPAT"], casos[i].esperadoPat);
        EXPECT_EQ(emp[i]["InPorte"], casos[i].esperadoPorte);
        EXPECT_EQ(emp[i]["InEncerramentoAtividade"], casos[i].esperadoEncerramento);
        EXPECT_EQ(emp[i]["InOptanteSimples"], casos[i].esperadoSimples);
    }
}

TEST_F(AnaliseEstruturaTest, PreviousYearImportZeroesAmountsAndSkipsNewFields)
{
    auto a = arquivoPadrao();
    // Both records 1 get base year 2008, amounts in the previous layout's eight-digit form, and
    // values in zones the previous layout does not read.
    for (size_t i : {1u, 4u}) {
        poe(a.regs[i], 295, "2008");
        // Eight-digit amounts of the previous layout, and fields it does not read.
        poe(a.regs[i], 341, "1234567800019512345678");
        poe(a.regs[i], 302, "000010");
        poe(a.regs[i], 434, "1");
    }
    poe(a.regs[2], 306, "0101020302");  // first absence
    poe(a.regs[2], 502, "160");         // hours of January
    poe(a.regs[2], 294, "1");
    analise.setAnoAnterior(true);
    TAnaliseEstrutura::Opcoes op;
    op.importacao = true;
    auto r = analisa(a.bytes(), op);
    ASSERT_EQ(r.resultado, kEstruturaCorreta);

    // With the previous year imported, amounts come back as zeros of their full width and fields
    // the previous layout lacks come back empty. Record 2 indicators get a fixed value, such as
    // "2" for union membership.
    EXPECT_EQ(linhas("te8Resp")[0]["DaNascimentoRespArquivo"], "");
    auto emp = linhas("te8Emp")[0];
    EXPECT_EQ(emp["AnBase"], "2008");
    EXPECT_EQ(emp["CoCNPJAssociativa"], "00000000000000");
    EXPECT_EQ(emp["VaGlobalAssociativa"], "000000000");
    EXPECT_EQ(emp["NuVinculoPatMenor5"], "000000");
    EXPECT_EQ(emp["PoServicoProprio"], "000");
    EXPECT_EQ(emp["CoCNPJCentralizada"], "00000000000000");
    EXPECT_EQ(emp["InCentralizada"], "");
    EXPECT_EQ(emp["InAtividadeAnoBase"], "");
    auto v = linhas("te8Vinc")[0];
    EXPECT_EQ(v["AnBase"], "2008");
    EXPECT_EQ(v["VaSalContratualEmpregado"], "000000000");
    EXPECT_EQ(v["VaDezembroEmpregado"], "000000000");
    EXPECT_EQ(v["Me13AdiantamentoEmpregado"], "00");
    EXPECT_EQ(v["VaGlobalSindical"], "00000000");
    EXPECT_EQ(v["InSindicalizadoVinculo"], "2");
    EXPECT_EQ(v["CoDeficienteFisico"], "");
    EXPECT_EQ(v["CoMotivoPrimAfas"], "");
    EXPECT_EQ(v["HoTrabalhadasJaneiro"], "");
    EXPECT_EQ(v["CoCNPJSindical"], "");
    EXPECT_EQ(v["CoMunicipioTrabalho"], "5300108");
    EXPECT_EQ(v["NoEmpregado"], "Joao da Silva");
}

TEST_F(AnaliseEstruturaTest, CurrentYearKeepsAmountsAndAcceptsABlankBaseYear)
{
    auto a = arquivoPadrao();
    poe(a.regs[2], 502, "160");
    // A blank base year is accepted in the current year and stored empty, while the other
    // establishment keeps 2009.
    poe(a.regs[4], 295, "    ");
    TAnaliseEstrutura::Opcoes op;
    op.importacao = true;
    ASSERT_EQ(analisa(a.bytes(), op).resultado, kEstruturaCorreta);
    auto emp = linhas("te8Emp");
    EXPECT_EQ(emp[0]["AnBase"], "2009");
    EXPECT_EQ(emp[1]["AnBase"], "");
    auto v = linhas("te8Vinc")[0];
    EXPECT_EQ(v["VaSalContratualEmpregado"], "000150000");
    EXPECT_EQ(v["HoTrabalhadasJaneiro"], "160");
}

TEST_F(AnaliseEstruturaTest, FilesLargerThanTheBufferAreReadAcrossBlocks)
{
    ArquivoTeste a{{registro0(), registro1(kInscA, "01", '0')}};
    // Every third bond, starting at i = 0, gets nationality "30", which gives 100 foreigners of
    // 300.
    for (int i = 0; i < 300; ++i)
        a.regs.push_back(registro2(kInscA, "01", i % 3 ? "10" : "30"));
    a.regs.push_back(registro1(kInscB, "01", '0'));
    for (int i = 0; i < 7; ++i)
        a.regs.push_back(registro2(kInscB, "01"));
    // The file holds 311 records: 0, A, 300 bonds, B, 7 bonds and 9. The last bond is therefore
    // record 310, and the total of records 2 is 307.
    a.regs.push_back(registro9(kInscB, "01", "000002", "000307"));
    a.numera();
    for (std::string fim : {"\r\n", "\n", ""}) {
        SCOPED_TRACE(testing::PrintToString(fim));
        auto r = analisa(a.bytes(fim));
        ASSERT_EQ(r.resultado, kEstruturaCorreta);
        EXPECT_EQ(r.registros2, 307);
        auto emp = linhas("te8Emp");
        EXPECT_EQ(emp[0]["NuVinculosEstabelecimento"], "000300");
        EXPECT_EQ(emp[0]["NuEstrangeirosEstabelec"], "00100");
        EXPECT_EQ(emp[1]["NuVinculosEstabelecimento"], "000007");
        EXPECT_EQ(linhas("te8Vinc").back()["NuSequencialRegistro"], "000310");
    }
    // A fault deep in the file is still reported at its record.
    poe(a.regs[250], 1, "999999");
    EXPECT_EQ(analisa(a.bytes("\n")).resultado, kEstruturaComFalha);
    EXPECT_EQ(falha().second.back(), (Linha{"000251", AP, "0", "", "999999"}));
}

namespace {

// Scripted progress: records the bar and asks to stop at one poll.
class ProgressoRoteirizado : public Progresso {
public:
    explicit ProgressoRoteirizado(int pararNaChamada) : parar_(pararNaChamada) {}
    void avanca(long long p) override { posicoes.push_back(p); }
    // Only the poll whose count equals parar_ asks to stop; every other poll, before or after,
    // says no.
    bool pararSolicitado() override { return ++chamadas_ == parar_; }
    std::vector<long long> posicoes;

private:
    int parar_;
    int chamadas_ = 0;
};

}  // namespace

TEST_F(AnaliseEstruturaTest, AStopIsConfirmedBeforeItTakesEffect)
{
    {
        // The stop is requested at the third poll, but the answer "Não" lets the analysis finish
        // normally after a single question.
        ProgressoRoteirizado p(3);
        dialogos.responde(Resposta::Nao);
        auto r = analisa(arquivoPadrao().bytes(), {}, p);
        EXPECT_EQ(r.resultado, kEstruturaCorreta);
        EXPECT_EQ(r.registros2, 2);
        ASSERT_EQ(dialogos.vistos.size(), 1u);
        EXPECT_EQ(dialogos.vistos[0].texto, "Deseja interromper?");
        EXPECT_EQ(dialogos.vistos[0].botoes, Botoes::SimNao);
        // Even a file of a few records moves the bar up to the end.
        EXPECT_GT(p.posicoes.size(), 6u);
        EXPECT_EQ(p.posicoes.back(), 100);
    }
    {
        // The answer "Sim" interrupts the run and leaves no tables, not even a fault report.
        ProgressoRoteirizado p(3);
        dialogos.responde(Resposta::Sim);
        auto r = analisa(arquivoPadrao().bytes(), {}, p);
        EXPECT_EQ(r.resultado, kEstruturaInterrompida);
        EXPECT_FALSE(existe("te8Emp"));
        EXPECT_FALSE(existe("te8Vinc"));
        EXPECT_FALSE(existe("te8Resp"));
        EXPECT_FALSE(existe("te8stru"));
    }
}

TEST_F(AnaliseEstruturaTest, AStopRequestedFromOutsideIsAsked)
{
    struct Cancelar : Progresso {
        TAnaliseEstrutura* a = nullptr;
        void avanca(long long p) override
        {
            // The stop is requested from inside the progress callback once the bar reaches 10. It
            // still goes through the same single confirmation.
            if (p == 10)
                a->SolicitaParada();
        }
    } p;
    p.a = &analise;
    dialogos.responde(Resposta::Sim);
    EXPECT_EQ(analisa(arquivoPadrao().bytes(), {}, p).resultado, kEstruturaInterrompida);
    EXPECT_EQ(dialogos.vistos.size(), 1u);
}

TEST_F(AnaliseEstruturaTest, AFileThatCannotBeCopiedIsAFailure)
{
    // A first good run leaves te8Vinc, so the test can show that an unreadable file drops it.
    ASSERT_EQ(analisa(arquivoPadrao().bytes()).resultado, kEstruturaCorreta);
    ASSERT_TRUE(existe("te8Vinc"));
    const auto ausente = pasta.caminho() / "nao-existe.txt";
    // A missing path gives a result of unreadable and one warning that names the path.
    auto r = analise.Analisa(store, ausente, {}, semProgresso(), dialogos);
    EXPECT_EQ(r.resultado, kEstruturaIlegivel);
    ASSERT_EQ(dialogos.vistos.size(), 1u);
    EXPECT_EQ(dialogos.vistos[0].tipo, TipoDialogo::Aviso);
    // Told as missing, not as a failed copy.
    EXPECT_EQ(dialogos.vistos[0].texto,
              "O arquivo " + ausente.string() + " não existe. Verifique o caminho e o nome do arquivo.");
    // The earlier file's tables must not pass for this one.
    EXPECT_FALSE(existe("te8Vinc"));
    EXPECT_FALSE(existe("te8Emp"));
    EXPECT_FALSE(existe("te8Resp"));
    // A folder is not a file either.
    EXPECT_EQ(analise.Analisa(store, pasta.caminho(), {}, semProgresso(), dialogos).resultado,
              kEstruturaIlegivel);
}

TEST_F(AnaliseEstruturaTest, TheCopyIsKeptOnlyWhenAskedAndTheRunIsCorrect)
{
    TAnaliseEstrutura::Opcoes op;
    op.mantemCopia = true;
    ASSERT_EQ(analisa(arquivoPadrao().bytes(), op).resultado, kEstruturaCorreta);
    // With mantemCopia the copy is kept under the program's "dados" folder, byte for byte the size
    // of the file.
    const auto copia = analise.copia();
    EXPECT_EQ(copia.parent_path(), pasta.caminho() / "dados");
    EXPECT_TRUE(std::filesystem::exists(copia));
    EXPECT_EQ(std::filesystem::file_size(copia), arquivoPadrao().bytes().size());
    // A second run without the option deletes the copy kept by the run before it.
    ASSERT_EQ(analisa(arquivoPadrao().bytes()).resultado, kEstruturaCorreta);
    EXPECT_FALSE(std::filesystem::exists(copia));
}
