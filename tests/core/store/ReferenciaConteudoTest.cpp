// The delivered reference tables, as a fresh program folder loads them.
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/common/Csv.h"
#include "core/common/ProgramFolder.h"
#include "core/store/AcessoTabela.h"
#include "core/store/CargaReferencia.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

// One store for the whole suite: loading every table once keeps it fast.
class ReferenciaConteudoTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests; the tests below only read from store_. Both objects are
    // raw pointers that TearDownTestSuite deletes.
    static void SetUpTestSuite()
    {
        pasta_ = new teste::PastaTemporaria;
        store_ = new Store(pasta_->programa());  // refuses a too-long value or a repeated key
    }
    static void TearDownTestSuite()
    {
        // The store is deleted before the temporary folder it was opened in.
        delete store_;
        delete pasta_;
    }

    // Maps the value of the table's first key field to its row. For a repeated value, emplace
    // keeps the first row and ignores the later ones.
    static std::map<std::string, Registro> porCodigo(const char* tabela)
    {
        const auto& t = Esquema::instancia().tabela(tabela);
        std::map<std::string, Registro> r;
        for (auto& reg : seleciona(*store_, t))
            r.emplace(reg.valores()[t.chave().at(0)], reg);
        return r;
    }
    // Just the keys of porCodigo, kept in sorted order, which the tree checks below rely on.
    static std::set<std::string> codigos(const char* tabela)
    {
        std::set<std::string> r;
        for (auto& [c, _] : porCodigo(tabela))
            r.insert(c);
        return r;
    }

    static teste::PastaTemporaria* pasta_;
    static Store* store_;
};
teste::PastaTemporaria* ReferenciaConteudoTest::pasta_ = nullptr;
Store* ReferenciaConteudoTest::store_ = nullptr;

// Builds zero-padded string codes from de to ate inclusive. For example, faixa(1, 11, 2) gives
// "01" through "11" and faixa(1, 6, 1) gives "1" through "6".
std::set<std::string> faixa(int de, int ate, int largura)
{
    std::set<std::string> r;
    for (int i = de; i <= ate; ++i) {
        auto s = std::to_string(i);
        r.insert(std::string(largura - s.size(), '0') + s);
    }
    return r;
}

}  // namespace

// Checks each reference table's file in the shipped folder against the schema, and its loaded row
// count against the file's row count.
TEST_F(ReferenciaConteudoTest, EveryFileCarriesEveryFieldOfItsTable)
{
    // A field missing from a header would load empty in every row without complaint.
    for (const auto& t : Esquema::instancia().tabelas()) {
        if (t.banco != Banco::Referencia)
            continue;
        auto arq = arquivoCsv(pastaReferencia(), t);
        ASSERT_TRUE(std::filesystem::exists(arq)) << arq;
        auto csv = leArquivoCsv(arq);
        // The header must list the schema's fields in the same count and order.
        ASSERT_EQ(csv.cabecalho.size(), t.campos.size()) << t.nome;
        for (size_t i = 0; i < t.campos.size(); ++i)
            EXPECT_EQ(csv.cabecalho[i], t.campos[i].nome) << t.nome;
        // The loaded row count must equal the CSV data row count, so no row was dropped while
        // loading.
        EXPECT_EQ(contaLinhas(*store_, t), (long long)csv.linhas.size()) << t.nome;
    }
}

// Lower bounds only (EXPECT_GE), so adding rows never fails. Sums such as 5571 + 27 give the
// tb8MUNIC minimum of 5598.
TEST_F(ReferenciaConteudoTest, RowCounts)
{
    struct Caso {
        const char* tabela;
        long long minimo;
    } casos[] = {
        {"tb8MUNIC", 5571 + 27}, {"TbUf", 27},     {"tbUfCep", 27},  {"tb8Cnae", 1332 + 87},
        {"tb8cbo", 2694 + 48},   {"tb8NATJU", 90}, {"tb8NACIO", 20}, {"tb8INSTR", 11},
        {"tb8TPADM", 4},         {"Tb8raca", 6},   {"tb8vinc", 19},  {"tb8DESL", 20},
        {"tb8TPSAL", 7},         {"tb8Afast", 7},  {"tbDefi", 6},    {"TB8BASE", 12},
        {"tb8FXCEP", 1},
    };
    for (const auto& c : casos)
        EXPECT_GE(contaLinhas(*store_, Esquema::instancia().tabela(c.tabela)), c.minimo) << c.tabela;
}

