/*
 * Tests the establishment operations. aplicaPadroesNovoEstabelecimento normalises a new record,
 * insereNovoEstabelecimento adds it unless its key exists, copiaDadosOutroPrefixo takes data from
 * another prefix's record, and gravaEstabelecimento saves an edited record, recounting its bonds
 * and carrying a changed linked CEI to them. The fixture's novo builds records with the defaults
 * applied, and vinculado reads back the linked CEI stored on a bond, so tests can check what a
 * save did to the bonds.
 */
#include <gtest/gtest.h>

#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

const ChaveEstabelecimento kChave{"2009", "12345678000195", "00"};

// Nationality decides whether the bond counts as foreign in recounts: 20 does and 10 does not.
Registro vinculo(const ChaveEstabelecimento& c, std::string pis, std::string nacionalidade)
{
    Registro r(Esquema::instancia().tabela("BD8Vinc"));
    r["AnBase"] = c.anoBase;
    r["CoCgcCeiEstabelecimento"] = c.inscricao;
    r["NuPrefixoEstabelecimento"] = c.prefixo;
    r["InInscrEstabelecimento"] = "1";
    r["CoPisPasepEmpregado"] = pis;
    r["DaAdmissaoEmpregado"] = "01022009";
    r["NoEmpregado"] = "FULANO " + pis;
    r["CoCbo"] = "411005";
    r["CoNacionalidade"] = nacionalidade;
    r["CoCgcVinculado"] = "00000000000000";
    return r;
}

class OperacoesEstabelecimentoTest : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};

    Registro novo(const ChaveEstabelecimento& c, const char* cei = "")
    {
        Registro r = registroEstabelecimento(c);
        r["InInscrEstabelecimento"] = "1";
        r["InTukaNegEstabelecimento"] = "0";
        r["CoCgcVinculado"] = cei;
        r["NoRazaoEstabelecimento"] = "COMERCIO EXEMPLO LTDA";
        aplicaPadroesNovoEstabelecimento(r);
        return r;
    }
    // Returns the linked CEI of the first bond with this PIS; at throws if no such bond exists.
    std::string vinculado(const char* pis)
    {
        auto v = seleciona(store, Esquema::instancia().tabela("BD8Vinc"), "CoPisPasepEmpregado = ?", {pis});
        return v.at(0)["CoCgcVinculado"];
    }
};

TEST_F(OperacoesEstabelecimentoTest, NovoRegistroRecebePadroesEChaveRepetidaNaoGrava)
{
    // The blank and the missing leading digit of the 13-character inscrição become zeros, giving
    // 14 digits; the 12-digit linked CEI gains two zeros.
    Registro r = registroEstabelecimento({"2009", " 001234567890", "00"});
    r["CoCgcVinculado"] = "123456789012";
    r["EdEstabelecimento"] = "RUA QUE NAO FICA";
    aplicaPadroesNovoEstabelecimento(r);
    EXPECT_EQ(r["CoCgcCeiEstabelecimento"], "00001234567890");
    EXPECT_EQ(r["CoCgcVinculado"], "00123456789012");
    // The defaults also clear the address and zero-fill the codes and values.
    EXPECT_EQ(r["EdEstabelecimento"], "");
    EXPECT_EQ(r["CoMunicipio"], "0000000");
    EXPECT_EQ(r["VaGlobalConfederativa"], "000000000");
    EXPECT_EQ(r["InEncerramentoAtividade"], "2");
    EXPECT_EQ(r["InOpcaoAberta"], "0");

    ASSERT_TRUE(insereNovoEstabelecimento(store, novo(kChave)));
    Registro outro = novo(kChave);
    outro["NoRazaoEstabelecimento"] = "OUTRO NOME";
    // A second record under the same key is refused, and the first keeps its name.
    EXPECT_FALSE(insereNovoEstabelecimento(store, outro));
    EXPECT_EQ((*buscaEstabelecimento(store, kChave))["NoRazaoEstabelecimento"], "COMERCIO EXEMPLO LTDA");
    EXPECT_EQ(contaEstabelecimentos(store), 1);
}

