/*
 * Exercises the report traversals over a store seeded with a test declaration. percorreDeclaracao
 * walks the selected establishments of one base year, calling one callback per establishment with
 * the responsible record and another per bond. The percorre helper flattens both callbacks into
 * strings, so tests can compare visit order directly. Other tests cover the assistant's employee
 * list with its limit and total, protocol grouping by volume, and the listing of import sequences.
 */
#include <gtest/gtest.h>

#include "core/engine/DeclaracaoTeste.h"
#include "core/reports/VisoesRelatorio.h"
#include "support/PastaTemporaria.h"

namespace orvela {
namespace {

using teste::PastaTemporaria;

// What the callbacks saw, in visit order, with each establishment as "inscricao/prefixo".
struct Visitado {
    std::vector<std::string> estabelecimentos;
    std::vector<std::string> vinculos;  // "inscricao/nome"
};

// Each establishment callback also checks that the responsible record carries the inscription the
// fixture declaration uses.
Visitado percorre(Store& store, const SelecaoDeclaracao& sel)
{
    Visitado v;
    percorreDeclaracao(
        store, sel,
        [&](const Registro& resp, const Registro& e) {
            EXPECT_EQ(resp["CoCgcCeiResponsavel"], "11222333000181");
            v.estabelecimentos.push_back(e["CoCgcCeiEstabelecimento"] + "/" + e["NuPrefixoEstabelecimento"]);
        },
        [&](const Registro& b) {
            v.vinculos.push_back(b["CoCgcCeiEstabelecimento"] + "/" + b["NoEmpregado"]);
        });
    return v;
}

// gtest builds a new fixture for each test, so each test gets its own temporary folder and store.
// The members initialize in declaration order, so the folder exists before the store is opened on
// its path.
class VisoesRelatorio : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    Store store{pasta.programa()};
    const Tabela& tEmp = Esquema::instancia().tabela("BD8Emp");
    const Tabela& tVinc = Esquema::instancia().tabela("BD8Vinc");

