/*
 * Tests the `estrutura` subcommand on fixture files under the fixtures' estrutura folder, in both
 * JSON and text output. The whole suite shares one temporary program folder, created in
 * SetUpTestSuite and reached through the static `home_`, so the store is made only on the first
 * run. The tests check the exit codes: 0 for a correct structure or one with result 8, 1 for
 * structural faults, and 2 for a missing file or a bad command line. They also check the result,
 * the record counts and each fault row.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "cli/RodaCli.h"
#include "support/PastaTemporaria.h"

namespace {

using orvela::teste::SaidaCli;
using Saida = SaidaCli;
// A pointer to the quoting function, used to pass paths with spaces safely to the shell.
const auto aspas = orvela::teste::aspasShell;

// One program folder for the whole suite: the store and its reference tables
// are made by the first run.
class EstruturaCli : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The folder lives until TearDownTestSuite
    // deletes it, which then resets the pointer so nothing can use it after it is gone.
    static void SetUpTestSuite() { home_ = new orvela::teste::PastaTemporaria; }
    static void TearDownTestSuite()
    {
        delete home_;
        home_ = nullptr;
    }

    // Builds the path of a file in the estrutura fixtures folder from its bare name.
    static std::string fixture(const char* nome)
    {
        return std::string(ORVELA_TEST_FIXTURES) + "/estrutura/" + nome;
    }

    // Every call runs the CLI against the same shared program folder.
    Saida roda(const std::string& argumentos) { return orvela::teste::rodaCli(home_->caminho(), argumentos); }

    static orvela::teste::PastaTemporaria* home_;
};

orvela::teste::PastaTemporaria* EstruturaCli::home_ = nullptr;

}  // namespace

// Each case gives a fixture name, which may be followed by options, together with the exact JSON
// line expected. A result of 8 still exits with 0. The same 2008 file passes with --ano-anterior
// but, without it, fails with fault 1911 at position 295.
TEST_F(EstruturaCli, JsonReportsTheResultCountsAndFaultRows)
{
    // The tail shared by every case that has no fault rows.
    const std::string semFalhas = R"(, "falhas": []})";
    struct Caso {
        const char* argumentos;
        int codigo;
        std::string json;
    };
    const Caso casos[] = {
        {"correto-crlf.txt", 0, R"({"resultado": 0, "registros1": 2, "registros2": 2)" + semFalhas},
        {"minimo-sem-terminador.txt", 0, R"({"resultado": 0, "registros1": 1, "registros2": 0)" + semFalhas},
        {"retificadora.txt", 0, R"({"resultado": 8, "registros1": 2, "registros2": 2)" + semFalhas},
        {"anterior-2008.txt --ano-anterior", 0,
         R"({"resultado": 0, "registros1": 2, "registros2": 2)" + semFalhas},
        {"anterior-2008.txt", 1,
         R"({"resultado": 1, "registros1": 0, "registros2": 0, "falhas": [{"CoMsg": "1911", "Sequencia": "000002", )"
         R"("InscricaoPrefixo": "1234567800019501", "TipoCampo": "5", "PosicaoInicial": "295", "Conteudo": "2008"}]})"},
        {"falha-1909.txt", 1,
         R"({"resultado": 1, "registros1": 1, "registros2": 0, "falhas": [)"
         R"({"CoMsg": "1909", "Sequencia": "000002", "InscricaoPrefixo": "1234567800019501", "TipoCampo": "1", "PosicaoInicial": "", "Conteudo": "1"}, )"
         R"({"CoMsg": "1909", "Sequencia": "000002", "InscricaoPrefixo": "1234567800019501", "TipoCampo": "2", "PosicaoInicial": "", "Conteudo": "0"}, )"
         R"({"CoMsg": "1909", "Sequencia": "000003", "InscricaoPrefixo": "1122233300018101", "TipoCampo": "1", "PosicaoInicial": "", "Conteudo": "1"}]})"},
        {"falha-1901.txt", 1,
         R"({"resultado": 1, "registros1": 0, "registros2": 0, "falhas": [{"CoMsg": "1901", "Sequencia": "000002", )"
         R"J("InscricaoPrefixo": "1234567800019501", "TipoCampo": "5", "PosicaoInicial": "230", "Conteudo": "09(hexadecimal)"}]})J"},
        {"falha-1924.txt", 1,
         R"({"resultado": 1, "registros1": 0, "registros2": 0, "falhas": [{"CoMsg": "1924", "Sequencia": "000001", )"
         R"("InscricaoPrefixo": "1234567800019501", "TipoCampo": "", "PosicaoInicial": "", "Conteudo": ""}]})"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos);
        std::string args = c.argumentos;
        // Splits at the first space, so only the file name goes through `fixture` and the quoting.
        // For "anterior-2008.txt --ano-anterior", `nome` is "anterior-2008.txt" and `resto` is "
        // --ano-anterior", whose leading space keeps the option apart from the path.
        const auto espaco = args.find(' ');
        const std::string nome = args.substr(0, espaco);
        const std::string resto = espaco == std::string::npos ? "" : args.substr(espaco);
        auto s = roda("--json estrutura " + aspas(fixture(nome.c_str())) + resto);
        EXPECT_EQ(s.codigo, c.codigo) << s.err;
        // The JSON must be the whole of stdout, on one line ended by a single newline.
        EXPECT_EQ(s.out, c.json + "\n");
    }
}

// A missing file gives one JSON error object on stdout with code 2. A missing file argument and an
// unknown option also exit with 2.
TEST_F(EstruturaCli, AnUnreadableFileOrABadCommandLineExitsWithTwo)
{
    const std::string ausente = (home_->caminho() / "nao-existe.dec").string();
    auto s = roda("--json estrutura " + aspas(ausente));
    EXPECT_EQ(s.codigo, 2);
    // A missing file is told as missing, as the one error object.
    EXPECT_EQ(s.out, R"({"erro": {"codigo": 2, "mensagem": "O arquivo )" + ausente +
                         R"( não existe. Verifique o caminho e o nome do arquivo."}})"
                         "\n");

    EXPECT_EQ(roda("estrutura").codigo, 2);
    EXPECT_EQ(roda("estrutura " + aspas(fixture("correto-crlf.txt")) + " --opcao-desconhecida").codigo, 2);
}

TEST_F(EstruturaCli, TextOutputListsTheFaultRows)
{
    auto s = roda("estrutura " + aspas(fixture("falha-1909.txt")));
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.out.find("Resultado: 1 (falha de estrutura)"), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("Registros tipo 1: 1"), std::string::npos);
    // The fault row's columns are separated by fixed spaces, so this substring also checks the
    // text layout.
    EXPECT_NE(s.out.find("1909  000003    1122233300018101 1"), std::string::npos) << s.out;

    s = roda("estrutura " + aspas(fixture("correto-lf.txt")));
    EXPECT_EQ(s.codigo, 0);
    EXPECT_NE(s.out.find("Resultado: 0 (estrutura correta)"), std::string::npos) << s.out;
}