TEST_F(OperacoesEstabelecimentoTest, CopiaDeOutroPrefixoCompletaOuSoTresCampos)
{
    Registro origem = novo(kChave);
    origem["EdEstabelecimento"] = "RUA DAS FLORES";
    origem["CoCnae2"] = "4711302";
    origem["CoNaturezaJuridica"] = "2062";
    origem["InParticipaPAT"] = "1";
    origem["CoCNPJSindical"] = "11222333000181";
    origem["NuVinculosEstabelecimento"] = "000012";
    origem["InOpcaoAberta"] = "";

    // A full copy also brings the address, PAT, union CNPJ and InTukaNegEstabelecimento; the short
    // copy takes only name, CNAE and legal nature and leaves the rest as novo set it.
    for (bool completo : {true, false}) {
        Registro r = novo({"2009", kChave.inscricao, "01"});
        r["InTukaNegEstabelecimento"] = "1";
        copiaDadosOutroPrefixo(r, origem, completo);
        EXPECT_EQ(r["NoRazaoEstabelecimento"], "COMERCIO EXEMPLO LTDA");
        EXPECT_EQ(r["CoCnae2"], "4711302");
        EXPECT_EQ(r["CoNaturezaJuridica"], "2062");
        // The record keeps its own prefix even in a full copy.
        EXPECT_EQ(r["NuPrefixoEstabelecimento"], "01");
        EXPECT_EQ(r["EdEstabelecimento"], completo ? "RUA DAS FLORES" : "");
        EXPECT_EQ(r["InParticipaPAT"], completo ? "1" : "");
        EXPECT_EQ(r["CoCNPJSindical"], completo ? "11222333000181" : "");
        EXPECT_EQ(r["InTukaNegEstabelecimento"], completo ? "0" : "1");
        // Counts and the marker are never taken from the other prefix.
        EXPECT_EQ(r["NuVinculosEstabelecimento"], "000000");
        EXPECT_EQ(r["InOpcaoAberta"], "0");
    }
}

TEST_F(OperacoesEstabelecimentoTest, GravaContaVinculosLimpaMarcaERenomeiaCeiDosVinculos)
{
    ASSERT_TRUE(insereNovoEstabelecimento(store, novo(kChave)));
    const ChaveEstabelecimento outroPrefixo{"2009", kChave.inscricao, "01"};
    ASSERT_TRUE(insereNovoEstabelecimento(store, novo(outroPrefixo)));
    insere(store, vinculo(kChave, "12056412547", "10"));
    insere(store, vinculo(kChave, "12345678919", "20"));
    insere(store, vinculo(outroPrefixo, "10000000019", "10"));

    Registro r = *buscaEstabelecimento(store, kChave);
    r["CoCgcVinculado"] = "00123456789012";
    r["NuVinculosEstabelecimento"] = "000099";
    // Passes the linked CEI the bonds carry now; the bonds of this prefix are rewritten to the
    // record's new one.
    ASSERT_EQ(gravaEstabelecimento(store, r, "00000000000000", false), ResultadoGravacao::Gravado);

    Registro gravado = *buscaEstabelecimento(store, kChave);
    // The typed count 000099 is replaced by a recount of this prefix's two bonds, one of them
    // foreign.
    EXPECT_EQ(gravado["NuVinculosEstabelecimento"], "000002");
    EXPECT_EQ(gravado["NuEstrangeirosEstabelec"], "00001");
    EXPECT_EQ(gravado["InOpcaoAberta"], "0");
    EXPECT_EQ(vinculado("12056412547"), "00123456789012");
    EXPECT_EQ(vinculado("12345678919"), "00123456789012");
    EXPECT_EQ(vinculado("10000000019"), "00000000000000");  // another prefix is another establishment

    // Without employees: its bonds go, the count follows.
    r = gravado;
    r["InTukaNegEstabelecimento"] = "1";
    // With InTukaNegEstabelecimento set to 1 and the last argument true, this prefix's bonds are
    // deleted and the count is set to zero.
    ASSERT_EQ(gravaEstabelecimento(store, r, "00123456789012", true), ResultadoGravacao::Gravado);
    EXPECT_EQ(contaVinculos(store, kChave).total, 0);
    EXPECT_EQ((*buscaEstabelecimento(store, kChave))["NuVinculosEstabelecimento"], "000000");
    EXPECT_EQ(contaVinculos(store, outroPrefixo).total, 1);

    limpaOpcaoAberta(store, kChave);
    // limpaOpcaoAberta empties the marker that saving had set to 0.
    EXPECT_EQ((*buscaEstabelecimento(store, kChave))["InOpcaoAberta"], "");
}

TEST_F(OperacoesEstabelecimentoTest, GravacaoDeRegistroQueSumiuNaoEscreveNada)
{
    ASSERT_TRUE(insereNovoEstabelecimento(store, novo(kChave)));
    insere(store, vinculo(kChave, "12056412547", "10"));
    Registro r = *buscaEstabelecimento(store, kChave);
    // Removes only the establishment row; its bond remains, as the count below shows.
    excluiEstabelecimento(store, kChave);

    r["CoCgcVinculado"] = "00123456789012";
    // A record gone from the store is not recreated, and its bonds keep their old linked CEI.
    EXPECT_EQ(gravaEstabelecimento(store, r, "00000000000000", true), ResultadoGravacao::NaoEncontrado);
    EXPECT_FALSE(buscaEstabelecimento(store, kChave));
    EXPECT_EQ(contaVinculos(store, kChave).total, 1);
    EXPECT_EQ(vinculado("12056412547"), "00000000000000");
}

}  // namespace
