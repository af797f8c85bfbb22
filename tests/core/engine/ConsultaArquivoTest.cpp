/*
 * Tests the file-lookup helpers: the receipt number read from the .rec file beside a .dec volume,
 * the formatting of stored values for display, and ConsultaArquivo::analisa, which loads a
 * declaration file into the lookup copies. A reference volume is copied into a temporary folder so
 * receipts can be written beside it. The outcome of analisa is checked through the helpers that
 * read the copies back and through the dialogs it shows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/engine/ConsultaArquivo.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/engine/ImportacaoDeclaracao.h"
#include "core/store/CopiasConsulta.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

const char* const kVolume = "Tuka2009_114447770001610101G.dec";

// std::filesystem::copy_file with default options fails when the target exists, so each name can
// be copied only once per folder.
fs::path copiaReferencia(const fs::path& pasta, const std::string& nome = kVolume)
{
    fs::create_directories(pasta);
    fs::copy_file(fs::path(ORVELA_TEST_FIXTURES) / "declaracao" / kVolume, pasta / nome);
    return pasta / nome;
}

// The receipt number comes from the first character and the first nine
// characters of the receipt's first line.
TEST(ConsultaArquivo, NumeroDoReciboPeloPrimeiroCaractere)
{
    struct Caso {
        const char* primeiraLinha;  // nullptr: no receipt
        const char* numero;
    } casos[] = {
        {"523456789ABCDEF", "590523456789"},
        {"3ABCDEFGHIJKLMN", "3903ABCDEFGH"},
        {"912345678", "990912345678"},
        {"412345678901", ""},
        {"", ""},
        {nullptr, ""},
    };
    PastaTemporaria pasta;
    const fs::path volume = copiaReferencia(pasta.caminho());
    for (const auto& c : casos) {
        fs::path recibo = volume;
        recibo.replace_extension(".rec");
        // Removing first leaves no receipt for the nullptr case; std::filesystem::remove returns
        // false without throwing when the file is absent.
        fs::remove(recibo);
        if (c.primeiraLinha)
            std::ofstream(recibo, std::ios::binary) << c.primeiraLinha << "\r\nsegunda linha\r\n";
        EXPECT_EQ(numeroReciboConsulta(volume), c.numero)
            << (c.primeiraLinha ? c.primeiraLinha : "(sem recibo)");
    }
    // A file whose name does not end in ".dec" has no receipt beside it.
    const fs::path outro = copiaReferencia(pasta.caminho(), "declaracao.txt");
    // declaracao.rec exists beside declaracao.txt, so the empty result comes from the name alone.
    std::ofstream(pasta.caminho() / "declaracao.rec") << "523456789\r\n";
    EXPECT_EQ(numeroReciboConsulta(outro), "");
}

TEST(ConsultaArquivo, TextosMostrados)
{
    EXPECT_EQ(telefoneConsulta("11", "33221100"), "(11)3322-1100");
    // A DDD of 00 is left out, and an all-zero telephone leaves only the DDD.
    EXPECT_EQ(telefoneConsulta("00", "33221100"), "3322-1100");
    EXPECT_EQ(telefoneConsulta("21", "00000000"), "(21)");
    EXPECT_EQ(telefoneConsulta("", ""), "");
    // Type 1 gets CNPJ punctuation; type 2 is returned unchanged.
    EXPECT_EQ(inscricaoConsulta("11222333000181", "1"), "11.222.333/0001-81");
    EXPECT_EQ(inscricaoConsulta("00123456789012", "2"), "00123456789012");
    EXPECT_EQ(cepConsulta("01037001"), "01037-001");
    // All-zero CEP and date show as empty text.
    EXPECT_EQ(cepConsulta("00000000"), "");
    EXPECT_EQ(dataConsulta("07091968"), "07/09/1968");
    EXPECT_EQ(dataConsulta("00000000"), "");
    EXPECT_EQ(porteConsulta("1", "2"), "Microempresa");
    EXPECT_EQ(porteConsulta("2", "1"), "Pequeno Porte e Opta pelo Simples");
    EXPECT_EQ(porteConsulta("3", "2"), "Outros");
    EXPECT_EQ(porteConsulta("4", "1"), "Microempreend. Ind. e Opta pelo Simples");
    EXPECT_EQ(porteConsulta("", "2"), "");
    EXPECT_EQ(sexoConsulta("1"), "M");
    EXPECT_EQ(sexoConsulta("2"), "F");
    EXPECT_EQ(alvaraConsulta("1"), "Sim");
    // X shows Sim as 1 does; among the values tried, only 2 gives Não.
    EXPECT_EQ(alvaraConsulta("X"), "Sim");
    EXPECT_EQ(alvaraConsulta("2"), "Não");
    Referencias ref;
    ref.defineLinha(TabelaRef::Deficiencia, "1", "Física");
    EXPECT_EQ(deficienciaConsulta("1", "1", ref), "1 - Física");
    // Indicator 2 gives the fixed not-disabled text, preceded by an empty code and the separator.
    EXPECT_EQ(deficienciaConsulta("2", "0", ref), " -  Não é deficiente");
    EXPECT_EQ(codigoDescrito("21", "Argentina"), "21 - Argentina");
    EXPECT_EQ(codigoDescrito("77", ""), "77");
    EXPECT_EQ(codigoDescrito("", "x"), "");

    // A declaration made ahead of time is the next year's.
    Registro e(Esquema::instancia().tabela("te8Emp"));
    e["DaEncerramentoAtividade"] = "15032010";
    // A closing date of 15 March 2010 for base year 2009 is ahead of time, so the header names
    // 2010; a closing in 2009 keeps 2009, and all zeros is not ahead of time.
    EXPECT_TRUE(declaracaoAntecipada(e, 2009));
    EXPECT_EQ(cabecalhoEstabelecimento(e, 2009), "Antecipação Ano-Base 2010");
    e["DaEncerramentoAtividade"] = "30112009";
    EXPECT_EQ(cabecalhoEstabelecimento(e, 2009), "Declaração Ano-Base 2009");
    e["DaEncerramentoAtividade"] = "00000000";
    EXPECT_FALSE(declaracaoAntecipada(e, 2009));
}

// A correct file leaves its records in the copies, a faulty one does not,
// and a missing one is told.
TEST(ConsultaArquivo, AnaliseDoArquivo)
{
    PastaTemporaria pasta;
    // garante runs before the Store is built on the same folder.
    pasta.programa().garante();
    Store store(pasta.programa());
    DialogosRoteirizados d;
    ConsultaArquivo c(store, d);
    // The reference volume passes, fills the copies and shows no dialog.
    EXPECT_EQ(c.analisa(copiaReferencia(pasta.caminho())), FimConsulta::Correta);
    const auto resp = responsavelConsultado(store);
    ASSERT_TRUE(resp.has_value());
    EXPECT_EQ((*resp)["CoCgcCeiResponsavel"], "11222333000181");
    const auto estabs = estabelecimentosConsultados(store);
    ASSERT_EQ(estabs.size(), 2u);
    EXPECT_EQ(estabs[0]["CoCgcCeiEstabelecimento"], "11444777000161");
    // Employees ordered by name; the second is the one whose bond is read next.
    const auto empregados = empregadosConsultados(store, estabs[0], OrdemEmpregados::Nome);
    ASSERT_EQ(empregados.size(), 4u);
    EXPECT_EQ(empregados[1].nome, "HECTOR RAMIREZ PENA");
    const auto v = vinculoConsultado(store, empregados[1]);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ((*v)["CoPisPasepEmpregado"], "12056789126");
    EXPECT_EQ((*v)["CoCbo"], "411010");
    EXPECT_TRUE(d.vistos.empty());

    // A structure failure leaves the copies empty, clearing the records the previous analysis
    // loaded.
    EXPECT_EQ(c.analisa(fs::path(ORVELA_TEST_FIXTURES) / "estrutura" / "falha-1901.txt"),
              FimConsulta::FalhaEstrutura);
    EXPECT_TRUE(estabelecimentosConsultados(store).empty());
    EXPECT_FALSE(responsavelConsultado(store).has_value());

    EXPECT_EQ(c.analisa(pasta.caminho() / "nao-existe.dec"), FimConsulta::ArquivoInexistente);
    // Exactly one dialog so far, so the two earlier analyses showed none.
    ASSERT_EQ(d.vistos.size(), 1u);
    EXPECT_EQ(d.vistos[0].texto, kArquivoInexistente);
}

}  // namespace
}  // namespace orvela::teste
