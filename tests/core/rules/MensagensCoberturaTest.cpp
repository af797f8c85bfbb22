/*
 * Guards the message table tb8MSG.csv under the repository's data folder. It checks that every row
 * is well formed and that every code listed here as raised by the rules, runs, imports and forms
 * has a row. It also checks that every quoted four-digit literal in the source tree has a row or
 * is in the known non-message set. tabela reloads the CSV in each test and flags repeated codes
 * while building its map.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/common/Csv.h"
#include "core/store/AcessoTabela.h"

using namespace orvela;
namespace fs = std::filesystem;

namespace {

// Two parent_path steps from the fixtures path reach the repository root, which holds both data
// and src.
const fs::path raiz = fs::path(ORVELA_TEST_FIXTURES).parent_path().parent_path();

// Rows are keyed by their first column. On a repeated code emplace keeps the first row and the
// test fails with that row's CSV line number.
std::map<std::string, std::vector<std::string>> tabela()
{
    Csv csv = leArquivoCsv(raiz / "data" / "reference" / "tb8MSG.csv");
    EXPECT_EQ(csv.cabecalho, (std::vector<std::string>{"NuMensagem", "TpMensagem", "TxMensagem"}));
    std::map<std::string, std::vector<std::string>> linhas;
    for (size_t i = 0; i < csv.linhas.size(); ++i) {
        const auto& l = csv.linhas[i];
        EXPECT_TRUE(linhas.emplace(l[0], l).second)
            << "código repetido " << l[0] << " na linha " << csv.numeroLinha[i];
    }
    return linhas;
}

// "0010" or "0049-0056"
std::vector<std::string> expande(std::initializer_list<const char*> faixas)
{
    // Each entry is a single four-digit code or an inclusive range "dddd-dddd". Codes are
    // reprinted zero-padded, so "0049-0056" yields eight codes from "0049" to "0056".
    std::vector<std::string> codigos;
    for (std::string f : faixas) {
        int de = std::stoi(f.substr(0, 4));
        int ate = f.size() > 4 ? std::stoi(f.substr(5, 4)) : de;
        for (int c = de; c <= ate; ++c) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%04d", c);
            codigos.emplace_back(buf);
        }
    }
    return codigos;
}

// Four-digit literals in the program that are not message codes.
const std::set<std::string> naoSaoMensagens = {
    "0000",                                                  // success
    "2007", "2008", "2009", "2010",                          // base years and layout years
    "0101", "1231", "3112",                                  // day and month parts of dates
    "1015", "1031", "1040", "1074", "1104", "1139", "1163",  // legal natures named by the rules
    "2011", "2038",                                          //
    "0550",                                                  // fixed field of record 0
    "2005",                                                  // admission year of the screenshot sample
    "2062",                                                  // legal nature of the screenshot sample
};

}  // namespace

TEST(MensagensCobertura, EveryRowIsWellFormed)
{
    // Beyond the type, the text must be non-empty, at most 200 characters as contaCaracteres
    // counts them, and free of leading or trailing spaces.
    const std::set<std::string> tipos{"CNF", "WAR", "INF", "ERR"};
    for (const auto& [codigo, l] : tabela()) {
        SCOPED_TRACE(codigo);
        EXPECT_TRUE(std::regex_match(codigo, std::regex("[0-9]{4}")));
        EXPECT_TRUE(tipos.count(l[1])) << l[1];
        EXPECT_FALSE(l[2].empty());
        EXPECT_LE(contaCaracteres(l[2]), 200u);
        EXPECT_EQ(l[2], semBrancosADireita(l[2]));
        EXPECT_NE(l[2].front(), ' ');
    }
}

TEST(MensagensCobertura, EveryCodeTheRulesRunsAndWindowsNameHasARow)
{
    const auto linhas = tabela();
    const auto codigos = expande({
        // single-field findings
        "0001",
        "0010",
        "0020",
        "0030",
        "0040",
        "0049-0056",
        "0059-0062",
        "0070",
        "0071",
        "0080-0083",
        "0090-0092",
        "0100",
        "0101",
        "0110",
        "0111",
        "0120",
        "0128-0135",
        "0140",
        "0150",
        "0153",
        "0160",
        "0161",
        "0169-0176",
        "0179-0181",
        "0190-0194",
        "0200",
        "0201",
        "0210",
        "0212-0215",
        "0220",
        "0221",
        "0230-0232",
        "0240",
        "0241",
        "0250",
        "0251",
        "0260",
        "0261",
        "0270-0273",
        "0280",
        "0281",
        "0290-0294",
        "0310-0315",
        "0320-0326",
        "0330-0335",
        "0340",
        "0350",
        "0360-0363",
        "0370-0372",
        "0390-0394",
        "0402",
        "0410-0413",
        "0420",
        "0421",
        "0423",
        "0430",
        "0431",
        "0480",
        "0481",
        // interrupted operations
        "0500-0504",
        // labels and findings of the run
        "1599-1610",
        "1612-1656",
        "1658-1662",
        "1664-1671",
        "1673-1678",
        "1911",
        // cross-field findings
        "3100-3102",
        "3122-3125",
        "3133",
        "3501-3503",
        "3507",
        "3508",
        "3510-3516",
        "3518-3521",
        "3523-3526",
        "3531",
        "3602-3604",
        "3608",
        "3610-3621",
        "3623",
        "3626",
        "3627",
        "3629-3633",
        "3635-3638",
        "3640-3648",
        "3650-3671",
        "3674",
        "3675",
        "3677",
        "3680-3684",
        "3687-3690",
        "3692",
        "3698",
        "3700-3706",
        "3710",
        "3711",
        "3713",
        "3716-3719",
        "3722",
        "3723",
        "3725-3728",
        "3734-3749",
        "3752-3764",
        "3768",
        // file structure faults and the copies of the rectification
        "1900-1926",
        // import summary
        "1501-1505",
        "1505",
        // forms and wizards
        "0393",
        "0600",
        "1000-1007",
        "1009",
        "1050",
        "1052",
        "1059",
        "1060",
        "1061",
        "1301",
        "1302",
        "1304-1311",
        "1700",
        "3509",
        "3532",
        "3533",
        "3606",
        "3625",
        "3679",
        "3695",
        "3699",
        "3707",
        "3720",
        "3721",
        "3724",
    });
    // Overlapping entries such as "1501-1505" and "1505" only check the same code twice.
    for (const auto& c : codigos)
        EXPECT_TRUE(linhas.count(c)) << "sem linha em tb8MSG: " << c;

    // Questions must be asked as questions.
    for (const char* c : {"1001", "1005", "1050", "3532", "3699"})
        EXPECT_EQ(linhas.at(c)[1], "CNF") << c;
    // Labels name the month they stand for.
    EXPECT_EQ(linhas.at("1641")[2], "Remuneração de Janeiro");
    EXPECT_EQ(linhas.at("1652")[2], "Remuneração de Dezembro");
    EXPECT_EQ(linhas.at("1632")[2], "Data de Admissão");
}

TEST(MensagensCobertura, EveryCodeInTheSourceHasARow)
{
    const auto linhas = tabela();
    // Matches a quoted four-digit literal not preceded by a backslash, with group 2 holding the
    // code; the "^" branch lets it match at the start of a line. The scan reads only .cpp and .h
    // files under src, one line at a time, so a literal split across lines is not seen.
    const std::regex literal("(^|[^\\\\])\"([0-9]{4})\"");
    std::vector<std::string> faltando;
    int vistos = 0;
    ASSERT_TRUE(fs::is_directory(raiz / "src")) << raiz;
    for (const auto& e : fs::recursive_directory_iterator(raiz / "src")) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream in(e.path());
        std::string linha;
        for (int n = 1; std::getline(in, linha); ++n) {
            for (std::sregex_iterator it(linha.begin(), linha.end(), literal), fim; it != fim; ++it) {
                const std::string codigo = (*it)[2];
                ++vistos;
                if (!naoSaoMensagens.count(codigo) && !linhas.count(codigo))
                    faltando.push_back(codigo + " em " + fs::relative(e.path(), raiz).string() + ":" +
                                       std::to_string(n));
            }
        }
    }
    // Requiring at least one literal keeps a wrong root or a regex that matches nothing from
    // passing silently.
    EXPECT_GT(vistos, 0);
    std::ostringstream lista;
    for (const auto& f : faltando)
        lista << "\n  " << f;
    // Every missing code is gathered with its file and line, then reported in a single failure.
    EXPECT_TRUE(faltando.empty()) << "códigos sem linha em tb8MSG:" << lista.str();
}