// Only checks that each listed code is present; the tables may hold more.
TEST_F(ReferenciaConteudoTest, EveryCodeTheRulesNameIsPresent)
{
    struct Caso {
        const char* tabela;
        std::set<std::string> codigos;
    } casos[] = {
        // bond types named by the bond-type, salary, CPF and union rules
        {"tb8vinc",
         {"10", "15", "20", "25", "30", "31", "35", "40", "50", "55", "60", "65", "70", "75", "80", "90",
          "95", "96", "97"}},
        // separation causes named by the notice, no-remuneration and date rules
        {"tb8DESL",
         {"10", "11", "12", "20", "21", "30", "31", "60", "70", "71", "72", "73", "74", "75", "76", "78",
          "79", "80"}},
        {"Tb8raca", {"1", "2", "4", "6", "8", "9"}},
        {"tb8INSTR", faixa(1, 11, 2)},
        {"tb8NACIO", {"10", "20"}},
        {"tb8TPSAL", faixa(1, 7, 1)},
        {"tb8TPADM", {"1", "2", "3", "4"}},
        {"TB8BASE", faixa(1, 12, 2)},
        {"tb8NATJU",
         {"1015", "1031", "1040", "1074", "1104", "1139", "1163", "2011", "2038", "2062", "2135", "3999"}},
        {"tb8Cnae", {"8112500", "8411600", "4711302", "6201501"}},
        {"tb8cbo", {"411005", "225125", "717020", "514320", "782305"}},
    };
    for (const auto& c : casos) {
        auto tem = codigos(c.tabela);
        for (const auto& cod : c.codigos)
            EXPECT_TRUE(tem.count(cod)) << c.tabela << " sem o código " << cod;
    }
}

TEST_F(ReferenciaConteudoTest, ClosedListsHoldExactlyTheCodesTheirRulesAccept)
{
    // The leave rule accepts exactly these reasons; the disability rule reads
    // type "0" as "none", so it must not be a table entry.
    EXPECT_EQ(codigos("tb8Afast"), (std::set<std::string>{"10", "20", "30", "40", "50", "60", "70"}));
    // Exact equality: "1" through "6" and nothing else, so a "0" entry would fail.
    EXPECT_EQ(codigos("tbDefi"), faixa(1, 6, 1));
}

TEST_F(ReferenciaConteudoTest, ActivityCodesOfTheEarlierEditionStayValid)
{
    // Older activity codes must still resolve, with names marked "(CNAE 2.0)", while a current
    // code keeps its own name.
    auto cnae = porCodigo("tb8Cnae");
    for (const char* antigo : {"1091100", "4721101", "6201500", "4751200", "5611202", "9609203"}) {
        ASSERT_TRUE(cnae.count(antigo)) << antigo;
        EXPECT_NE(cnae.at(antigo)["NoCnae"].find("(CNAE 2.0)"), std::string::npos) << antigo;
    }
    EXPECT_EQ(cnae.at("8112500")["NoCnae"], "CONDOMÍNIOS PREDIAIS");
}

