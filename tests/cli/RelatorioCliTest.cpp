/*
 * Drives "relatorio" in orvela-cli against declarations built through the core Store. Each test
 * first checks that a report is refused with exit 2, and that the message names the command that
 * must run first. It then runs that command and checks that the report comes out as a PDF whose
 * text holds the expected rows. Each Store lives in an inner block, so it is destroyed before the
 * tool opens the same program folder. textoPdf reads the PDF with pdftotext, so that program must
 * be on PATH.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "cli/RodaCli.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/rules/Formatos.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

// The text of a PDF as pdftotext reads it, blanks and line ends folded to one
// blank (a long cell wraps anywhere).
std::string textoPdf(const fs::path& pdf)
{
    // -layout keeps the cells of a row together, "-" sends the text to stdout, and pdftotext's
    // stderr goes to a file beside the PDF.
    auto s = rodaComando("pdftotext -layout -enc UTF-8 " + aspasShell(pdf.string()) + " -",
                         pdf.parent_path() / "pdftotext.err");
    EXPECT_EQ(s.codigo, 0) << "pdftotext (poppler-utils) falhou: " << s.err;
    // Folding makes a wrapped cell searchable. For example, "Total de\n   vínculos: 7" becomes
    // "Total de vínculos: 7".
    return std::regex_replace(s.out, std::regex("\\s+"), " ");
}

class RelatorioCli : public ::testing::Test {
protected:
    PastaTemporaria home;
    // rodaCli adds --home with this fixture's folder, so every command in a test works on the same
    // program.
    SaidaCli roda(const std::string& args) { return rodaCli(home.caminho(), args); }
    fs::path pdf(const char* nome) { return home.caminho() / nome; }
};

TEST_F(RelatorioCli, ProtocoloDepoisDeGerar)
{
    {
        Store store(home.programa());
        // With the third establishment added below, the expected totals are 2+1=3 establishments
        // and 2×3+1=7 bonds.
        declaracaoLimpa(store, 2, 3);
        // A third establishment with one bond, so each count is told apart.
        const auto& esq = Esquema::instancia();
        // cnpj(7) stays clear of cnpj(0) and cnpj(1), and type "03" shows as "(03)" in its row, so
        // this row cannot be confused with the other two.
        Registro e = estabelecimentoLimpo(esq.tabela("BD8Emp"), cnpj(7), "03", 1);
        insere(store, e);
        insere(store, vinculoLimpo(esq.tabela("BD8Vinc"), e, 40));
    }
    // Before gerar there is nothing to report: exit 2, a hint naming "orvela-cli gerar", and no
    // PDF file is created.
    auto s = roda("relatorio protocolo --pdf " + aspasShell(pdf("antes.pdf").string()));
    EXPECT_EQ(s.codigo, 2);
    EXPECT_NE(s.err.find("orvela-cli gerar"), std::string::npos) << s.err;
    EXPECT_FALSE(fs::exists(pdf("antes.pdf")));

    s = roda("gerar --destino " + aspasShell((home.caminho() / "volumes").string()) + " --data 15012010");
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    s = roda("relatorio protocolo --pdf " + aspasShell(pdf("protocolo.pdf").string()));
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    std::ifstream f(pdf("protocolo.pdf"), std::ios::binary);
    // Reads exactly five bytes. The array is not null-terminated, so the string is built with an
    // explicit length.
    char cabeca[5] = {};
    f.read(cabeca, 5);
    EXPECT_EQ(std::string(cabeca, 5), "%PDF-");

    const std::string t = textoPdf(pdf("protocolo.pdf"));
    for (const std::string& parte :
         std::vector<std::string>{"11.222.333/0001-81",  // the responsible party, formatted
                                  "Escritorio Contabil Exemplo Ltda",
                                  FormataInscricao(cnpj(0), "1") + " (01) Padaria Pao Quente Ltda 3",
                                  FormataInscricao(cnpj(1), "1") + " (01) Padaria Pao Quente Ltda 3",
                                  FormataInscricao(cnpj(7), "1") + " (03) Padaria Pao Quente Ltda 1",
                                  "Total de estabelecimentos: 3", "Total de vínculos: 7", "Página 1 de 1"})
        EXPECT_NE(t.find(parte), std::string::npos) << parte << "\n" << t;
}

TEST_F(RelatorioCli, ErrosDepoisDeVerificar)
{
    {
        Store store(home.programa());
        declaracaoLimpa(store, 1, 2);
        // Sets one bond's race code to '5' so that verificar has an error to record. The report
        // below must show code 0481 with its message.
        SQLite::Statement st(store.db(),
                             "UPDATE BD8Vinc SET CoTipoRaca = '5' WHERE NuSequencialRegistro = '000002'");
        // exec returns the number of rows changed, so 1 proves the record with that sequence
        // number exists.
        ASSERT_EQ(st.exec(), 1);
    }
    auto s = roda("relatorio erros --pdf " + aspasShell(pdf("erros.pdf").string()));
    EXPECT_EQ(s.codigo, 2);
    EXPECT_NE(s.err.find("orvela-cli verificar"), std::string::npos) << s.err;

    s = roda("verificar");
    // verificar exits 1 when it finds errors, and still keeps them for the error report.
    ASSERT_EQ(s.codigo, 1) << s.out << s.err;
    s = roda("relatorio erros --pdf " + aspasShell(pdf("erros.pdf").string()));
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    const std::string t = textoPdf(pdf("erros.pdf"));
    // The error row names the bond by its formatted PIS followed by its name.
    for (const std::string& parte : std::vector<std::string>{"Relatório de Erros", "0481",
                                                             "Código de raça/cor não encontrado na tabela.",
                                                             FormataPis(pis(1)) + " Joao da Silva B"})
        EXPECT_NE(t.find(parte), std::string::npos) << parte << "\n" << t;
}

TEST_F(RelatorioCli, ImportacaoEEstruturaFicamParaORelatorio)
{
    const std::string fixturas = std::string(ORVELA_TEST_FIXTURES) + "/estrutura/";
    // Imports a fixture with CRLF line ends.
    auto s = roda("importar " + aspasShell(fixturas + "correto-crlf.txt"));
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    s = roda("relatorio importacao --pdf " + aspasShell(pdf("imp.pdf").string()));
    ASSERT_EQ(s.codigo, 0) << s.err;
    std::string t = textoPdf(pdf("imp.pdf"));
    EXPECT_NE(t.find("Relatório de Importação"), std::string::npos) << t;
    // Both establishments of the file: two bonds in the first (one of them a
    // repeat of the other), none in the second.
    EXPECT_NE(t.find("12.345.678/0001-95 (01) 2 - 1 1"), std::string::npos) << t;
    // The second establishment has no bonds, so each of its columns shows a dash.
    EXPECT_NE(t.find("11.222.333/0001-81 (01) - - - -"), std::string::npos) << t;
    // A file imported without problems has no "Ocorrências" section.
    EXPECT_EQ(t.find("Ocorrências"), std::string::npos) << t;
    {
        // Nothing of the file's records stays outside the store.
        Store store(home.programa());
        for (const char* tabela : {"te8Resp", "te8Emp", "te8Vinc"})
            EXPECT_FALSE(store.existeTabela(tabela)) << tabela;
    }

    // analisar exits 1 on a structure fault, and "relatorio estrutura" then reports the fault that
    // run found.
    s = roda("analisar " + aspasShell(fixturas + "falha-1903.txt"));
    EXPECT_EQ(s.codigo, 1) << s.out << s.err;
    s = roda("relatorio estrutura --pdf " + aspasShell(pdf("estrutura.pdf").string()));
    ASSERT_EQ(s.codigo, 0) << s.err;
    t = textoPdf(pdf("estrutura.pdf"));
    EXPECT_NE(t.find("1903 - Há dados após o registro tipo 9."), std::string::npos) << t;
}

TEST_F(RelatorioCli, DeclaracaoCartelaEFaltas)
{
    {
        Store store(home.programa());
        declaracaoLimpa(store, 2, 2);
    }
    // Asks for the short report, sorted by name in descending order, limited to establishment
    // cnpj(1)/01.
    auto s = roda("relatorio declaracao --resumido --ordem nome --decrescente --estabelecimentos " + cnpj(1) +
                  "/01 --pdf " + aspasShell(pdf("decl.pdf").string()));
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    std::string t = textoPdf(pdf("decl.pdf"));
    EXPECT_NE(t.find("Relatório Resumido do Estabelecimento"), std::string::npos) << t;
    // The first establishment must be left out by the filter.
    EXPECT_EQ(t.find(FormataInscricao(cnpj(0), "1")), std::string::npos) << t;
    // Bonds 2 and 3 belong to the second establishment: "D" before "C" when descending.
    const auto d = t.find("Joao da Silva D"), c = t.find("Joao da Silva C");
    ASSERT_NE(d, std::string::npos) << t;
    ASSERT_NE(c, std::string::npos) << t;
    EXPECT_LT(d, c);

    s = roda("relatorio cartela --pdf " + aspasShell(pdf("cartela.pdf").string()));
    ASSERT_EQ(s.codigo, 0) << s.err;
    t = textoPdf(pdf("cartela.pdf"));
    EXPECT_NE(t.find("Descrição do arquivo TUKA2009"), std::string::npos) << t;

    // Each report whose source command has not run yet must exit 2 and name that command.
    struct {
        const char* args;
        const char* comando;
    } faltas[] = {
        {"relatorio estrutura", "orvela-cli estrutura"},
        {"relatorio importacao", "orvela-cli importar"},
        {"relatorio avisos", "orvela-cli verificar"},
        {"relatorio transmissao Tuka2009_112223330001810101G.dec", "orvela-cli transmitir"},
    };
    for (const auto& f : faltas) {
        s = roda(std::string(f.args) + " --pdf " + aspasShell(pdf("x.pdf").string()));
        EXPECT_EQ(s.codigo, 2) << f.args;
        EXPECT_NE(s.err.find(f.comando), std::string::npos) << f.args << ": " << s.err;
    }
    // None of the refused runs may leave a PDF behind.
    EXPECT_FALSE(fs::exists(pdf("x.pdf")));
    // "folha" is not a report name, so it is a usage error.
    s = roda("relatorio folha --pdf " + aspasShell(pdf("x.pdf").string()));
    EXPECT_EQ(s.codigo, 2);
}

}  // namespace
}  // namespace orvela::teste
