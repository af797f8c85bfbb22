/*
 * Tests the responsible party's checks and the helpers that clean its fields. The first test runs
 * a table of cases over the `BD8Resp` layout. Each case starts from a clean sample record, blanks
 * the municipality name and overwrites a few fields. It then runs `criticaResponsavel` against the
 * store's references and checks which field the reported fault names. The second test checks how
 * `inscricaoDigitada` cuts a stored inscription by its type, and how `normalizaResponsavel` pads
 * and trims fields in place.
 */
#include <gtest/gtest.h>

#include "core/engine/DeclaracaoTeste.h"
#include "core/rules/CriticaResponsavel.h"
#include "core/rules/Referencias.h"
#include "support/PastaTemporaria.h"

namespace orvela::teste {
namespace {

// The responsible party's checks over a stored record, as the command-line
// tool and the generation wizard run them: the field each fault is put on.
TEST(CriticaResponsavel, CadaFalhaNomeiaOCampoNaOrdemDoFormulario)
{
    PastaTemporaria pasta;
    Store store(pasta.programa());
    Referencias ref(store);
    const Tabela& t = Esquema::instancia().tabela("BD8Resp");
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, const char*>> campos;
        // A null expected field marks a case that must pass with no fault at all.
        const char* campoEsperado;  // nullptr: accepted
    };
    const Caso casos[] = {
        {"limpo", {}, nullptr},
        {"CEI guardado com 14 dígitos",
         {{"InInscrResponsavel", "3"}, {"CoCgcCeiResponsavel", "00123456789012"}},
         "CoCgcCeiResponsavel"},
        {"sem tipo", {{"InInscrResponsavel", ""}}, "InInscrResponsavel"},
        {"dígito do CNPJ", {{"CoCgcCeiResponsavel", "11222333000182"}}, "CoCgcCeiResponsavel"},
        {"CNPJ declarado CPF", {{"InInscrResponsavel", "4"}}, "CoCgcCeiResponsavel"},
        {"sem número nem complemento",
         {{"NuLogradouroRespArquivo", ""}, {"TxComplementoRespArquivo", ""}},
         "TxComplementoRespArquivo"},
        {"município inexistente", {{"CoMunicipioRespArquivo", "9999999"}}, "CoMunicipioRespArquivo"},
        {"telefone curto", {{"NuFoneAssinante", "12"}}, "NuFoneAssinante"},
        {"menor de idade", {{"DaNascimentoRespArquivo", "01012000"}}, "DaNascimentoRespArquivo"},
        {"dois erros: vale o primeiro",
         {{"NuFoneAssinante", "12"}, {"CoCepRespArquivo", "123"}},
         "CoCepRespArquivo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Registro r = responsavelLimpo(t);
        // The name is blanked so that the accepted case can show the municipality check filling it
        // back in.
        r["NoMunicipioRespArquivo"] = "";
        for (const auto& [campo, valor] : c.campos)
            r[campo] = valor;
        const auto f = criticaResponsavel(r, ref);
        // gtest evaluates the streamed text only when the expectation fails, so `f` is
        // dereferenced only when a fault was wrongly returned.
        if (!c.campoEsperado) {
            EXPECT_FALSE(f) << f->codigo << " " << f->campo;
            // The municipality check names it.
            EXPECT_FALSE(r["NoMunicipioRespArquivo"].empty());
            continue;
        }
        // An ASSERT failure returns from the whole test, so the cases after it are skipped, not
        // just this one.
        ASSERT_TRUE(f);
        EXPECT_EQ(f->campo, c.campoEsperado) << f->codigo;
        // Every fault carries a four-character code, and the code is never all zeros.
        EXPECT_EQ(f->codigo.size(), 4u);
        EXPECT_NE(f->codigo, "0000");
    }
}

TEST(CriticaResponsavel, InscricaoDigitadaEDadosNormalizados)
{
    // Type "1" keeps all 14 digits. Type "3" keeps the last 12, so "00123456789012" becomes
    // "123456789012". Type "4" keeps the last 11, so "00012345678909" becomes "12345678909".
    EXPECT_EQ(inscricaoDigitada("11222333000181", "1"), "11222333000181");
    EXPECT_EQ(inscricaoDigitada("00123456789012", "3"), "123456789012");
    EXPECT_EQ(inscricaoDigitada("00012345678909", "4"), "12345678909");

    Registro r(Esquema::instancia().tabela("BD8Resp"));
    r["NuLogradouroRespArquivo"] = "45";
    r["NuFoneDDD"] = " 11 ";
    r["NuFoneAssinante"] = "32345678 ";
    // The street number "45" is zero-padded to six digits, "000045", and the phone fields lose
    // their surrounding spaces.
    normalizaResponsavel(r);
    EXPECT_EQ(r["NuLogradouroRespArquivo"], "000045");
    EXPECT_EQ(r["NuFoneDDD"], "11");
    EXPECT_EQ(r["NuFoneAssinante"], "32345678");
}

}  // namespace
}  // namespace orvela::teste
