/*
 * Tests the store's maintenance operations on declaration data. excluiDeclaracao removes an
 * establishment with its bonds, excluiVinculosMarcados deletes bonds picked from
 * listaVinculosComChave, transfereVinculos moves bonds to a newly created establishment,
 * alteraTipoVinculo rewrites the bond type of one establishment, and reconstroiIndices rebuilds
 * the store's indexes step by step. The fixture inserts rows into BD8Emp and BD8Vinc through
 * insere and reads them back with plain SQL, columns joined by '|'. Each expectation therefore
 * shows exactly which rows and counts an operation left.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "core/store/AcessoTabela.h"
#include "core/store/Manutencao.h"
#include "core/store/ReconstrucaoIndices.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

// The three keys share one inscrição and differ only in prefix or base year, so each test can show
// which neighbours an operation leaves alone.
const ChaveEstabelecimento kOrigem{"2009", "12345678000195", "00"};
const ChaveEstabelecimento kOutroPrefixo{"2009", "12345678000195", "01"};
const ChaveEstabelecimento kOutroAno{"2010", "12345678000195", "00"};

class ManutencaoTest : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};

    // The bond count is stored as given, so tests can tell a recount from the stale value.
    void estabelecimento(const ChaveEstabelecimento& k, const char* vinculos = "000000")
    {
        Registro e = registroEstabelecimento(k);
        e["InInscrEstabelecimento"] = "1";
        e["CoCgcVinculado"] = "11111111111111";
        e["NoRazaoEstabelecimento"] = "COMERCIO " + k.prefixo;
        e["InTukaNegEstabelecimento"] = "0";
        e["NuVinculosEstabelecimento"] = vinculos;
        e["NuEstrangeirosEstabelec"] = "00000";
        insere(store, e);
    }

    // Nationality defaults to 10, which the recounts below do not count as foreign; 40 is counted.
    void vinculo(const ChaveEstabelecimento& k, const std::string& pis, const std::string& nome,
                 const std::string& cbo = "411005", const std::string& nacionalidade = "10")
    {
        Registro r(Esquema::instancia().tabela("BD8Vinc"));
        r["AnBase"] = k.anoBase;
        r["CoCgcCeiEstabelecimento"] = k.inscricao;
        r["NuPrefixoEstabelecimento"] = k.prefixo;
        r["InInscrEstabelecimento"] = "1";
        r["CoCgcVinculado"] = "11111111111111";
        r["CoPisPasepEmpregado"] = pis;
        r["DaAdmissaoEmpregado"] = "01022009";
        r["NoEmpregado"] = nome;
        r["CoCbo"] = cbo;
        r["DaDesligamentoEmpregado"] = "0000";
        r["CoNacionalidade"] = nacionalidade;
        r["CoVinculo"] = "10";
        insere(store, r);
    }

    // Rows of a query, columns joined by '|', in the query's order.
    std::vector<std::string> linhas(const std::string& sql)
    {
        SQLite::Statement st(store.db(), sql);
        std::vector<std::string> r;
        while (st.executeStep()) {
            std::string l;
            // The separator goes before every column except the first.
            for (int i = 0; i < st.getColumnCount(); ++i)
                l += (i ? "|" : "") + st.getColumn(i).getString();
            r.push_back(l);
        }
        return r;
    }
    // Sorted on the key columns so that results do not depend on insertion order.
    std::vector<std::string> vinculos()
    {
        return linhas(
            "SELECT AnBase, NuPrefixoEstabelecimento, CoCgcCeiEstabelecimento, CoPisPasepEmpregado, "
            "NoEmpregado, CoCbo, InInscrEstabelecimento, CoCgcVinculado FROM BD8Vinc ORDER BY 1, 2, 3, "
            "4, 5, 6");
    }
    std::vector<std::string> estabelecimentos()
    {
        // InOpcaoAberta comes last, which is why expected rows end with a bare '|' when it is
        // empty.
        return linhas(
            "SELECT AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NuVinculosEstabelecimento, "
            "NuEstrangeirosEstabelec, InOpcaoAberta FROM BD8Emp ORDER BY 1, 2, 3");
    }
};

// Records each avanca call with the total set by the latest inicia, so tests can check where the
// bar ends.
struct ProgressoGravado : Progresso {
    std::vector<std::pair<long long, long long>> passos;  // (total, current)
    long long total = -1;
    void inicia(long long t, std::string_view) override { total = t; }
    void avanca(long long a) override { passos.push_back({total, a}); }
};

TEST_F(ManutencaoTest, ExclusaoDeEstabelecimentoLevaSoOsVinculosDoAnoEPrefixo)
{
    estabelecimento(kOrigem, "000002");
    estabelecimento(kOutroPrefixo, "000001");
    estabelecimento(kOutroAno, "000001");
    vinculo(kOrigem, "12345678919", "ANA");
    vinculo(kOrigem, "10000000006", "BIA");
    vinculo(kOutroPrefixo, "12345678919", "ANA");
    vinculo(kOutroAno, "12345678919", "ANA");

    ProgressoGravado p;
    // Returns the number of bonds removed, which is only the two under year 2009 and prefix 00.
    EXPECT_EQ(excluiDeclaracao(store, kOrigem, p), 2);
    EXPECT_EQ(estabelecimentos(), (std::vector<std::string>{"2009|12345678000195|01|000001|00000|",
                                                            "2010|12345678000195|00|000001|00000|"}));
    EXPECT_EQ(vinculos(),
              (std::vector<std::string>{"2009|01|12345678000195|12345678919|ANA|411005|1|11111111111111",
                                        "2010|00|12345678000195|12345678919|ANA|411005|1|11111111111111"}));
    // The total is the two bonds plus the establishment row, and the bar reaches it.
    EXPECT_EQ(p.passos.back(), std::make_pair(3LL, 3LL));

    // No bonds: the row goes and the bar ends at 1 of 1.
    ProgressoGravado vazio;
    Store& s = store;
    // Removing prefix 01's only bond leaves that establishment with none.
    s.db().exec("DELETE FROM BD8Vinc WHERE NuPrefixoEstabelecimento = '01'");
    EXPECT_EQ(excluiDeclaracao(store, kOutroPrefixo, vazio), 0);
    EXPECT_EQ(vazio.passos, (std::vector<std::pair<long long, long long>>{{1, 1}}));
    EXPECT_EQ(estabelecimentos(), std::vector<std::string>{"2010|12345678000195|00|000001|00000|"});
}

TEST_F(ManutencaoTest, ExclusaoMultiplaApagaExatamenteOsVinculosMarcados)
{
    estabelecimento(kOrigem, "000099");
    const std::string longo =
        "MARIA DA CONCEICAO APARECIDA DOS SANTOS FERREIRA LIM";  // 52: lines get cut at 65
    vinculo(kOrigem, "00000000000", "ANA SEM PIS");
    vinculo(kOrigem, "00000000000", "BIA SEM PIS");
    vinculo(kOrigem, "12345678919", longo, "411005");
    vinculo(kOrigem, "12345678919", longo, "411010");  // same PIS, date and name: another bond
    vinculo(kOrigem, "10000000006", "CARLOS", "411005", "40");

    // Order "0" lists by PIS, then name, then CBO, as the positions used below show: the two
    // zero-PIS bonds come first and the twins last.
    auto itens = listaVinculosComChave(store, kOrigem, "0");
    ASSERT_EQ(itens.size(), 5u);
    // The listing text is the PIS grouped as 000.00000.00.0, then the admission date as
    // dd/mm/yyyy, then the name.
    EXPECT_EQ(itens[0].texto, "000.00000.00.0  01/02/2009  ANA SEM PIS");
    // Checked: BIA (zero PIS, told apart by name) and the second of the two twins.
    std::vector<ChaveVinculo> marcados{itens[1].chave, itens[4].chave};
    EXPECT_EQ(itens[4].chave.cbo, "411010");

    // A copy of a real key with another name matches no row.
    ChaveVinculo sumido = itens[0].chave;
    sumido.nome = "NINGUEM";
    marcados.push_back(sumido);  // no longer in the store: skipped, not counted

    // Only the two checked bonds that exist are deleted and counted; the twin with CBO 411005
    // stays, so the CBO tells the twins apart.
    EXPECT_EQ(excluiVinculosMarcados(store, kOrigem, marcados), 2);
    EXPECT_EQ(vinculos(), (std::vector<std::string>{
                              "2009|00|12345678000195|00000000000|ANA SEM PIS|411005|1|11111111111111",
                              "2009|00|12345678000195|10000000006|CARLOS|411005|1|11111111111111",
                              "2009|00|12345678000195|12345678919|" + longo + "|411005|1|11111111111111"}));
    // The establishment is recounted from the three remaining bonds, with CARLOS as its one
    // foreigner.
    EXPECT_EQ(estabelecimentos(), std::vector<std::string>{"2009|12345678000195|00|000003|00001|"});
}

TEST_F(ManutencaoTest, TransferenciaCriaODestinoMoveOsVinculosERecontaOsDois)
{
    estabelecimento(kOrigem, "000003");
    vinculo(kOrigem, "12345678919", "ANA");
    vinculo(kOrigem, "10000000006", "BIA ESTRANGEIRA", "411005", "40");
    vinculo(kOrigem, "10000000014", "CARLOS");
    auto itens = listaVinculosComChave(store, kOrigem, "1");  // by name
    const ChaveEstabelecimento destino{"2009", "00123456789012", "05"};

    // Moves BIA and CARLOS to a key that has no establishment yet, which is created with
    // inscription type 3.
    auto t = transfereVinculos(store, kOrigem, destino, "3", {itens[1].chave, itens[2].chave});
    EXPECT_EQ(t.resultado, ResultadoTransferencia::Transferido);
    EXPECT_EQ(t.movidos, 2);
    // Both sides are recounted: the origin drops to 1 bond, and the destination has 2 bonds with
    // BIA as its one foreigner.
    EXPECT_EQ(estabelecimentos(), (std::vector<std::string>{"2009|00123456789012|05|000002|00001|",
                                                            "2009|12345678000195|00|000001|00000|"}));
    // Moved bonds take the destination's year, inscrição, prefix and type, and their linked CEI
    // becomes all zeros; ANA stays behind.
    EXPECT_EQ(vinculos(), (std::vector<std::string>{
                              "2009|00|12345678000195|12345678919|ANA|411005|1|11111111111111",
                              "2009|05|00123456789012|10000000006|BIA ESTRANGEIRA|411005|3|00000000000000",
                              "2009|05|00123456789012|10000000014|CARLOS|411005|3|00000000000000"}));
    // The created establishment gets zero-filled codes, InAtividadeAnoBase 1, and an empty name
    // and CNAE.
    EXPECT_EQ(
        linhas(
            "SELECT InInscrEstabelecimento, InTukaNegEstabelecimento, CoCgcVinculado, CoCepEstabelecimento, "
            "CoMunicipio, CoNaturezaJuridica, NuProprietEstabelecimento, NuVinculoPatMaior5, "
            "PoCestaAlimento, "
            "InAtividadeAnoBase, NoRazaoEstabelecimento, CoCnae2 FROM BD8Emp WHERE NuPrefixoEstabelecimento "
            "= '05'"),
        std::vector<std::string>{"3|0|00000000000000|00000000|0000000|0000|00|000000|000|1||"});
}

TEST_F(ManutencaoTest, TransferenciaParaChaveExistenteNaoMudaNada)
{
    estabelecimento(kOrigem, "000001");
    estabelecimento(kOutroPrefixo, "000000");
    vinculo(kOrigem, "12345678919", "ANA");
    auto itens = listaVinculosComChave(store, kOrigem, "0");
    const auto antes = std::make_pair(estabelecimentos(), vinculos());
    // A destination that already exists, including the origin itself, is refused with no change to
    // either table.
    for (const auto& destino : {kOrigem, kOutroPrefixo}) {
        auto t = transfereVinculos(store, kOrigem, destino, "1", {itens[0].chave});
        EXPECT_EQ(t.resultado, ResultadoTransferencia::DestinoExiste);
        EXPECT_EQ(std::make_pair(estabelecimentos(), vinculos()), antes);
    }
}

TEST_F(ManutencaoTest, TransferenciaQueJuntariaDoisVinculosEmUmNaoMudaNada)
{
    estabelecimento(kOrigem, "000002");
    // The same bond under another linked CEI: in the destination both would carry the same key.
    vinculo(kOrigem, "12345678919", "ANA");
    // Runs before the second insert, so only the first bond gets the other linked CEI.
    store.db().exec("UPDATE BD8Vinc SET CoCgcVinculado = '22222222222222'");
    vinculo(kOrigem, "12345678919", "ANA");
    auto itens = listaVinculosComChave(store, kOrigem, "0");
    const auto antes = std::make_pair(estabelecimentos(), vinculos());
    auto t = transfereVinculos(store, kOrigem, {"2009", "99999999000191", "00"}, "1",
                               {itens[0].chave, itens[1].chave});
    // The transfer zeroes the linked CEI, which would give both bonds one key, so the whole move
    // is refused.
    EXPECT_EQ(t.resultado, ResultadoTransferencia::ChaveDuplicada);
    EXPECT_EQ(std::make_pair(estabelecimentos(), vinculos()), antes);
}

TEST_F(ManutencaoTest, AlteracaoDeTipoDeVinculoSoNoPrefixoEscolhido)
{
    estabelecimento(kOrigem, "000002");
    estabelecimento(kOutroPrefixo, "000001");
    vinculo(kOrigem, "12345678919", "ANA");
    vinculo(kOrigem, "10000000006", "BIA");
    vinculo(kOutroPrefixo, "12345678919", "ANA");
    // BIA's type differs beforehand, which shows the new type is set on every bond of the prefix,
    // whatever type it had.
    store.db().exec("UPDATE BD8Vinc SET CoVinculo = '60' WHERE NoEmpregado = 'BIA'");

    // Returns 2, the number of bonds changed; the new code also fills TxtVinculo, while prefix
    // 01's bond keeps 10 and no description.
    EXPECT_EQ(alteraTipoVinculo(store, kOrigem, "15"), 2);
    EXPECT_EQ(
        linhas(
            "SELECT NuPrefixoEstabelecimento, NoEmpregado, CoVinculo, substr(TxtVinculo, 1, 28) FROM BD8Vinc "
            "ORDER BY 1, 2"),
        (std::vector<std::string>{"00|ANA|15|Trabalhador urbano vinculado",
                                  "00|BIA|15|Trabalhador urbano vinculado", "01|ANA|10|"}));
    // No establishment is left with a non-empty InOpcaoAberta.
    EXPECT_EQ(linhas("SELECT count(*) FROM BD8Emp WHERE InOpcaoAberta <> ''"), std::vector<std::string>{"0"});

    store.db().exec("DELETE FROM BD8Vinc WHERE NuPrefixoEstabelecimento = '01'");
    // With no bonds the call changes nothing and returns 0.
    EXPECT_EQ(alteraTipoVinculo(store, kOutroPrefixo, "15"), 0);
    EXPECT_EQ(linhas("SELECT count(*) FROM BD8Emp WHERE InOpcaoAberta <> ''"), std::vector<std::string>{"0"});
}

TEST_F(ManutencaoTest, ReconstrucaoRefazOs24IndicesNaOrdemEParaNaPrimeiraFalha)
{
    // The dropped index is among those rebuilt, as the check below shows.
    store.db().exec("DROP INDEX main.\"BD8VINC.PX\"");
    std::vector<int> barra;
    auto r = reconstroiIndices(store, [&](int p) { barra.push_back(p); });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.passosFeitos, 24);
    // Progress climbs by one per step up to 16 of the 24 steps, then reports 17 for each of the
    // last eight.
    EXPECT_EQ(barra, (std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                       13, 14, 15, 16, 17, 17, 17, 17, 17, 17, 17, 17}));
    // Indexes of the attached ref database are rebuilt too, so TbUf ends with two.
    EXPECT_EQ(linhas("SELECT count(*) FROM ref.sqlite_master WHERE type = 'index' AND tbl_name = 'TbUf'"),
              std::vector<std::string>{"2"});
    EXPECT_EQ(linhas("SELECT count(*) FROM main.sqlite_master WHERE name = 'BD8VINC.PX'"),
              std::vector<std::string>{"1"});

    // Two rows under one key (what a damaged index lets through): the rebuild
    // of that table fails, its old index stays and the later steps do not run.
    estabelecimento(kOrigem);
    store.db().exec("DROP INDEX main.\"BD8EMP.PX\"");
    // Doubles the only establishment row, which the temporary index on AnBase alone does not stop.
    store.db().exec("INSERT INTO BD8Emp SELECT * FROM BD8Emp");
    store.db().exec("CREATE INDEX main.\"BD8EMP.PX\" ON BD8Emp (AnBase)");
    barra.clear();
    r = reconstroiIndices(store, [&](int p) { barra.push_back(p); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.arquivoFalho, "BD8EMP.PX");
    // The bar stops at the same step count the result reports, and nothing after BD8EMP.PX runs.
    EXPECT_EQ(r.passosFeitos, 16);
    EXPECT_EQ(barra.back(), 16);
    // The failed rebuild leaves the temporary index definition in place.
    EXPECT_EQ(linhas("SELECT sql FROM main.sqlite_master WHERE name = 'BD8EMP.PX'"),
              std::vector<std::string>{"CREATE INDEX \"BD8EMP.PX\" ON BD8Emp (AnBase)"});
}

}  // namespace
