/*
 * Table-driven checks of the code and date rules: the reference year a declaration reports,
 * closings in the base year or the next, the classes of leaving causes, which bond types require a
 * salary, and legal-nature classes. Inputs are raw field text, and several rows pass padded values
 * such as " 1" or " 2009 " to show that the rules trim before comparing. Empty, malformed and
 * all-zero inputs are included per rule to fix what each returns for them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/rules/AnoReferencia.h"
#include "core/rules/CausasDesligamento.h"
#include "core/rules/NaturezaJuridica.h"
#include "core/rules/TiposVinculo.h"

using namespace orvela;

// Indicator "2" keeps the base year whatever the date. Indicator "1" gives the base year only for
// a date in the base year, and base plus one for any other date, including a missing one. An empty
// base year gives empty, and a non-numeric one is returned unchanged.
TEST(AnoReferencia, AnoBaseOuSeguintePeloEncerramento)
{
    struct Caso {
        const char *anoBase, *indicador, *data, *esperado;
    } casos[] = {
        {"2009", "2", "00000000", "2009"},
        {"2009", "2", "15062010", "2009"},  // not marked as closing: the date does not count
        {"2009", "1", "30062009", "2009"},
        {"2009", "1", "30062010", "2010"},  // anticipated declaration
        {"2009", " 1", "30062010", "2010"},
        // Closing dates outside B and B + 1 (refused by the closing check) and a missing one.
        {"2009", "1", "30062008", "2010"},
        {"2009", "1", "30062012", "2010"},
        {"2009", "1", "", "2010"},
        {"2008", "1", "31122009", "2009"},
        {" 2009 ", "1", "30062009", "2009"},
        {"", "1", "30062010", ""},
        {"ABCD", "1", "30062010", "ABCD"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(AnoReferencia(k.anoBase, k.indicador, k.data), k.esperado)
            << k.anoBase << " " << k.indicador << " " << k.data;
}

// Whatever the closing box says: the establishment form asks and the file
// consultation heads the record by the date alone.
TEST(AnoReferencia, EncerramentoNoAnoSeguinte)
{
    // The result is true only for an eight-digit date whose year is base plus one. Short,
    // non-numeric, empty and all-zero dates give false, as do empty and non-numeric base years.
    struct Caso {
        const char *anoBase, *data;
        bool esperado;
    } casos[] = {
        {"2009", "30062010", true},  {"2009", "30062009", false}, {"2009", "30062011", false},
        {"2009", "30062008", false}, {"2008", "31122009", true},  {" 2009 ", "01012010", true},
        {"2009", "3006201", false},  {"2009", "", false},         {"2009", "3006ABCD", false},
        {"", "30062010", false},     {"ABCD", "30062010", false}, {"2009", "00000000", false},
    };
    for (const auto& k : casos)
        EXPECT_EQ(EncerramentoNoAnoSeguinte(k.anoBase, k.data), k.esperado) << k.anoBase << " " << k.data;
}

// "Closed in the base year" needs the closing box; the anticipated declaration
// of the establishment form too, unlike the date-only test above.
TEST(AnoReferencia, EncerramentoNoAnoEAntecipada)
{
    // Each row drives three functions. AnoEncerramento returns the date's year ("0000" for all
    // zeros, empty for a short or empty date). EncerrouNoAno needs indicator "1" and a year equal
    // to the base. DeclaracaoAntecipada needs indicator "1" and a year of base plus one.
    struct Caso {
        const char *indicador, *data, *anoEnc;
        bool emB, antecipada;
    } casos[] = {
        {"1", "30062009", "2009", true, false},
        {"1", "30062010", "2010", false, true},
        {"2", "30062009", "2009", false, false},
        {"2", "30062010", "2010", false, false},
        {" 1", "30062009", "2009", true, false},
        {"1", "3006200", "", false, false},
        {"1", "", "", false, false},
        {"1", "00000000", "0000", false, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.indicador) + " " + k.data);
        EXPECT_EQ(AnoEncerramento(k.data), k.anoEnc);
        EXPECT_EQ(EncerrouNoAno(k.indicador, k.data, "2009"), k.emB);
        // A padded base year must answer the same as the bare one.
        EXPECT_EQ(EncerrouNoAno(k.indicador, k.data, " 2009 "), k.emB);
        EXPECT_EQ(DeclaracaoAntecipada("2009", k.indicador, k.data), k.antecipada);
    }
    // An empty base year matches no closing date.
    EXPECT_FALSE(EncerrouNoAno("1", "", ""));
}

TEST(CausasDesligamento, ClassesDeCausa)
{
    // From the rows: empty and "00" carry no leaving date, and of the two only "00" continues into
    // the next year. Only "11" and "21" allow prior notice. "22" through "50" have no rescission.
    // "71" and "78" have no date, no rescission and continue. "80" has no date and no rescission
    // but does not continue.
    struct Caso {
        const char* causa;
        bool semData, aviso, semRescisao, continua;
    } casos[] = {
        {"", true, false, false, false},    {"00", true, false, false, true},
        {"10", false, false, false, false}, {"11", false, true, false, false},
        {"21", false, true, false, false},  {"22", false, false, true, false},
        {"30", false, false, true, false},  {"31", false, false, true, false},
        {"40", false, false, true, false},  {"50", false, false, true, false},
        {"60", false, false, false, false}, {"70", false, false, false, false},
        {"71", true, false, true, true},    {"78", true, false, true, true},
        {"80", true, false, true, false},   {"79", false, false, false, false},
        {" 71", true, false, true, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.causa);
        EXPECT_EQ(CausaSemDataDesligamento(k.causa), k.semData);
        EXPECT_EQ(CausaPermiteAvisoPrevio(k.causa), k.aviso);
        EXPECT_EQ(CausaSemRescisao(k.causa), k.semRescisao);
        EXPECT_EQ(CausaContinuaNoAnoSeguinte(k.causa), k.continua);
        // The two derived predicates must equal these combinations of the base flags. That makes
        // "no cause" the causes without a date that still do not exclude rescission, here the
        // empty cause and "00".
        EXPECT_EQ(CausaAposentadoriaSemRescisao(k.causa), k.semData && k.semRescisao);
        EXPECT_EQ(SemCausaDesligamento(k.causa), k.semData && !k.semRescisao);
    }
    // "0" and a blank cause also count as no cause, beyond the table rows.
    EXPECT_TRUE(SemCausaDesligamento("0"));
    EXPECT_TRUE(SemCausaDesligamento("  "));
}

// Every type of the bond table either requires a salary or is one of the six
// that do not; a type the table does not have is neither.
TEST(TiposVinculo, SalarioExigido)
{
    for (int t : {10, 15, 20, 25, 30, 31, 35, 40, 50, 55, 60, 65, 70, 75, 80, 90, 95, 96, 97}) {
        const std::string tipo = std::to_string(t);
        // In this list the salary-free types are 30, 31, 35 and every type from 95 up.
        const bool sem = t == 30 || t == 31 || t == 35 || t >= 95;
        EXPECT_EQ(VinculoSemSalario(tipo), sem) << tipo;
        EXPECT_EQ(VinculoExigeSalario(tipo), !sem) << tipo;
    }
    // Codes outside the table answer false to both, so VinculoExigeSalario is not simply the
    // negation of VinculoSemSalario.
    for (const char* t : {"", "00", "11", "99", "AB"}) {
        EXPECT_FALSE(VinculoSemSalario(t)) << t;
        EXPECT_FALSE(VinculoExigeSalario(t)) << t;
    }
    EXPECT_TRUE(VinculoSemSalario(" 30"));
}

TEST(NaturezaJuridica, ClassePeloPrimeiroDigitoESimples)
{
    // The class follows the first digit, 1 to 5, after trimming. A first digit of 0, 6 or 9, a
    // non-digit and empty text give Nenhuma. Only "1" counts as opting for Simples.
    EXPECT_EQ(ClasseNaturezaJuridica("1031"), ClasseNatureza::AdministracaoPublica);
    EXPECT_EQ(ClasseNaturezaJuridica("2062"), ClasseNatureza::EntidadeEmpresarial);
    EXPECT_EQ(ClasseNaturezaJuridica(" 3999"), ClasseNatureza::SemFinsLucrativos);
    EXPECT_EQ(ClasseNaturezaJuridica("4014"), ClasseNatureza::PessoaFisica);
    EXPECT_EQ(ClasseNaturezaJuridica("5010"), ClasseNatureza::OrganizacaoInternacional);
    for (const char* n : {"", "0000", "6000", "9999", "A123"})
        EXPECT_EQ(ClasseNaturezaJuridica(n), ClasseNatureza::Nenhuma) << n;
    EXPECT_TRUE(OptanteSimples("1"));
    EXPECT_FALSE(OptanteSimples("2"));
    EXPECT_FALSE(OptanteSimples(""));
}
