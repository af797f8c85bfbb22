/*
 * Tests `ImportacaoDeclaracao`, which reads a declaration file into the `te8` copies, lists it by
 * establishment and moves the chosen items into the `BD8` tables. Most tests generate a file from
 * a `fonte` store with `geraVolumes`, then analyse and import it into `store`. The others fill the
 * `te8` copies directly and import them without analysis. The cases cover a full round trip,
 * duplicate detection, new prefixes, year filtering and carrying over a previous year. They also
 * cover recounting, refusals by rule, interruption, the size check made before analysis, and
 * control characters. `ResultadoImportacao::linhas` holds one row per establishment with its
 * import code and totals.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <filesystem>

#include "core/common/TextoVisivel.h"
#include "core/declfile/GravacaoTeste.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "core/engine/ImportacaoDeclaracao.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

// Writes the store's declaration as volumes into `pasta`.
std::vector<fs::path> geraArquivos(Store& store, const fs::path& pasta, std::uintmax_t capacidade = 0)
{
    // The generator's failure message, if any, is shown when no volume comes back.
    std::string falha;
    auto v = geraVolumes(store, pasta, capacidade, &falha);
    EXPECT_FALSE(v.empty()) << falha;
    return v;
}

// Every row of a store table in key order, as text.
std::string conteudo(Store& store, const char* tabela)
{
    // Joins every value with '|' in rowid order, so two snapshots of a table compare equal only
    // when their rows and order match.
    std::string s;
    const Tabela& t = Esquema::instancia().tabela(tabela);
    for (auto& r : seleciona(store, t, {}, {}, "rowid"))
        for (auto& v : r.valores())
            s += v + "|";
    return s;
}

// Two stores in separate folders: `fonte` writes the files and `store` receives them.
class Importacao : public ::testing::Test {
protected:
    PastaTemporaria origem, alvo;
    Store fonte{origem.programa()};
    Store store{alvo.programa()};
    DialogosRoteirizados dialogos;

    // Analyses the file, expects the analysis to finish, then imports every listed item.
    ResultadoImportacao importa(const fs::path& arquivo, Progresso& p = semProgresso())
    {
        ImportacaoDeclaracao imp(store, dialogos, p);
        EXPECT_EQ(imp.analisa(arquivo, false), FimImportacao::Concluida);
        return imp.importa(imp.selecionaTodos(imp.itens()));
    }
    std::string campoImp(const ResultadoImportacao& r, size_t i, const char* campo)
    {
        return r.linhas.at(i)[campo];
    }
};

TEST_F(Importacao, IdaEVoltaReproduzRegistros1e2)
{
    struct Caso {
        int estabelecimentos;
        long vinculos;
        std::uintmax_t capacidade;  // 0: one volume
    } casos[] = {{2, 3, 0}, {2, 6, ReservaVolume + 5 * 552}};
    for (const auto& k : casos) {
        PastaTemporaria o, a;
        Store s1(o.programa()), s2(a.programa());
        declaracaoLimpa(s1, k.estabelecimentos, k.vinculos);
        auto originais = geraArquivos(s1, o.caminho() / "v1", k.capacidade);
        if (k.capacidade)
            ASSERT_GT(originais.size(), 1u);
        else
            ASSERT_EQ(originais.size(), 1u);

        // The target store needs a responsible record before it can generate the files again.
        insere(s2, responsavelLimpo(Esquema::instancia().tabela("BD8Resp")));
        // Each volume is analysed and imported with a fresh importer.
        for (auto& arq : originais) {
            ImportacaoDeclaracao imp(s2, dialogos);
            ASSERT_EQ(imp.analisa(arq, false), FimImportacao::Concluida) << arq;
            ASSERT_EQ(imp.importa(imp.selecionaTodos(imp.itens())).fim, FimImportacao::Concluida);
        }
        // The recount leaves the store's counts right though each volume brought only part.
        SQLite::Statement st(s2.db(), "SELECT group_concat(NuVinculosEstabelecimento) FROM BD8Emp");
        st.executeStep();
        // Each establishment's count is the bond total padded to six digits, so 3 gives
        // "000003,000003".
        EXPECT_EQ(st.getColumn(0).getString(), k.estabelecimentos == 2
                                                   ? CompletaZeros(std::to_string(k.vinculos), 6) + "," +
                                                         CompletaZeros(std::to_string(k.vinculos), 6)
                                                   : "");

        auto novos = geraArquivos(s2, a.caminho() / "v2", k.capacidade);
        ASSERT_EQ(novos.size(), originais.size());
        for (size_t i = 0; i < novos.size(); ++i) {
            auto r1 = registros(leArquivo(originais[i]));
            auto r2 = registros(leArquivo(novos[i]));
            ASSERT_EQ(r1.size(), r2.size());
            // Skips record 0 and the last record (9), and compares from offset 6 onwards, past the
            // sequence number.
            for (size_t j = 1; j + 1 < r1.size(); ++j)  // records 1 and 2, sequence aside
                EXPECT_EQ(r1[j].substr(6), r2[j].substr(6)) << "volume " << i << " registro " << j;
        }
    }
}

TEST_F(Importacao, SegundaVezTudoDuplicadoEDadosMantidos)
{
    declaracaoLimpa(fonte, 1, 4);
    auto arq = geraArquivos(fonte, origem.caminho() / "v").at(0);
    importa(arq);
    store.db().exec("UPDATE BD8Emp SET NoRazaoEstabelecimento = 'Nome Corrigido Ltda'");
    const std::string antes = conteudo(store, "BD8Vinc");
    // The second import finds all four bonds already present. It imports none and changes neither
    // the bonds nor the corrected establishment name.
    auto r = importa(arq);
    ASSERT_EQ(r.linhas.size(), 1u);
    EXPECT_EQ(campoImp(r, 0, "NuTotalDuplicados"), "000004");
    EXPECT_EQ(campoImp(r, 0, "NuTotalImportados"), "000000");
    EXPECT_EQ(conteudo(store, "BD8Vinc"), antes);
    SQLite::Statement st(store.db(), "SELECT NoRazaoEstabelecimento FROM BD8Emp");
    st.executeStep();
    EXPECT_EQ(st.getColumn(0).getString(), "Nome Corrigido Ltda");
}

TEST_F(Importacao, OutroCeiVinculadoGanhaNovoPrefixo)
{
    declaracaoLimpa(fonte, 1, 2);
    auto arq = geraArquivos(fonte, origem.caminho() / "v").at(0);
    // The store already holds the inscription under "01" and "G0", linked elsewhere.
    Registro e = estabelecimentoLimpo(Esquema::instancia().tabela("BD8Emp"), cnpj(0), "01", 0);
    e["CoCgcVinculado"] = "00123456789012";
    insere(store, e);
    e["NuPrefixoEstabelecimento"] = "G0";
    insere(store, e);
    auto r = importa(arq);
    ASSERT_EQ(r.linhas.size(), 1u);
    EXPECT_EQ(campoImp(r, 0, "NuPrefixoEstabelecimento"), "G1");
    EXPECT_EQ(campoImp(r, 0, "CoImp"), "1505");
    // The report shows the new prefix, code "1505" and "001" in `Seq`; both bonds are stored under
    // "G1".
    EXPECT_EQ(campoImp(r, 0, "Seq"), "001");
    SQLite::Statement st(store.db(), "SELECT count(*) FROM BD8Vinc WHERE NuPrefixoEstabelecimento = 'G1'");
    st.executeStep();
    EXPECT_EQ(st.getColumn(0).getInt(), 2);
}

TEST_F(Importacao, SoOAnoEscolhidoEListadoECopiado)
{
    declaracaoLimpa(fonte, 1, 2);
    auto arq = geraArquivos(fonte, origem.caminho() / "v").at(0);
    ImportacaoDeclaracao imp(store, dialogos);
    ASSERT_EQ(imp.analisa(arq, false), FimImportacao::Concluida);
    // Rows of another year under the same key, with bonds the store does not have.
    const std::string outro = std::to_string(AnoBase - 2);
    for (const char* t : {"te8Emp", "te8Vinc"}) {
        const std::string n = Store::nomeSql(Esquema::instancia().tabela(t));
        store.db().exec("CREATE TEMP TABLE copia AS SELECT * FROM " + n);
        store.db().exec("UPDATE copia SET AnBase = '" + outro + "'");
        if (std::string(t) == "te8Vinc")
            store.db().exec("UPDATE copia SET DaAdmissaoEmpregado = '01012001'");
        store.db().exec("INSERT INTO " + n + " SELECT * FROM copia");
        store.db().exec("DROP TABLE copia");
    }
    const auto itens = imp.itens();
    ASSERT_EQ(itens.size(), 1u);
    // Only the base year is listed, and only its two bonds are imported; no bond with the marker
    // date reaches `BD8Vinc`.
    EXPECT_EQ(itens[0].anoBase, std::to_string(AnoBase));
    auto r = imp.importa(imp.selecionaTodos(itens));
    ASSERT_EQ(r.linhas.size(), 1u);
    EXPECT_EQ(campoImp(r, 0, "NuTotalImportados"), "000002");
    SQLite::Statement st(store.db(), "SELECT count(*) FROM BD8Vinc WHERE DaAdmissaoEmpregado = '01012001'");
    st.executeStep();
    EXPECT_EQ(st.getColumn(0).getInt(), 0);
}

TEST_F(Importacao, SemPrefixoLivreNadaImportado)
{
    declaracaoLimpa(store, 1, 2, true);
    // Every two-character prefix of the inscription is taken, "01" with another linked CEI.
    {
        SQLite::Transaction tr(store.db());
        Insercao ins(store, Esquema::instancia().tabela("BD8Emp"));
        Registro e = estabelecimentoLimpo(Esquema::instancia().tabela("BD8Emp"), cnpj(0), "G0", 0);
        e["CoCgcVinculado"] = "00123456789012";
        std::string p = "G0";
        // 36 × 36 = 1296 steps from "G0" cover every two-character prefix once, as the last
        // `PrefixoNovo` check shows.
        for (int i = 0; i < 36 * 36; ++i, p = proximoPrefixo(p)) {
            e["NuPrefixoEstabelecimento"] = p;
            ins.insere(e);
        }
        tr.commit();
    }
    ImportacaoDeclaracao imp(store, dialogos);
    // The copies were loaded without a file, so no analysis is run before the import.
    imp.usaCopiasCarregadas(false);
    auto r = imp.importa(imp.selecionaTodos(imp.itens()));
    ASSERT_EQ(r.fim, FimImportacao::Concluida);
    ASSERT_EQ(r.linhas.size(), 1u);
    // With no free prefix, the item is refused with code "1503" under its own prefix "01". Its
    // total is the bare "0", and neither table gains a row.
    EXPECT_EQ(campoImp(r, 0, "CoImp"), "1503");
    EXPECT_EQ(campoImp(r, 0, "NuPrefixoEstabelecimento"), "01");
    EXPECT_EQ(campoImp(r, 0, "NuTotalImportados"), "0");
    EXPECT_EQ(contaLinhas(store, Esquema::instancia().tabela("BD8Emp")), 36 * 36);
    EXPECT_EQ(contaLinhas(store, Esquema::instancia().tabela("BD8Vinc")), 0);
}

TEST_F(Importacao, ContagensDoEstabelecimentoRefeitasDosVinculos)
{
    // The file's counts are wrong; two of its three bonds are foreigners.
    declaracaoLimpa(store, 1, 3, true);
    // The file's counts are deliberately wrong. The import recounts from the bonds: 3 bonds, of
    // which bonds 1 and 3 are foreigners, so the foreigner count is "00002".
    store.db().exec(
        "UPDATE te8Emp SET NuVinculosEstabelecimento = '000099', NuEstrangeirosEstabelec = '00000'");
    store.db().exec("UPDATE te8Vinc SET CoNacionalidade = '20', AnChegadaEmpregado = '2001' "
                    "WHERE NuSequencialRegistro IN ('000001', '000003')");
    ImportacaoDeclaracao imp(store, dialogos);
    imp.usaCopiasCarregadas(false);
    ASSERT_EQ(imp.importa(imp.selecionaTodos(imp.itens())).fim, FimImportacao::Concluida);
    SQLite::Statement st(store.db(), "SELECT NuVinculosEstabelecimento, NuEstrangeirosEstabelec FROM BD8Emp");
    ASSERT_TRUE(st.executeStep());
    EXPECT_EQ(st.getColumn(0).getString(), "000003");
    EXPECT_EQ(st.getColumn(1).getString(), "00002");
}

TEST(PrefixoNovo, SequenciaDeCandidatos)
{
    struct {
        const char* de;
        const char* para;
    } casos[] = {{"G0", "G1"}, {"G9", "GA"}, {"GZ", "H0"}, {"Z9", "ZA"}, {"ZZ", "00"}, {"9Z", "A0"}};
    for (auto& c : casos)
        EXPECT_EQ(proximoPrefixo(c.de), c.para) << c.de;
    // One full turn comes back to the start.
    std::string p = "G0";
    // 1296 steps walk the whole cycle back to "G0".
    for (int i = 0; i < 36 * 36; ++i)
        p = proximoPrefixo(p);
    EXPECT_EQ(p, "G0");
}

TEST_F(Importacao, AnoAnteriorLevaSoVinculosAtivos)
{
    // te8 copies as the previous year's file leaves them.
    declaracaoLimpa(store, 2, 3, true);
    // The rows are marked 2008 and given values the carry-over must reset; the responsible copy is
    // deleted.
    store.db().exec("UPDATE te8Emp SET AnBase = '2008'; UPDATE te8Vinc SET AnBase = '2008', "
                    "HoTrabalhadasMarco = '120', InSindicalizadoVinculo = '1', QtDiasAfas = ''");
    store.db().exec("DELETE FROM te8Resp");
    // Establishment 0: one bond dismissed ("11"), one "71", one active; establishment 1: all dismissed.
    store.db().exec("UPDATE te8Vinc SET CoCausaDesligamento = '11' WHERE NuSequencialRegistro IN "
                    "('000001','000004','000005','000006')");
    store.db().exec("UPDATE te8Vinc SET CoCausaDesligamento = '71' WHERE NuSequencialRegistro = '000002'");
    ImportacaoDeclaracao imp(store, dialogos);
    // True here and false in the other tests on loaded copies; the checks below show 2008 rows
    // accepted and rewritten.
    imp.usaCopiasCarregadas(true);
    auto r = imp.importa(imp.selecionaTodos(imp.itens()));
    ASSERT_EQ(r.fim, FimImportacao::Concluida);
    ASSERT_EQ(r.linhas.size(), 2u);
    EXPECT_EQ(campoImp(r, 0, "NuTotalImportados"), "000002");
    EXPECT_EQ(campoImp(r, 0, "NuTotalDesligados"), "000001");
    EXPECT_EQ(campoImp(r, 1, "NuTotalImportados"), "000000");
    EXPECT_EQ(campoImp(r, 1, "NuTotalDesligados"), "000003");
    SQLite::Statement st(store.db(), "SELECT count(*), min(AnBase), max(HoTrabalhadasMarco), "
                                     "max(InSindicalizadoVinculo), min(QtDiasAfas) FROM BD8Vinc");
    st.executeStep();
    // The two carried bonds become year 2009. Their March hours and days away read "000", and the
    // union flag is emptied.
    EXPECT_EQ(st.getColumn(0).getInt(), 2);
    EXPECT_EQ(st.getColumn(1).getString(), "2009");
    EXPECT_EQ(st.getColumn(2).getString(), "000");
    EXPECT_EQ(st.getColumn(3).getString(), "");
    EXPECT_EQ(st.getColumn(4).getString(), "000");
    // The establishment none of whose bonds is carried is not imported.
    SQLite::Statement e(store.db(), "SELECT count(*), max(NuVinculosEstabelecimento), max(InSindicalizada) "
                                    "FROM BD8Emp");
    e.executeStep();
    // Only establishment 0 is stored, with its count recomputed to 2 and its union flag emptied.
    EXPECT_EQ(e.getColumn(0).getInt(), 1);
    EXPECT_EQ(e.getColumn(1).getString(), "000002");
    EXPECT_EQ(e.getColumn(2).getString(), "");
}

TEST_F(Importacao, PisZeradoSoDuplicaComMesmoNome)
{
    declaracaoLimpa(store, 1, 2, true);
    // With every PIS zeroed, the duplicate check cannot rely on the PIS.
    store.db().exec("UPDATE te8Vinc SET CoPisPasepEmpregado = '00000000000'");
    ImportacaoDeclaracao imp(store, dialogos);
    imp.usaCopiasCarregadas(false);
    auto itens = imp.selecionaTodos(imp.itens());
    ASSERT_EQ(imp.importa(itens).linhas.at(0)["NuTotalImportados"], "000002");
    // Again, with one name changed: that one is new.
    store.db().exec("UPDATE te8Vinc SET NoEmpregado = 'Outra Pessoa' WHERE NuSequencialRegistro = '000001'");
    auto r = imp.importa(itens);
    EXPECT_EQ(r.linhas.at(0)["NuTotalImportados"], "000001");
    EXPECT_EQ(r.linhas.at(0)["NuTotalDuplicados"], "000001");
}

TEST_F(Importacao, RegraRecusadaENadaMarcado)
{
    declaracaoLimpa(store, 2, 1, true);
    // Inscription type "3" on establishment 1 gets it refused with "0135". Establishment 0 is
    // imported with an empty code, so `BD8Emp` ends with one row.
    store.db().exec("UPDATE te8Emp SET InInscrEstabelecimento = '3' WHERE CoCgcCeiEstabelecimento = '" +
                    cnpj(1) + "'");
    ImportacaoDeclaracao imp(store, dialogos);
    imp.usaCopiasCarregadas(false);
    auto r = imp.importa(imp.selecionaTodos(imp.itens()));
    ASSERT_EQ(r.linhas.size(), 2u);
    EXPECT_EQ(r.linhas[0]["CoImp"], "");
    EXPECT_EQ(r.linhas[1]["CoImp"], "0135");
    EXPECT_EQ(contaLinhas(store, Esquema::instancia().tabela("BD8Emp")), 1);

    // An empty selection ends as `NadaMarcado` and tells the user that no establishment was
    // chosen.
    EXPECT_EQ(imp.importa({}).fim, FimImportacao::NadaMarcado);
    EXPECT_NE(dialogos.vistos.back().texto.find("Nenhum estabelecimento selecionado"), std::string::npos);
}

// Like `ParadaNoPasso`, it asks to stop once, but only while `armado`. This lets the analysis run
// its steps without tripping the stop.
class ParaNoPasso : public Progresso {
public:
    explicit ParaNoPasso(long long n) : n_(n) {}
    void avanca(long long a) override { a_ = a; }
    bool pararSolicitado() override { return armado && a_ >= n_ && !pedido_ && (pedido_ = true); }
    bool armado = false;

private:
    long long n_, a_ = 0;
    bool pedido_ = false;
};

TEST_F(Importacao, InterrupcaoDeixaABaseComoEstava)
{
    declaracaoLimpa(fonte, 2, 30);
    auto arq = geraArquivos(fonte, origem.caminho() / "v").at(0);
    declaracaoLimpa(store, 1, 2);  // something already there
    const std::string emp = conteudo(store, "BD8Emp"), vinc = conteudo(store, "BD8Vinc");
    // The stop is armed only after the analysis, so it lands in the import's step 40, inside a run
    // of 60 bonds.
    ParaNoPasso p(40);
    dialogos.responde(Resposta::Sim);
    ImportacaoDeclaracao imp(store, dialogos, p);
    ASSERT_EQ(imp.analisa(arq, false), FimImportacao::Concluida);
    p.armado = true;
    EXPECT_EQ(imp.importa(imp.selecionaTodos(imp.itens())).fim, FimImportacao::Interrompida);
    // An interrupted import leaves both tables exactly as they were before it.
    EXPECT_EQ(conteudo(store, "BD8Emp"), emp);
    EXPECT_EQ(conteudo(store, "BD8Vinc"), vinc);
}

// ---- the size check before the analysis ----------------------------------------------

TEST(TotalDeclarado, AchaORegistro9PeloPassoDoArquivo)
{
    PastaTemporaria pasta;
    // 550-character records; byte 22 sets the record type.
    std::string r0(550, '0'), r1(550, '1');
    r0[22] = '0';
    r1[22] = '1';
    struct Caso {
        const char* nome;
        std::string fim;
        std::string cauda;
    } casos[] = {{"CR LF", "\r\n", ""},
                 {"LF", "\n", ""},
                 {"CR", "\r", ""},
                 {"LF CR", "\n\r", ""},
                 {"sem terminador", "", ""},
                 {"Ctrl-Z", "\r\n", "\x1a"},
                 {"Ctrl-Z longo", "\n", std::string("\x1a") + std::string(300, 'x')}};
    for (const auto& c : casos) {
        fs::path f = pasta.caminho() / "decl.txt";
        // The same three records under each terminator, some followed by a Ctrl-Z tail.
        // `totalDeclarado` must still find record 9 and read the 50001 bonds it declares.
        gravaArquivo(f, r0 + c.fim + r1 + c.fim + registro9(50001) + c.fim + c.cauda);
        auto t = totalDeclarado(f);
        EXPECT_TRUE(t.legivel) << c.nome;
        ASSERT_TRUE(t.registros2.has_value()) << c.nome;
        EXPECT_EQ(*t.registros2, 50001) << c.nome;
    }
    // A missing file is reported as not legible.
    EXPECT_FALSE(totalDeclarado(pasta.caminho() / "nao-existe").legivel);
}

TEST_F(Importacao, ArquivoGrandeDemaisRecusadoAntesDaAnalise)
{
    fs::path f = origem.caminho() / "grande.txt";
    std::string r0(550, '0');
    r0[22] = '0';
    // A declared total of 50001 bonds gets the file refused before analysis. The message points to
    // "Particionar Arquivo", and `te8stru` is never created.
    gravaArquivo(f, r0 + "\r\n" + registro9(50001) + "\r\n");
    ImportacaoDeclaracao imp(store, dialogos);
    EXPECT_EQ(imp.analisa(f, false), FimImportacao::GrandeDemais);
    EXPECT_NE(dialogos.vistos.back().texto.find("\"Particionar Arquivo\""), std::string::npos);
    EXPECT_FALSE(store.existeTabela("te8stru"));
    // A missing file gives `ArquivoInexistente`.
    EXPECT_EQ(imp.analisa(origem.caminho() / "nada.txt", false), FimImportacao::ArquivoInexistente);
}

// NUL, TAB and ESC in a file never reach the store: the establishment that
// carries one, in its own record or in a bond's, is refused whole with the
// field error the consistency run gives; the others are imported.
TEST_F(Importacao, CaractereDeControleRecusaOEstabelecimentoInteiro)
{
    declaracaoLimpa(fonte, 4, 2);
    const fs::path arq = geraArquivos(fonte, origem.caminho() / "v").at(0);
    std::string bytes = leArquivo(arq);
    const size_t passo = 552;
    // Records: 0, then per establishment its 1 and two 2s, then 9.
    auto registro = [&](int estab, int k) { return (1 + estab * 3 + k) * passo; };
    ASSERT_EQ(bytes[registro(1, 0) + 22], '1');
    // A TAB goes into establishment 0's own record, a NUL into establishment 1's second bond, and
    // an ESC into establishment 2's first bond.
    bytes[registro(0, 0) + 26] = '\t';  // inside the establishment name (24-75)
    bytes[registro(1, 2) + 36] = '\0';  // inside the second bond's name (35-86)
    bytes[registro(2, 1) + 40] = '\x1b';
    gravaArquivo(arq, bytes);

    auto r = importa(arq);
    ASSERT_EQ(r.linhas.size(), 4u);
    // Establishments 0–2 are refused whole with "0020" and a bare "0" total. Establishment 3 keeps
    // both bonds, so `BD8Emp` has one row and `BD8Vinc` two.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(campoImp(r, i, "CoImp"), "0020") << i;
        EXPECT_EQ(campoImp(r, i, "NuTotalImportados"), "0") << i;
    }
    EXPECT_EQ(campoImp(r, 3, "CoImp"), "");
    EXPECT_EQ(campoImp(r, 3, "NuTotalImportados"), "000002");
    EXPECT_EQ(contaLinhas(store, Esquema::instancia().tabela("BD8Emp")), 1);
    EXPECT_EQ(contaLinhas(store, Esquema::instancia().tabela("BD8Vinc")), 2);
    // No stored row of either table holds a control character.
    for (const char* t : {"BD8Emp", "BD8Vinc"})
        EXPECT_FALSE(temCaractereControle(conteudo(store, t))) << t;
}

}  // namespace
}  // namespace orvela::teste
