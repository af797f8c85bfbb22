/*
 * Checks the bond rules registered in CatalogoRegras by calling each one by name with fixed string
 * arguments and comparing the exact string it returns. One temporary store is built once for the
 * whole suite and filled with a handful of reference rows. A Referencias reads that store, and a
 * ContextoRegras wraps the Referencias and also carries one configured PIS-to-name binding. Every
 * test shares that context. Each Caso goes through roda, which checks the rule's arity before
 * calling it, and confere reports each failing call with its name and quoted arguments. The first
 * test checks names and arity; the others group cases by the field they validate.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/rules/CatalogoRegras.h"
#include "core/rules/RegrasVinculo.h"
#include "core/store/AcessoTabela.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

// One rule call: the catalog name, the positional string arguments, and the exact string the call
// must return. Results are compared as whole strings, so a different code for the same input fails
// the case.
struct Caso {
    const char* regra;
    std::vector<std::string> args;
    const char* esperado;
};

// A store whose reference tables hold only the few rows these tests name.
class RegrasVinculoTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Objects are built in dependency order: the
    // temporary folder, the store opened on pasta_->programa(), the reference rows, then
    // Referencias over the store and ContextoRegras over Referencias. TearDownTestSuite frees them
    // in the reverse order.
    static void SetUpTestSuite()
    {
        pasta_ = new teste::PastaTemporaria;
        store_ = new Store(pasta_->programa());
        // Every write to the reference tables is made between this call and
        // liberaReferencia(false) at the end of the block, so the store is back in its normal mode
        // before any rule reads it.
        store_->liberaReferencia(true);
        // Empties the named table, then inserts one Registro per inner vector, copying its values
        // into the leading columns by position. A row must not hold more values than the table has
        // columns. Columns beyond the row's length keep whatever the Registro constructor gave
        // them, which is how the single-value rows leave later columns alone.
        auto linhas = [](const char* tabela, std::vector<std::vector<std::string>> linhas) {
            const auto& t = Esquema::instancia().tabela(tabela);
            // Deleting first means only the rows listed here exist. Codes left out on purpose,
            // such as race "9", nationality "99", education "07" or occupation "411006", are then
            // absent, and the tests expect the not-found result for them.
            store_->db().exec("DELETE FROM " + Store::nomeSql(t));
            for (const auto& valores : linhas) {
                Registro r(t);
                for (size_t i = 0; i < valores.size(); ++i)
                    r.valores()[i] = valores[i];
                insere(*store_, r);
            }
        };
        linhas("Tb8raca", {{"2", "BRANCA"}, {"8", "PARDA"}});
        linhas("tb8NACIO", {{"10", "BRASILEIRA"}, {"20", "NATURALIZADA"}, {"35", "ESTRANGEIRA"}});
        // Education codes are stored as two digits. "5" is one character short and gets the format
        // result, while "07" has the right width but no row.
        linhas("tb8INSTR", {{"01", "A"}, {"05", "B"}, {"09", "C"}, {"11", "D"}});
        linhas("tb8TPADM", {{"1", "PRIMEIRO EMPREGO"}, {"2", "REEMPREGO"}});
        linhas("tb8TPSAL", {{"1", "MENSAL"}, {"5", "HORARIO"}});
        // Bond types 10, 35 and 55 are the only ones present. The later tests use 10 as the common
        // case, 55 where apprentice rules apply, and 35 where salary and arrival checks are
        // skipped.
        linhas("tb8vinc", {{"10", "A"}, {"35", "B"}, {"55", "C"}});
        linhas("tb8DESL", {{"11", "A"}, {"31", "B"}, {"60", "C"}});
        // CoCbo, NoCbo, InCriticaAna, InCriticaCbo
        linhas("tb8cbo", {{"411005", "A", "0", "0"}, {"223505", "B", "0", "1"}, {"622005", "C", "1", "0"}});
        // tbDefi holds only types 1 and 2. With the store as source, type 5 therefore fails even
        // though the file branch accepts 1 to 6.
        linhas("tbDefi", {{"1", "FISICA"}, {"2", "AUDITIVA"}});
        linhas("tb8MUNIC", {{"3550308", "SAO PAULO", "01000", "0"}});
        // Two PIS numbers with registered names. One name has several words and the other a single
        // word, so the name test can reach both the first-word comparison and the case with
        // nothing to compare.
        linhas("PISINDEV", {{"12034567899", "MARIA DA SILVA"}, {"20123456783", "JOAQUIM"}});
        // Leaves the reference-table mode before Referencias is built, so nothing after setup runs
        // with writes enabled.
        store_->liberaReferencia(false);

        // Referencias is built on the store and ContextoRegras on Referencias, so both must stay
        // alive for every rule call. The binding added below links PIS 17012345673 to a full name
        // that appears nowhere in PISINDEV.
        referencias_ = new Referencias(*store_);
        contexto_ = new ContextoRegras(*referencias_);
        ConfiguracaoNomes nomes;
        nomes.pis.push_back({"17012345673", "ANA PAULA PEREIRA"});
        contexto_->defineNomes(nomes);
    }
    static void TearDownTestSuite()
    {
        // Frees in reverse order of construction: the context before the Referencias it was built
        // on, then the store, then the folder that holds its files.
        delete contexto_;
        delete referencias_;
        delete store_;
        delete pasta_;
    }

    // Runs the rule by its name, as `orvela-cli regra` does.
    static std::string roda(const Caso& c)
    {
        // Looks the rule up by name exactly as a command-line call would. A missing entry yields a
        // marker string instead of a crash, so the comparison fails with a readable value.
        const auto* e = CatalogoRegras::instancia().procura(c.regra);
        if (!e)
            return "<não registrada>";
        // Arity is checked before the call, so a case with the wrong argument count never reaches
        // funcao. For example, a one-argument rule called with two strings returns "<1
        // argumentos>", which shows the registered count in the failure message.
        if (e->argumentos.size() != c.args.size())
            return "<" + std::to_string(e->argumentos.size()) + " argumentos>";
        // The rule receives the arguments unchanged, including surrounding spaces, and the shared
        // context. Trimming or padding is left entirely to the rule.
        return e->funcao(c.args, *contexto_);
    }

    // Runs a batch of cases and does not stop at the first mismatch. EXPECT_EQ records a failure
    // and continues, so one run reports every wrong result in the batch.
    static void confere(const std::vector<Caso>& casos)
    {
        for (const auto& c : casos) {
            // Builds a label such as CriticaRaca '9'. The quotes show empty and blank arguments,
            // so a failure for "" or "   " can be told apart in the trace.
            std::string chamada = c.regra;
            for (const auto& a : c.args)
                chamada += " '" + a + "'";
            SCOPED_TRACE(chamada);
            EXPECT_EQ(roda(c), c.esperado);
        }
    }

    // Raw pointers shared by every test in the suite. They are set only in SetUpTestSuite and
    // cleared only in TearDownTestSuite, so the tests read them but never replace them.
    static inline teste::PastaTemporaria* pasta_ = nullptr;
    static inline Store* store_ = nullptr;
    static inline Referencias* referencias_ = nullptr;
    static inline ContextoRegras* contexto_ = nullptr;
};

}  // namespace

// Pins each rule name to its argument count. A renamed rule or a changed signature fails here
// before the behaviour tests give a confusing arity marker.
TEST_F(RegrasVinculoTest, EveryBondRuleIsRegisteredWithItsArguments)
{
    const std::pair<const char*, size_t> regras[] = {
        {"CriticaPisEmpregado", 1},
        {"CriticaNomeEmpregado", 2},
        {"CriticaIdadeNascimento", 2},
        {"CriticaDeficiente", 1},
        {"CriticaTipoDeficiencia", 3},
        {"CriticaRaca", 1},
        {"CriticaNacionalidade", 1},
        {"CriticaSexo", 1},
        {"CriticaAnoChegada", 1},
        {"CriticaChegadaNacionalidade", 2},
        {"CriticaChegadaAnoBase", 3},
        {"CriticaChegadaNascimento", 3},
        {"CriticaChegadaAdmissao", 3},
        {"CriticaInstrucao", 1},
        {"CriticaCtps", 1},
        {"CriticaCtpsNumero", 1},
        {"CriticaSerieCtps", 1},
        {"CriticaCtpsSerie", 2},
        {"CriticaSerieNacionalidade", 3},
        {"CriticaCtpsOuCpf", 4},
        {"CriticaCpfEmpregado", 1},
        {"CriticaCpfVinculo", 4},
        {"CriticaDaAdmissao", 1},
        {"CriticaAdmissaoAnoBase", 2},
        {"CriticaAdmissaoEncerramento", 2},
        {"CriticaIdadeAdmissao", 2},
        {"CriticaTipoAdmissao", 1},
        {"CriticaAlvara", 1},
        {"CriticaAlvaraIdade", 4},
        {"CriticaVinculo", 1},
        {"CriticaVinculoPis", 2},
        {"CriticaVinculoTipoInscricao", 2},
        {"CriticaAprendiz", 4},
        {"CriticaAprendizIdade", 5},
        {"CriticaVinculoCnae", 2},
        {"CriticaVinculoNatJur", 2},
        {"CriticaSalarioContratual", 1},
        {"CriticaTipoSalario", 1},
        {"CriticaTipoSalarioValor", 3},
        {"CriticaSalarioVinculo", 2},
        {"CriticaHorasSemanais", 1},
        {"CriticaCbo", 1},
        {"CriticaCboInstrucao", 2},
        {"CriticaCausaDesligamento", 1},
        {"CriticaCausaEncerramento", 4},
        {"CriticaDaDesligamento", 2},
        {"CriticaDesligamentoAdmissao", 3},
        {"CriticaDesligamentoEncerramento", 3},
        {"CriticaCausaData", 2},
        {"CriticaAvisoPrevio", 2},
        {"CriticaValorAvisoPrevio", 1},
        {"CriticaValorRescisorio", 2},
        {"CriticaValorGlobal", 1},
        {"CriticaMesesGlobal", 1},
        {"CriticaValorMeses", 3},
        {"CriticaSomaRescisorios", 5},
        {"CriticaMotivoAfastamento", 1},
        {"CriticaDataAfastamento", 2},
        {"CriticaAfastamentoAdmissao", 3},
        {"CriticaAfastamentoDesligamento", 2},
        {"CriticaMotivoDatas", 3},
        {"CriticaPeriodoAfastamento", 2},
        {"CriticaQtdDiasAfastamento", 2},
        {"CriticaDiasComMotivo", 4},
        {"CriticaOrdemMotivos", 3},
        {"CriticaMunicipioTrabalho", 1},
        {"CriticaHorasMes", 1},
        {"CriticaLimiteHoras", 1},
        {"CriticaHorasSemValor", 2},
        {"CriticaHorasVinculo", 6},
        {"CriticaTetoRemuneracao", 14},
        {"CriticaSalarioMinimoProporcional", 12},
        {"CriticaSalarioDezVezes", 3},
        {"CriticaSalarioInstrucao", 4},
        {"CriticaSemRemuneracao", 20},
        {"CriticaMes13Adiantamento", 1},
        {"CriticaMes13Final", 1},
        {"CriticaValor13Adiantamento", 1},
        {"CriticaValor13Final", 1},
        {"Critica13AdiantamentoValor", 2},
        {"Critica13FinalValor", 2},
        {"Critica13Ordem", 2},
        {"Critica13AdiantamentoAdmissao", 3},
        {"Critica13FinalAdmissao", 3},
        {"Critica13AdiantamentoDesligamento", 2},
        {"Critica13FinalDesligamento", 2},
        {"CriticaMesAdmissao", 3},
        {"CriticaMesDesligamento", 2},
    };
    // Each pair is checked in table order; the scoped trace names the rule in any failure message.
    for (const auto& [nome, aridade] : regras) {
        SCOPED_TRACE(nome);
        const auto* e = CatalogoRegras::instancia().procura(nome);
        // ASSERT_NE ends the whole test at the first unregistered name, so names after it go
        // unchecked until it is registered. The arity check uses EXPECT_EQ, so every mismatch
        // after that point is reported.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->argumentos.size(), aridade);
    }
}

TEST_F(RegrasVinculoTest, PisOfTheEmployee)
{
    // Traces through the PIS rule. Empty input and all zeros give different codes. Surrounding
    // spaces are tolerated, since " 12034567899 " passes like the bare number. Ten digits or a
    // letter give the format code, while twelve digits give "X". A wrong last digit and a number
    // the validity check refuses share the same code.
    std::vector<Caso> casos = {
        {"CriticaPisEmpregado", {""}, "0153"},
        {"CriticaPisEmpregado", {"00000000000"}, "0150"},
        {"CriticaPisEmpregado", {"12034567899"}, "0000"},
        {"CriticaPisEmpregado", {" 12034567899 "}, "0000"},
        {"CriticaPisEmpregado", {"12034567898"}, "0150"},  // wrong check digit
        {"CriticaPisEmpregado", {"12345678900"}, "0150"},  // excluded by the primitive
        {"CriticaPisEmpregado", {"1203456789"}, "0040"},
        {"CriticaPisEmpregado", {"120345678990"}, "X"},
        {"CriticaPisEmpregado", {"1203456789a"}, "0040"},
    };
    // Numbers refused although their check digit is right.
    for (const char* pis :
         {"11111111116", "10000000016", "10000000024", "10000000032", "10000000040", "10000000059",
          "10000000067", "10000000075", "10000000091", "10000000105", "10000000121", "10000000148",
          "10000000156", "10000000164", "10000000172", "10000000199", "10000000202"}) {
        // Confirms ValidaPis accepts each listed number, so when the rule refuses it below, the
        // refusal cannot come from the check digit alone.
        EXPECT_TRUE(ValidaPis(pis)) << pis;
        casos.push_back({"CriticaPisEmpregado", {pis}, "0150"});
    }
    // The listed numbers are appended to the fixed cases and run as one batch, so the trace labels
    // identify which number failed.
    confere(casos);
}

TEST_F(RegrasVinculoTest, NameOfTheEmployeeAgainstRegisteredNames)
{
    // The second argument is the PIS used for the registered-name lookup. 12034567898 differs from
    // the PISINDEV row only in its last digit, so no registered name applies and any name passes.
    // A blank name is treated like an empty one, a run of repeated letters and an accented letter
    // give their own codes, and the single word "JOAO" is refused.
    confere({
        {"CriticaNomeEmpregado", {"", "12034567899"}, "0160"},
        {"CriticaNomeEmpregado", {"   ", ""}, "0160"},
        {"CriticaNomeEmpregado", {"JOAOOOO SILVA", ""}, "3100"},
        {"CriticaNomeEmpregado", {"JOAO", ""}, "0161"},
        {"CriticaNomeEmpregado", {"JOSÉ SILVA", ""}, "0020"},
        {"CriticaNomeEmpregado", {"JOSE SILVA", ""}, "0000"},
        // PISINDEV: the first word must be the registered one.
        {"CriticaNomeEmpregado", {"MARIA SOUZA", "12034567899"}, "0000"},
        {"CriticaNomeEmpregado", {"JOANA DA SILVA", "12034567899"}, "3647"},
        {"CriticaNomeEmpregado", {"JOANA DA SILVA", "12034567898"}, "0000"},
        // A registered name of one word has no first word to compare.
        {"CriticaNomeEmpregado", {"PEDRO SANTOS", "20123456783"}, "0000"},
        // Configured binding: the whole name, compared in upper case.
        {"CriticaNomeEmpregado", {"Ana Paula Pereira", "17012345673"}, "0000"},
        {"CriticaNomeEmpregado", {"ANA PAULA SOUZA", "17012345673"}, "3647"},
    });
}

TEST_F(RegrasVinculoTest, CodedFieldsAreLookedUpInTheirTables)
{
    // Each coded field is tried empty, too short or too long, absent from its table, and present.
    // Causa de desligamento is an exception: "00" passes although it has no row, and a one-digit
    // value gives a different code from the other fields. Município checks the full code 3550308,
    // so a code one off is refused.
    confere({
        {"CriticaRaca", {""}, "0480"},
        {"CriticaRaca", {"9"}, "0481"},
        {"CriticaRaca", {"8"}, "0000"},
        {"CriticaNacionalidade", {""}, "0180"},
        {"CriticaNacionalidade", {"00"}, "0180"},
        {"CriticaNacionalidade", {"1"}, "0040"},
        {"CriticaNacionalidade", {"123"}, "X"},
        {"CriticaNacionalidade", {"99"}, "0181"},
        {"CriticaNacionalidade", {"35"}, "0000"},
        {"CriticaInstrucao", {"00"}, "0200"},
        {"CriticaInstrucao", {"5"}, "0040"},
        {"CriticaInstrucao", {"07"}, "0201"},
        {"CriticaInstrucao", {"05"}, "0000"},
        {"CriticaTipoAdmissao", {""}, "0221"},
        {"CriticaTipoAdmissao", {"12"}, "X"},
        {"CriticaTipoAdmissao", {"9"}, "0220"},
        {"CriticaTipoAdmissao", {"2"}, "0000"},
        {"CriticaTipoSalario", {"0"}, "0241"},
        {"CriticaTipoSalario", {"8"}, "0240"},
        {"CriticaTipoSalario", {"5"}, "0000"},
        {"CriticaVinculo", {"00"}, "0273"},
        {"CriticaVinculo", {"1a"}, "0040"},
        {"CriticaVinculo", {"20"}, "0270"},
        {"CriticaVinculo", {"55"}, "0000"},
        {"CriticaCausaDesligamento", {""}, "0280"},
        {"CriticaCausaDesligamento", {"1"}, "3648"},  // short
        {"CriticaCausaDesligamento", {"00"}, "0000"},
        {"CriticaCausaDesligamento", {"99"}, "0280"},
        {"CriticaCausaDesligamento", {"31"}, "0000"},
        {"CriticaMunicipioTrabalho", {""}, "0040"},
        {"CriticaMunicipioTrabalho", {"3550309"}, "0090"},
        {"CriticaMunicipioTrabalho", {"3550308"}, "0000"},
        {"CriticaDeficiente", {"1"}, "0000"},
        {"CriticaDeficiente", {"3"}, "0001"},
        {"CriticaSexo", {"2"}, "0000"},
        {"CriticaSexo", {""}, "3524"},
        {"CriticaAlvara", {"0"}, "0001"},
    });
}

TEST_F(RegrasVinculoTest, OccupationCodeAndItsEducation)
{
    // Six digits are required: five digits give one code and a letter another. Both the empty
    // string and all zeros give the same code as each other. The second block depends on the flag
    // columns inserted in setup. 223505 has InCriticaCbo set and refuses education 05 but accepts
    // 09 and 11. 622005 has InCriticaAna set and refuses 01. 411005 has neither flag, and an empty
    // or zero education skips the check.
    confere({
        {"CriticaCbo", {"111105"}, "3645"},
        {"CriticaCbo", {"842305"}, "3747"},
        {"CriticaCbo", {""}, "0261"},
        {"CriticaCbo", {"41100"}, "0030"},
        {"CriticaCbo", {"41100a"}, "0040"},
        {"CriticaCbo", {"000000"}, "0261"},
        {"CriticaCbo", {"411006"}, "0260"},
        {"CriticaCbo", {"411005"}, "0000"},
        // InCriticaCbo: higher education only.
        {"CriticaCboInstrucao", {"05", "223505"}, "3501"},
        {"CriticaCboInstrucao", {"09", "223505"}, "0000"},
        {"CriticaCboInstrucao", {"11", "223505"}, "0000"},
        // InCriticaAna: not for the illiterate.
        {"CriticaCboInstrucao", {"01", "622005"}, "3635"},
        {"CriticaCboInstrucao", {"05", "622005"}, "0000"},
        {"CriticaCboInstrucao", {"01", "411005"}, "0000"},
        {"CriticaCboInstrucao", {"", "223505"}, "0000"},
        {"CriticaCboInstrucao", {"00", "223505"}, "0000"},
    });
}

TEST_F(RegrasVinculoTest, DeficiencyTypeFromTheStoreAndFromAFile)
{
    // Arguments are the type, a value like the one CriticaDeficiente accepts, and the source flag.
    // With the second argument 1 a type is required. With 2 the type must be empty or "0", except
    // that the file source also refuses an empty type. The source flag decides whether the type is
    // checked against tbDefi or against the fixed range.
    confere({
        // Store (flag 0): the type is looked up in tbDefi.
        {"CriticaTipoDeficiencia", {"1", "", "0"}, "3701"},
        {"CriticaTipoDeficiencia", {"", "1", "0"}, "3701"},
        {"CriticaTipoDeficiencia", {"5", "1", "0"}, "3701"},
        {"CriticaTipoDeficiencia", {"2", "1", "0"}, "0000"},
        {"CriticaTipoDeficiencia", {"2", "2", "0"}, "3701"},
        {"CriticaTipoDeficiencia", {"0", "2", "0"}, "0000"},
        {"CriticaTipoDeficiencia", {"", "2", "0"}, "0000"},
        // File (flag 1): any type 1 to 6, none is empty.
        {"CriticaTipoDeficiencia", {"", "2", "1"}, "3701"},
        {"CriticaTipoDeficiencia", {"7", "1", "1"}, "3701"},
        {"CriticaTipoDeficiencia", {"0", "1", "1"}, "3701"},
        {"CriticaTipoDeficiencia", {"5", "1", "1"}, "0000"},
        {"CriticaTipoDeficiencia", {"3", "2", "1"}, "3701"},
        {"CriticaTipoDeficiencia", {"0", "2", "1"}, "0000"},
    });
}

TEST_F(RegrasVinculoTest, BirthArrivalAndNationality)
{
    // With base year 2009, birth in 2010 and birth in 2000 give different codes. A person born
    // 01/01/1995 is refused and one born 31/12/1994 passes, so the boundary lies between those two
    // dates. A zero date skips the check. The arrival-year rules compare arrival with nationality,
    // base year, birth year and admission year, and each passes when the nationality is 10 or 00
    // or the other date is zero or malformed.
    confere({
        {"CriticaIdadeNascimento", {"01012010", "2009"}, "0174"},
        {"CriticaIdadeNascimento", {"01012000", "2009"}, "0172"},
        {"CriticaIdadeNascimento", {"01011995", "2009"}, "0176"},
        {"CriticaIdadeNascimento", {"31121994", "2009"}, "0000"},
        {"CriticaIdadeNascimento", {"00000000", "2009"}, "0000"},
        {"CriticaAnoChegada", {"199"}, "0040"},
        {"CriticaAnoChegada", {"1999"}, "0000"},
        {"CriticaChegadaNacionalidade", {"0000", "35"}, "0191"},
        {"CriticaChegadaNacionalidade", {"1999", "10"}, "0190"},
        {"CriticaChegadaNacionalidade", {"0000", "10"}, "0000"},
        {"CriticaChegadaNacionalidade", {"1999", "35"}, "0000"},
        {"CriticaChegadaNacionalidade", {"", "35"}, "0000"},
        {"CriticaChegadaNacionalidade", {"0000", "00"}, "0000"},
        {"CriticaChegadaAnoBase", {"2010", "2009", "35"}, "0192"},
        {"CriticaChegadaAnoBase", {"2010", "2010", "35"}, "0000"},
        {"CriticaChegadaAnoBase", {"2010", "2009", "10"}, "0000"},
        {"CriticaChegadaAnoBase", {"2010", "2009", "00"}, "0000"},
        {"CriticaChegadaNascimento", {"01011990", "1989", "35"}, "0193"},
        {"CriticaChegadaNascimento", {"01011990", "1990", "35"}, "0000"},
        {"CriticaChegadaNascimento", {"01011990", "0000", "35"}, "0000"},
        {"CriticaChegadaAdmissao", {"2005", "01012004", "35"}, "0194"},
        {"CriticaChegadaAdmissao", {"2005", "01012005", "35"}, "0000"},
        {"CriticaChegadaAdmissao", {"2005", "01012004", "10"}, "0000"},
        {"CriticaChegadaAdmissao", {"2005", "0101200", "35"}, "0000"},
    });
}

TEST_F(RegrasVinculoTest, WorkBookletSeriesAndCpf)
{
    // CTPS number and series are checked alone and together. A number given without a series, or a
    // series given without a number, gives different codes, and both empty passes. For
    // CriticaSerieNacionalidade the third argument is the CTPS number; when it is all zeros the
    // series check is skipped. CriticaCtpsOuCpf and CriticaCpfVinculo accept a CTPS or CPF
    // replaced by the code "1503" in the fourth argument. CPF "12345678909" passes while
    // "12345678900" is refused.
    confere({
        {"CriticaCtps", {"12345678"}, "0000"},
        {"CriticaCtps", {"1234a678"}, "0212"},
        {"CriticaCtpsNumero", {""}, "0000"},
        {"CriticaCtpsNumero", {"00000000"}, "0000"},
        {"CriticaCtpsNumero", {"1234567"}, "0040"},
        {"CriticaSerieCtps", {"0012"}, "0000"},
        {"CriticaSerieCtps", {"SÉR"}, "0020"},
        {"CriticaCtpsSerie", {"12345678", "123456"}, "0215"},
        {"CriticaCtpsSerie", {"12345678", "000000"}, "0214"},
        {"CriticaCtpsSerie", {"00000000", "00123"}, "3723"},
        {"CriticaCtpsSerie", {"", "00123"}, "3723"},
        {"CriticaCtpsSerie", {"12345678", ""}, "0214"},
        {"CriticaCtpsSerie", {"12345678", "00123"}, "0000"},
        {"CriticaCtpsSerie", {"", ""}, "0000"},
        // Foreigners: a letter or digit, then four digits.
        {"CriticaSerieNacionalidade", {"A1234", "35", "12345678"}, "0000"},
        {"CriticaSerieNacionalidade", {"-1234", "35", "12345678"}, "0213"},
        {"CriticaSerieNacionalidade", {"A12B4", "35", "12345678"}, "0213"},
        {"CriticaSerieNacionalidade", {"A123", "35", "12345678"}, "0213"},
        // Brazilians: digits only.
        {"CriticaSerieNacionalidade", {"A1234", "10", "12345678"}, "0213"},
        {"CriticaSerieNacionalidade", {"123", "20", "12345678"}, "0000"},
        {"CriticaSerieNacionalidade", {"A1234", "10", "00000000"}, "0000"},
        {"CriticaSerieNacionalidade", {"00000", "35", "12345678"}, "0000"},
        {"CriticaCtpsOuCpf", {"", "", "10", ""}, "0340"},
        {"CriticaCtpsOuCpf", {"00000000", "12345678909", "10", ""}, "0000"},
        {"CriticaCtpsOuCpf", {"12345678", "", "10", "1503"}, "3759"},
        {"CriticaCtpsOuCpf", {"12345678", "", "10", "0000"}, "0000"},
        {"CriticaCtpsOuCpf", {"12345678", "12345678909", "10", "1503"}, "0000"},
        {"CriticaCtpsOuCpf", {"", "", "", ""}, "0000"},
        {"CriticaCpfEmpregado", {""}, "0000"},
        {"CriticaCpfEmpregado", {"00000000000"}, "0000"},
        {"CriticaCpfEmpregado", {"12345678909"}, "0000"},
        {"CriticaCpfEmpregado", {"12345678900"}, "0210"},
        {"CriticaCpfEmpregado", {"11111111111"}, "0210"},  // valid digits, one repeated figure
        {"CriticaCpfEmpregado", {"1234567890"}, "0040"},
        {"CriticaCpfVinculo", {"", "10", "", "2"}, "3722"},
        {"CriticaCpfVinculo", {"00000000000", "97", "0000", ""}, "3722"},
        {"CriticaCpfVinculo", {"", "10", "", "1"}, "0000"},
        {"CriticaCpfVinculo", {"", "10", "1503", "2"}, "0000"},
        {"CriticaCpfVinculo", {"", "20", "", "2"}, "0000"},
        {"CriticaCpfVinculo", {"12345678909", "10", "", "2"}, "0000"},
    });
}

TEST_F(RegrasVinculoTest, AdmissionDateAndAgeAtAdmission)
{
    // Admission dates before 01/01/1911 are refused: 31/12/1910 fails and 01/01/1911 passes, and
    // 31/02/2009 is refused as an invalid date. In the age cases, a birth on 15/06/1998 with
    // admission on 14/06/2008 falls one day short of age ten and is refused, while admission the
    // next day passes. For 2007 admissions, 09/05/2007 is one day before the ninth birthday of
    // someone born 10/05/1998.
    confere({
        {"CriticaDaAdmissao", {""}, "0392"},
        {"CriticaDaAdmissao", {"00000000"}, "0392"},
        {"CriticaDaAdmissao", {"0102200"}, "0040"},
        {"CriticaDaAdmissao", {"31022009"}, "0390"},
        {"CriticaDaAdmissao", {"31121910"}, "0390"},
        {"CriticaDaAdmissao", {"01011911"}, "0000"},
        {"CriticaAdmissaoAnoBase", {"01012010", "2009"}, "0391"},
        {"CriticaAdmissaoAnoBase", {"01012010", "2010"}, "0000"},
        {"CriticaAdmissaoEncerramento", {"30062009", "01072009"}, "0394"},
        {"CriticaAdmissaoEncerramento", {"30062009", "30062009"}, "0000"},
        {"CriticaAdmissaoEncerramento", {"00000000", "01072009"}, "0000"},
        // Admission after 2007: under 10 always, under 14 in the base year.
        {"CriticaIdadeAdmissao", {"15061998", "14062008"}, "0173"},
        {"CriticaIdadeAdmissao", {"15061998", "15062008"}, "0000"},
        {"CriticaIdadeAdmissao", {"01011997", "01022009"}, "0171"},
        {"CriticaIdadeAdmissao", {"01011995", "01022009"}, "0000"},
        {"CriticaIdadeAdmissao", {"29022000", "27022010"}, "0173"},
        {"CriticaIdadeAdmissao", {"29022000", "28022010"}, "0000"},  // birthday in a common year
        // Admission in 2007 or earlier: under 9 only.
        {"CriticaIdadeAdmissao", {"10051998", "11052007"}, "0000"},
        {"CriticaIdadeAdmissao", {"10051998", "09052007"}, "0169"},
        {"CriticaIdadeAdmissao", {"00000000", "09052007"}, "0000"},
        {"CriticaIdadeAdmissao", {"1005199", "09052007"}, "0000"},
    });
}

TEST_F(RegrasVinculoTest, MinorsPermitAndApprentices)
{
    // Arguments are the permit flag, the bond type, the birth date and the admission date. Born
    // 01/01/1993 and admitted 02/01/2008 means 15 at admission. Born 01/01/1996 means 12, and born
    // 01/01/1990 means 18. For apprentices, birth 15/06/1995 with admission 01/03/2009 is 13 and
    // is refused, while admission 16/06/2009 is 14 and passes. In CriticaAprendizIdade the first
    // argument is the education code: 07 and 05 are refused at the two age edges, and 06 passes.
    confere({
        // Admitted at 15, 16 at most in the base year.
        {"CriticaAlvaraIdade", {"2", "10", "01011993", "02012008"}, "3133"},
        {"CriticaAlvaraIdade", {"1", "10", "01011993", "02012008"}, "0000"},
        {"CriticaAlvaraIdade", {"1", "55", "01011993", "02012008"}, "3531"},
        {"CriticaAlvaraIdade", {"2", "55", "01011993", "02012008"}, "0000"},
        // Admitted at 12: a permit is always needed, but not for an apprentice.
        {"CriticaAlvaraIdade", {"2", "55", "01011996", "02012008"}, "3133"},
        {"CriticaAlvaraIdade", {"1", "55", "01011996", "02012008"}, "3531"},
        {"CriticaAlvaraIdade", {"1", "10", "01011996", "02012008"}, "0000"},
        // Of age: no permit.
        {"CriticaAlvaraIdade", {"1", "10", "01011990", "02012008"}, "3531"},
        {"CriticaAlvaraIdade", {"2", "10", "01011990", "02012008"}, "0000"},
        {"CriticaAlvaraIdade", {"2", "10", "", "02012008"}, "0000"},
        // Apprentice without deficiency: 14 to 24.
        {"CriticaAprendiz", {"55", "01032009", "01011980", "2"}, "3502"},
        {"CriticaAprendiz", {"55", "01032009", "01011996", ""}, "3502"},
        {"CriticaAprendiz", {"55", "01032009", "01011990", "2"}, "0000"},
        {"CriticaAprendiz", {"55", "01032009", "15061995", "2"}, "3502"},  // 13 on admission
        {"CriticaAprendiz", {"55", "16062009", "15061995", "2"}, "0000"},
        {"CriticaAprendiz", {"55", "16062009", "15061985", "2"}, "3502"},  // past the 24th birthday
        {"CriticaAprendiz", {"55", "01032009", "01011980", "1"}, "0000"},  // with a deficiency
        {"CriticaAprendiz", {"10", "01032009", "01011980", "2"}, "0000"},
        {"CriticaAprendizIdade", {"07", "55", "0", "15061985", "2009"}, "3503"},
        {"CriticaAprendizIdade", {"06", "55", "", "15061985", "2009"}, "0000"},
        {"CriticaAprendizIdade", {"05", "55", "0", "15061995", "2009"}, "3503"},
        {"CriticaAprendizIdade", {"06", "55", "0", "15061995", "2009"}, "0000"},
        {"CriticaAprendizIdade", {"07", "55", "1", "15061985", "2009"}, "0000"},
        {"CriticaAprendizIdade", {"07", "10", "0", "15061985", "2009"}, "0000"},
    });
}

TEST_F(RegrasVinculoTest, BondTypeAgainstPisInscriptionActivityAndLegalNature)
{
    // Bond type 10 is refused with PIS numbers that start 109, 119 or 267, and accepted with those
    // starting 120. Bond types 35 and 80 skip the PIS check. Type 10 pairs with inscription type 1
    // and type 15 with type 3. The code 00 or an empty inscription type skips the check. Type 10
    // is also refused with activity 8411600 and legal nature 1031, while type 30 or 97 passes with
    // them.
    confere({
        {"CriticaVinculoPis", {"10", "10912345672"}, "0272"},
        {"CriticaVinculoPis", {"10", "11912345672"}, "0272"},
        {"CriticaVinculoPis", {"10", "26712345675"}, "0272"},
        {"CriticaVinculoPis", {"35", "10912345672"}, "0000"},
        {"CriticaVinculoPis", {"80", "16812345672"}, "0000"},
        {"CriticaVinculoPis", {"10", "12034567899"}, "0000"},
        {"CriticaVinculoPis", {"10", "12012345672"}, "0000"},
        {"CriticaVinculoTipoInscricao", {"10", "1"}, "0000"},
        {"CriticaVinculoTipoInscricao", {"15", "1"}, "0271"},
        {"CriticaVinculoTipoInscricao", {"15", "3"}, "0000"},
        {"CriticaVinculoTipoInscricao", {"10", "3"}, "0271"},
        {"CriticaVinculoTipoInscricao", {"00", "3"}, "0000"},
        {"CriticaVinculoTipoInscricao", {"10", ""}, "0000"},
        {"CriticaVinculoCnae", {"10", "8411600"}, "3507"},
        {"CriticaVinculoCnae", {"30", "8411600"}, "0000"},
        {"CriticaVinculoCnae", {"10", "4711302"}, "0000"},
        {"CriticaVinculoNatJur", {"10", "1031"}, "3519"},
        {"CriticaVinculoNatJur", {"97", "1031"}, "0000"},
        {"CriticaVinculoNatJur", {"10", "2062"}, "0000"},
    });
}

TEST_F(RegrasVinculoTest, ContractualSalaryAndWeeklyHours)
{
    // Values are nine-digit cents. 000046500 is the lowest monthly salary type 1 accepts for bond
    // 10, and 000046499 falls just below it. 006975000 is 150 times 46500 and is refused as too
    // high. Salary type 5, bond types 35 and 00, and an empty value skip the range check. Weekly
    // hours from 01 to 44 pass, 45 and 00 are refused, and one or three digits give format
    // results.
    confere({
        {"CriticaSalarioContratual", {"000046500"}, "0000"},
        {"CriticaSalarioContratual", {"46500"}, "0040"},
        {"CriticaTipoSalarioValor", {"000000000", "1", "10"}, "0232"},
        {"CriticaTipoSalarioValor", {"000046499", "1", "10"}, "0230"},
        {"CriticaTipoSalarioValor", {"000046500", "1", "10"}, "0000"},
        {"CriticaTipoSalarioValor", {"006975000", "1", "10"}, "0231"},
        {"CriticaTipoSalarioValor", {"000046499", "5", "10"}, "0000"},
        {"CriticaTipoSalarioValor", {"000000000", "1", "35"}, "0000"},
        {"CriticaTipoSalarioValor", {"000000000", "1", "00"}, "0000"},
        {"CriticaTipoSalarioValor", {"", "1", "10"}, "0000"},
        {"CriticaSalarioVinculo", {"10", "000000000"}, "0232"},
        {"CriticaSalarioVinculo", {"10", "12"}, "0040"},
        {"CriticaSalarioVinculo", {"10", "000100000"}, "0000"},
        {"CriticaSalarioVinculo", {"35", "000000000"}, "0000"},
        {"CriticaHorasSemanais", {""}, "0251"},
        {"CriticaHorasSemanais", {"00"}, "0251"},
        {"CriticaHorasSemanais", {"01"}, "0000"},
        {"CriticaHorasSemanais", {"44"}, "0000"},
        {"CriticaHorasSemanais", {"45"}, "0250"},
        {"CriticaHorasSemanais", {"4"}, "0040"},
        {"CriticaHorasSemanais", {"440"}, "X"},
    });
}

TEST_F(RegrasVinculoTest, DismissalDateAndCause)
{
    // Dismissal dates are DDMM read against the base year. 29/02 is refused in 2009 but accepted
    // in 2008. A date before the admission is refused only when the admission falls in the base
    // year, and "0000" means there was no dismissal. In CriticaCausaEncerramento the second and
    // third arguments are years: only when they match and the first argument is "1" must the cause
    // be one of the table rows, for example "60".
    confere({
        {"CriticaDaDesligamento", {"", "2009"}, "0292"},
        {"CriticaDaDesligamento", {"152", "2009"}, "0040"},
        {"CriticaDaDesligamento", {"0000", "2009"}, "0000"},
        {"CriticaDaDesligamento", {"2902", "2009"}, "0292"},
        {"CriticaDaDesligamento", {"2902", "2008"}, "0000"},
        {"CriticaDaDesligamento", {"3112", "2009"}, "0000"},
        {"CriticaDesligamentoAdmissao", {"1403", "15032009", "2009"}, "0290"},
        {"CriticaDesligamentoAdmissao", {"1503", "15032009", "2009"}, "0000"},
        {"CriticaDesligamentoAdmissao", {"1403", "15032008", "2009"}, "0000"},
        {"CriticaDesligamentoAdmissao", {"0000", "15032009", "2009"}, "0000"},  // no dismissal
        {"CriticaDesligamentoEncerramento", {"1507", "30062009", "2009"}, "3603"},
        {"CriticaDesligamentoEncerramento", {"3006", "30062009", "2009"}, "0000"},
        {"CriticaDesligamentoEncerramento", {"1507", "30062008", "2009"}, "0000"},
        {"CriticaDesligamentoEncerramento", {"1507", "00000000", "2009"}, "0000"},
        {"CriticaCausaData", {"1503", "71"}, "3512"},
        {"CriticaCausaData", {"0000", "71"}, "0000"},
        {"CriticaCausaData", {"0000", "11"}, "0291"},
        {"CriticaCausaData", {"", "11"}, "0291"},
        {"CriticaCausaData", {"1503", "11"}, "0000"},
        {"CriticaCausaData", {"1503", "00"}, "0293"},
        {"CriticaCausaData", {"1503", ""}, "0293"},
        {"CriticaCausaData", {"0000", "00"}, "0000"},
        {"CriticaCausaEncerramento", {"1", "2009", "2009", "00"}, "0281"},
        {"CriticaCausaEncerramento", {"1", "2009", "2009", ""}, "0281"},
        {"CriticaCausaEncerramento", {"1", "2009", "2009", "60"}, "0000"},
        {"CriticaCausaEncerramento", {"1", "2008", "2009", ""}, "0000"},
        {"CriticaCausaEncerramento", {"2", "2009", "2009", ""}, "0000"},
    });
}

TEST_F(RegrasVinculoTest, NoticeAndTerminationAmounts)
{
    // Fixed widths differ by field: the notice value takes nine digits, while the global value
    // takes eight and refuses six or nine. A termination amount is refused when the cause is 00 or
    // empty, unless the amount is zero in any written form ("0,00", all zeros, "0" or empty).
    // CriticaValorMeses names the field as its third argument; each named field gets its own code
    // when the months are given without a value, and an unknown name such as "ferias" returns "X".
    confere({
        {"CriticaValorAvisoPrevio", {""}, "0335"},
        {"CriticaValorAvisoPrevio", {"000000000"}, "0000"},
        {"CriticaValorAvisoPrevio", {"12345"}, "0040"},
        {"CriticaAvisoPrevio", {"000150000", "11"}, "0000"},
        {"CriticaAvisoPrevio", {"000150000", "31"}, "0335"},
        {"CriticaAvisoPrevio", {"000000000", "31"}, "0000"},
        {"CriticaValorRescisorio", {"11", "00150000"}, "0000"},
        {"CriticaValorRescisorio", {"00", "00150000"}, "3675"},
        {"CriticaValorRescisorio", {"", "1.500,00"}, "3675"},
        {"CriticaValorRescisorio", {"00", "0,00"}, "0000"},
        {"CriticaValorRescisorio", {"00", "00000000"}, "0000"},
        {"CriticaValorRescisorio", {"00", "0"}, "0000"},
        {"CriticaValorRescisorio", {"00", ""}, "0000"},
        {"CriticaValorGlobal", {"00150000"}, "0000"},
        {"CriticaValorGlobal", {"150000"}, "3648"},
        {"CriticaValorGlobal", {"000150000"}, "3648"},
        {"CriticaValorGlobal", {""}, "3648"},
        {"CriticaMesesGlobal", {"03"}, "0000"},
        {"CriticaMesesGlobal", {"3"}, "3648"},
        {"CriticaValorMeses", {"00000000", "00", "VaGlobalBcoHoras"}, "0000"},
        {"CriticaValorMeses", {"00000000", "03", "VaGlobalBcoHoras"}, "3681"},
        {"CriticaValorMeses", {"", "03", "VaGlobalDissidio"}, "3682"},
        {"CriticaValorMeses", {"0,00", "03", "gratificacoes"}, "3683"},
        {"CriticaValorMeses", {"00150000", "00", "VaGlobalDissidio"}, "3680"},
        {"CriticaValorMeses", {"00150000", "", "VaGlobalDissidio"}, "3680"},
        {"CriticaValorMeses", {"00150000", "03", "VaGlobalDissidio"}, "0000"},
        {"CriticaValorMeses", {"00150000", "03", "ferias"}, "X"},
        {"CriticaSomaRescisorios", {"00000000", "", "abc", "0", "00000000"}, "3758"},
        {"CriticaSomaRescisorios", {"00000000", "", "abc", "0", "00000001"}, "0000"},
    });
}

TEST_F(RegrasVinculoTest, Absences)
{
    // Absence reasons 00 and 40 pass, while 80 and 15 are refused. Absence dates are DDMM in the
    // base year, so 31/04 is refused. Comparisons are by month and then day: 01/05 comes after a
    // dismissal on 30/04. CriticaMotivoDatas needs a reason and a start date to appear together. A
    // day count of 366 is refused and 365 passes. In CriticaOrdemMotivos a later reason slot may
    // not be filled while an earlier one is empty or 00.
    confere({
        {"CriticaMotivoAfastamento", {"00"}, "0000"},
        {"CriticaMotivoAfastamento", {"40"}, "0000"},
        {"CriticaMotivoAfastamento", {"80"}, "3629"},
        {"CriticaMotivoAfastamento", {"15"}, "3629"},
        {"CriticaMotivoAfastamento", {""}, "0040"},
        {"CriticaDataAfastamento", {"0000", "2009"}, "0000"},
        {"CriticaDataAfastamento", {"3104", "2009"}, "3630"},
        {"CriticaDataAfastamento", {"3004", "2009"}, "0000"},
        {"CriticaDataAfastamento", {"304", "2009"}, "0040"},
        {"CriticaAfastamentoAdmissao", {"1003", "15032009", "2009"}, "3632"},
        {"CriticaAfastamentoAdmissao", {"1503", "15032009", "2009"}, "0000"},
        {"CriticaAfastamentoAdmissao", {"1003", "15032008", "2009"}, "0000"},
        {"CriticaAfastamentoAdmissao", {"0000", "15032009", "2009"}, "0000"},
        {"CriticaAfastamentoDesligamento", {"1604", "1504"}, "3631"},
        {"CriticaAfastamentoDesligamento", {"1504", "1504"}, "0000"},
        {"CriticaAfastamentoDesligamento", {"0105", "3004"}, "3631"},  // month before day
        {"CriticaAfastamentoDesligamento", {"1604", "0000"}, "0000"},
        {"CriticaMotivoDatas", {"0000", "40", "1"}, "3638"},
        {"CriticaMotivoDatas", {"", "40", "0"}, "3643"},
        {"CriticaMotivoDatas", {"1503", "00", "1"}, "3646"},
        {"CriticaMotivoDatas", {"1503", "", "0"}, "3646"},
        {"CriticaMotivoDatas", {"1503", "4x", "0"}, "3646"},
        {"CriticaMotivoDatas", {"1503", "40", "1"}, "0000"},
        {"CriticaMotivoDatas", {"0000", "00", "1"}, "0000"},
        {"CriticaPeriodoAfastamento", {"1503", "1403"}, "3633"},
        {"CriticaPeriodoAfastamento", {"1503", "0104"}, "0000"},
        {"CriticaPeriodoAfastamento", {"1503", "0000"}, "0000"},
        {"CriticaQtdDiasAfastamento", {"000", ""}, "0000"},
        {"CriticaQtdDiasAfastamento", {"366", "40"}, "3640"},
        {"CriticaQtdDiasAfastamento", {"365", "40"}, "0000"},
        {"CriticaQtdDiasAfastamento", {"030", "00"}, "3753"},
        {"CriticaQtdDiasAfastamento", {"30", "40"}, "0040"},
        {"CriticaDiasComMotivo", {"00", "", "40", "000"}, "3644"},
        {"CriticaDiasComMotivo", {"40", "", "", ""}, "3644"},
        {"CriticaDiasComMotivo", {"40", "", "", "030"}, "0000"},
        {"CriticaDiasComMotivo", {"00", "00", "", "000"}, "0000"},
        {"CriticaOrdemMotivos", {"", "", "40"}, "3749"},
        {"CriticaOrdemMotivos", {"10", "00", "40"}, "3749"},
        {"CriticaOrdemMotivos", {"00", "40", ""}, "3748"},
        {"CriticaOrdemMotivos", {"10", "40", "50"}, "0000"},
        {"CriticaOrdemMotivos", {"10", "", ""}, "0000"},
    });
}

TEST_F(RegrasVinculoTest, MonthlyHours)
{
    // CriticaLimiteHoras accepts 100 and refuses 101. In CriticaHorasVinculo, month 02 comes
    // before an admission in 03/2009 and is refused with one code when the closing year is empty
    // or 2009. With closing year 2010 the same month is instead checked for hours without a value.
    // Month 07 comes after a dismissal in month 06 and is refused with a third code, while month
    // 06 itself passes.
    confere({
        {"CriticaHorasMes", {"010"}, "0000"},
        {"CriticaHorasMes", {"1a"}, "0030"},
        {"CriticaHorasMes", {""}, "0030"},
        {"CriticaLimiteHoras", {"100"}, "0000"},
        {"CriticaLimiteHoras", {"101"}, "3698"},
        {"CriticaHorasSemValor", {"010", "000000000"}, "3677"},
        {"CriticaHorasSemValor", {"000", "000000000"}, "0000"},
        {"CriticaHorasSemValor", {"010", "000100000"}, "0000"},
        // valor, horas, mes, ano de encerramento, MMAAAA da admissão, mês do desligamento
        {"CriticaHorasVinculo", {"0", "0", "02", "", "032009", "0"}, "0000"},
        {"CriticaHorasVinculo", {"0", "10", "02", "", "032009", "0"}, "3711"},
        {"CriticaHorasVinculo", {"0", "10", "02", "2009", "032009", "0"}, "3711"},
        {"CriticaHorasVinculo", {"0", "10", "02", "2010", "032009", "0"}, "3677"},
        {"CriticaHorasVinculo", {"100000", "10", "02", "2010", "032009", "0"}, "0000"},
        {"CriticaHorasVinculo", {"0", "10", "04", "", "032009", "0"}, "3677"},
        {"CriticaHorasVinculo", {"100000", "10", "04", "", "032009", "0"}, "0000"},
        {"CriticaHorasVinculo", {"0", "10", "02", "", "032005", "0"}, "3677"},
        {"CriticaHorasVinculo", {"100000", "10", "02", "", "032005", "0"}, "0000"},
        {"CriticaHorasVinculo", {"100000", "10", "07", "", "032005", "06"}, "3710"},
        {"CriticaHorasVinculo", {"0", "10", "06", "", "032005", "06"}, "0000"},
    });
}

TEST_F(RegrasVinculoTest, RemunerationAgainstMinimumWageAndCeiling)
{
    // valor, mes, vínculo, tipo de salário, natureza jurídica, admissão, R, desligamento, três afastamentos
    auto teto = [](std::string valor, std::string mes, std::string tipoSalario = "1",
                   std::string natJur = "2062", std::string admissao = "01012005",
                   std::string deslig = "0000", std::string ini1 = "0000", std::string fim1 = "0000",
                   std::string vinculo = "10") {
        // The lambda's parameters are not in argument order. vinculo is its last parameter but is
        // placed third, and the base year "2009" is fixed at position seven. Only the first
        // absence is varied; the other two stay "0000" and the last two arguments are empty.
        return Caso{"CriticaTetoRemuneracao",
                    {valor, mes, vinculo, tipoSalario, natJur, admissao, "2009", deslig, ini1, fim1, "0000",
                     "0000", "", ""},
                    ""};
    };
    // Lets each row name its expected result separately from the Caso built by teto, which always
    // leaves esperado empty.
    struct Linha {
        Caso caso;
        const char* esperado;
    };
    // The monthly minimum is 41500 in January and 46500 from February, so 000041499 in month 01
    // and 000046499 in month 02 are refused. Months that are only partly worked pass a value of
    // 000020000: an admission on 15/03 in March, a dismissal on 15/06 in June, or an absence
    // running from 10/04 to 10/06. The ceiling is 150 times the month's minimum: 006975000 in
    // February, and 006225000 in January for type 5.
    const Linha linhas[] = {
        {teto("", "02"), "0315"},
        {teto("4650", "02"), "0040"},
        {teto("000000000", "02"), "0000"},
        {teto("000041499", "01"), "0312"},
        {teto("000041500", "01"), "0000"},
        {teto("000046499", "02"), "0312"},
        {teto("000046499", "02", "5"), "0000"},
        {teto("000046499", "02", "1", "1015"), "0000"},
        {teto("000046499", "02", "1", "2062", "01012005", "0000", "0000", "0000", "35"), "0000"},
        // Months not worked in full: admission, dismissal, absence.
        {teto("000020000", "03", "1", "2062", "15032009"), "0000"},
        {teto("000046499", "03", "1", "2062", "01032009"), "0312"},
        {teto("000020000", "06", "1", "2062", "01012005", "1506"), "0000"},
        {teto("000046499", "05", "1", "2062", "01012005", "1506"), "0312"},
        {teto("000020000", "05", "1", "2062", "01012005", "0000", "1004", "1006"), "0000"},
        {teto("000020000", "08", "1", "2062", "01012005", "0000", "1004", "0000"), "0000"},
        {teto("000046499", "03", "1", "2062", "01012005", "0000", "1004", "1006"), "0312"},
        // Ceiling: 150 minimum wages of the month.
        {teto("006975000", "02"), "0313"},
        {teto("006974999", "02"), "0000"},
        {teto("006975000", "02", "5"), "0313"},
        {teto("006225000", "01", "5"), "0313"},
    };
    for (const auto& l : linhas) {
        // Each row's expected string is copied into a fresh Caso, and confere runs it alone so its
        // trace label stands by itself.
        Caso c = l.caso;
        c.esperado = l.esperado;
        confere({c});
    }

    // valor, mes, salário contratual, tipo, vínculo, desligamento, três afastamentos
    confere({
        {"CriticaSalarioMinimoProporcional",
         {"69999", "03", "100000", "1", "10", "", "", "", "", "", "", ""},
         "3728"},
        {"CriticaSalarioMinimoProporcional",
         {"70000", "03", "100000", "1", "10", "", "", "", "", "", "", ""},
         "0000"},
        {"CriticaSalarioMinimoProporcional",
         {"0", "03", "100000", "1", "10", "", "", "", "", "", "", ""},
         "0000"},
        {"CriticaSalarioMinimoProporcional",
         {"69999", "03", "100000", "5", "10", "", "", "", "", "", "", ""},
         "0000"},
        {"CriticaSalarioMinimoProporcional",
         {"69999", "03", "100000", "1", "35", "", "", "", "", "", "", ""},
         "0000"},
        {"CriticaSalarioMinimoProporcional",
         {"69999", "03", "100000", "1", "10", "1507", "", "", "", "", "", ""},
         "3728"},
        {"CriticaSalarioMinimoProporcional",
         {"69999", "07", "100000", "1", "10", "1507", "", "", "", "", "", ""},
         "0000"},
        {"CriticaSalarioMinimoProporcional",
         {"69999", "03", "100000", "1", "10", "0000", "0000", "0000", "1002", "2003", "", ""},
         "0000"},
        {"CriticaSalarioMinimoProporcional",
         {"69999", "03", "100000", "1", "10", "0000", "0000", "0000", "1002", "2004", "", ""},
         "3728"},
        {"CriticaSalarioMinimoProporcional",
         {"6999a", "03", "100000", "1", "10", "", "", "", "", "", "", ""},
         "0000"},
        {"CriticaSalarioDezVezes", {"000500000", "03", "000050000"}, "0314"},
        {"CriticaSalarioDezVezes", {"000500000", "01", "000050000"}, "0000"},
        {"CriticaSalarioDezVezes", {"000500001", "03", "000050000"}, "0000"},
        {"CriticaSalarioDezVezes", {"000000000", "03", "000000000"}, "0000"},
        // Ten minimum wages up to education 7, twenty from 8.
        {"CriticaSalarioInstrucao", {"000465001", "05", "2062", "02"}, "3768"},
        {"CriticaSalarioInstrucao", {"000465000", "05", "2062", "02"}, "0000"},
        {"CriticaSalarioInstrucao", {"000415001", "05", "2062", "01"}, "3768"},
        {"CriticaSalarioInstrucao", {"000930001", "09", "2062", "02"}, "3768"},
        {"CriticaSalarioInstrucao", {"000930000", "09", "2062", "02"}, "0000"},
        {"CriticaSalarioInstrucao", {"000465001", "05", "2011", "02"}, "0000"},
        {"CriticaSalarioInstrucao", {"000465001", "05", "1031", "02"}, "0000"},
        {"CriticaSalarioInstrucao", {"000465001", "05", "5002", "02"}, "3768"},
    });
}

TEST_F(RegrasVinculoTest, BondWithoutRemuneration)
{
    // motivo, início, fim, dias, doze meses, admissão, causa, desligamento, soma
    auto caso = [](std::string ini, std::string fim, std::string dias, std::vector<std::string> meses,
                   std::string admissao, std::string causa, std::string deslig, std::string soma,
                   const char* esperado) {
        std::vector<std::string> a = {"40", ini, fim, dias};
        meses.resize(12, "000000000");
        a.insert(a.end(), meses.begin(), meses.end());
        a.insert(a.end(), {admissao, causa, deslig, soma});
        return Caso{"CriticaSemRemuneracao", a, esperado};
    };
    // With no pay all year, the result depends on what excuses it. A cause with a dismissal
    // passes, as does a positive sum. An absence or day count covering the year passes too, and so
    // does an admission on 15/03/2009 inside a base-year absence. When the employee is dismissed
    // on 30/08 at the end of an absence, the months before 01/05 that follow the admission must
    // carry pay. An admission on 01/05/2009 leaves no such month.
    confere({
        caso("0000", "0000", "000", {}, "01012005", "31", "1503", "0", "0000"),
        caso("0000", "0000", "000", {}, "01012005", "00", "0000", "0", "1674"),
        caso("0000", "0000", "000", {}, "01012005", "", "", "", "1674"),
        caso("0000", "0000", "000", {}, "01012005", "00", "0000", "15000", "0000"),
        // Reasons that excuse a year without pay.
        caso("0101", "3112", "365", {}, "01012005", "00", "0000", "0", "0000"),
        caso("1503", "3112", "292", {}, "15032009", "00", "0000", "0", "0000"),
        caso("1503", "3112", "292", {}, "15032008", "00", "0000", "0", "1674"),
        caso("0000", "0000", "000", {}, "01012005", "00", "2001", "0", "0000"),
        caso("0000", "0000", "365", {}, "01012005", "00", "0000", "0", "0000"),
        // Dismissed at the end of an absence: the months before it must carry pay.
        caso("0105", "3008", "122", {}, "01012005", "00", "3008", "0", "1674"),
        caso("0105", "3008", "122", {}, "01012005", "00", "3008", "90000", "1674"),
        caso("0105", "3008", "122", {"0", "0", "000150000"}, "01012005", "00", "3008", "150000", "0000"),
        caso("0105", "3008", "122", {}, "01052009", "00", "3008", "90000", "0000"),
        caso("0105", "3008", "122", {"0", "0", "0", "000150000"}, "01032009", "00", "3008", "150000", "0000"),
        caso("0105", "3008", "122", {}, "01032009", "00", "3008", "90000", "1674"),
        caso("0105", "3008", "122", {}, "01012005", "00", "1509", "90000", "0000"),
    });
}

TEST_F(RegrasVinculoTest, ThirteenthSalaryAndMonths)
{
    // The month for the advance accepts 00 to 12 and refuses 13 and 99, while the month for the
    // final payment also accepts 99. A value of 006975000, 150 times 46500, is refused for both
    // payments. The final payment must fall after the advance month: 11 then 11 or 10 is refused,
    // 11 then 12 passes. Months before an admission in the base year, or after a dismissal in
    // DDMM, are refused, and "0000", a malformed date or another year skips the check.
    confere({
        {"CriticaMes13Adiantamento", {""}, "0322"},
        {"CriticaMes13Adiantamento", {"00"}, "0000"},
        {"CriticaMes13Adiantamento", {"12"}, "0000"},
        {"CriticaMes13Adiantamento", {"13"}, "0322"},
        {"CriticaMes13Adiantamento", {"99"}, "0322"},
        {"CriticaMes13Adiantamento", {"1"}, "0040"},
        {"CriticaMes13Final", {"99"}, "0000"},
        {"CriticaMes13Final", {"13"}, "0322"},
        {"CriticaMes13Final", {"00"}, "0000"},
        {"CriticaValor13Adiantamento", {""}, "0333"},
        {"CriticaValor13Adiantamento", {"000050000"}, "0000"},
        {"CriticaValor13Final", {""}, "0334"},
        {"CriticaValor13Final", {"50000"}, "0040"},
        {"Critica13AdiantamentoValor", {"00", "000050000"}, "0324"},
        {"Critica13AdiantamentoValor", {"11", "000000000"}, "0330"},
        {"Critica13AdiantamentoValor", {"11", "006975000"}, "0332"},
        {"Critica13AdiantamentoValor", {"11", "000050000"}, "0000"},
        {"Critica13AdiantamentoValor", {"00", "000000000"}, "0000"},
        {"Critica13FinalValor", {"00", "000050000"}, "0325"},
        {"Critica13FinalValor", {"12", "000000000"}, "0331"},
        {"Critica13FinalValor", {"99", "006975000"}, "0332"},
        {"Critica13Ordem", {"11", "11"}, "0323"},
        {"Critica13Ordem", {"11", "10"}, "0323"},
        {"Critica13Ordem", {"11", "99"}, "0326"},
        {"Critica13Ordem", {"11", "12"}, "0000"},
        {"Critica13Ordem", {"00", "12"}, "0000"},
        {"Critica13Ordem", {"00", "99"}, "0000"},
        {"Critica13AdiantamentoAdmissao", {"02", "15032009", "2009"}, "0320"},
        {"Critica13AdiantamentoAdmissao", {"03", "15032009", "2009"}, "0000"},
        {"Critica13AdiantamentoAdmissao", {"00", "15032009", "2009"}, "0000"},
        {"Critica13AdiantamentoAdmissao", {"02", "15032008", "2009"}, "0000"},
        {"Critica13FinalAdmissao", {"02", "15032009", "2009"}, "0320"},
        {"Critica13FinalAdmissao", {"99", "15032009", "2009"}, "0000"},
        {"Critica13AdiantamentoDesligamento", {"11", "1510"}, "0321"},
        {"Critica13AdiantamentoDesligamento", {"10", "1510"}, "0000"},
        {"Critica13AdiantamentoDesligamento", {"11", "0000"}, "0000"},
        {"Critica13FinalDesligamento", {"12", "1510"}, "0321"},
        {"Critica13FinalDesligamento", {"99", "1510"}, "0000"},
        {"CriticaMesAdmissao", {"02", "15032009", "2009"}, "0310"},
        {"CriticaMesAdmissao", {"03", "15032009", "2009"}, "0000"},
        {"CriticaMesAdmissao", {"02", "15032009", "2010"}, "0000"},
        {"CriticaMesDesligamento", {"11", "1510"}, "0311"},
        {"CriticaMesDesligamento", {"10", "1510"}, "0000"},
        {"CriticaMesDesligamento", {"11", "0000"}, "0000"},
        {"CriticaMesDesligamento", {"11", "151"}, "0000"},
    });
}
