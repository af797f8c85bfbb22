/*
 * Exercises the rule primitives in two ways: by name through CatalogoRegras, where every argument
 * and result is text, and by direct calls for the date, buffer and byte helpers. Each table row
 * gives an entry name, its arguments and the expected string. confere resolves the entry, checks
 * the argument count and evaluates it with a ContextoRegras over an empty Referencias, so no rule
 * here sees reference rows. Predicates answer "true" or "false" and checks answer four-digit
 * codes. Some rows expect "X" for input the rule rejects outright, such as a field longer than its
 * width.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/rules/CatalogoRegras.h"
#include "core/rules/Primitivas.h"

using namespace orvela;

namespace {

// One table row: the catalogue name, the arguments in the entry's order and the exact text
// expected back.
struct Caso {
    const char* nome;
    std::vector<std::string> args;
    std::string esperado;
};

// Runs cases through the catalogue, as `orvela-cli regra` does.
void confere(const std::vector<Caso>& casos)
{
    // No reference rows; ctx is built from vazias, which is declared first and so outlives it.
    Referencias vazias;
    ContextoRegras ctx(vazias);
    // The catalogue is one shared instance, so every test sees the same entries.
    const auto& cat = CatalogoRegras::instancia();
    for (const auto& c : casos) {
        // The name and bracketed arguments label each row, so a failure shows which one broke.
        std::string desc = c.nome;
        for (const auto& a : c.args)
            desc += " [" + a + "]";
        SCOPED_TRACE(desc);
        const auto* e = cat.procura(c.nome);
        ASSERT_NE(e, nullptr);
        // ASSERT ends confere at the first unknown name or argument-count mismatch, skipping the
        // remaining rows of that table.
        ASSERT_EQ(e->argumentos.size(), c.args.size());
        EXPECT_EQ(e->funcao(c.args, ctx), c.esperado);
    }
}

// Padding for the money-format expectations; brancos(7) is seven blanks.
std::string brancos(int n)
{
    return std::string(size_t(n), ' ');
}

}  // namespace

TEST(Primitivas, IdentifierValidity)
{
    // The digit rows chain into the validity rows. DigitoCnpj gives 9 for "123456780001" and then
    // 5 for "1234567800019", building "12345678000195", which ValidaCnpj accepts. Likewise
    // DigitoCpf's "0" leads to "12345678909", DigitoCei's "0" to "00123456789010" and DigitoPis's
    // "6" to "10000000016".
    confere({
        {"ValidaCnpj", {"12345678000195"}, "true"},
        {"ValidaCnpj", {"12345678000004"}, "false"},  // check digits right, branch "0000"
        {"ValidaCnpj", {"12345678000196"}, "false"},
        {"ValidaCnpj", {"1234567800019"}, "false"},
        {"ValidaCnpj", {"1234567800019a"}, "false"},
        {"ValidaCnpj", {"00000000000000"}, "false"},
        {"ValidaCnpjTransmissao", {"12345678000195"}, "true"},
        {"ValidaCnpjTransmissao", {" 12345678000195"}, "false"},
        {"ValidaCpf", {"12345678909"}, "true"},
        {"ValidaCpf", {"12345678900"}, "false"},
        {"ValidaCpf", {"123456789"}, "false"},
        {"ValidaCei", {"00123456789010"}, "true"},
        {"ValidaCei", {"10123456789010"}, "false"},  // field must begin with "00"
        {"ValidaCei", {"00000000000000"}, "false"},
        {"ValidaCei", {"00000012345670"}, "false"},  // positions 3-6 all zero
        {"ValidaPis", {"12345678900"}, "false"},
        {"ValidaPis", {"10987654321"}, "false"},
        {"ValidaPis", {"10000000008"}, "false"},
        {"ValidaPis", {"10000000016"}, "true"},
        {"ValidaPis", {"30000000016"}, "false"},
        {"NaoEhMatriz", {"12345678000195"}, "false"},
        {"NaoEhMatriz", {"12345678000276"}, "true"},
        {"NaoEhMatriz", {"00000000000000"}, "true"},
        {"DigitoCnpj", {"123456780001"}, "9"},
        {"DigitoCnpj", {"1234567800019"}, "5"},
        {"DigitoCpf", {"123456789"}, "0"},
        {"DigitoCei", {"12345678901"}, "0"},
        {"DigitoPis", {"1000000001"}, "6"},
        {"DigitoPis", {"12a"}, "X"},
    });
}

TEST(Primitivas, InscriptionClassification)
{
    // A valid CNPJ gives 0051, a valid CEI 0052, all zeros or a bad CNPJ 0053, blanks 0055, four
    // digits 0040 and fifteen characters "X"; surrounding blanks are ignored. The Cpf variant with
    // "11" takes a CPF, bare or padded with three zeros, answering 0056 or 0054. With "14" it
    // classifies fourteen-digit inscriptions, giving 0049 where the plain classifier gives 0050,
    // and 0054 for a bad CNPJ.
    confere({
        {"ClassificaInscricao", {"00000000000000"}, "0053"},
        {"ClassificaInscricao", {"12345678000195"}, "0051"},
        {"ClassificaInscricao", {"00123456789010"}, "0052"},
        {"ClassificaInscricao", {"00100000004150"}, "0050"},
        {"ClassificaInscricao", {"12345678000196"}, "0053"},
        {"ClassificaInscricao", {"   "}, "0055"},
        {"ClassificaInscricao", {"1234"}, "0040"},
        {"ClassificaInscricao", {"123456780001951"}, "X"},
        {"ClassificaInscricao", {" 12345678000195 "}, "0051"},
        {"ClassificaInscricaoCpf", {"00012345678909", "11"}, "0056"},
        {"ClassificaInscricaoCpf", {"12345678909", "11"}, "0056"},
        {"ClassificaInscricaoCpf", {"12345678900", "11"}, "0054"},
        {"ClassificaInscricaoCpf", {"00000000000000", "11"}, "0055"},
        {"ClassificaInscricaoCpf", {"123.456", "11"}, "0040"},
        {"ClassificaInscricaoCpf", {"", "14"}, "0055"},
        {"ClassificaInscricaoCpf", {"00000000000000", "14"}, "0055"},
        {"ClassificaInscricaoCpf", {"00100000004150", "14"}, "0049"},
        {"ClassificaInscricaoCpf", {"12345678000195", "14"}, "0051"},
        {"ClassificaInscricaoCpf", {"00123456789010", "14"}, "0052"},
        {"ClassificaInscricaoCpf", {"12345678000196", "14"}, "0054"},
    });
}

TEST(Primitivas, CodePrimitives)
{
    // ChecaNumerico trims blanks before comparing with the width, so " 1234 " passes; a short,
    // empty or non-digit field gives 0040 and an overlong one "X". ChecaNumericoCurto answers 3648
    // instead for a short all-digit field. ChecaNome gives 0010 for fewer than three characters
    // after trimming (empty included) and 0020 for an accent or apostrophe.
    confere({
        {"ChecaNumerico", {"123", "4"}, "0040"},
        {"ChecaNumerico", {"12345", "4"}, "X"},
        {"ChecaNumerico", {"12a4", "4"}, "0040"},
        {"ChecaNumerico", {" 1234 ", "4"}, "0000"},
        {"ChecaNumerico", {"", "4"}, "0040"},
        {"ChecaNumericoCurto", {"123", "4"}, "3648"},
        {"ChecaNumericoCurto", {"12345", "4"}, "X"},
        {"ChecaNumericoCurto", {"1a", "2"}, "0040"},
        {"ChecaDigitos", {" 12 "}, "0000"},
        {"ChecaDigitos", {"1 2"}, "0030"},
        {"ChecaDigitos", {""}, "0030"},
        {"ChecaNome", {"AB"}, "0010"},
        {"ChecaNome", {" AB  "}, "0010"},
        {"ChecaNome", {"JOSÉ"}, "0020"},
        {"ChecaNome", {"D'AVILA"}, "0020"},
        {"ChecaNome", {"ANA"}, "0000"},
        {"ChecaNome", {""}, "0010"},
    });
}

TEST(Primitivas, TextPredicates)
{
    // SoDigitos ignores blanks around digits but refuses a field of blanks. SoLetras accepts the
    // empty string and refuses "Ç". TextoImprimivel refuses "º", the double quote and the tab.
    // SemRepeticao fails on four equal non-blank characters in a row, so "AAA" and "AA AA" pass
    // but "AAAAB" does not. ContaPalavras counts blank-separated words however many blanks lie
    // between them.
    confere({
        {"SoDigitos", {" 12 "}, "true"},
        {"SoDigitos", {"   "}, "false"},
        {"SoDigitos", {"1-2"}, "false"},
        {"SoZeros", {"000"}, "true"},
        {"SoZeros", {" 0"}, "false"},
        {"SoZeros", {""}, "false"},
        {"SoLetras", {""}, "true"},
        {"SoLetras", {"AbZz"}, "true"},
        {"SoLetras", {"A1"}, "false"},
        {"SoLetras", {"Ç"}, "false"},
        {"TextoImprimivel", {""}, "true"},
        {"TextoImprimivel", {"RUA 7, Nº 3"}, "false"},
        {"TextoImprimivel", {"A\"B"}, "false"},
        {"TextoImprimivel", {"A\tB"}, "false"},
        {"TextoImprimivel", {"~ok {}"}, "true"},
        {"DigitosDiferentes", {""}, "false"},
        {"DigitosDiferentes", {"00000000000"}, "true"},
        {"DigitosDiferentes", {"11111111111"}, "false"},
        {"DigitosDiferentes", {"11111111112"}, "true"},
        {"SemRepeticao", {"AAAAB"}, "false"},
        {"SemRepeticao", {"BAAAA"}, "false"},
        {"SemRepeticao", {"AA AA"}, "true"},
        {"SemRepeticao", {"AAA"}, "true"},
        {"SemRepeticao", {"RUA    X"}, "true"},  // blanks do not count
        {"SemRepeticao", {"  XAAAA"}, "false"},  // leading blanks do not hide the run
        {"ContaPalavras", {"  JOSE  DA SILVA "}, "3"},
        {"ContaPalavras", {"   "}, "0"},
        {"ContaPalavras", {"ANA"}, "1"},
    });
}

TEST(Primitivas, DatesAndMonths)
{
    // DataValida takes DDMMYYYY as exactly eight digits. 1900 is not a leap year but 2000 is, so
    // 29/02 passes here only in 2000 and 2008. Day 00, month 13, year 0000 and a letter all fail.
    // NomeMes names "03" and "12", gives a label for "99" and returns the empty string for 0, 13,
    // empty or non-digit input.
    confere({
        {"DataValida", {"29022009"}, "false"},
        {"DataValida", {"29022008"}, "true"},
        {"DataValida", {"3112200"}, "false"},
        {"DataValida", {"29021900"}, "false"},
        {"DataValida", {"29022000"}, "true"},
        {"DataValida", {"31042009"}, "false"},
        {"DataValida", {"00012009"}, "false"},
        {"DataValida", {"01132009"}, "false"},
        {"DataValida", {"01010000"}, "false"},
        {"DataValida", {"0101200a"}, "false"},
        {"DataValida", {"01010001"}, "true"},  // the year is taken as written
        {"DataInvertida", {"31122009"}, "20091231"},
        {"NomeMes", {"13"}, ""},
        {"NomeMes", {""}, ""},
        {"NomeMes", {"0"}, ""},
        {"NomeMes", {"99"}, "Totalização"},
        {"NomeMes", {"03"}, "Março"},
        {"NomeMes", {"12"}, "Dezembro"},
        {"NomeMes", {"1a"}, ""},
        {"FormataData", {"31122009"}, "31/12/2009"},
    });
}

TEST(Primitivas, DataValidaLeavesTheProcessSettingsAlone)
{
    // The locale name is copied because a later setlocale call may overwrite the string the
    // returned pointer refers to.
    std::string antes = std::setlocale(LC_ALL, nullptr);
    EXPECT_TRUE(DataValida("31122009"));
    EXPECT_FALSE(DataValida("31022009"));
    // After both calls, LC_ALL must read the same as before.
    EXPECT_EQ(antes, std::setlocale(LC_ALL, nullptr));
}

TEST(Primitivas, MinimumWageBounds)
{
    // In these rows the second argument picks the bound. With "1" or "01", values below 41500
    // count as under the minimum; with "2" or "13", values below 46500 do. AcimaDoTeto is true
    // from 6225000 with "1" and from 6975000 with "2", and the non-numeric "abc" is not above it.
    confere({
        {"AbaixoDoMinimo", {"46499", "2"}, "true"},
        {"AbaixoDoMinimo", {"46500", "2"}, "false"},
        {"AbaixoDoMinimo", {"41500", "1"}, "false"},
        {"AbaixoDoMinimo", {"41499", "01"}, "true"},
        {"AbaixoDoMinimo", {"46499", "13"}, "true"},
        {"AcimaDoTeto", {"6974999", "2"}, "false"},
        {"AcimaDoTeto", {"6975000", "2"}, "true"},
        {"AcimaDoTeto", {"6224999", "1"}, "false"},
        {"AcimaDoTeto", {"6225000", "1"}, "true"},
        {"AcimaDoTeto", {"abc", "1"}, "false"},
    });
}

TEST(Primitivas, EmailRules)
{
    // The local part may hold '.', '-' and '_', but may not start or end with '.', start with '_'
    // or contain "..". The domain needs a '.', may not start with '.' or '-' and may not end with
    // '.'. A second '@', a blank or a non-ASCII letter fails.
    confere({
        {"EmailValido", {"a@b.com"}, "true"},
        {"EmailValido", {"joao.silva@empresa.com.br"}, "true"},
        {"EmailValido", {"a-b_c@d.com"}, "true"},
        {"EmailValido", {"a@b_c.com"}, "true"},  // '_' only refused after the domain's first '.'
        {"EmailValido", {"a@c.d-e.com"}, "false"},
        {"EmailValido", {".a@b.com"}, "false"},
        {"EmailValido", {"_a@b.com"}, "false"},
        {"EmailValido", {"a@b.com."}, "false"},
        {"EmailValido", {"a@b.com@"}, "false"},
        {"EmailValido", {"@b.com"}, "false"},
        {"EmailValido", {"ab.com"}, "false"},
        {"EmailValido", {"a@bcom"}, "false"},
        {"EmailValido", {"a@.com"}, "false"},
        {"EmailValido", {"a.@b.com"}, "false"},
        {"EmailValido", {"a@-b.com"}, "false"},
        {"EmailValido", {"a..b@c.com"}, "false"},
        {"EmailValido", {"a@b..com"}, "false"},
        {"EmailValido", {"a@b@c.com"}, "false"},
        {"EmailValido", {"a b@c.com"}, "false"},
        {"EmailValido", {"joão@c.com"}, "false"},
    });
}

TEST(Primitivas, PaddersAndTelephone)
{
    // CompletaZeros left-pads to the width and keeps only the first characters of a longer value:
    // "123456" to 4 gives "1234". FormataTelefone drops leading zeros and puts a hyphen before the
    // last four digits, so "0123" gets none. FormataInscricao masks type 1 as CNPJ, 3 as CEI
    // (twelve digits, or fourteen starting "00") and 4 as CPF. Other types, and type 4 in the
    // SemCpf variant, come back as given.
    confere({
        {"CompletaZeros", {"123", "5"}, "00123"},
        {"CompletaZeros", {"123456", "4"}, "1234"},
        {"CompletaBrancos", {"AB", "4"}, "AB  "},
        {"CompletaBrancos", {"ÁBCDE", "3"}, "ÁBC"},  // counts characters, not bytes
        {"CompletaBrancos", {"ÁB", "3"}, "ÁB "},
        {"TiraZerosEsquerda", {"000"}, ""},
        {"TiraZerosEsquerda", {"0102"}, "102"},
        {"Brancos", {"3"}, "   "},
        {"Zeros", {"3"}, "000"},
        {"FormataTelefone", {"00032345678"}, "3234-5678"},
        {"FormataTelefone", {"12345"}, "1-2345"},
        {"FormataTelefone", {"0123"}, "123"},
        {"FormataPis", {"12345678900"}, "123.45678.90.0"},
        {"FormataInscricao", {"12345678000195", "1"}, "12.345.678/0001-95"},
        {"FormataInscricao", {"123456789012", "3"}, "12345.67890-12"},
        {"FormataInscricao", {"00123456789012", "3"}, "12345.67890-12"},
        {"FormataInscricao", {"12345678909", "4"}, "123.456.789-09"},
        {"FormataInscricao", {"12345678909", "9"}, "12345678909"},
        {"FormataInscricaoSemCpf", {"12345678909", "4"}, "12345678909"},
    });
}

TEST(Primitivas, MoneyForDisplay)
{
    // FormataValor reads a comma as the decimal separator and dots as thousands separators. It
    // rounds to two places (12345,678 becomes 12.345,68, 999999,995 becomes 1.000.000,00) and pads
    // on the left; empty or non-numeric input gives "Erro". The 9- and 8-digit variants and
    // FormataValorCentavos take the last two digits as cents. On bad input the 9-digit one returns
    // the text unchanged, while the others give "Erro".
    confere({
        {"FormataValor", {"1.234,50"}, brancos(7) + "1.234,50"},
        {"FormataValor", {"12a"}, "Erro"},
        {"FormataValor", {""}, "Erro"},
        {"FormataValor", {"0"}, brancos(14) + "0,00"},
        {"FormataValor", {"10"}, brancos(12) + "10,00"},
        {"FormataValor", {"100,1"}, brancos(11) + "100,10"},
        {"FormataValor", {"12345,678"}, brancos(5) + "12.345,68"},
        {"FormataValor", {"999999,995"}, "1.000.000,00"},
        {"FormataValor", {"123456,78"}, brancos(3) + "123.456,78"},
        {"FormataValor", {"-5"}, brancos(12) + "-5,00"},
        {"FormataValorLargo", {"1234,5"}, brancos(4) + "1.234,50"},
        {"FormataValorLargo", {"0"}, brancos(8) + "0,00"},
        {"FormataValor9Digitos", {"123456789"}, "1.234.567,89"},
        {"FormataValor9Digitos", {"000012345"}, brancos(11) + "123,45"},
        {"FormataValor9Digitos", {"12a"}, "12a"},
        {"FormataValor8Digitos", {"00123456"}, brancos(7) + "1.234,56"},
        {"FormataValor8Digitos", {"abc"}, "Erro"},
        {"FormataValorCentavos", {""}, brancos(14) + "0,00"},
        {"FormataValorCentavos", {"000"}, brancos(14) + "0,00"},
        {"FormataValorCentavos", {"12345"}, brancos(11) + "123,45"},
        {"FormataValorCentavos", {"1234567890"}, "12.345.678,90"},  // ten digits keep their value
        {"FormataValorCentavos", {"12x"}, "Erro"},
    });
}

TEST(Primitivas, RawBuffers)
{
    // From index 0 the bytes are "0012AB", CR LF at 6-7, "X", LF CR at 9-10, "Y", CR at 12, "Z"
    // and LF at 14; n is 15 without the terminator.
    const char linha[] = "0012AB\r\nX\n\rY\rZ\n";
    const size_t n = sizeof(linha) - 1;
    // Lengths count bytes from the start: four covers "0012", five reaches 'A'.
    EXPECT_TRUE(BufferNumerico(linha, 4));
    EXPECT_FALSE(BufferNumerico(linha, 5));
    EXPECT_EQ(TamanhoNumerico(linha, n), 4u);
    EXPECT_FALSE(TemQuebraLinha(linha, 6));
    EXPECT_TRUE(TemQuebraLinha(linha, 7));
    EXPECT_EQ(TamanhoImprimivel(linha, n), 6u);
    EXPECT_TRUE(BufferImprimivel(linha, 6));
    EXPECT_FALSE(BufferImprimivel(linha, 7));

    // Here the position is a zero-based index, and the result depends on that byte and the one
    // before it. Index 7 is LF after CR (1), index 6 is CR after 'B' (3), index 9 is LF after 'X'
    // (4) and index 10 is CR after LF (2). A position with no break, or one out of range, gives 0.
    EXPECT_EQ(TipoFimLinha(linha, n, 6), 3);   // CR after 'B'
    EXPECT_EQ(TipoFimLinha(linha, n, 7), 1);   // CR LF
    EXPECT_EQ(TipoFimLinha(linha, n, 9), 4);   // LF after 'X'
    EXPECT_EQ(TipoFimLinha(linha, n, 10), 2);  // LF CR
    EXPECT_EQ(TipoFimLinha(linha, n, 0), 0);
    EXPECT_EQ(TipoFimLinha(linha, n, 99), 0);  // past the end
    // EhFimLinha is true when the ending found at the position is of the given kind, so position 0
    // matches kind 0.
    EXPECT_TRUE(EhFimLinha(linha, n, 7, 1));
    EXPECT_FALSE(EhFimLinha(linha, n, 7, 4));
    EXPECT_TRUE(EhFimLinha(linha, n, 0, 0));

    // The start is one-based: start 3 is index 2, so four bytes give "12AB"; a start or count of 0
    // gives nothing.
    EXPECT_EQ(CopiaBuffer(linha, n, 3, 4), "12AB");
    EXPECT_EQ(CopiaBuffer(linha, n, 0, 4), "");
    EXPECT_EQ(CopiaBuffer(linha, n, 3, 0), "");
    EXPECT_EQ(CopiaBuffer(linha, n, 65535, 3), "");      // range passes 65536
    EXPECT_EQ(CopiaBuffer(linha, n, n - 1, 10), "Z\n");  // never past the buffer
    std::string grande(1000, 'a');
    // Copies stop at 256 bytes even when more are asked for and available.
    EXPECT_EQ(CopiaBuffer(grande.data(), grande.size(), 1, 500).size(), 256u);

    char buf[5];
    PreencheBuffer(buf, sizeof buf, '0');
    EXPECT_EQ(std::string(buf, 5), "00000");
    // Two upper-case hex digits per byte.
    EXPECT_EQ(ByteHex(0x0D), "0D");
    EXPECT_EQ(ByteHex(0xFF), "FF");
    EXPECT_TRUE(ByteImprimivel(' '));
    EXPECT_TRUE(ByteImprimivel(0xE7));   // ç in Windows-1252
    EXPECT_FALSE(ByteImprimivel(0xD7));  // multiplication sign
    EXPECT_FALSE(ByteImprimivel('\n'));
}

TEST(Catalogo, NamesAreUniqueAndEveryEntryAnswers)
{
    Referencias vazias;
    ContextoRegras ctx(vazias);
    std::set<std::string> nomes;
    // Every catalogue name must be unique; set::insert reports false on a repeat.
    for (const auto& e : CatalogoRegras::instancia().entradas()) {
        EXPECT_TRUE(nomes.insert(e.nome).second) << "repeated: " << e.nome;
        // Any text, even empty or absurd, gets an answer and no exception.
        std::vector<std::string> vazios(e.argumentos.size(), "");
        std::vector<std::string> estranhos(e.argumentos.size(), "9z\"Ç ");
        // Each entry gets exactly as many arguments as it declares: all empty, then all the same
        // text mixing a digit, a letter, a quote, an accented letter and a blank.
        EXPECT_NO_THROW(e.funcao(vazios, ctx)) << e.nome;
        EXPECT_NO_THROW(e.funcao(estranhos, ctx)) << e.nome;
    }
    // procura returns an entry for a registered name and nullptr for an unknown one.
    EXPECT_NE(CatalogoRegras::instancia().procura("CriticaMunicipio"), nullptr);
    EXPECT_EQ(CatalogoRegras::instancia().procura("NaoExiste"), nullptr);
}