    void SetUp() override
    {
        // Two establishments of three bonds, and a third declared with none.
        teste::declaracaoLimpa(store, 2, 3);
        // The bondless establishment is cnpj(9) with prefix "01" and zero bonds.
        insere(store, teste::estabelecimentoLimpo(tEmp, teste::cnpj(9), "01", 0));
    }
};

TEST_F(VisoesRelatorio, EstabelecimentoSemVinculosAindaAparece)
{
    SelecaoDeclaracao sel;
    sel.ano = "2009";
    sel.estabelecimentos = {{teste::cnpj(9), "01"}, {teste::cnpj(1), "01"}};
    auto v = percorre(store, sel);
    // Key order, whatever the order of the choice.
    EXPECT_EQ(v.estabelecimentos, (std::vector<std::string>{teste::cnpj(1) + "/01", teste::cnpj(9) + "/01"}));
    // All three bonds belong to cnpj(1), because the cnpj(9) establishment has none.
    ASSERT_EQ(v.vinculos.size(), 3u);
    for (const auto& b : v.vinculos)
        EXPECT_EQ(b.substr(0, 14), teste::cnpj(1));
}

TEST_F(VisoesRelatorio, OutroAnoNaoEntra)
{
    SelecaoDeclaracao sel;
    sel.ano = "2010";
    // The fixture's declaration is for 2009, so a 2010 selection visits no establishment.
    EXPECT_TRUE(percorre(store, sel).estabelecimentos.empty());
}

TEST_F(VisoesRelatorio, OrdemPorNomeDecrescente)
{
    SelecaoDeclaracao sel;
    sel.ano = "2009";
    sel.estabelecimentos = {{teste::cnpj(0), "01"}};
    // Name order descending yields C, B, A. Turning decrescente off on the same selection makes A
    // come first.
    sel.ordem = OrdemDeclaracao::Nome;
    sel.decrescente = true;
    const std::string i = teste::cnpj(0) + "/";
    EXPECT_EQ(
        percorre(store, sel).vinculos,
        (std::vector<std::string>{i + "Joao da Silva C", i + "Joao da Silva B", i + "Joao da Silva A"}));
    sel.decrescente = false;
    EXPECT_EQ(percorre(store, sel).vinculos.front(), i + "Joao da Silva A");
}

TEST_F(VisoesRelatorio, ParcialSemPisEscolhePeloNome)
{
    // Two bonds without PIS, admitted the same day: only the name tells them apart.
    Registro e = teste::estabelecimentoLimpo(tEmp, teste::cnpj(9), "01", 2);
    for (const char* nome : {"Ana O'Neil", "Bruno Souza"}) {
        Registro b = teste::vinculoLimpo(tVinc, e, 50);
        b["CoPisPasepEmpregado"] = "00000000000";
        b["NoEmpregado"] = nome;
        insere(store, b);
    }
    SelecaoDeclaracao sel;
    sel.ano = "2009";
    sel.estabelecimentos = {{teste::cnpj(9), "01"}};
    // A partial selection visits only the listed employees. With the PIS all zeros and the
    // admission date shared, only the name leaves Bruno Souza out.
    sel.parcial = true;
    sel.empregados = {{"00000000000", "01022005", "Ana O'Neil"}};
    EXPECT_EQ(percorre(store, sel).vinculos, std::vector<std::string>{teste::cnpj(9) + "/Ana O'Neil"});
}

TEST_F(VisoesRelatorio, ListaDoAssistenteParaNoLimiteMasContaTodos)
{
    long long total = 0;
    // With a limit of 2 the returned list stops at two bonds, while the total written through the
    // pointer still counts all three.
    auto l = empregadosEstabelecimento(store, false, "2009", {teste::cnpj(0), "01"}, OrdemDeclaracao::Pis,
                                       false, 2, &total);
    EXPECT_EQ(l.size(), 2u);
    EXPECT_EQ(total, 3);
}

TEST_F(VisoesRelatorio, ProtocoloPorVolumeEImportacaoPorSequencia)
{
    // Before the protocol tables exist, protocolo returns an empty list and temTabela reports
    // te8ProID missing.
    EXPECT_TRUE(protocolo(store).empty());
    EXPECT_FALSE(temTabela(store, "te8ProID"));
    const Tabela& tId = Esquema::instancia().tabela("te8ProID");
    const Tabela& tEs = Esquema::instancia().tabela("te8ProES");
    store.criaTabela(tId);
    store.criaTabela(tEs);
    // Identification rows go in as "02" then "01", yet the result comes back ordered by volume
    // number. Each volume collects the te8ProES rows with its number: two for "01" and one for
    // "02".
    for (const char* d : {"02", "01"}) {
        Registro r(tId);
        r["NuDisquete"] = d;
        insere(store, r);
    }
    for (const char* d : {"01", "02", "01"}) {
        Registro r(tEs);
        r["NuDisquete"] = d;
        insere(store, r);
    }
    auto p = protocolo(store);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].identificacao["NuDisquete"], "01");
    EXPECT_EQ(p[0].estabelecimentos.size(), 2u);
    EXPECT_EQ(p[1].estabelecimentos.size(), 1u);

    const Tabela& tImp = Esquema::instancia().tabela("te8Imp");
    store.criaTabela(tImp);
    // The import rows include a duplicate ("002","1505"), a "0000" code for "001" and an empty
    // pair. The listing keeps one pair per sequence in order, so "001" pairs with "1302" and the
    // empty row is dropped.
    for (auto [seq, cod] :
         {std::pair{"002", "1505"}, {"001", "0000"}, {"", ""}, {"001", "1302"}, {"002", "1505"}}) {
        Registro r(tImp);
        r["Seq"] = seq;
        r["CoImp"] = cod;
        insere(store, r);
    }
    EXPECT_EQ(sequenciasImportacao(store),
              (std::vector<std::pair<std::string, std::string>>{{"001", "1302"}, {"002", "1505"}}));
}

}  // namespace
}  // namespace orvela