TEST_F(ReferenciaConteudoTest, LookupTreesHaveAGroupAboveEveryEntry)
{
    struct Caso {
        const char* tabela;
        // For tb8cbo, the groups have 2, 3 and 4 digits and the entries have 6.
        std::vector<size_t> grupos;  // code lengths of the group levels, outermost first
        // Code length of the leaf entries under the groups.
        size_t entrada;
    } casos[] = {
        {"tb8MUNIC", {2}, 7},
        {"tb8Cnae", {2}, 7},
        {"tb8NATJU", {1}, 4},
        {"tb8cbo", {2, 3, 4}, 6},
    };
    for (const auto& c : casos) {
        auto cods = codigos(c.tabela);
        size_t entradas = 0;
        for (const auto& cod : cods) {
            // A code counts as a group when its length matches one of the group levels.
            bool grupo = std::find(c.grupos.begin(), c.grupos.end(), cod.size()) != c.grupos.end();
            ASSERT_TRUE(grupo || cod.size() == c.entrada)
                << c.tabela << ": código de tamanho inesperado " << cod;
            EXPECT_TRUE(std::all_of(cod.begin(), cod.end(), ::isdigit)) << c.tabela << " " << cod;
            // Each shorter group prefix must exist as its own code. For example, tb8cbo "411005"
            // needs "41", "411" and "4110".
            for (size_t g : c.grupos)
                if (g < cod.size())
                    EXPECT_TRUE(cods.count(cod.substr(0, g)))
                        << c.tabela << ": " << cod << " sem o grupo " << cod.substr(0, g);
            // Counts the leaf codes so a table made only of groups fails.
            entradas += !grupo;
        }
        EXPECT_GT(entradas, 0u) << c.tabela;
    }
    // Every group has entries under it (no empty folders in the trees).
    for (const auto& c : casos) {
        auto cods = codigos(c.tabela);
        for (const auto& cod : cods)
            if (cod.size() != c.entrada) {
                // In the sorted set, every code that starts with cod follows it in one contiguous
                // run. upper_bound skips cod itself, and the loop stops at the first code without
                // that prefix. For "41", it scans "411", "4110", "411005" and so on until a
                // 6-digit code sets filho.
                auto it = cods.upper_bound(cod);
                bool filho = false;
                for (; it != cods.end() && it->compare(0, cod.size(), cod) == 0; ++it)
                    filho |= it->size() == c.entrada;
                EXPECT_TRUE(filho) << c.tabela << ": grupo vazio " << cod;
            }
    }
}

