/*
 * Runs the built orvela-cli with stdout and stderr merged, to check how reference tables are
 * listed and replaced in a fresh program folder. executa returns the exit status and the combined
 * text, or -1 if popen fails or the child does not exit normally. The tests check the shipped row
 * counts in both text and --json form. They also check that atualizar applies a folder of CSV
 * files all or nothing: one bad file leaves every table as it was.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/PastaTemporaria.h"

namespace {

struct Saida {
    int codigo;
    std::string texto;  // stdout and stderr together
};

Saida executa(const std::string& argumentos)
{
    // "2>&1" merges stderr into the pipe, so a message from either stream can be found in one
    // string.
    std::string cmd = std::string(ORVELA_CLI_PATH) + " " + argumentos + " 2>&1";
    Saida s{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return s;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        s.texto.append(buf.data(), n);
    int st = pclose(p);
    // A child ended by a signal has no exit status and is reported as -1.
    s.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return s;
}

}  // namespace

TEST(TabelasCli, ListsEveryReferenceTableOfAFreshFolder)
{
    orvela::teste::PastaTemporaria pasta;
    auto home = "--home " + pasta.caminho().string();
    auto s = executa(home + " --json tabelas listar");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    // A fresh folder holds 5598 rows in tb8MUNIC and 6 in tbDefi. BD8Emp is not a reference table
    // and must not be listed.
    EXPECT_NE(s.texto.find("\"tb8MUNIC\": 5598"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("\"tbDefi\": 6"), std::string::npos) << s.texto;
    EXPECT_EQ(s.texto.find("BD8Emp"), std::string::npos) << s.texto;

    s = executa(home + " tabelas listar");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    // The plain-text listing pads each name so the row count lines up in a column.
    EXPECT_NE(s.texto.find("TB8BASE              12\n"), std::string::npos) << s.texto;
}

TEST(TabelasCli, UpdateAppliesAllOrNothing)
{
    orvela::teste::PastaTemporaria pasta;
    auto home = "--home " + pasta.caminho().string();
    auto novas = pasta.caminho() / "novas";
    std::filesystem::create_directories(novas);
    std::ofstream(novas / "TB8BASE.csv") << "MeDataBase,NoMes\n01,Janeiro\n";
    // The third line of this file, counting the header, holds 12, where the accepted version
    // written later holds 2.
    std::ofstream(novas / "tbDefi.csv") << "CoTipoDeficiencia,NoTipoDeficiencia\n1,Física\n12,Auditiva\n";

    auto s = executa(home + " tabelas atualizar " + novas.string());
    // Exit 1 names the file and line. TB8BASE still has its 12 rows afterwards, so the valid
    // TB8BASE.csv beside the bad file was not applied.
    EXPECT_EQ(s.codigo, 1) << s.texto;
    EXPECT_NE(s.texto.find("tbDefi.csv, linha 3"), std::string::npos) << s.texto;
    s = executa(home + " --json tabelas listar");
    EXPECT_NE(s.texto.find("\"TB8BASE\": 12"), std::string::npos) << s.texto;

    // The stream truncates the file on opening, replacing its contents.
    std::ofstream(novas / "tbDefi.csv") << "CoTipoDeficiencia,NoTipoDeficiencia\n1,Física\n2,Auditiva\n";
    s = executa(home + " --json tabelas atualizar " + novas.string());
    ASSERT_EQ(s.codigo, 0) << s.texto;
    // The JSON reply gives the new row count of each updated table.
    EXPECT_NE(s.texto.find("\"atualizadas\": {\"tbDefi\": 2, \"TB8BASE\": 1}"), std::string::npos) << s.texto;
    s = executa(home + " --json tabelas listar");
    EXPECT_NE(s.texto.find("\"TB8BASE\": 1}"), std::string::npos) << s.texto;

    // A folder that does not exist is a usage error, exit 2.
    EXPECT_EQ(executa(home + " tabelas atualizar " + (pasta.caminho() / "falta").string()).codigo, 2);
}

TEST(TabelasCli, TheShippedTablesApplyAgain)
{
    orvela::teste::PastaTemporaria pasta;
    // The shipped tables are found relative to the fixtures folder.
    const std::string entregues = std::string(ORVELA_TEST_FIXTURES) + "/../../data/reference";
    auto s = executa("--home " + pasta.caminho().string() + " tabelas atualizar " + entregues);
    EXPECT_EQ(s.codigo, 0) << s.texto;
    // An empty table is still applied and reported with 0 rows and its file name, among 22 tables
    // in all.
    EXPECT_NE(s.texto.find("tbSindic             0 linhas (tbSindic.csv)\n"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("22 tabelas atualizadas.\n"), std::string::npos) << s.texto;
}
