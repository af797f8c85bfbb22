/*
 * Runs the built orvela-cli "regra" command as a child process against a throw-away data folder,
 * then checks what it prints and its exit code. The fixture writes small CSV reference tables in
 * its constructor, so they exist before any test starts. roda sets ORVELA_DATA_DIR for that one
 * command only, points --home at a second temporary folder and quotes every argument. A rule
 * result comes back as one line with exit 0; an unknown name or a wrong argument count gives exit
 * 2 and an empty stdout.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cli/RodaCli.h"
#include "support/PastaTemporaria.h"

namespace {

using Saida = orvela::teste::SaidaCli;
// Copies the quoting function from RodaCli.h, which wraps a value in single quotes and rewrites
// each embedded quote as '\''.
const auto aspas = orvela::teste::aspasShell;

// Runs the built orvela-cli with a throw-away program folder and a small set of
// reference tables of its own.
class RegraCli : public ::testing::Test {
protected:
    RegraCli()
    {
        auto ref = dados.caminho() / "reference";
        std::filesystem::create_directories(ref / "regras");
        // Only 3550308 and 3509502 are listed here, so the 3550309 case below asks about a
        // municipality these tables lack.
        escreve(ref / "tb8MUNIC.csv",
                "CoMunicipio,NoMunicipio,CoCep,InFaixa\n3550308,SAO PAULO,,1\n3509502,CAMPINAS,13000,0\n");
        // Gives 3550308 two CEP ranges, 01000–05999 and 08000–08499. The case with CEP 09000100
        // and estrito 0 falls outside both and still expects 0000.
        escreve(ref / "tb8FXCEP.csv", "CoMunicipio,CoCep1Inicial,CoCep1Final,CoCep2Inicial,"
                                      "CoCep2Final\n3550308,01000,05999,08000,08499\n");
        escreve(ref / "TbUf.csv", "CoUf,SgUf,NoUf\n35,SP,SAO PAULO\n");
        escreve(ref / "tbUfCep.csv", "CoUf,IdUf,CoCepInicial,CoCepFinal\n35,1,01000,19999\n");
        escreve(ref / "regras" / "nomes.csv", "Tipo,Chave,Texto\nRAIZ,00360305,CAIXA ECONOMICA\n");
    }

    static void escreve(const std::filesystem::path& p, const std::string& texto)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next one is written.
        std::ofstream(p) << texto;
    }

    Saida roda(const std::vector<std::string>& args)
    {
        auto erros = home.caminho() / "stderr.txt";
        // The VAR=value prefix sets the data folder for this single command, and the test process
        // keeps its own environment.
        std::string cmd = "ORVELA_DATA_DIR=" + aspas(dados.caminho().string()) + " " + ORVELA_CLI_PATH +
                          " --home " + aspas((home.caminho() / "prog").string());
        // Quoting keeps an empty value as an empty argument and passes "-12" as a value.
        for (const auto& a : args)
            cmd += " " + aspas(a);
        return orvela::teste::rodaComando(cmd, erros);
    }

    orvela::teste::PastaTemporaria dados;
    orvela::teste::PastaTemporaria home;
};

}  // namespace

TEST_F(RegraCli, PrintsTheResultOnOneLine)
{
    struct Caso {
        std::vector<std::string> args;
        std::string saida;
    };
    // Each expected output is the result plus one newline. FormataValor pads "1.234,50" (8
    // characters) with 7 blanks to 15.
    const Caso casos[] = {
        {{"regra", "ValidaCnpj", "12345678000195"}, "true\n"},
        {{"regra", "ValidaPis", "10000000008"}, "false\n"},
        {{"regra", "ChecaNumerico", "12345", "4"}, "X\n"},
        {{"regra", "ChecaNome", ""}, "0010\n"},
        {{"regra", "ChecaNumerico", "-12", "3"}, "0040\n"},  // a value that looks like an option
        {{"regra", "FormataValor", "1.234,50"}, "       1.234,50\n"},
        {{"regra", "NomeMes", "99"}, "Totalização\n"},
        {{"regra", "CriticaDaGeracao", "01012011"}, "0423\n"},
        {{"regra", "CriticaPrefixo", "123"}, "X\n"},
        {{"regra", "CriticaMunicipio", "3550308"}, "0000\n"},
        {{"regra", "CriticaMunicipio", "3550309"}, "0090\n"},
        {{"regra", "CriticaCepMunicipio", "09000100", "3550308", "0"}, "0000\n"},
        {{"regra", "TCriticaTuka", "3509502", "01310100"}, "2;0082;CAMPINAS;SP\n"},
        {{"regra", "CriticaNome", "CAIXA", "00360305000104"}, "3727\n"},
        {{"regra", "CriticaDddUf", "21", "35"}, "0402\n"},
    };
    for (const auto& c : casos) {
        // Labels any failure with the rule name.
        SCOPED_TRACE(c.args[1]);
        auto s = roda(c.args);
        EXPECT_EQ(s.codigo, 0) << s.err;
        EXPECT_EQ(s.out, c.saida);
    }
}

TEST_F(RegraCli, UnknownNameOrWrongArgumentCountIsAUsageError)
{
    // An unknown name is echoed on stderr so the user can see which word was rejected.
    auto s = roda({"regra", "CriticaInexistente", "1"});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_EQ(s.out, "");
    EXPECT_NE(s.err.find("CriticaInexistente"), std::string::npos) << s.err;

    s = roda({"regra", "ChecaNumerico", "123"});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_EQ(s.out, "");
    // The usage message names the arguments with the same words the --lista output uses.
    EXPECT_NE(s.err.find("valor largura"), std::string::npos) << s.err;

    s = roda({"regra"});
    EXPECT_EQ(s.codigo, 2);
}

TEST_F(RegraCli, ListShowsEveryNameWithItsArguments)
{
    auto s = roda({"regra", "--lista"});
    ASSERT_EQ(s.codigo, 0) << s.err;
    // The newline on each side makes the name start a line and the argument list end there, so a
    // longer name that merely contains it cannot match.
    EXPECT_NE(s.out.find("\nChecaNumerico valor largura\n"), std::string::npos);
    EXPECT_NE(s.out.find("\nCriticaCepMunicipio cep municipio estrito\n"), std::string::npos);
    EXPECT_NE(s.out.find("\nTCriticaTuka municipio cep\n"), std::string::npos);
}