TEST_F(ReferenciaConteudoTest, StatesMunicipalitiesAndPostcodeRangesAgree)
{
    auto ufs = porCodigo("TbUf");
    ASSERT_EQ(ufs.size(), 27u);
    EXPECT_EQ(ufs.at("35")["SgUf"], "SP");
    EXPECT_EQ(ufs.at("53")["SgUf"], "DF");

    // State ranges: every state has one, no two overlap.
    const auto& tUfCep = Esquema::instancia().tabela("tbUfCep");
    // The start is the first tuple element, so sorting orders the ranges by their start.
    std::vector<std::tuple<int, int, std::string>> faixas;
    std::set<std::pair<std::string, std::string>> ids;
    for (auto& r : seleciona(*store_, tUfCep)) {
        ASSERT_TRUE(ufs.count(r["CoUf"])) << r["CoUf"];
        // (CoUf, IdUf) pairs must be unique, so one state may have several numbered ranges.
        EXPECT_TRUE(ids.insert({r["CoUf"], r["IdUf"]}).second) << r["CoUf"] << "/" << r["IdUf"];
        // Five-digit postcode prefixes; stoi drops leading zeros, so "01310" becomes 1310.
        ASSERT_EQ(r["CoCepInicial"].size(), 5u);
        ASSERT_EQ(r["CoCepFinal"].size(), 5u);
        faixas.emplace_back(std::stoi(r["CoCepInicial"]), std::stoi(r["CoCepFinal"]), r["CoUf"]);
    }
    std::sort(faixas.begin(), faixas.end());
    // After sorting, each range must end before the next one starts, which rules out any overlap.
    for (size_t i = 1; i < faixas.size(); ++i)
        EXPECT_LT(std::get<1>(faixas[i - 1]), std::get<0>(faixas[i])) << std::get<2>(faixas[i]);
    std::set<std::string> comFaixa;
    for (auto& f : faixas)
        comFaixa.insert(std::get<2>(f));
    EXPECT_EQ(comFaixa.size(), 27u);
    // Linear scan that returns the state code of the range holding p, or an empty string when none
    // does.
    auto estadoDoCep = [&](int p) {
        for (auto& [de, ate, uf] : faixas)
            if (p >= de && p <= ate)
                return uf;
        return std::string();
    };
    EXPECT_EQ(estadoDoCep(1310), "35");   // 01310-xxx, São Paulo
    EXPECT_EQ(estadoDoCep(70040), "53");  // Brasília
    EXPECT_EQ(estadoDoCep(72800), "52");  // Luziânia, Goiás
    EXPECT_EQ(estadoDoCep(69301), "14");  // Boa Vista

    // Municipalities: in an existing state; a range flag only where a range exists,
    // and that range lies inside its state's.
    auto fx = porCodigo("tb8FXCEP");
    auto munic = porCodigo("tb8MUNIC");
    EXPECT_EQ(munic.at("3550308")["NoMunicipio"], "São Paulo");
    EXPECT_EQ(munic.at("5300108")["NoMunicipio"], "Brasília");
    for (auto& [cod, r] : munic) {
        // Two-digit codes are the state groups of the tree and must exist in TbUf.
        if (cod.size() == 2) {
            EXPECT_TRUE(ufs.count(cod)) << cod;
            continue;
        }
        EXPECT_TRUE(ufs.count(cod.substr(0, 2))) << cod;
        // InFaixa is anything other than "0" exactly when tb8FXCEP has a row for this
        // municipality.
        EXPECT_EQ(r["InFaixa"] != "0", fx.count(cod) == 1) << cod;
        // An empty CoCep is allowed; otherwise its range must belong to the state in the code's
        // first two digits.
        EXPECT_TRUE(r["CoCep"].empty() || estadoDoCep(std::stoi(r["CoCep"])) == cod.substr(0, 2)) << cod;
    }
    for (auto& [cod, r] : fx) {
        ASSERT_TRUE(munic.count(cod)) << cod;
        // A municipality has up to two ranges; a pair whose start is empty is skipped.
        for (auto [de, ate] :
             {std::pair{"CoCep1Inicial", "CoCep1Final"}, std::pair{"CoCep2Inicial", "CoCep2Final"}}) {
            if (r[de].empty())
                continue;
            // Each range must be ordered, and both of its ends must fall inside the municipality's
            // own state.
            EXPECT_LE(std::stoi(r[de]), std::stoi(r[ate])) << cod;
            EXPECT_EQ(estadoDoCep(std::stoi(r[de])), cod.substr(0, 2)) << cod;
            EXPECT_EQ(estadoDoCep(std::stoi(r[ate])), cod.substr(0, 2)) << cod;
        }
    }
}

TEST_F(ReferenciaConteudoTest, OccupationFlags)
{
    auto cbo = porCodigo("tb8cbo");
    struct Caso {
        const char* codigo;
        const char* ana;
        const char* superior;
    } casos[] = {
        {"225125", "1", "1"},  // médico clínico
        {"241005", "1", "1"},  // advogado
        {"252210", "1", "1"},  // contador
        {"411005", "1", "0"},  // auxiliar de escritório
        {"782305", "1", "0"},  // motorista de carro de passeio
        {"717020", "0", "0"},  // servente de obras
        {"513205", "0", "0"},  // cozinheiro geral
    };
    // Fixed samples, each with both flags as given.
    for (const auto& c : casos) {
        ASSERT_TRUE(cbo.count(c.codigo)) << c.codigo;
        EXPECT_EQ(cbo.at(c.codigo)["InCriticaAna"], c.ana) << c.codigo;
        EXPECT_EQ(cbo.at(c.codigo)["InCriticaCbo"], c.superior) << c.codigo;
    }
    // A degree implies literacy; groups carry no flag.
    for (auto& [cod, r] : cbo) {
        // Codes that are not 6 digits are groups and must not carry either flag as "1". For
        // entries, InCriticaCbo "1" requires InCriticaAna "1".
        if (cod.size() != 6) {
            EXPECT_NE(r["InCriticaCbo"], "1") << cod;
            EXPECT_NE(r["InCriticaAna"], "1") << cod;
        } else if (r["InCriticaCbo"] == "1") {
            EXPECT_EQ(r["InCriticaAna"], "1") << cod;
        }
    }
}
