/*
 * Runs the declaration rules by name through the catalogue against a Referencias filled in memory,
 * with no store behind it. The fixture defines municipalities, state CEP ranges, CNAE,
 * legal-nature and entity rows, plus two name roots. Its confere evaluates every row with that
 * context, so a rule's answer depends only on its arguments and these rows. Valid input expects
 * "0000", and many rules also return "0000" for empty or zero fields; the rows show which.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules/CatalogoRegras.h"
#include "core/rules/RegrasDeclaracao.h"

using namespace orvela;

namespace {

// One row: the catalogue name, its arguments in the entry's order and the exact code or text
// expected.
struct Caso {
    const char* nome;
    std::vector<std::string> args;
    std::string esperado;
};

// A few reference rows: Sao Paulo (range table), a municipality with its own
// CEP, one without, and one whose range row is missing.
class RegrasDeclaracaoTest : public ::testing::Test {
protected:
    // Each defineMunicipio triple holds the name, cep and faixa fields, and defineFaixaCep takes
    // two ranges of five-digit CEP prefixes.
    RegrasDeclaracaoTest()
    {
        ref.defineMunicipio("3550308", {"SAO PAULO", "", "1"});
        ref.defineFaixaCep("3550308", {"01000", "05999", "08000", "08499"});
        ref.defineMunicipio("3509502", {"CAMPINAS", "13000", "0"});
        ref.defineMunicipio("3500105", {"ADAMANTINA", "", "0"});
        ref.defineMunicipio("3304557", {"RIO DE JANEIRO", "", "1"});  // no range row
        // Its code starts with 99, and no state is defined for 99.
        ref.defineMunicipio("9900001", {"SEM UF CONHECIDA", "", "0"});
        ref.defineUf("35", "SP");
        ref.defineUf("33", "RJ");
        // State ranges are given as numbers, so the prefix 01000 is written 1000.
        ref.defineFaixaUf("35", {1000, 19999});
        ref.defineFaixaUf("33", {20000, 28999});
        ref.defineLinha(TabelaRef::Cnae, "8112500");
        ref.defineLinha(TabelaRef::NatJur, "2062");
        ref.defineLinha(TabelaRef::Trabalhadores, "11222333000181");
        ref.defineLinha(TabelaRef::Empregadores, "44555666000172");
        // Each root pairs an eight-digit CNPJ prefix with the text that a name registered under it
        // must begin with.
        ConfiguracaoNomes cfg;
        cfg.raizes = {{"00000000", "BANCO DO BRASIL"}, {"00360305", "CAIXA ECONOMICA"}};
        ctx.defineNomes(cfg);
    }

    // Same as the Primitivas helper, except that rows run with the fixture's ctx, so lookups see
    // the rows defined above.
    void confere(const std::vector<Caso>& casos)
    {
        const auto& cat = CatalogoRegras::instancia();
        for (const auto& c : casos) {
            std::string desc = c.nome;
            for (const auto& a : c.args)
                desc += " [" + a + "]";
            SCOPED_TRACE(desc);
            const auto* e = cat.procura(c.nome);
            ASSERT_NE(e, nullptr);
            ASSERT_EQ(e->argumentos.size(), c.args.size());
            EXPECT_EQ(e->funcao(c.args, ctx), c.esperado);
        }
    }

    Referencias ref;
    // Built from ref, which is declared just above and so constructed first; swapping the two
    // would hand ctx an unconstructed Referencias.
    ContextoRegras ctx{ref};
};

}  // namespace

TEST_F(RegrasDeclaracaoTest, DatesOfGenerationAndRectification)
{
    // CriticaDaGeracao accepts only dates in 2010 in these rows: 31122009 gives 0420, 01012011
    // gives 0423, an impossible date 0421 and all zeros 0420. Seven characters give 0040 and nine
    // give "X". CriticaDaRetificacao with "1" needs a date inside 2010 (zeros 0410, impossible
    // 0412, later 0413). With "0" it needs zeros and gives 0411 for a date, while the empty date
    // fails the length check first with 0040.
    confere({
        {"CriticaDaGeracao", {"31122010"}, "0000"},
        {"CriticaDaGeracao", {"01012010"}, "0000"},
        {"CriticaDaGeracao", {"01012011"}, "0423"},
        {"CriticaDaGeracao", {"31122009"}, "0420"},
        {"CriticaDaGeracao", {"31022010"}, "0421"},
        {"CriticaDaGeracao", {"00000000"}, "0420"},
        {"CriticaDaGeracao", {"3112201"}, "0040"},
        {"CriticaDaGeracao", {"311220100"}, "X"},
        {"CriticaDaRetificacao", {"1", "15032010"}, "0000"},
        {"CriticaDaRetificacao", {"1", "00000000"}, "0410"},
        {"CriticaDaRetificacao", {"1", "30022010"}, "0412"},
        {"CriticaDaRetificacao", {"1", "31122009"}, "0410"},
        {"CriticaDaRetificacao", {"1", "01012011"}, "0413"},
        {"CriticaDaRetificacao", {"0", "00000000"}, "0000"},
        {"CriticaDaRetificacao", {"0", "15032010"}, "0411"},
        {"CriticaDaRetificacao", {"0", ""}, "0040"},
    });
}

// CriticaPrefixo takes two characters, both digits or both letters: empty gives 0061, one
// character 0062, mixed 0060 and three "X". CriticaNome trims and ignores case, so " filial "
// gives 0111. Under a configured root the name must begin with that root's text, ignoring case, or
// it gives 3727; with no inscription, no root applies. Short and accented names give the same 0010
// and 0020 as ChecaNome.
TEST_F(RegrasDeclaracaoTest, PrefixNameAndAddress)
{
    // For street and complement, a run of four equal characters gives 3100, as SemRepeticao would
    // refuse it, and accents or quotes give 0020; a blank street gives 0120. The number must be
    // six digits, so "123" and empty give 0040, and a zero number with a blank complement gives
    // 0120. An empty bairro passes but two letters give 0010. The CEP needs eight digits: empty or
    // zeros give 0081 and "00123456" gives 0080.
    confere({
        {"CriticaPrefixo", {""}, "0061"},
        {"CriticaPrefixo", {"A"}, "0062"},
        {"CriticaPrefixo", {"0a"}, "0060"},
        {"CriticaPrefixo", {"a1"}, "0060"},
        {"CriticaPrefixo", {"01"}, "0000"},
        {"CriticaPrefixo", {"AB"}, "0000"},
        {"CriticaPrefixo", {"123"}, "X"},
        {"CriticaNome", {"", "12345678000195"}, "0110"},
        {"CriticaNome", {"AB", "12345678000195"}, "0010"},
        {"CriticaNome", {"CONSTRUÇÃO", "12345678000195"}, "0020"},
        {"CriticaNome", {" filial ", "12345678000195"}, "0111"},
        {"CriticaNome", {"MATRIZ LTDA", "12345678000195"}, "0000"},
        {"CriticaNome", {"Banco do Brasil SA", "00000000123456"}, "0000"},
        {"CriticaNome", {"BANCO DO BRAZIL", "00000000123456"}, "3727"},
        {"CriticaNome", {"CAIXA", "00360305000104"}, "3727"},
        {"CriticaNome", {"CAIXA", "12345678000195"}, "0000"},
        {"CriticaNome", {"QUALQUER NOME", ""}, "0000"},
        {"CriticaLogradouro", {" "}, "0120"},
        {"CriticaLogradouro", {"RUA AAAA"}, "3100"},
        {"CriticaLogradouro", {"RUA SÃO JOÃO"}, "0020"},
        {"CriticaLogradouro", {"RUA A"}, "0000"},
        {"CriticaNumeroEndereco", {""}, "0040"},
        {"CriticaNumeroEndereco", {"000123"}, "0000"},
        {"CriticaNumeroEndereco", {"123"}, "0040"},
        {"CriticaComplemento", {""}, "0000"},
        {"CriticaComplemento", {"SALA 1"}, "0000"},
        {"CriticaComplemento", {"APTO \"B\""}, "0020"},
        {"CriticaComplemento", {"XXXX"}, "3100"},
        {"CriticaNumeroOuComplemento", {"000000", ""}, "0120"},
        {"CriticaNumeroOuComplemento", {"", " "}, "0120"},
        {"CriticaNumeroOuComplemento", {"000000", "FUNDOS"}, "0000"},
        {"CriticaNumeroOuComplemento", {"000010", ""}, "0000"},
        {"CriticaBairro", {""}, "0000"},
        {"CriticaBairro", {"SE"}, "0010"},
        {"CriticaBairro", {"CENTRO"}, "0000"},
        {"CriticaCep", {""}, "0081"},
        {"CriticaCep", {"1234567"}, "0040"},
        {"CriticaCep", {"00000000"}, "0081"},
        {"CriticaCep", {"00123456"}, "0080"},
        {"CriticaCep", {"01310100"}, "0000"},
    });
}

// CriticaMunicipio gives 0092 for empty or zeros, 0040 for six digits, "X" for eight and 0090 for
// a code with no row. CriticaNomeMunicipio compares with the row's name ignoring case, accents and
// trailing blanks, and passes when the code has no row. CriticaUf ignores case and gives 0101 for
// both empty and "00". CriticaUfMunicipio passes for a zero code, an empty sigla or an unlisted
// state, and gives 0091 for another state's sigla.
TEST_F(RegrasDeclaracaoTest, MunicipalityStateAndCep)
{
    // CriticaCepMunicipio passes a zero CEP and a zero or unknown municipality. 3304557 has no
    // range row, so even a CEP inside its state's list gives 0082. A municipality with its own CEP
    // accepts 13083000 and refuses 20000000. One without a CEP passes with the third argument "1"
    // and fails with "0". CriticaCepUf passes a zero or non-digit CEP or an empty state, and gives
    // 0083 outside the state's list or when the state has none.
    confere({
        {"CriticaMunicipio", {""}, "0092"},
        {"CriticaMunicipio", {"355030"}, "0040"},
        {"CriticaMunicipio", {"35503080"}, "X"},
        {"CriticaMunicipio", {"0000000"}, "0092"},
        {"CriticaMunicipio", {"3550309"}, "0090"},
        {"CriticaMunicipio", {"3550308"}, "0000"},
        {"CriticaNomeMunicipio", {"SAO PAULO", "3550308"}, "0000"},
        {"CriticaNomeMunicipio", {"Sao Paulo ", "3550308"}, "0000"},
        {"CriticaNomeMunicipio", {"São Paulo", "3550308"}, "0000"},  // accents and case do not count
        {"CriticaNomeMunicipio", {"SÃO PAULA", "3550308"}, "3666"},
        {"CriticaNomeMunicipio", {"SAMPA", "3550308"}, "3666"},
        {"CriticaNomeMunicipio", {"SAMPA", "3550309"}, "0000"},
        {"CriticaUf", {""}, "0101"},
        {"CriticaUf", {"00"}, "0101"},
        {"CriticaUf", {"SP"}, "0000"},
        {"CriticaUf", {"sp"}, "0000"},
        {"CriticaUf", {"XX"}, "0100"},
        {"CriticaUfMunicipio", {"3550308", "SP"}, "0000"},
        {"CriticaUfMunicipio", {"3550308", "RJ"}, "0091"},
        {"CriticaUfMunicipio", {"0000000", "RJ"}, "0000"},
        {"CriticaUfMunicipio", {"3550308", ""}, "0000"},
        {"CriticaUfMunicipio", {"9900001", "RJ"}, "0000"},
        // CEP against municipality.
        {"CriticaCepMunicipio", {"00000000", "3550308", "0"}, "0000"},
        {"CriticaCepMunicipio", {"01310100", "0000000", "0"}, "0000"},
        {"CriticaCepMunicipio", {"01310100", "3550309", "0"}, "0000"},
        {"CriticaCepMunicipio", {"01310100", "3550308", "0"}, "0000"},
        {"CriticaCepMunicipio", {"08499999", "3550308", "0"}, "0000"},
        {"CriticaCepMunicipio",
         {"13010000", "3550308", "0"},
         "0000"},  // outside the range, in the state list
        {"CriticaCepMunicipio", {"09000123", "3550308", "0"}, "0000"},  // 09000 of state 35
        {"CriticaCepMunicipio", {"09001123", "3550308", "0"}, "0082"},
        {"CriticaCepMunicipio", {"20000000", "3304557", "0"}, "0082"},  // range row missing
        {"CriticaCepMunicipio", {"13083000", "3509502", "0"}, "0000"},
        {"CriticaCepMunicipio", {"20000000", "3509502", "0"}, "0082"},
        {"CriticaCepMunicipio", {"20000000", "3500105", "1"}, "0000"},  // no CEP, strict
        {"CriticaCepMunicipio", {"20000000", "3500105", "0"}, "0082"},
        {"CriticaCepMunicipio", {"20000000", "9900001", "0"}, "0082"},  // state not listed
        {"CriticaCepUf", {"00000000", "35"}, "0000"},
        {"CriticaCepUf", {"01310100", ""}, "0000"},
        {"CriticaCepUf", {"0131010A", "35"}, "0000"},
        {"CriticaCepUf", {"01310100", "35"}, "0000"},
        {"CriticaCepUf", {"20000000", "35"}, "0083"},
        {"CriticaCepUf", {"20000000", "11"}, "0083"},  // no rows for the state
        // Status, code, name and state.
        {"TCriticaTuka", {"", "01310100"}, "1;0092;;"},
        {"TCriticaTuka", {"3550309", "01310100"}, "1;0090;;"},
        {"TCriticaTuka", {"3550308", "01310100"}, "0;0000;SAO PAULO;SP"},
        {"TCriticaTuka", {"3550308", "20000000"}, "3;0083;SAO PAULO;SP"},
        {"TCriticaTuka", {"3509502", "01310100"}, "2;0082;CAMPINAS;SP"},
        {"TCriticaTuka", {"3500105", "01310100"}, "4;0082;ADAMANTINA;SP"},
    });
}

// CriticaDdd and CriticaTelefone give 3674 for empty, zero or non-digit input, and a seven-digit
// number gives 3101. CriticaDddTelefone gives 3102 when both parts are empty or zero, and 3101
// when only one is. CriticaDddUf gives 0402 for 21 with 35 and 36 with 31, accepts 61 with both 52
// and 53, and passes for an unlisted or empty state or a zero or non-numeric DDD.
TEST_F(RegrasDeclaracaoTest, TelephoneAndEmail)
{
    // CriticaEmail trims first, so a blank address passes and so does a padded valid one; a
    // non-ASCII letter gives 0020 and a domain without a dot 3627. CriticaObrigatorio reports an
    // empty value with 0030 only when the second argument is "1".
    confere({
        {"CriticaDdd", {""}, "3674"},
        {"CriticaDdd", {"00"}, "3674"},
        {"CriticaDdd", {"1A"}, "3674"},
        {"CriticaDdd", {"11"}, "0000"},
        {"CriticaTelefone", {""}, "3674"},
        {"CriticaTelefone", {"1234567"}, "3101"},
        {"CriticaTelefone", {"00000000"}, "3674"},
        {"CriticaTelefone", {"1234-567"}, "3674"},
        {"CriticaTelefone", {"32345678"}, "0000"},
        {"CriticaDddTelefone", {"", ""}, "3102"},
        {"CriticaDddTelefone", {"00", "00000000"}, "3102"},
        {"CriticaDddTelefone", {"11", "00000000"}, "3101"},
        {"CriticaDddTelefone", {"", "32345678"}, "3101"},
        {"CriticaDddTelefone", {"11", "32345678"}, "0000"},
        {"CriticaDddUf", {"11", "35"}, "0000"},
        {"CriticaDddUf", {"21", "35"}, "0402"},
        {"CriticaDddUf", {"61", "53"}, "0000"},
        {"CriticaDddUf", {"61", "52"}, "0000"},
        {"CriticaDddUf", {"36", "31"}, "0402"},
        {"CriticaDddUf", {"21", "99"}, "0000"},  // state not listed
        {"CriticaDddUf", {"00", "35"}, "0000"},
        {"CriticaDddUf", {"2X", "35"}, "0000"},
        {"CriticaDddUf", {"21", ""}, "0000"},
        {"CriticaEmail", {" "}, "0000"},
        {"CriticaEmail", {"joão@x.com"}, "0020"},
        {"CriticaEmail", {"joao@x"}, "3627"},
        {"CriticaEmail", {" joao@x.com "}, "0000"},
        {"CriticaTextoUso", {"USO INTERNO"}, "0000"},
        {"CriticaTextoUso", {"USO 'A'"}, "0020"},
        {"CriticaObrigatorio", {"", "0"}, "0000"},
        {"CriticaObrigatorio", {"", "1"}, "0030"},
        {"CriticaObrigatorio", {"X", "1"}, "0000"},
    });
}

// CriticaInscricaoResp checks the inscription against its type, failing with 0131: type 1 as CNPJ,
// 3 as CEI, and 4 as CPF, bare or padded to fourteen with "000". An empty inscription, type "00"
// or type 5 passes unchecked. For type 4, CriticaCpfInscricao gives 0210 when the CPF differs from
// the inscription's last eleven digits. CriticaCpfResponsavel gives 3718 when empty, 0040 for ten
// digits and 0210 for zeros, repeated digits or bad check digits.
TEST_F(RegrasDeclaracaoTest, ResponsibleParty)
{
    // CriticaNomeResponsavel: empty gives 3717, one word 3716, a repeated run 3100 and accents
    // 0020. CriticaNascimento gives 0170 for empty or zeros, 0040 for seven characters and 0175
    // for an impossible date or year 1900; 1901 is accepted. CriticaMaioridade passes 18 years
    // counted against 2009, and skips empty and year-0000 dates. CriticaCrc accepts zeros and
    // "19..." but refuses "09..." and "18...". CriticaCrcRetificacao with "2" refuses a non-zero
    // CRC (3735); with "1" it needs one (3739 empty, 3734 zeros).
    confere({
        {"CriticaTipoInscricaoResp", {""}, "0128"},
        {"CriticaTipoInscricaoResp", {"A"}, "0040"},
        {"CriticaTipoInscricaoResp", {"2"}, "0129"},
        {"CriticaTipoInscricaoResp", {"4"}, "0000"},
        {"CriticaInscricaoResp", {"", "1"}, "0000"},
        {"CriticaInscricaoResp", {"12345678000195", "00"}, "0000"},
        {"CriticaInscricaoResp", {"12345678000195", "1"}, "0000"},
        {"CriticaInscricaoResp", {"12345678000196", "1"}, "0131"},
        {"CriticaInscricaoResp", {"12345678000195", "3"}, "0131"},
        {"CriticaInscricaoResp", {"00123456789010", "3"}, "0000"},
        {"CriticaInscricaoResp", {"00012345678909", "4"}, "0000"},
        {"CriticaInscricaoResp", {"12345678909", "4"}, "0000"},
        {"CriticaInscricaoResp", {"00012345678900", "4"}, "0131"},
        {"CriticaInscricaoResp", {"12345678000196", "5"}, "0000"},
        {"CriticaCpfResponsavel", {""}, "3718"},
        {"CriticaCpfResponsavel", {"1234567890"}, "0040"},
        {"CriticaCpfResponsavel", {"00000000000"}, "0210"},
        {"CriticaCpfResponsavel", {"11111111111"}, "0210"},
        {"CriticaCpfResponsavel", {"12345678900"}, "0210"},
        {"CriticaCpfResponsavel", {"12345678909"}, "0000"},
        {"CriticaCpfInscricao", {"12345678909", "00012345678909", "4"}, "0000"},
        {"CriticaCpfInscricao", {"12345678909", "00098765432100", "4"}, "0210"},
        {"CriticaCpfInscricao", {"12345678909", "00098765432100", "1"}, "0000"},
        {"CriticaNomeResponsavel", {""}, "3717"},
        {"CriticaNomeResponsavel", {"JOSE AAAAA"}, "3100"},
        {"CriticaNomeResponsavel", {"JOSE"}, "3716"},
        {"CriticaNomeResponsavel", {"JOSÉ SILVA"}, "0020"},
        {"CriticaNomeResponsavel", {"JOSE SILVA"}, "0000"},
        {"CriticaNascimento", {""}, "0170"},
        {"CriticaNascimento", {"00000000"}, "0170"},
        {"CriticaNascimento", {"0101190"}, "0040"},
        {"CriticaNascimento", {"31021980"}, "0175"},
        {"CriticaNascimento", {"31121900"}, "0175"},
        {"CriticaNascimento", {"01011901"}, "0000"},
        {"CriticaMaioridade", {"01011991"}, "0000"},  // 2009 - 1991 = 18
        {"CriticaMaioridade", {"01011992"}, "0179"},
        {"CriticaMaioridade", {"01010000"}, "0000"},
        {"CriticaMaioridade", {""}, "0000"},
        {"CriticaCrc", {"12345"}, "0040"},
        {"CriticaCrc", {"000000000000"}, "0000"},
        {"CriticaCrc", {"093456789012"}, "3734"},
        {"CriticaCrc", {"183456789012"}, "3734"},
        {"CriticaCrc", {"193456789012"}, "0000"},
        {"CriticaCrcRetificacao", {"", "2"}, "0000"},
        {"CriticaCrcRetificacao", {"000000000000", "2"}, "0000"},
        {"CriticaCrcRetificacao", {"193456789012", "2"}, "3735"},
        {"CriticaCrcRetificacao", {"193456789012", "1"}, "0000"},
        {"CriticaCrcRetificacao", {"", "1"}, "3739"},
        {"CriticaCrcRetificacao", {"000000000000", "1"}, "3734"},
    });
}

// CriticaTipoInscricaoEstab gives 0132 when empty and 0130 for type 4. CriticaInscricaoTipo passes
// when either argument is empty; type 1 wants a valid CNPJ (0134 for zeros or a CEI) and type 3 a
// CEI (0135 for a CNPJ). CriticaCeiVinculado gives 0431 when empty, accepts zeros, and gives 0430
// for a bad check digit and 0040 for a short value. With type 3, a linked CEI gives 0350.
// CriticaCnae and CriticaNatJur give 0360 and 0370 for empty or zeros, and 0361 and 0371 for codes
// without a row.
TEST_F(RegrasDeclaracaoTest, EstablishmentIdentityAndActivity)
{
    // CriticaCnaeNome ignores case: CONDOMINIO or EDIFICIO gives 0362 with 4110700 but passes with
    // 8112500, and PREFEITURA or PREF. gives 0363 except with 8411600. CriticaNatJurNome gives
    // 0372 for 2062 with PREFEITURA. In CriticaSemEmpregadosTipo, flag "1" with type 3, or with a
    // non-zero linked CEI, gives 0133. CriticaMesDataBase needs two digits from 00 to 12; in the
    // no-employees variant, "00" gives 0070 when the second argument is "0".
    confere({
        {"CriticaTipoInscricaoEstab", {""}, "0132"},
        {"CriticaTipoInscricaoEstab", {"4"}, "0130"},
        {"CriticaTipoInscricaoEstab", {"3"}, "0000"},
        {"CriticaInscricaoTipo", {"", "1"}, "0000"},
        {"CriticaInscricaoTipo", {"12345678000195", ""}, "0000"},
        {"CriticaInscricaoTipo", {"12345678000195", "1"}, "0000"},
        {"CriticaInscricaoTipo", {"00000000000000", "1"}, "0134"},
        {"CriticaInscricaoTipo", {"00123456789010", "1"}, "0134"},
        {"CriticaInscricaoTipo", {"00123456789010", "3"}, "0000"},
        {"CriticaInscricaoTipo", {"12345678000195", "3"}, "0135"},
        {"CriticaCeiVinculado", {""}, "0431"},
        {"CriticaCeiVinculado", {"00000000000000"}, "0000"},
        {"CriticaCeiVinculado", {"00123456789010"}, "0000"},
        {"CriticaCeiVinculado", {"00123456789011"}, "0430"},
        {"CriticaCeiVinculado", {"001234"}, "0040"},
        {"CriticaCeiVinculadoTipo", {"3", "00000000000000"}, "0000"},
        {"CriticaCeiVinculadoTipo", {"1", "00123456789010"}, "0000"},
        {"CriticaCeiVinculadoTipo", {"3", "00123456789010"}, "0350"},
        {"CriticaCnae", {""}, "0360"},
        {"CriticaCnae", {"0000000"}, "0360"},
        {"CriticaCnae", {"811250"}, "0040"},
        {"CriticaCnae", {"8112501"}, "0361"},
        {"CriticaCnae", {"8112500"}, "0000"},
        {"CriticaCnaeNome", {"4110700", "CONDOMINIO EDIFICIO X"}, "0362"},
        {"CriticaCnaeNome", {"4110700", "edificio x"}, "0362"},
        {"CriticaCnaeNome", {"8112500", "CONDOMINIO X"}, "0000"},
        {"CriticaCnaeNome", {"4110700", "PREFEITURA MUNICIPAL"}, "0363"},
        {"CriticaCnaeNome", {"8411600", "PREFEITURA MUNICIPAL"}, "0000"},
        {"CriticaCnaeNome", {"4110700", "PREF."}, "0363"},
        {"CriticaNatJur", {""}, "0370"},
        {"CriticaNatJur", {"0000"}, "0370"},
        {"CriticaNatJur", {"2063"}, "0371"},
        {"CriticaNatJur", {"2062"}, "0000"},
        {"CriticaNatJurNome", {"2062", "PREFEITURA DE X"}, "0372"},
        {"CriticaNatJurNome", {"1031", "PREFEITURA DE X"}, "0000"},
        {"CriticaNatJurNome", {"2062", "PADARIA"}, "0000"},
        {"CriticaPorte", {"4"}, "0000"},
        {"CriticaPorte", {"5"}, "3124"},
        {"CriticaOptanteSimples", {"2"}, "0000"},
        {"CriticaOptanteSimples", {""}, "3604"},
        {"CriticaSimplesPorte", {"1", "3"}, "3125"},
        {"CriticaSimplesPorte", {"2", "3"}, "0000"},
        {"CriticaSimplesPorte", {"1", "2"}, "0000"},
        {"CriticaAtividadeAnoBase", {"1"}, "0000"},
        {"CriticaAtividadeAnoBase", {"0"}, "3668"},
        {"CriticaSemEmpregados", {""}, "0140"},
        {"CriticaSemEmpregados", {"A"}, "0040"},
        {"CriticaSemEmpregados", {"2"}, "0140"},
        {"CriticaSemEmpregados", {"0"}, "0000"},
        {"CriticaSemEmpregadosTipo", {"0", "3", ""}, "0000"},
        {"CriticaSemEmpregadosTipo", {"1", "3", ""}, "0133"},
        {"CriticaSemEmpregadosTipo", {"1", "1", "00123456789010"}, "0133"},
        {"CriticaSemEmpregadosTipo", {"1", "1", "00000000000000"}, "0000"},
        {"CriticaMesDataBase", {""}, "0030"},
        {"CriticaMesDataBase", {"1"}, "0040"},
        {"CriticaMesDataBase", {"00"}, "0000"},
        {"CriticaMesDataBase", {"12"}, "0000"},
        {"CriticaMesDataBase", {"13"}, "0071"},
        {"CriticaMesDataBaseSemEmpregados", {"00", "0"}, "0070"},
        {"CriticaMesDataBaseSemEmpregados", {"00", "1"}, "0000"},
        {"CriticaMesDataBaseSemEmpregados", {"05", "0"}, "0000"},
    });
}

// CriticaEncerramento takes a flag, a date, the base year and a switch. With "2", a real date
// gives 3515, an empty date gives 3514 when the switch is "1", and "0000" or eight zeros pass.
// With "1" the date is required (3513), must have eight characters (0040) and must be valid
// (3514). In these rows it must also fall between 01/01 of the base year and 31/12 of the next, or
// it gives 3516.
TEST_F(RegrasDeclaracaoTest, ClosingAndFoodProgramme)
{
    // CriticaParticipaPat gives 3608 when empty and 3602 for "3". CriticaQtdPat wants six digits
    // or nothing. CriticaPercentualPat wants three digits up to 100, so 101 gives 3521. With flag
    // "2", a non-zero total gives 3525 and any percentage 3526, with zeros counting as empty.
    confere({
        {"CriticaEncerramento", {"2", "", "2009", "1"}, "3514"},
        {"CriticaEncerramento", {"2", "0000", "2009", "1"}, "0000"},
        {"CriticaEncerramento", {"2", "00000000", "2009", "1"}, "0000"},
        {"CriticaEncerramento", {"2", "15062009", "2009", "1"}, "3515"},
        {"CriticaEncerramento", {"2", "", "2009", "0"}, "0000"},
        {"CriticaEncerramento", {"2", "15062009", "2009", "0"}, "3515"},
        {"CriticaEncerramento", {"1", "", "2009", "0"}, "3513"},
        {"CriticaEncerramento", {"1", "00000000", "2009", "0"}, "3513"},
        {"CriticaEncerramento", {"1", "1506200", "2009", "0"}, "0040"},
        {"CriticaEncerramento", {"1", "31062009", "2009", "0"}, "3514"},
        {"CriticaEncerramento", {"1", "31122008", "2009", "0"}, "3516"},
        {"CriticaEncerramento", {"1", "01012009", "2009", "0"}, "0000"},
        {"CriticaEncerramento", {"1", "31122010", "2009", "0"}, "0000"},
        {"CriticaEncerramento", {"1", "01012011", "2009", "0"}, "3516"},
        {"CriticaParticipaPat", {""}, "3608"},
        {"CriticaParticipaPat", {"3"}, "3602"},
        {"CriticaParticipaPat", {"1"}, "0000"},
        {"CriticaQtdPat", {""}, "0000"},
        {"CriticaQtdPat", {"12"}, "0040"},
        {"CriticaQtdPat", {"000012"}, "0000"},
        {"CriticaTotalPat", {"2", "000000", ""}, "0000"},
        {"CriticaTotalPat", {"2", "1", ""}, "3525"},
        {"CriticaTotalPat", {"1", "000010", "000005"}, "0000"},
        {"CriticaPercentualPat", {""}, "0000"},
        {"CriticaPercentualPat", {"50"}, "0040"},
        {"CriticaPercentualPat", {"100"}, "0000"},
        {"CriticaPercentualPat", {"101"}, "3521"},
        {"CriticaPercentuaisPat", {"2", "", "000", "0", "", "", ""}, "0000"},
        {"CriticaPercentuaisPat", {"2", "", "", "", "", "", "10"}, "3526"},
        {"CriticaPercentuaisPat", {"1", "50", "50", "", "", "", ""}, "0000"},
    });
}

// CriticaCentralizadora gives 0040 when the CNPJ is empty. Zeros give 3746 unless the third
// argument is "1". The establishment's own CNPJ gives 3742, and one listed among worker entities
// gives 3740. A same-root CNPJ with bad check digits gives 0059, and a valid non-head-office one
// gives 0051. CriticaCnpjEntidade gives each kind its own code for a non-head-office CNPJ: 3684
// associativa, 3690 assistencial and 3692 confederativa.
TEST_F(RegrasDeclaracaoTest, CentralisedAndUnionEntities)
{
    // CriticaCnpjEntidadeProprio gives 3742 or 3743, depending on the third argument, when the
    // entity's CNPJ equals the establishment's. It gives 3741 for the two CNPJs whose first eight
    // digits equal the fixture's roots. CriticaEntidadeTrab and CriticaEntidadeEmpreg accept a
    // CNPJ from their own table, and give 3689 and 3688 for one from the other.
    // CriticaValorSemCnpj gives 3744 for a value with no CNPJ; a zero sindical value gives 3687
    // with "10" but passes with "30". CriticaSegundaAssociativa trims before comparing, so a
    // leading blank still matches (3745).
    confere({
        {"CriticaCentralizadora", {"", "12345678000195", "1"}, "0040"},
        {"CriticaCentralizadora", {"00000000000000", "12345678000195", "1"}, "0000"},
        {"CriticaCentralizadora", {"00000000000000", "12345678000195", "0"}, "3746"},
        {"CriticaCentralizadora", {"12345678000195", "12345678000195", "0"}, "3742"},
        {"CriticaCentralizadora", {"11222333000181", "12345678000195", "0"}, "3740"},
        {"CriticaCentralizadora", {"12345678000277", "12345678000195", "0"}, "0059"},
        {"CriticaCentralizadora", {"12345678000276", "12345678000195", "0"}, "0051"},
        {"CriticaCnpjEntidade", {"", "sindical", "0", "1"}, "0040"},
        {"CriticaCnpjEntidade", {"00000000000000", "sindical", "0", "1"}, "0000"},
        {"CriticaCnpjEntidade", {"00000000000000", "sindical", "0", "0"}, "3746"},
        {"CriticaCnpjEntidade", {"12345678000276", "associativa", "0", "0"}, "3684"},
        {"CriticaCnpjEntidade", {"12345678000276", "assistencial", "0", "0"}, "3690"},
        {"CriticaCnpjEntidade", {"12345678000276", "confederativa", "0", "0"}, "3692"},
        {"CriticaCnpjEntidade", {"12345678000276", "sindical", "1", "0"}, "0059"},
        {"CriticaCnpjEntidade", {"37115367003500", "sindical", "0", "0"}, "0000"},
        {"CriticaCnpjEntidade", {"12345678000195", "sindical", "0", "0"}, "0051"},
        {"CriticaCnpjEntidade", {"12345678000196", "sindical", "0", "0"}, "0059"},
        {"CriticaCnpjEntidadeProprio", {"", "12345678000195", "0"}, "0000"},
        {"CriticaCnpjEntidadeProprio", {"12345678000195", "12345678000195", "0"}, "3742"},
        {"CriticaCnpjEntidadeProprio", {"12345678000195", "12345678000195", "1"}, "3743"},
        {"CriticaCnpjEntidadeProprio", {"00000000000191", "12345678000195", "1"}, "3741"},
        {"CriticaCnpjEntidadeProprio", {"00360305000104", "12345678000195", "0"}, "3741"},
        {"CriticaCnpjEntidadeProprio", {"11222333000181", "12345678000195", "0"}, "0000"},
        {"CriticaEntidadeTrab", {"11222333000181"}, "0000"},
        {"CriticaEntidadeTrab", {"44555666000172"}, "3689"},
        {"CriticaEntidadeEmpreg", {"44555666000172"}, "0000"},
        {"CriticaEntidadeEmpreg", {"11222333000181"}, "3688"},
        {"CriticaValorEntidade", {""}, "3648"},
        {"CriticaValorEntidade", {"12"}, "0040"},
        {"CriticaValorEntidade", {"000000000"}, "0000"},
        {"CriticaValorEntidadeVinc", {""}, "3648"},
        {"CriticaValorEntidadeVinc", {"00000000"}, "3648"},
        {"CriticaValorEntidadeVinc", {"00001000"}, "0000"},
        {"CriticaValorEntidadeVinc", {"000010000"}, "X"},
        {"CriticaValorSemCnpj", {"", "00001000", "associativa", "0", "10"}, "3744"},
        {"CriticaValorSemCnpj", {"00000000000000", "00001000", "sindical", "0", "10"}, "3744"},
        {"CriticaValorSemCnpj", {"", "00000000", "sindical", "0", "10"}, "3687"},
        {"CriticaValorSemCnpj", {"", "00000000", "sindical", "0", "30"}, "0000"},
        {"CriticaValorSemCnpj", {"", "00000000", "associativa", "0", "10"}, "0000"},
        {"CriticaValorSemCnpj", {"11222333000181", "00001000", "sindical", "0", "10"}, "0000"},
        {"CriticaSindicalCentralizada", {"", "", "0", "0", "2", "2"}, "3687"},
        {"CriticaSindicalCentralizada", {"", "", "0", "0", "2", "1"}, "3687"},
        {"CriticaSindicalCentralizada", {"", "", "0", "0", "1", "3"}, "0000"},
        {"CriticaSindicalCentralizada", {"", "", "1", "0", "2", "2"}, "0000"},
        {"CriticaSindicalCentralizada", {"11222333000181", "", "0", "0", "2", "2"}, "0000"},
        {"CriticaSindicalCentralizada", {"00000000000000", "00000000000000", "0", "1", "2", "2"}, "3687"},
        {"CriticaCentralizadaDupla", {"11222333000181", "12345678000195", "0"}, "3706"},
        {"CriticaCentralizadaDupla", {"00000000000000", "12345678000195", "1"}, "0000"},
        {"CriticaCentralizadaDupla", {"00000000000000", "12345678000195", "0"}, "3706"},
        {"CriticaCentralizadaTipo", {"3", "12345678000195", "1", "0"}, "3719"},
        {"CriticaCentralizadaTipo", {"1", "", "1", "0"}, "3725"},
        {"CriticaCentralizadaTipo", {"1", "12345678000195", "2", "0"}, "3725"},
        {"CriticaCentralizadaTipo", {"1", "12345678000195", "1", "0"}, "0000"},
        {"CriticaCentralizadaTipo", {"1", "00000000000000", "1", "1"}, "3725"},
        {"CriticaCentralizadaTipo", {"1", "00000000000000", "2", "1"}, "0000"},
        {"CriticaSindicalizado", {"3"}, "3704"},
        {"CriticaSindicalizado", {"2"}, "0000"},
        {"CriticaSindicalizadoCnpj", {"", "1", "1"}, "3702"},
        {"CriticaSindicalizadoCnpj", {"00000000000000", "1", "0"}, "3713"},
        {"CriticaSindicalizadoCnpj", {"11222333000181", "2", "1"}, "3757"},
        {"CriticaSindicalizadoCnpj", {"11222333000181", "2", "0"}, "3756"},
        {"CriticaSindicalizadoCnpj", {"11222333000181", "1", "0"}, "0000"},
        {"CriticaSindicalizadoSeg", {"11222333000181", "2"}, "3757"},
        {"CriticaSindicalizadoSeg", {"", "2"}, "0000"},
        {"CriticaSegundaAssociativa", {"11222333000181", " 11222333000181"}, "3745"},
        {"CriticaSegundaAssociativa", {"11222333000181", "12345678000195"}, "0000"},
        {"CriticaSegundaAssociativa", {"", ""}, "0000"},
    });
}
