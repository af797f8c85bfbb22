/*
 * Checks the report display formatters, each turning a stored fixed-width field into the text a
 * report prints. Single-field rules run from one table of cases through a function pointer, so any
 * formatter of the form std::string(std::string_view) needs only a new row. Formatters with more
 * inputs (inscription by type, leaving date by closing year, thousand grouping) get their own
 * tests. A failure names the rule label and the raw input.
 */
#include <gtest/gtest.h>

#include "core/reports/ExibicaoRelatorio.h"

namespace orvela {
namespace {

// One row: a label printed on failure, the formatter under test, the raw field and the text
// expected from it.
struct Caso {
    const char* regra;
    std::string (*f)(std::string_view);
    const char* valor;
    const char* esperado;
};

TEST(ExibicaoRelatorio, RegrasDeUmCampo)
{
    // Per the rows, a non-digit makes a money field print empty, and an all-zero municipality,
    // CNPJ, CEI or blank field also prints empty, while trim, dates and closing print "-". Nine
    // digits read as cents, so "123456789" shows as 1.234.567,89. CPF takes either the 14-wide
    // zero-padded field or the bare 11 digits.
    const Caso casos[] = {
        {"remuneracao", DisplayRemuneracao, "000123456", "1.234,56"},
        {"remuneracao", DisplayRemuneracao, "000000000", "0,00"},
        {"remuneracao", DisplayRemuneracao, "0001234a6", ""},
        {"remuneracao", DisplayRemuneracao, "123456789", "1.234.567,89"},
        {"remuneracao", DisplayRemuneracao, "000000005", "0,05"},
        {"total", DisplayValorTotal, "00000000", "0,00"},
        {"total", DisplayValorTotal, "12345678", "123.456,78"},
        {"total", DisplayValorTotal, "1234567x", ""},
        {"municipio", DisplayCodMunicipio, "3550308", "35-50308"},
        {"municipio", DisplayCodMunicipio, "0000000", ""},
        {"pat", DisplayTrimPAT, "000", "0%"},
        {"pat", DisplayTrimPAT, "050", "50%"},
        {"pat", DisplayTrimPAT, "100", "100%"},
        {"trim", DisplayTrim, "000123", "123"},
        {"trim", DisplayTrim, "000000", "-"},
        {"trim", DisplayTrim, "2008", "2008"},
        {"datas", DisplayDatas, "0000", "-"},
        {"datas", DisplayDatas, "1503", "15/03"},
        {"datas", DisplayDatas, "15 3", ""},
        {"encerramento", DisplayDataEncerramento, "31122009", "31/12/2009"},
        {"encerramento", DisplayDataEncerramento, "00000000", "-"},
        {"encerramento", DisplayDataEncerramento, "", "-"},
        {"protocolo", DisplayDataEncerramentoProtocolo, "00000000", ""},
        {"protocolo", DisplayDataEncerramentoProtocolo, "        ", ""},
        {"protocolo", DisplayDataEncerramentoProtocolo, "31122009", "31/12/2009"},
        {"branco", DisplayBranco, "0000", ""},
        {"branco", DisplayBranco, "00000000000", ""},
        {"branco", DisplayBranco, "Padaria 0000", "Padaria 0000"},
        {"cnpj", DisplayCNPJ, "00000000000000", ""},
        {"cnpj", DisplayCNPJ, "11222333000181", "11.222.333/0001-81"},
        {"cei", DisplayCeiVinculado, "00000000000000", ""},
        {"cei", DisplayCeiVinculado, "00123451234512", "12345.12345-12"},
        {"cpf", DisplayCPF, "00012345678909", "123.456.789-09"},
        {"cpf", DisplayCPF, "12345678909", "123.456.789-09"},
        {"cpf", DisplayCPF, "", ""},
        {"prefixo", MascaraPrefixo, "01", "(01)"},
        {"seq", MascaraSequencia, "001", "(01)"},
        {"seq", MascaraSequencia, "012", "(12)"},
        {"inscprefixo", MascaraInscricaoPrefixo, "1122233300018101", "11.222.333/0001-81(01)"},
    };
    // EXPECT_EQ does not stop the loop, so every failing row is reported, not only the first.
    for (const auto& c : casos)
        EXPECT_EQ(c.f(c.valor), c.esperado) << c.regra << " de \"" << c.valor << "\"";
}

TEST(ExibicaoRelatorio, InscricaoPeloTipoDadoComOValor)
{
    // The second argument picks the mask: "1" CNPJ, "3" CEI, "4" CPF. "2" and empty give empty
    // text even for a number that would format as a CNPJ.
    EXPECT_EQ(DisplayCGCCei("11222333000181", "1"), "11.222.333/0001-81");
    EXPECT_EQ(DisplayCGCCei("00123451234512", "3"), "12345.12345-12");
    EXPECT_EQ(DisplayCGCCei("00012345678909", "4"), "123.456.789-09");
    EXPECT_EQ(DisplayCGCCei("11222333000181", "2"), "");
    EXPECT_EQ(DisplayCGCCei("11222333000181", ""), "");
}

TEST(ExibicaoRelatorio, AnoDoDesligamentoSegueOEncerramentoNoAnoSeguinte)
{
    // AnoEncerramento("00000000") yields "0000", which is neither 2009 nor 2010, so the base year
    // is kept. "31032010" yields 2010, which is base plus one, so the leaving date takes 2010.
    EXPECT_EQ(DisplayDataDeslig("1503", AnoEncerramento("00000000"), 2009), "15/03/2009");
    EXPECT_EQ(DisplayDataDeslig("1503", AnoEncerramento("31032010"), 2009), "15/03/2010");
    // A closing year that is neither the base year nor the next keeps the base year.
    EXPECT_EQ(DisplayDataDeslig("1503", AnoEncerramento("31032011"), 2009), "15/03/2009");
    // An empty closing year keeps the base year, and an all-zero or blank day-month prints "-"
    // whatever the years.
    EXPECT_EQ(DisplayDataDeslig("1503", "", 2009), "15/03/2009");
    EXPECT_EQ(DisplayDataDeslig("0000", "2010", 2009), "-");
    EXPECT_EQ(DisplayDataDeslig("    ", "2010", 2009), "-");
}

TEST(ExibicaoRelatorio, MilharesEmPortugues)
{
    // FormataMilhar puts a dot before each group of three digits counted from the right.
    // FormataCentavos reads its argument as cents, so 100000 becomes 1.000,00.
    EXPECT_EQ(FormataMilhar(0), "0");
    EXPECT_EQ(FormataMilhar(999), "999");
    EXPECT_EQ(FormataMilhar(1000), "1.000");
    EXPECT_EQ(FormataMilhar(1234567), "1.234.567");
    EXPECT_EQ(FormataCentavos(100000), "1.000,00");
}

}  // namespace
}  // namespace orvela
