/*
 * Drives ConsistenciaDeclaracao over declarations built in a temporary store and checks the
 * findings it writes, read back through ocorrencias as rows of errwar, tipo, retorno, lbl and
 * conteudo. Each test seeds a clean declaration with declaracaoLimpa, breaks it with SQL updates,
 * then runs the check through the fixture's verifica or a ConsistenciaDeclaracao built in place.
 * It then compares the result code, errosContados and the rows. The tests expect code 0 when
 * nothing is found, 1 for warnings only, 2 or 3 once an error is found (3 when warnings come too),
 * and 4 when the user stops the run. ProgressoRoteirizado and DialogosRoteirizados script the
 * progress bar and the answers to dialogs.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>

#include "core/engine/ConsistenciaDeclaracao.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/store/ErrosConsistencia.h"
#include "core/store/OperacoesComuns.h"
#include "core/store/Responsavel.h"
#include "support/PastaTemporaria.h"

namespace orvela::teste {
namespace {

// Records the bar and asks to stop once, after a given number of steps.
class ProgressoRoteirizado : public Progresso {
public:
    // Query number on which pararSolicitado answers true; the default -1 never matches, so the run
    // is never asked to stop.
    long long pararApos = -1;
    long long total = 0;
    // Every value passed to avanca, in order, so a test can check that the first is 0, that each
    // step adds one and where the bar ended.
    std::vector<long long> posicoes;
    void inicia(long long t, std::string_view) override { total = t; }
    void avanca(long long a) override { posicoes.push_back(a); }
    // Counts every query before comparing, so with pararApos = 3 the first two queries return
    // false, the third true and all later ones false again: the stop request fires once.
    bool pararSolicitado() override
    {
        ++consultas;
        return pararApos >= 0 && consultas == pararApos;
    }
    long long consultas = 0;
};

class Consistencia : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    Store store{pasta.programa()};
    DialogosRoteirizados dialogos;

    // Returns the run's result code. With te8 true it sets the temporary-table, file-flag and
    // responsible options, and the tests that pass true seed and update te8 tables; otherwise base
    // year 2009 is checked. An empty selecao leaves usaSelecao false, so no establishment is
    // filtered out by position.
    int verifica(bool te8 = false, Progresso& p = semProgresso(), std::vector<bool> selecao = {})
    {
        ConsistenciaDeclaracao c(store, dialogos, p);
        ParametrosConsistencia par;
        par.tabelasTemporarias = te8;
        par.flagArquivo = te8;
        par.verificaResponsavel = te8;
        if (!te8)
            par.anoBase = "2009";
        par.usaSelecao = !selecao.empty();
        par.selecao = std::move(selecao);
        return numero(c.executa(par));
    }
    void executa(const std::string& sql) { store.db().exec(sql); }
    // Counts findings with this return code, whatever their label or kind.
    int conta(const std::vector<Ocorrencia>& oc, const std::string& retorno)
    {
        return int(
            std::count_if(oc.begin(), oc.end(), [&](const Ocorrencia& o) { return o.retorno == retorno; }));
    }
    // True when no row is an error; warnings are allowed.
    static bool semErros(const std::vector<Ocorrencia>& oc)
    {
        return std::none_of(oc.begin(), oc.end(), [](const Ocorrencia& o) { return o.errwar == "err"; });
    }
};

TEST_F(Consistencia, DeclaracaoLimpaNaoTemErros)
{
    declaracaoLimpa(store, 2, 3);
    // A clean declaration may still raise warnings, hence r up to 1 while only err rows are ruled
    // out.
    int r = verifica();
    auto oc = ocorrencias(store);
    EXPECT_TRUE(semErros(oc)) << descreve(oc);
    EXPECT_LE(r, 1);
}

TEST_F(Consistencia, CopiasLimpasNaoTemErros)
{
    declaracaoLimpa(store, 2, 3, true);
    int r = verifica(true);
    auto oc = ocorrencias(store);
    EXPECT_TRUE(semErros(oc)) << descreve(oc);
    EXPECT_LE(r, 1);
}

TEST_F(Consistencia, EstabelecimentoComEmpregadosSemVinculosDaDuasLinhas1673SemContar)
{
    declaracaoLimpa(store, 1, 0);
    // With this flag cleared, the run writes two 1673 rows and sets the error bit, yet
    // errosContados stays 0: this finding does not count towards the limit.
    executa("UPDATE BD8Emp SET InTukaNegEstabelecimento = '0'");
    ConsistenciaDeclaracao c(store, dialogos);
    ParametrosConsistencia p;
    p.anoBase = "2009";
    EXPECT_EQ(numero(c.executa(p)) & 2, 2);
    auto oc = ocorrencias(store);
    ASSERT_EQ(conta(oc, "1673"), 2) << descreve(oc);
    EXPECT_EQ(c.errosContados(), 0);
}

TEST_F(Consistencia, AvisoDeEstrangeirosPorTercoDosVinculos)
{
    struct Caso {
        int vinculos, estrangeiros, avisos;
    } casos[] = {{15, 6, 2}, {15, 5, 0}, {4, 4, 0}};
    for (const auto& k : casos) {
        // Each case starts from empty tables so the previous case's rows cannot add to the counts.
        executa("DELETE FROM BD8Emp; DELETE FROM BD8Vinc; DELETE FROM BD8Resp");
        declaracaoLimpa(store, 1, k.vinculos);
        executa("UPDATE BD8Emp SET NuEstrangeirosEstabelec = '" +
                CompletaZeros(std::to_string(k.estrangeiros), 5) + "'");
        verifica();
        auto oc = ocorrencias(store);
        EXPECT_EQ(conta(oc, "1670"), k.avisos) << k.vinculos << "/" << k.estrangeiros;
        if (k.avisos) {
            // The warning's first row carries label 1661 with the bond count as its content.
            auto it = std::find_if(oc.begin(), oc.end(), [](auto& o) { return o.retorno == "1670"; });
            EXPECT_EQ(it->lbl, "1661");
            EXPECT_EQ(it->conteudo, std::to_string(k.vinculos));
            EXPECT_EQ(it->errwar, "war");
        }
    }
}

TEST_F(Consistencia, VinculosDuplicadosEMesmoPisComOutrosDados)
{
    declaracaoLimpa(store, 1, 3, true);
    // Bond 2 repeats bond 1 in the seven fields (another name and number keep the key unique);
    // bond 3 has bond 1's PIS with another birth date.
    executa("UPDATE te8Vinc SET CoPisPasepEmpregado = (SELECT CoPisPasepEmpregado FROM te8Vinc WHERE "
            "NuSequencialRegistro = '000001') WHERE NuSequencialRegistro IN ('000002', '000003')");
    executa("UPDATE te8Vinc SET DaAdmissaoEmpregado = '01032006' WHERE NuSequencialRegistro = '000003'");
    executa("UPDATE te8Vinc SET DaNascimentoEmpregado = '02021981' WHERE NuSequencialRegistro = '000003'");
    verifica(true);
    auto oc = ocorrencias(store);
    // Two bonds, each with its sequence number, PIS, name, admission, dismissal and CBO.
    EXPECT_EQ(conta(oc, "1671"), 12) << descreve(oc);
    std::vector<std::string> seq;
    for (auto& o : oc)
        if (o.retorno == "1671" && o.lbl == "1662")
            seq.push_back(o.conteudo);
    // Only bonds 1 and 2 are listed; bond 3 shares the PIS but differs in admission and birth
    // dates.
    EXPECT_EQ(seq, (std::vector<std::string>{"000001", "000002"}));
    // Names differ between 1 and 2, birth date between 1, 2 and 3: all three carry "3761".
    EXPECT_EQ(conta(oc, "3761"), 15);
}

TEST_F(Consistencia, LimiteDe250ErrosEncerraARodada)
{
    declaracaoLimpa(store, 1, 300);
    executa("UPDATE BD8Vinc SET CoTipoRaca = '5'");  // one counted error a bond
    ConsistenciaDeclaracao c(store, dialogos);
    ParametrosConsistencia p;
    p.anoBase = "2009";
    int r = numero(c.executa(p));
    EXPECT_TRUE(r == 2 || r == 3) << r;
    // 300 bonds with one counted error each would pass the limit; the run stops at the 251st
    // counted error and writes exactly 251 0481 rows.
    EXPECT_EQ(c.errosContados(), 251);
    EXPECT_EQ(conta(ocorrencias(store), "0481"), 251);
    // Only the limit notice is counted here, not other dialogs the run may show.
    int avisos = int(std::count_if(dialogos.vistos.begin(), dialogos.vistos.end(),
                                   [](auto& v) { return v.texto == ErrosConsistencia::kAvisoLimite; }));
    EXPECT_EQ(avisos, 1);
}

TEST_F(Consistencia, PedidoDeParadaConfirmaAntes)
{
    declaracaoLimpa(store, 1, 20);
    {
        // Each block uses a new progress object so the query count restarts; the scripted answer
        // decides what the third query leads to.
        ProgressoRoteirizado p;
        p.pararApos = 3;
        dialogos.responde(Resposta::Nao);
        EXPECT_LE(verifica(false, p), 1);  // "No" goes on to the end
        ASSERT_FALSE(dialogos.vistos.empty());
        EXPECT_EQ(dialogos.vistos.back().texto, "Deseja interromper?");
        EXPECT_EQ(p.posicoes.back(), 21);  // 21 records, one step each
    }
    {
        ProgressoRoteirizado p;
        p.pararApos = 3;
        dialogos.responde(Resposta::Sim);
        // Yes ends the run with code 4 before the last record is reached.
        EXPECT_EQ(verifica(false, p), 4);
        EXPECT_LT(p.posicoes.back(), 21);
    }
}

TEST_F(Consistencia, BarraAvancaUmPassoPorCentesimoDosRegistros)
{
    // T = establishments + bonds; a step every T / 100 records, never every 0.
    struct Caso {
        int estabelecimentos;
        long vinculos;
        long long ultima;
    } casos[] = {{0, 0, 0}, {1, 20, 21}, {1, 300, 100}, {2, 150, 100}};
    for (const auto& k : casos) {
        SCOPED_TRACE(std::to_string(k.estabelecimentos) + " x " + std::to_string(k.vinculos));
        executa("DELETE FROM BD8Emp; DELETE FROM BD8Vinc; DELETE FROM BD8Resp");
        // With zero establishments the tables stay empty.
        if (k.estabelecimentos)
            declaracaoLimpa(store, k.estabelecimentos, k.vinculos);
        ProgressoRoteirizado p;
        verifica(false, p);
        // The bar's total is 100 whatever the record count, even with no records.
        EXPECT_EQ(p.total, 100);
        // posicoes includes the starting 0, so it holds one more entry than the last position.
        ASSERT_EQ(p.posicoes.size(), size_t(k.ultima + 1));
        for (size_t i = 0; i < p.posicoes.size(); ++i)
            ASSERT_EQ(p.posicoes[i], (long long)i);
    }
}

TEST_F(Consistencia, SelecaoPorPosicaoEAnoBase)
{
    declaracaoLimpa(store, 3, 1);
    // A bad race in every establishment; a fourth of another year is never listed.
    executa("UPDATE BD8Vinc SET CoTipoRaca = '5'");
    Registro antigo = estabelecimentoLimpo(Esquema::instancia().tabela("BD8Emp"), cnpj(0), "01", 1);
    antigo["AnBase"] = "2008";
    insere(store, antigo);
    // Selection is by position among the 2009 establishments: only the second is checked, so a
    // single 0481 row appears and its inscricao is cnpj(1).
    verifica(false, semProgresso(), {false, true, false});
    auto oc = ocorrencias(store);
    ASSERT_EQ(conta(oc, "0481"), 1);
    SQLite::Statement st(store.db(), "SELECT inscricao FROM te8errwa WHERE retorno = '0481'");
    ASSERT_TRUE(st.executeStep());
    EXPECT_EQ(st.getColumn(0).getString(), cnpj(1));
}

TEST_F(Consistencia, ValoresSindicaisZeradosE13SemRemuneracaoMensal)
{
    declaracaoLimpa(store, 1, 2);
    // Bond 1: no monthly pay, only the 13th; it has a whole-year absence.
    executa(
        "UPDATE BD8Vinc SET VaJaneiroEmpregado = '000000000', VaFevereiroEmpregado = '000000000', "
        "VaMarcoEmpregado = '000000000', VaAbrilEmpregado = '000000000', VaMaioEmpregado = '000000000', "
        "VaJunhoEmpregado = '000000000', VaJulhoEmpregado = '000000000', VaAgostoEmpregado = '000000000', "
        "VaSetembroEmpregado = '000000000', VaOutubroEmpregado = '000000000', "
        "VaNovembroEmpregado = '000000000', VaDezembroEmpregado = '000000000', CoMotivoPrimAfas = '40', "
        "DaInicioprimeiroAfas = '0101', DaFinalPrimeiroAfas = '3112', QtDiasAfas = '365' "
        "WHERE NuSequencialRegistro = '000001'");
    // Bond 2: a union contribution with its CNPJ: the amount rule applies to it.
    executa("UPDATE BD8Vinc SET CoCNPJSindical = '37115367003500', VaGlobalSindical = '00001500' "
            "WHERE NuSequencialRegistro = '000002'");
    verifica();
    auto oc = ocorrencias(store);
    EXPECT_TRUE(semErros(oc)) << descreve(oc);
    // The zero months with a 13th give one 1675 warning; neither change produces 3508 or 3648, and
    // nothing is an error.
    EXPECT_EQ(conta(oc, "1675"), 1);
    EXPECT_EQ(conta(oc, "3508"), 0);
    EXPECT_EQ(conta(oc, "3648"), 0);
}

TEST_F(Consistencia, ResponsavelERegraDoEstabelecimentoComRotulos)
{
    declaracaoLimpa(store, 1, 1, true);
    executa("UPDATE te8Resp SET InInscrResponsavel = '7', CoCpfResponsavel = '12345678900'");
    executa("UPDATE te8Emp SET NuTelefone = '00000000', NuDDD = '00', AnBase = '2008'");
    verifica(true);
    auto oc = ocorrencias(store);
    // Matches a row on all five fields, so the label and the stored value must both be right.
    auto tem = [&](const char* tipo, const char* retorno, const char* lbl, const char* conteudo,
                   const char* ew) {
        return std::any_of(oc.begin(), oc.end(), [&](const Ocorrencia& o) {
            return o.tipo == tipo && o.retorno == retorno && o.lbl == lbl && o.conteudo == conteudo &&
                   o.errwar == ew;
        });
    };
    // tipo 0 rows belong to the responsible and tipo 1 rows to the establishment; each carries the
    // offending field's label and its value as stored.
    EXPECT_TRUE(tem("0", "0129", "1601", "7", "err")) << descreve(oc);
    EXPECT_TRUE(tem("0", "0210", "3737", "12345678900", "err"));
    EXPECT_TRUE(tem("1", "1911", "1658", "2008", "err"));
    EXPECT_TRUE(tem("1", "3674", "1613", "00", "err"));
}

// One change to a clean declaration of one establishment with one bond, and
// every row the run must write for it, in order.
struct Linha {
    std::string errwar, tipo, retorno, lbl, conteudo;
    // The defaulted equality lets EXPECT_EQ compare whole vectors, element by element and in
    // order.
    bool operator==(const Linha&) const = default;
};
struct CasoUmaFalha {
    const char* descricao;
    const char* sql;
    // resultado is the expected result code and contados the expected errosContados.
    int resultado, contados;
    std::vector<Linha> linhas;
};

// Keeps the order ocorrencias returns, so a case also checks the order the rows are written in.
std::vector<Linha> linhas(const std::vector<Ocorrencia>& oc)
{
    std::vector<Linha> r;
    for (const auto& o : oc)
        r.push_back({o.errwar, o.tipo, o.retorno, o.lbl, o.conteudo});
    return r;
}

// A clean declaration of one establishment with one bond that pays the union
// contribution: the run finds nothing at all in it.
void declaracaoSemAchados(Store& store)
{
    declaracaoLimpa(store, 1, 1);
    // Both the establishment and the bond carry the union CNPJ, and the bond an amount; the first
    // block of the test confirms this yields code 0 and no rows.
    store.db().exec("UPDATE BD8Emp SET CoCnpjSindical = '37115367003500'");
    store.db().exec("UPDATE BD8Vinc SET CoCnpjSindical = '37115367003500', VaGlobalSindical = '00001500'");
}

TEST_F(Consistencia, UmaFalhaPorDeclaracaoDaAsLinhasExatas)
{
    declaracaoSemAchados(store);
    {
        ConsistenciaDeclaracao c(store, dialogos);
        ParametrosConsistencia p;
        p.anoBase = "2009";
        EXPECT_EQ(numero(c.executa(p)), 0);
        EXPECT_TRUE(ocorrencias(store).empty()) << descreve(ocorrencias(store));
    }
    // Counted errors follow findings, not rows: in "telefone sem DDD" three err rows count as two
    // because 3101 writes two rows for one finding, and warnings never count. Code 3 needs both an
    // error and a warning.
    const CasoUmaFalha casos[] = {
        // Both empty fail the telephone rule and still get the pairing's warning.
        {"sem DDD nem telefone",
         "UPDATE BD8Emp SET NuDDD = '', NuTelefone = ''",
         3,
         2,
         {{"err", "1", "3674", "1613", ""},
          {"err", "1", "3674", "1614", ""},
          {"war", "1", "3102", "1613", ""},
          {"war", "1", "3102", "1614", ""}}},
        {"telefone sem DDD",
         "UPDATE BD8Emp SET NuDDD = ''",
         2,
         2,
         {{"err", "1", "3674", "1613", ""},
          {"err", "1", "3101", "1613", ""},
          {"err", "1", "3101", "1614", "32345678"}}},
        {"DDD sem telefone: só o telefone",
         "UPDATE BD8Emp SET NuTelefone = ''",
         2,
         1,
         {{"err", "1", "3674", "1614", ""}}},
        // Once per bond, under the contractual salary, however many months fall short.
        {"dois meses abaixo do mínimo proporcional",
         "UPDATE BD8Vinc SET VaMaioEmpregado = '000050000', VaJunhoEmpregado = '000050000'",
         1,
         0,
         {{"war", "2", "3728", "1634", "000150000"}}},
        {"férias sem desligamento",
         "UPDATE BD8Vinc SET VaGlobalFerias = '00010000'",
         2,
         1,
         {{"err", "2", "3675", "3658", "00010000"}}},
        // The two 13th installments, each its month then its amount.
        {"adiantamento do 13º no mês 13",
         "UPDATE BD8Vinc SET Me13AdiantamentoEmpregado = '13'",
         2,
         2,
         {{"err", "2", "0322", "1653", "13"},
          {"err", "2", "0323", "1655", "12"},
          {"err", "2", "0323", "1653", "13"}}},
        {"parcela final antes do adiantamento",
         "UPDATE BD8Vinc SET Me13ParcelaFinalEmpregado = '10'",
         2,
         1,
         {{"err", "2", "0323", "1655", "10"}, {"err", "2", "0323", "1653", "11"}}},
        {"parcela final paga sem mês",
         "UPDATE BD8Vinc SET Me13ParcelaFinalEmpregado = '00'",
         2,
         1,
         {{"err", "2", "0325", "1656", "000075000"}, {"err", "2", "0325", "1655", "00"}}},
        {"gratificação sem desligamento",
         "UPDATE BD8Vinc SET VaGlobalGratificacoes = '00010000', QtCompGratificacoes = '02'",
         1,
         0,
         {{"war", "2", "3675", "3664", "00010000"}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.descricao);
        // Each case rebuilds the baseline so only its own update differs from it.
        executa("DELETE FROM BD8Emp; DELETE FROM BD8Vinc; DELETE FROM BD8Resp");
        declaracaoSemAchados(store);
        executa(k.sql);
        ConsistenciaDeclaracao c(store, dialogos);
        ParametrosConsistencia p;
        p.anoBase = "2009";
        EXPECT_EQ(numero(c.executa(p)), k.resultado);
        auto oc = ocorrencias(store);
        // Whole-vector comparison: any extra, missing or reordered row fails the case.
        EXPECT_EQ(linhas(oc), k.linhas) << descreve(oc);
        EXPECT_EQ(c.errosContados(), k.contados);
    }
}

TEST_F(Consistencia, AchadosQueSoAvisamNaoContamErro)
{
    struct Caso {
        const char* sql;
        const char* retorno;
        const char* lbl;
    } casos[] = {
        {"UPDATE BD8Emp SET NoMunicEstabelecimento = 'Campinas'", "3666", "3667"},
        {"UPDATE BD8Emp SET NoRazaoEstabelecimento = 'Prefeitura Municipal de Itu', CoNaturezaJuridica = "
         "'1031'",
         "0363", "1618"},
        {"UPDATE BD8Emp SET NoRazaoEstabelecimento = 'Prefeitura Municipal de Itu', CoCnae2 = '8411600'",
         "0372", "1619"},
        {"UPDATE BD8Emp SET PoServicoProprio = '101'", "3521", "3612"},
        {"UPDATE BD8Emp SET NuDDD = '21'", "0402", "1612"},
        {"UPDATE BD8Vinc SET Va13AdiantamentoEmpregado = '000000000', Va13ParcelaFinalEmpregado = "
         "'000000000', "
         "Me13AdiantamentoEmpregado = '00', Me13ParcelaFinalEmpregado = '00'",
         "1676", "1665"},
        {"UPDATE BD8Vinc SET Va13ParcelaFinalEmpregado = '000300000'", "3508", "1664"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.sql);
        executa("DELETE FROM BD8Emp; DELETE FROM BD8Vinc; DELETE FROM BD8Resp");
        declaracaoLimpa(store, 1, 1);
        executa(k.sql);
        ConsistenciaDeclaracao c(store, dialogos);
        ParametrosConsistencia p;
        p.anoBase = "2009";
        // Each change alone must give code 1, no counted error, no err row, and a war row with the
        // given code and label.
        EXPECT_EQ(numero(c.executa(p)), 1);
        EXPECT_EQ(c.errosContados(), 0);
        auto oc = ocorrencias(store);
        EXPECT_TRUE(semErros(oc)) << descreve(oc);
        EXPECT_TRUE(std::any_of(oc.begin(), oc.end(), [&](const Ocorrencia& o) {
            return o.retorno == k.retorno && o.lbl == k.lbl && o.errwar == "war";
        })) << descreve(oc);
    }
}

TEST_F(Consistencia, MesmaInscricaoComOutroPrefixo)
{
    struct Caso {
        const char* descricao;
        const char* campo;
        const char* valor;
        const char* retorno;
        const char* lbl;
        const char* original;
    } casos[] = {
        {"outra razão social", "NoRazaoEstabelecimento", "Padaria Pao Frio Ltda", "3762", "1604",
         "Padaria Pao Quente Ltda"},
        {"outra natureza jurídica", "CoNaturezaJuridica", "2240", "3764", "1619", "2062"},
        {"outra CNAE", "CoCnae2", "4721102", "3763", "1618", "4711302"},
        {"nada diferente", nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.descricao);
        executa("DELETE FROM BD8Emp; DELETE FROM BD8Vinc; DELETE FROM BD8Resp");
        declaracaoLimpa(store, 1, 1);
        // The second establishment is built from cnpj(0) like the first but with "02", and gets a
        // bond of its own; when campo is set, its name, legal nature or CNAE differs from the
        // first's.
        Registro segundo = estabelecimentoLimpo(Esquema::instancia().tabela("BD8Emp"), cnpj(0), "02", 1);
        if (k.campo)
            segundo[k.campo] = k.valor;
        insere(store, segundo);
        insere(store, vinculoLimpo(Esquema::instancia().tabela("BD8Vinc"), segundo, 7));
        ConsistenciaDeclaracao c(store, dialogos);
        ParametrosConsistencia p;
        p.anoBase = "2009";
        const int r = numero(c.executa(p));
        std::vector<Linha> achadas;
        for (const auto& o : ocorrencias(store))
            if (o.retorno >= "3762" && o.retorno <= "3764")
                achadas.push_back({o.errwar, o.tipo, o.retorno, o.lbl, o.conteudo});
        // Identical establishments under the two prefixes raise none of the three codes.
        if (!k.campo) {
            EXPECT_TRUE(achadas.empty()) << descreve(ocorrencias(store));
            EXPECT_EQ(c.errosContados(), 0);
            EXPECT_LE(r, 1);
            continue;
        }
        // Each establishment names itself first, then the other; one counted error each.
        const std::string ret = k.retorno, lbl = k.lbl;
        // Two findings of four rows each: the first lists 01 then 02, the second 02 then 01, each
        // pair giving the prefix and then the differing value.
        const std::vector<Linha> esperadas = {
            {"err", "1", ret, "1602", "01"}, {"err", "1", ret, lbl, k.original},
            {"err", "1", ret, "1602", "02"}, {"err", "1", ret, lbl, k.valor},
            {"err", "1", ret, "1602", "02"}, {"err", "1", ret, lbl, k.valor},
            {"err", "1", ret, "1602", "01"}, {"err", "1", ret, lbl, k.original},
        };
        EXPECT_EQ(achadas, esperadas) << descreve(ocorrencias(store));
        // Each finding counts once, hence 2 for eight rows.
        EXPECT_EQ(c.errosContados(), 2);
        EXPECT_EQ(r & 2, 2);
    }
}

}  // namespace
}  // namespace orvela::teste
