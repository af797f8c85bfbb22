/*
 * Tests the bond operations and the declaration listings. gravaVinculo inserts a bond when no old
 * key is given. Otherwise it rewrites or moves the row found under that key, refusing to land on
 * an existing key. Accepted writes and deletions recount the bonds and foreigners stored on the
 * establishment. Keys include the admission date and, for imported bonds, the sequence number.
 * PaginasVinculos pages a filtered list of one establishment's bonds, and
 * listaEstabelecimentosDoAno lists a base year's establishments under the same filters.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "core/store/AcessoTabela.h"
#include "core/store/ListasDeclaracao.h"
#include "core/store/OperacoesVinculo.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

const ChaveEstabelecimento kEstab{"2009", "12345678000195", "00"};

class VinculosTest : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};

    // Each test starts with one establishment under kEstab, with the defaults applied.
    void SetUp() override
    {
        Registro e = registroEstabelecimento(kEstab);
        e["InInscrEstabelecimento"] = "1";
        e["CoCgcVinculado"] = "00000000000000";
        e["NoRazaoEstabelecimento"] = "COMERCIO EXEMPLO LTDA";
        aplicaPadroesNovoEstabelecimento(e);
        insere(store, e);
    }

    // The name defaults to FULANO plus the PIS, so bonds differ by name unless a name is given.
    Registro vinculo(const std::string& pis, const std::string& nacionalidade = "10",
                     const std::string& nome = "")
    {
        Registro r(Esquema::instancia().tabela("BD8Vinc"));
        r["AnBase"] = kEstab.anoBase;
        r["CoCgcCeiEstabelecimento"] = kEstab.inscricao;
        r["NuPrefixoEstabelecimento"] = kEstab.prefixo;
        r["InInscrEstabelecimento"] = "1";
        r["CoCgcVinculado"] = "00000000000000";
        r["CoPisPasepEmpregado"] = pis;
        r["DaAdmissaoEmpregado"] = "01022009";
        r["NoEmpregado"] = nome.empty() ? "FULANO " + pis : nome;
        r["CoCbo"] = "411005";
        r["DaDesligamentoEmpregado"] = "0000";
        r["CoNacionalidade"] = nacionalidade;
        return r;
    }
    std::pair<std::string, std::string> contagens()
    {
        auto e = buscaEstabelecimento(store, kEstab);
        return {(*e)["NuVinculosEstabelecimento"], (*e)["NuEstrangeirosEstabelec"]};
    }
    // Counts the rows in BD8Vinc across every establishment.
    long long linhas() { return contaLinhas(store, Esquema::instancia().tabela("BD8Vinc")); }
};

TEST_F(VinculosTest, NovoVinculoSobeAsContagensDoEstabelecimento)
{
    // No old key means an insert.
    EXPECT_EQ(gravaVinculo(store, vinculo("12345678919"), std::nullopt), ResultadoVinculo::Gravado);
    EXPECT_EQ(contagens(), std::make_pair(std::string("000001"), std::string("00000")));
    ContagemVinculos c;
    // The optional last argument receives the new counts: two bonds, one of them foreign with
    // nationality 40.
    EXPECT_EQ(gravaVinculo(store, vinculo("10000000006", "40"), std::nullopt, &c), ResultadoVinculo::Gravado);
    EXPECT_EQ(c.total, 2);
    EXPECT_EQ(c.estrangeiros, 1);
    EXPECT_EQ(contagens(), std::make_pair(std::string("000002"), std::string("00001")));
}

TEST_F(VinculosTest, ChaveDuplicadaNaoGravaNada)
{
    ASSERT_EQ(gravaVinculo(store, vinculo("12345678919"), std::nullopt), ResultadoVinculo::Gravado);
    // The counts went stale behind our back: a refused save must not touch them either.
    store.db().exec("UPDATE BD8Emp SET NuVinculosEstabelecimento = '000099'");
    // The row count below proves that no second row was added.
    EXPECT_EQ(gravaVinculo(store, vinculo("12345678919"), std::nullopt), ResultadoVinculo::ChaveDuplicada);
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(contagens().first, "000099");
}

TEST_F(VinculosTest, MudancaDeChaveDeixaUmaLinhaEAlteracaoSimplesReescreve)
{
    const Registro original = vinculo("12345678919");
    ASSERT_EQ(gravaVinculo(store, original, std::nullopt), ResultadoVinculo::Gravado);

    Registro salario = original;
    salario["VaSalContratualEmpregado"] = "000150000";
    // An old key equal to the new one rewrites the row in place.
    ASSERT_EQ(gravaVinculo(store, salario, chaveVinculo(original)), ResultadoVinculo::Gravado);
    EXPECT_EQ((*buscaVinculo(store, chaveVinculo(original)))["VaSalContratualEmpregado"], "000150000");

    Registro admissao = salario;
    admissao["DaAdmissaoEmpregado"] = "15032009";
    // The admission date is part of the key, so this moves the row: the old key finds nothing, the
    // salary travels along, and the count stays at one.
    ASSERT_EQ(gravaVinculo(store, admissao, chaveVinculo(salario)), ResultadoVinculo::Gravado);
    EXPECT_EQ(linhas(), 1);
    EXPECT_FALSE(buscaVinculo(store, chaveVinculo(original)));
    auto nova = buscaVinculo(store, chaveVinculo(admissao));
    ASSERT_TRUE(nova);
    EXPECT_EQ((*nova)["VaSalContratualEmpregado"], "000150000");
    EXPECT_EQ(contagens().first, "000001");
}

TEST_F(VinculosTest, MudancaDeChaveParaUmaExistenteNaoPerdeNenhumaLinha)
{
    const Registro a = vinculo("12345678919");
    Registro b = vinculo("12345678919");
    b["DaAdmissaoEmpregado"] = "15032009";
    ASSERT_EQ(gravaVinculo(store, a, std::nullopt), ResultadoVinculo::Gravado);
    ASSERT_EQ(gravaVinculo(store, b, std::nullopt), ResultadoVinculo::Gravado);
    // Moving b onto a's key is refused and b stays where it was.
    Registro b2 = b;
    b2["DaAdmissaoEmpregado"] = "01022009";
    EXPECT_EQ(gravaVinculo(store, b2, chaveVinculo(b)), ResultadoVinculo::ChaveDuplicada);
    EXPECT_EQ(linhas(), 2);
    EXPECT_TRUE(buscaVinculo(store, chaveVinculo(b)));
    // A bond removed meanwhile is reported, and nothing is inserted in its place.
    excluiVinculo(store, chaveVinculo(b));
    EXPECT_EQ(gravaVinculo(store, b2, chaveVinculo(b)), ResultadoVinculo::NaoEncontrado);
    EXPECT_EQ(linhas(), 1);
}

TEST_F(VinculosTest, VinculoImportadoEhAchadoPelaChaveInteiraComSequencial)
{
    Registro importado = vinculo("12345678919");
    // A filled sequence number becomes part of the key, so a lookup without it misses.
    importado["NuSequencialRegistro"] = "000042";
    insere(store, importado);
    ChaveVinculo semSequencial = chaveVinculo(importado);
    semSequencial.sequencial.clear();
    EXPECT_FALSE(buscaVinculo(store, semSequencial));
    ASSERT_TRUE(buscaVinculo(store, chaveVinculo(importado)));

    // Listed with its sequence number, so the form can find it again.
    PaginasVinculos p(store, {"2009", kEstab.inscricao, "00", "00000000000000", "1"}, {});
    auto linhasLidas = p.proximas(10);
    ASSERT_EQ(linhasLidas.size(), 1u);
    EXPECT_EQ(linhasLidas[0].sequencial, "000042");

    Registro corrigido = importado;
    corrigido["NoEmpregado"] = "FULANO CORRIGIDO";
    // Saving under the full key, sequence number included, updates the imported row rather than
    // adding one.
    EXPECT_EQ(gravaVinculo(store, corrigido, chaveVinculo(importado)), ResultadoVinculo::Gravado);
    EXPECT_EQ(linhas(), 1);
}

TEST_F(VinculosTest, ExclusaoRecontaVinculosEEstrangeiros)
{
    const Registro a = vinculo("12345678919", "40");
    ASSERT_EQ(gravaVinculo(store, a, std::nullopt), ResultadoVinculo::Gravado);
    ASSERT_EQ(gravaVinculo(store, vinculo("10000000006"), std::nullopt), ResultadoVinculo::Gravado);
    EXPECT_EQ(contagens(), std::make_pair(std::string("000002"), std::string("00001")));
    EXPECT_EQ(excluiVinculo(store, chaveVinculo(a)), ResultadoVinculo::Gravado);
    EXPECT_EQ(contagens(), std::make_pair(std::string("000001"), std::string("00000")));
    EXPECT_EQ(excluiVinculo(store, chaveVinculo(a)), ResultadoVinculo::NaoEncontrado);
}

TEST_F(VinculosTest, CorrecaoDoTipoDeInscricaoLevaOsVinculos)
{
    Registro v = vinculo("12345678919");
    v["InInscrEstabelecimento"] = "3";
    v["CoCgcVinculado"] = "";
    insere(store, v);
    store.db().exec("UPDATE BD8Emp SET InInscrEstabelecimento = '3'");
    EstabelecimentoDaLista lista{"2009", kEstab.inscricao, "00", "00000000000000", "1"};
    // While both rows carry type 3, the list built with type 1 shows nothing.
    EXPECT_TRUE(PaginasVinculos(store, lista, {}).proximas(10).empty());

    // Correcting the type updates the establishment and carries its bond along, so the list then
    // finds it.
    ASSERT_TRUE(corrigeTipoInscricao(store, kEstab, "1"));
    EXPECT_EQ((*buscaEstabelecimento(store, kEstab))["InInscrEstabelecimento"], "1");
    auto linhasLidas = PaginasVinculos(store, lista, {}).proximas(10);
    ASSERT_EQ(linhasLidas.size(), 1u);
    // An unknown establishment returns false.
    EXPECT_FALSE(corrigeTipoInscricao(store, {"2009", "99999999000191", "00"}, "1"));
}

TEST_F(VinculosTest, DadosDoMesmoPisEDuplicados)
{
    Registro a = vinculo("12345678919");
    a["DaNascimentoEmpregado"] = "01011980";
    insere(store, a);
    Registro outroAno = a;
    outroAno["AnBase"] = "2010";
    outroAno["NoEmpregado"] = "OUTRO NOME";
    insere(store, outroAno);

    // Only the 2009 row counts for base year 2009.
    EXPECT_EQ(dadosPessoaisDoPis(store, "2009", "12345678919").size(), 1u);
    EXPECT_EQ((*primeiroVinculoDoPis(store, "2009", "12345678919"))["DaNascimentoEmpregado"], "01011980");
    // An unknown PIS yields an empty result.
    EXPECT_FALSE(primeiroVinculoDoPis(store, "2009", "10000000006"));
    // Duplicates are looked for in every base year and prefix.
    Registro igual = a;
    igual["NuPrefixoEstabelecimento"] = "01";
    // igual's prefix 01 has no row, yet both stored bonds, from 2009 and 2010, match.
    EXPECT_EQ(vinculosIguais(store, igual).size(), 2u);
    // Without a PIS the name tells the bonds apart.
    Registro semPis = vinculo("00000000000", "10", "BELTRANO");
    insere(store, semPis);
    Registro outroSemPis = semPis;
    outroSemPis["NoEmpregado"] = "CICRANO";
    EXPECT_TRUE(vinculosIguais(store, outroSemPis).empty());
    // The stored bond matches only itself.
    EXPECT_EQ(vinculosIguais(store, semPis).size(), 1u);
}

TEST_F(VinculosTest, ListaDeVinculosEmPaginasComFiltros)
{
    const char* nomes[] = {"ANA", "BRUNO", "EDUARDO", "FABIO", "GABRIELA", "GUSTAVO", "HELENA", "A_B%C"};
    int n = 0;
    for (const char* nome : nomes) {
        // PIS values run 12000000000, 12000000001 and so on, so FABIO, the fourth, gets
        // 12000000003.
        std::string pis = "1" + std::to_string(2000000000 + n++);
        insere(store, vinculo(pis, "10", nome));
    }
    // A bond of another linked CEI is not listed.
    Registro alheio = vinculo("19999999999", "10", "ANTONIO");
    alheio["CoCgcVinculado"] = "00123456789012";
    insere(store, alheio);

    EstabelecimentoDaLista estab{"2009", kEstab.inscricao, "00", "00000000000000", "1"};
    // Reads every page until an empty one comes back; getting the same names at page sizes 1 and
    // 100 shows that paging neither skips nor repeats rows.
    auto nomesDe = [&](FiltroLista f, size_t pagina = 3) {
        PaginasVinculos p(store, estab, f);
        std::vector<std::string> r;
        for (auto linhas = p.proximas(pagina); !linhas.empty(); linhas = p.proximas(pagina))
            for (auto& l : linhas)
                r.push_back(l.nome);
        return r;
    };
    EXPECT_EQ(nomesDe({}).size(), 8u);
    EXPECT_EQ(nomesDe({}, 1), nomesDe({}, 100));

    // The first two filter fields are codigo and nome, and the last two bound the name's first
    // letter, so E to F gives EDUARDO and FABIO. A given name wins over the letter range, code and
    // name combine, and M with no end letter finds none of these names.
    struct Caso {
        FiltroLista filtro;
        std::vector<std::string> esperados;
    } casos[] = {
        {{"", "", "E", "F"}, {"EDUARDO", "FABIO"}},
        {{"", "GA", "E", "F"}, {"GABRIELA"}},
        {{"", "", "M", ""}, {}},
        {{"12000000003", "", "", ""}, {"FABIO"}},
        {{"1200000000", "G", "", ""}, {"GABRIELA", "GUSTAVO"}},
        {{"", "A_", "", ""}, {"A_B%C"}},  // wildcards typed are taken literally
    };
    for (const auto& c : casos)
        EXPECT_EQ(nomesDe(c.filtro), c.esperados) << c.filtro.codigo << "/" << c.filtro.nome;
}

TEST_F(VinculosTest, ListaDeEstabelecimentosPorInscricaoNomeELetras)
{
    // Adds an establishment of the given year, inscription type and name, with no defaults
    // applied.
    auto novo = [&](const char* insc, const char* tipo, const char* nome, const char* ano = "2009") {
        Registro e = registroEstabelecimento({ano, insc, "00"});
        e["InInscrEstabelecimento"] = tipo;
        e["NoRazaoEstabelecimento"] = nome;
        insere(store, e);
    };
    novo("12300000000191", "1", "EMPRESA UM");
    novo("00123000000002", "2", "FABRICA DOIS");
    novo("00123000000003", "3", "GRANJA TRES");
    novo("12399999000100", "1", "EMPRESA PROXIMO ANO", "2010");

    auto inscricoes = [&](FiltroLista f) {
        std::vector<std::string> r;
        for (auto& l : listaEstabelecimentosDoAno(store, "2009", f))
            r.push_back(l.inscricao);
        return r;
    };
    // Code "123" lists three establishments in inscrição order, SetUp's included, but not
    // 00123000000003, which the name filter "GR" does find.
    EXPECT_EQ(inscricoes({"123", "", "", ""}),
              (std::vector<std::string>{"00123000000002", "12300000000191", "12345678000195"}));
    EXPECT_EQ(inscricoes({"1230", "", "", ""}),
              (std::vector<std::string>{"00123000000002", "12300000000191"}));
    // E to F picks FABRICA DOIS and EMPRESA UM; the EMPRESA of 2010 is outside the year.
    EXPECT_EQ(inscricoes({"", "", "E", "F"}), (std::vector<std::string>{"00123000000002", "12300000000191"}));
    EXPECT_EQ(inscricoes({"", "GR", "E", "F"}), (std::vector<std::string>{"00123000000003"}));
    // With no filter, all of the year's establishments are listed, SetUp's included.
    EXPECT_EQ(listaEstabelecimentosDoAno(store, "2009").size(), 4u);
    EXPECT_EQ(listaEstabelecimentosDoAno(store, "2010").size(), 1u);
}

}  // namespace
