// The tool as installed: bin/orvela-cli beside share/orvela/reference. Its
// first start makes the program folder from the installed tables, never from
// the source tree it was built in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "cli/RodaCli.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;
using namespace orvela::teste;

namespace {

// The reference tables of the source tree, two levels above the fixtures folder.
const fs::path kReferenciaDaArvore = fs::path(ORVELA_TEST_FIXTURES) / ".." / ".." / "data" / "reference";

long long linhasDeDados(const fs::path& csv)
{
    std::ifstream in(csv);
    std::string linha;
    // Starting at -1 leaves the header out of the count. A header with 5 rows gives 5. An empty or
    // missing file gives -1.
    long long n = -1;  // the header
    while (std::getline(in, linha))
        if (!linha.empty())
            ++n;
    return n;
}

// The row count "tabelas listar --json" gives for a table.
long long linhasListadas(const std::string& json, const std::string& tabela)
{
    std::smatch m;
    // Takes the first number that follows the quoted table name in the JSON. A table that is not
    // there gives -1.
    if (!std::regex_search(json, m, std::regex("\"" + tabela + "\":\\s*(\\d+)")))
        return -1;
    return std::stoll(m[1]);
}

// "prefix/bin/orvela-cli" and "prefix/share/orvela/reference", as the package
// lays them out.
fs::path instala(const fs::path& prefixo)
{
    // Copies the built binary and the tree's reference folder into the layout described above, and
    // returns the path to the copied binary.
    fs::create_directories(prefixo / "bin");
    fs::copy_file(ORVELA_CLI_PATH, prefixo / "bin" / "orvela-cli");
    fs::create_directories(prefixo / "share" / "orvela");
    fs::copy(kReferenciaDaArvore, prefixo / "share" / "orvela" / "reference", fs::copy_options::recursive);
    return prefixo / "bin" / "orvela-cli";
}

SaidaCli roda(const fs::path& cli, const fs::path& home, const std::string& argumentos, const fs::path& erros)
{
    // `env -u` removes both environment variables, so that only --home and the installed layout
    // decide where the data comes from.
    return rodaComando("env -u ORVELA_DATA_DIR -u ORVELA_HOME " + aspasShell(cli.string()) + " --home " +
                           aspasShell(home.string()) + " " + argumentos,
                       erros);
}

}  // namespace

TEST(InstalacaoCli, FirstStartLoadsTheInstalledTablesNotTheSourceTree)
{
    PastaTemporaria pasta;
    const auto cli = instala(pasta.caminho() / "usr");
    // The installed copy differs from the tree's by one race row.
    const auto raca = pasta.caminho() / "usr" / "share" / "orvela" / "reference" / "Tb8raca.csv";
    const long long daArvore = linhasDeDados(kReferenciaDaArvore / "Tb8raca.csv");
    ASSERT_GT(daArvore, 0);
    std::ofstream(raca, std::ios::app) << "3,Instalada\n";

    const auto home = pasta.caminho() / "home" / "orvela";
    auto s = roda(cli, home, "--json tabelas listar", pasta.caminho() / "stderr.txt");
    ASSERT_EQ(s.codigo, 0) << s.err;
    EXPECT_EQ(linhasListadas(s.out, "Tb8raca"), daArvore + 1) << s.out;
    EXPECT_TRUE(fs::is_directory(home / "dados"));
    EXPECT_TRUE(fs::is_directory(home / "Transmite"));
}

// The installed copy still equals the tree here. Only the folder named in ORVELA_DATA_DIR has two
// extra rows, so a count of the tree's rows plus two shows that the environment variable was
// preferred.
TEST(InstalacaoCli, DataFolderFromTheEnvironmentWins)
{
    PastaTemporaria pasta;
    const auto cli = instala(pasta.caminho() / "usr");
    const auto outra = pasta.caminho() / "outra";
    fs::create_directories(outra);
    fs::copy(kReferenciaDaArvore, outra / "reference", fs::copy_options::recursive);
    std::ofstream(outra / "reference" / "Tb8raca.csv", std::ios::app) << "3,Outra\n5,Outra\n";
    const long long daArvore = linhasDeDados(kReferenciaDaArvore / "Tb8raca.csv");

    const auto home = pasta.caminho() / "home";
    auto s = rodaComando("ORVELA_DATA_DIR=" + aspasShell(outra.string()) + " " + aspasShell(cli.string()) +
                             " --home " + aspasShell(home.string()) + " --json tabelas listar",
                         pasta.caminho() / "stderr.txt");
    ASSERT_EQ(s.codigo, 0) << s.err;
    EXPECT_EQ(linhasListadas(s.out, "Tb8raca"), daArvore + 2) << s.out;
}
