#include <gtest/gtest.h>

#include "core/common/Schema.h"
#include "core/reports/CodigoDescrito.h"

using namespace orvela;

// A coded column is shown with the description column the record carries for
// it; given the reference table, with that table's whole text where it knows
// the code (the record holds it cut to its column).
TEST(CodigoDescrito, ParesDoRegistro)
{
    Registro v(Esquema::instancia().tabela("BD8Vinc"));
    v["CoCbo"] = "252105";
    v["TxtCBO"] = "Administrador  ";
    v["CoVinculo"] = "10";
    v["CoCausaDesligamento"] = "11";
    v["TxtDesligamento"] = "Dispensa sem justa causa";
    EXPECT_EQ(CodigoDescrito(v, "CoCbo"), "252105 - Administrador");
    EXPECT_EQ(CodigoDescrito(v, "CoVinculo"), "10");
    EXPECT_EQ(DescricaoDe(v, "CoCausaDesligamento"), "Dispensa sem justa causa");
    // A column that has no description column.
    EXPECT_EQ(CodigoDescrito(v, "CoPisPasepEmpregado"), v["CoPisPasepEmpregado"]);
    EXPECT_EQ(DescricaoDe(v, "CoPisPasepEmpregado"), "");

    Referencias ref;
    ref.defineLinha(TabelaRef::Vinculo, "10", "CLT U/PJ IND");
    ref.defineLinha(TabelaRef::Cbo, "252105", "Outro texto");
    EXPECT_EQ(CodigoDescrito(v, "CoVinculo", &ref), "10 - CLT U/PJ IND");
    EXPECT_EQ(CodigoDescrito(v, "CoCbo", &ref), "252105 - Outro texto");
    EXPECT_EQ(DescricaoDe(v, "CoCausaDesligamento", &ref), "Dispensa sem justa causa");

    Registro e(Esquema::instancia().tabela("te8Emp"));
    e["CoNaturezaJuridica"] = "2062";
    e["TxtNatJur"] = "Sociedade Empresária Limitada";
    EXPECT_EQ(CodigoDescrito(e, "CoNaturezaJuridica"), "2062 - Sociedade Empresária Limitada");
    EXPECT_EQ(CodigoDescrito(e, "CoCnae2"), "");
}
