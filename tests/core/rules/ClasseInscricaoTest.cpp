/*
 * Maps the result codes of the inscription classifiers to an inscription class, and checks what
 * each class accepts: a valid inscription, a valid CNPJ, and the type code the class stands for.
 * The second test feeds real classifier output through the same mapping, for numbers that are and
 * are not valid.
 */
#include <gtest/gtest.h>

#include "core/rules/ClasseInscricao.h"
#include "core/rules/Primitivas.h"

namespace orvela {
namespace {

TEST(ClasseInscricao, CadaCodigoDeClasseEOQueEleAceita)
{
    struct Caso {
        const char* codigo;
        std::optional<ClasseInscricao> classe;
        bool valida, cnpj;
        const char* tipo;
    };
    // Per the rows, "0049" and "0050" both mean CNPJ and CEI with no single type. "0056" is a CPF
    // but not a valid inscription. Any other code, "0000" included, has no class and an empty
    // type.
    const Caso casos[] = {
        {"0050", ClasseInscricao::CnpjECei, true, true, ""},
        {"0049", ClasseInscricao::CnpjECei, true, true, ""},
        {"0051", ClasseInscricao::Cnpj, true, true, "1"},
        {"0052", ClasseInscricao::Cei, true, false, "3"},
        {"0056", ClasseInscricao::Cpf, false, false, ""},
        {"0053", std::nullopt, false, false, ""},
        {"0000", std::nullopt, false, false, ""},
        {"0040", std::nullopt, false, false, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.codigo);
        EXPECT_EQ(classeInscricao(k.codigo), k.classe);
        EXPECT_EQ(inscricaoValida(k.codigo), k.valida);
        EXPECT_EQ(cnpjValido(k.codigo), k.cnpj);
        EXPECT_STREQ(tipoDaClasse(classeInscricao(k.codigo)), k.tipo);
    }
}

// The classifiers answer with these codes for numbers whose check digits
// were worked out by hand (CNPJ mod 11 with weights 5..2,9..2 and 6..2,9..2).
TEST(ClasseInscricao, DosClassificadores)
{
    EXPECT_EQ(classeInscricao(ClassificaInscricao("11222333000181")), ClasseInscricao::Cnpj);
    EXPECT_EQ(classeInscricao(ClassificaInscricao("11222333000182")), std::nullopt);
    // The CPF classifier receives the 14-character field together with 11, the width of a CPF.
    EXPECT_EQ(classeInscricao(ClassificaInscricaoCpf("00012345678909", 11)), ClasseInscricao::Cpf);
}

}  // namespace
}  // namespace orvela
