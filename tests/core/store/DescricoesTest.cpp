/*
 * Checks that PreencheDescricoes fills a record's description columns from the reference tables.
 * Each text is cut to its column's width in characters and loses its trailing blanks, and a code
 * missing from its table leaves the description empty.
 */
#include <gtest/gtest.h>

#include "core/common/Schema.h"
#include "core/store/Descricoes.h"

using namespace orvela;

TEST(Descricoes, TextoDaTabelaCortadoNaLarguraDaColunaSemBrancosFinais)
{
    Referencias ref;
    ref.defineLinha(TabelaRef::TipoSalario, "5", "Comissão e gorjeta");
    ref.defineLinha(TabelaRef::TipoSalario, "6", "Dia ç     depois");
    ref.defineLinha(TabelaRef::Raca, "2", "Branca");
    ref.defineLinha(TabelaRef::Municipio, "3550308", "São Paulo");
    ref.defineLinha(TabelaRef::Cnae, "4711302", "COMÉRCIO VAREJISTA");

    // Widths count characters: TxtSalario holds ten.
    Registro v(Esquema::instancia().tabela("BD8Vinc"));
    v["CoTipoSalarioContratual"] = "5";
    v["CoTipoRaca"] = "2";
    v["CoMunicipioTrabalho"] = "3550308";
    v["CoVinculo"] = "99";  // not in the table
    v["TxtVinculo"] = "antiga";
    PreencheDescricoes(v, DescricoesVinculo(), ref);
    EXPECT_EQ(v["TxtSalario"], "Comissão e");
    EXPECT_EQ(v["TxtRaca"], "Branca");
    EXPECT_EQ(v["NoMunicipioTrabalho"], "São Paulo");
    // Code 99 has no row in the table, so the earlier text "antiga" is cleared rather than kept.
    EXPECT_EQ(v["TxtVinculo"], "");

    v["CoTipoSalarioContratual"] = "6";
    PreencheDescricoes(v, DescricoesVinculo(), ref);
    // Row "6" cut at ten characters is "Dia ç" followed by five blanks, and those blanks are then
    // dropped.
    EXPECT_EQ(v["TxtSalario"], "Dia ç");

    Registro e(Esquema::instancia().tabela("BD8Emp"));
    e["CoCnae2"] = "4711302";
    PreencheDescricoes(e, DescricoesEstabelecimento(), ref);
    EXPECT_EQ(e["TxtCnae"], "COMÉRCIO VAREJISTA");
    EXPECT_EQ(e["TxtNatJur"], "");
}
