/*
 * Checks that the per-record checks for an establishment and a bond report exactly the rows that
 * the full consistency run writes for the same single fault, and that their first error names the
 * faulty field. Each case rebuilds a one-establishment, one-bond declaration, applies one SQL
 * fault, runs both paths and compares flattened rows. A second test checks the mapping from state
 * abbreviation to code.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "core/engine/ConsistenciaDeclaracao.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/rules/AnoReferencia.h"
#include "core/rules/ConfiguracaoNomes.h"
#include "core/rules/CriticaRegistroEstabelecimento.h"
#include "core/rules/CriticaRegistroVinculo.h"
#include "core/rules/Referencias.h"
#include "support/PastaTemporaria.h"

namespace orvela::teste {
namespace {

// A finding flattened the way the run writes it: one row per line.
struct Linha {
    // errwar is "err" or "war"; the other three are the code, the label and the content of one
    // written row.
    std::string errwar, retorno, lbl, conteudo;
    // Defaulted equality lets EXPECT_EQ compare whole vectors of rows.
    bool operator==(const Linha&) const = default;
};

// Lets gtest print the differing rows readably when a comparison fails.
std::ostream& operator<<(std::ostream& o, const Linha& l)
{
    return o << l.errwar << " " << l.retorno << " " << l.lbl << " [" << l.conteudo << "]";
}

class CriticaRegistroTeste : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    Store store{pasta.programa()};
    Referencias ref{store};

    ContextoCriticas contexto()
    {
        // Base year 2009, with state codes resolved through ref.codigoUf.
        return {ref, "2009", false, [this](std::string_view sg) { return ref.codigoUf(sg); }};
    }

    // The one establishment and its one bond, as stored.
    Registro estabelecimento() { return seleciona(store, Esquema::instancia().tabela("BD8Emp")).at(0); }
    // at(0) throws if the table is empty, which fails the test.
    Registro vinculo() { return seleciona(store, Esquema::instancia().tabela("BD8Vinc")).at(0); }

    // The rows the run writes for records of one type ('1' or '2').
    std::vector<Linha> linhasDaVerificacao(const std::string& tipo)
    {
        DialogosRoteirizados d;
        ConsistenciaDeclaracao c(store, d);
        ParametrosConsistencia p;
        p.anoBase = "2009";
        c.executa(p);
        std::vector<Linha> r;
        for (const auto& o : ocorrencias(store))
            if (o.tipo == tipo)
                r.push_back({o.errwar, o.retorno, o.lbl, o.conteudo});
        return r;
    }
};

// Each line of a finding becomes one row carrying that finding's severity and code.
std::vector<Linha> linhas(const std::vector<Achado>& achados)
{
    std::vector<Linha> r;
    for (const auto& a : achados)
        for (const auto& l : a.linhas)
            r.push_back({a.erro() ? "err" : "war", a.codigo, l.rotulo, l.conteudo});
    return r;
}

// Points into the given vector; it is null when there are only warnings.
const Achado* primeiroErro(const std::vector<Achado>& achados)
{
    for (const auto& a : achados)
        if (a.erro())
            return &a;
    return nullptr;
}

// One fault in a clean declaration: the record check finds what the run
// writes for that record, row for row, and its first error names the field
// the fault is in (what the entry forms put the focus on).
TEST_F(CriticaRegistroTeste, OsAchadosSaoOsDaVerificacaoENomeiamOCampo)
{
    struct Caso {
        const char* descricao;
        const char* sql;
        char tipo;
        const char* campo;  // of the first error
    };
    const Caso casos[] = {
        {"sem DDD", "UPDATE BD8Emp SET NuDDD = ''", '1', "NuDDD"},
        {"sem telefone", "UPDATE BD8Emp SET NuTelefone = ''", '1', "NuTelefone"},
        {"CEP inválido", "UPDATE BD8Emp SET CoCepEstabelecimento = '00000000'", '1', "CoCepEstabelecimento"},
        {"nome com caractere de controle",
         "UPDATE BD8Emp SET NoRazaoEstabelecimento = 'ABC' || char(7) || 'D'", '1', "NoRazaoEstabelecimento"},
        {"PAT sem quantidades",
         "UPDATE BD8Emp SET InParticipaPAT = '1', NuVinculoPatMaior5 = '000000', "
         "NuVinculoPatMenor5 = '000000'",
         '1', "InParticipaPAT"},
        {"PIS inválido", "UPDATE BD8Vinc SET CoPisPasepEmpregado = '12345678910'", '2',
         "CoPisPasepEmpregado"},
        {"férias sem desligamento", "UPDATE BD8Vinc SET VaGlobalFerias = '00010000'", '2', "VaGlobalFerias"},
        {"adiantamento do 13º no mês 13", "UPDATE BD8Vinc SET Me13AdiantamentoEmpregado = '13'", '2',
         "Me13AdiantamentoEmpregado"},
        {"parcela final paga sem mês", "UPDATE BD8Vinc SET Me13ParcelaFinalEmpregado = '00'", '2',
         "Va13ParcelaFinalEmpregado"},
        {"horas semanais acima de 44", "UPDATE BD8Vinc SET HoSemanaisEmpregado = '45'", '2',
         "HoSemanaisEmpregado"},
        {"nome do empregado com NUL", "UPDATE BD8Vinc SET NoEmpregado = 'ANA' || char(0) || 'X'", '2',
         "NoEmpregado"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.descricao);
        // Starts each case from empty tables so that faults never accumulate across cases.
        store.db().exec("DELETE FROM BD8Emp; DELETE FROM BD8Vinc; DELETE FROM BD8Resp");
        declaracaoLimpa(store, 1, 1);
        // The same union CNPJ is set on both records as a shared base for every fault.
        store.db().exec("UPDATE BD8Emp SET CoCnpjSindical = '37115367003500'");
        store.db().exec(
            "UPDATE BD8Vinc SET CoCnpjSindical = '37115367003500', VaGlobalSindical = '00001500'");
        store.db().exec(k.sql);

        const Registro e = estabelecimento();
        std::vector<Achado> achados;
        if (k.tipo == '1') {
            achados = CriticaRegistroEstabelecimento(contexto()).achados(e);
        } else {
            // The bond check also needs the reference year, derived from the base year and the
            // closing fields.
            const std::string anoR =
                AnoReferencia("2009", e["InEncerramentoAtividade"], e["DaEncerramentoAtividade"]);
            achados =
                CriticaRegistroVinculo(contexto(), ConfiguracaoNomes::padrao()).achados(e, vinculo(), anoR);
        }
        EXPECT_EQ(linhas(achados), linhasDaVerificacao(std::string(1, k.tipo)));
        const Achado* erro = primeiroErro(achados);
        ASSERT_NE(erro, nullptr);
        // On failure, prints the finding's code. In the "parcela final" case the expected field is
        // the value, not the month that was changed.
        EXPECT_EQ(erro->campo, k.campo) << erro->codigo;
    }
}

TEST_F(CriticaRegistroTeste, CodigoDaUfPelaSigla)
{
    EXPECT_EQ(ref.codigoUf("SP"), "35");
    // Trailing spaces are ignored; an empty or unknown abbreviation gives "".
    EXPECT_EQ(ref.codigoUf("SP  "), "35");
    EXPECT_EQ(ref.codigoUf("RJ"), "33");
    EXPECT_EQ(ref.codigoUf(""), "");
    EXPECT_EQ(ref.codigoUf("ZZ"), "");
}

}  // namespace
}  // namespace orvela::teste
