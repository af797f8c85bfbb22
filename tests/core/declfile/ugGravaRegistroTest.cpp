/*
 * Tests the builders of the four fixed-width record types (0, 1, 2, 9) and the code-page
 * conversion they rely on. Each builder returns 550 data characters plus CR LF. The tests read
 * fields with `em(record, position, length)`, positions counted from 1, and check defaults for
 * blank fields, date rules, errors for values that do not fit, and that store widths match record
 * segments. `cp1252` is checked for round trips and for refusing what the code page cannot hold.
 */
#include <gtest/gtest.h>

#include "GravacaoTeste.h"
#include "core/common/Programa.h"
#include "core/declfile/Cp1252.h"
#include "core/declfile/ugClArquivo.h"
#include "core/declfile/ugGravaRegistro.h"

using namespace orvela;
using orvela::teste::em;

namespace {

// Checks the 552-byte length and CR LF ending, then drops the ending so positions address data
// only.
std::string sem(const std::string& r)
{
    EXPECT_EQ(r.size(), 552u);
    EXPECT_EQ(r.substr(550), "\r\n");
    return r.substr(0, 550);
}

}  // namespace

TEST(GravaRegistroTest, RecordZeroCarriesTheResponsiblePartyAndTheFileHeader)
{
    auto resp = teste::responsavel();
    CabecalhoArquivo cab;
    cab.dataGeracao = "15012010";
    // A blank CREA is written as twelve zeros.
    cab.crea = "";
    const std::string r = sem(montaRegistro0(resp, "12345678000195", "03", cab));

    EXPECT_EQ(em(r, 1, 23), "00000112345678000195030");
    EXPECT_EQ(em(r, 24, 1), "1");
    EXPECT_EQ(em(r, 25, 15), "112223330001811");
    // In capitals with their accents, as single bytes of the code page.
    EXPECT_EQ(em(r, 40, 40), "ESCRIT\xD3RIO CONT\xC1"
                             "BIL LTDA" +
                                 std::string(16, ' '));
    EXPECT_EQ(em(r, 181, 30), "S\xC3O PAULO" + std::string(21, ' '));
    // Indicator "2" (not a rectification), eight zeros, then the generation date.
    EXPECT_EQ(em(r, 223, 17), "20000000015012010");  // not a rectification: no rectification date
    EXPECT_EQ(em(r, 337, 20), std::string(20, ' '));
    EXPECT_EQ(em(r, 357, 4), "0550");
    EXPECT_EQ(em(r, 361, 11), "12345678909");
    EXPECT_EQ(em(r, 372, 12), "000000000000");  // blank CREA
    EXPECT_EQ(em(r, 384, 8), "15031970");
    EXPECT_EQ(em(r, 392, 7), "V0101A ");
    EXPECT_EQ(em(r, 399, 152), std::string(152, ' '));

    // The partition flag puts " P" at positions 397–398, and a given CREA is written as is.
    cab.particao = true;
    cab.crea = "590123456789";
    const std::string p = sem(montaRegistro0(resp, "12345678000195", "03", cab));
    EXPECT_EQ(em(p, 372, 12), "590123456789");
    EXPECT_EQ(em(p, 397, 2), " P");
}

TEST(GravaRegistroTest, RecordZeroDatesFollowRectificationAndSource)
{
    struct Caso {
        bool retificacao, deCopias;
        const char *daRetificacao, *daGeracao, *dataRun;
        const char *esperadaRetif, *esperadaGeracao;
    } casos[] = {
        // rectification from the copies: stored dates win, the run's date fills blanks
        {true, true, "10102009", "01012010", "15012010", "10102009", "01012010"},
        {true, true, "", "", "15012010", "15012010", "15012010"},
        // rectification from the store: the run's date for both
        {true, false, "10102009", "01012010", "15012010", "15012010", "15012010"},
        // analyser (copies, not rectifying): stored dates unchanged, even blank
        {false, true, "10102009", "01012010", "", "10102009", "01012010"},
        {false, true, "", "", "", "00000000", "00000000"},
        // ordinary generation
        {false, false, "10102009", "01012010", "15012010", "00000000", "15012010"},
        {false, false, "", "", "", "00000000", "00000000"},
    };
    // Each case sets stored dates on the responsible party and checks the indicator at 223, the
    // rectification date at 224 and the generation date at 232.
    for (const auto& c : casos) {
        auto resp = teste::responsavel();
        resp["DaRetificacao"] = c.daRetificacao;
        resp["DaGeracao"] = c.daGeracao;
        // Fields in order: rectification, from copies, the run's date, CREA, partition.
        CabecalhoArquivo cab{c.retificacao, c.deCopias, c.dataRun, "", false};
        const std::string r = sem(montaRegistro0(resp, "12345678000195", "00", cab));
        SCOPED_TRACE(std::string(c.retificacao ? "R" : "G") + (c.deCopias ? " copias " : " base ") +
                     c.daRetificacao + "/" + c.daGeracao + "/" + c.dataRun);
        EXPECT_EQ(em(r, 223, 1), c.retificacao ? "1" : "2");
        EXPECT_EQ(em(r, 224, 8), c.esperadaRetif);
        EXPECT_EQ(em(r, 232, 8), c.esperadaGeracao);
    }
}

TEST(GravaRegistroTest, RecordOneWritesDefaultsForBlankOptionalFields)
{
    auto emp = teste::estabelecimento("12345678000195", "01", false);
    emp["TxUsoEstabelecimento"] = "uso interno";
    // The sequence argument, 7, becomes "000007" at the start of the record.
    const std::string r = sem(montaRegistro1(7, emp));
    EXPECT_EQ(em(r, 1, 23), "00000712345678000195011");
    EXPECT_EQ(em(r, 24, 52), "PADARIA P\xC3O QUENTE" + std::string(34, ' '));
    EXPECT_EQ(em(r, 280, 1), "1");
    EXPECT_EQ(em(r, 281, 14), std::string(14, ' '));  // no linked CEI
    EXPECT_EQ(em(r, 295, 4), "2009");
    EXPECT_EQ(em(r, 302, 12), "000000000000");
    EXPECT_EQ(em(r, 314, 18), std::string(18, '0'));
    EXPECT_EQ(em(r, 332, 9), "200000000");  // blank closing indicator and date
    EXPECT_EQ(em(r, 341, 92), std::string(92, '0'));
    EXPECT_EQ(em(r, 433, 2), "12");  // active; centralisation blank -> "2"
    EXPECT_EQ(em(r, 435, 14), std::string(14, '0'));
    EXPECT_EQ(em(r, 449, 1), "2");
    EXPECT_EQ(em(r, 450, 89), std::string(89, ' '));
    EXPECT_EQ(em(r, 539, 12), "USO INTERNO ");

    emp["CoCgcVinculado"] = "00123456789012";
    emp["VaGlobalSindical"] = "12345";
    emp["InCentralizada"] = "1";
    emp["InSindicalizada"] = "1";
    const std::string v = sem(montaRegistro1(7, emp));
    EXPECT_EQ(em(v, 281, 14), "00123456789012");
    // 12345 becomes "000012345" in nine digits.
    EXPECT_EQ(em(v, 378, 9), "000012345");  // numbers are right-aligned and zero-filled
    EXPECT_EQ(em(v, 434, 1), "1");
    EXPECT_EQ(em(v, 449, 1), "1");
}

TEST(GravaRegistroTest, ClosingIndicatorOtherThanOneIsWrittenAsTwo)
{
    const std::pair<const char*, const char*> casos[] = {
        {"1", "1"}, {"2", "2"}, {"", "2"}, {"X", "2"}, {"0", "2"}};
    // Only "1" is written as given; every other stored value, blank included, becomes "2".
    for (auto [guardado, escrito] : casos) {
        auto emp = teste::estabelecimento("12345678000195", "01");
        emp["InEncerramentoAtividade"] = guardado;
        EXPECT_EQ(em(sem(montaRegistro1(2, emp)), 332, 1), escrito) << '"' << guardado << '"';
    }
}

TEST(GravaRegistroTest, RecordTwoWritesDefaultsForBlankOptionalFields)
{
    auto v = teste::vinculo("12345678901");
    v["DaDesligamentoEmpregado"] = "";
    // The base inscription and prefix are given apart from the bond, and appear after the
    // sequence.
    const std::string r = sem(montaRegistro2(3, v, "00123456789012", "00"));
    // Sequence 000003, inscription 00123456789012, prefix "00", then the 11 digits of the bond.
    EXPECT_EQ(em(r, 1, 34), "000003001234567890120021234567890"
                            "1");
    EXPECT_EQ(em(r, 35, 52), "JO\xC3O DA SILVA" + std::string(39, ' '));
    EXPECT_EQ(em(r, 122, 5), "00000");  // work-card series
    EXPECT_EQ(em(r, 158, 4), "    ");   // no dismissal: left blank
    EXPECT_EQ(em(r, 292, 3), "920");    // race "9", disability flag, disability code "0"
    EXPECT_EQ(em(r, 385, 14), std::string(14, '0'));
    EXPECT_EQ(em(r, 421, 8), std::string(8, '0'));
    for (int p : {407, 429, 451, 473})
        EXPECT_EQ(em(r, p, 14), std::string(14, '0')) << p;
    EXPECT_EQ(em(r, 495, 7), "0000000");
    EXPECT_EQ(em(r, 502, 36), std::string(36, '0'));  // twelve blank monthly hours
    EXPECT_EQ(em(r, 538, 13), "2            ");
}

TEST(GravaRegistroTest, RecordNineCarriesTotalsSystemCodeAndOrigin)
{
    // Arguments: sequence, inscription, prefix, counts of records 1 (1) and 2 (2), a flag, and the
    // origin text.
    const std::string r = sem(montaRegistro9(5, "12345678000195", "01", 1, 2, false, "0123456789"));
    EXPECT_EQ(em(r, 1, 35), "00000512345678000195019000001000002");
    // With the flag false the character after `CodigoSO()` is "1"; with it true, the last check
    // shows "2".
    EXPECT_EQ(em(r, 36, 2), CodigoSO() + "1");
    EXPECT_EQ(em(r, 38, 22), "0123456789" + std::string(12, ' '));
    EXPECT_EQ(em(r, 60, 491), std::string(491, ' '));  // blanks, then the still-blank hash area
    EXPECT_EQ(em(sem(montaRegistro9(5, "12345678000195", "01", 1, 2, true, "")), 37, 1), "2");
}

TEST(GravaRegistroTest, ValuesThatDoNotFitTheirFieldAreReportedNotShifted)
{
    struct Caso {
        const char* campo;
        std::string valor;
    } casos[] = {
        {"NoEmpregado", std::string(53, 'A')},  // longer than 52
        {"NoEmpregado", "Zhang \xE5\xBC\xA0"},  // not representable in the file
        {"NoEmpregado", "linha\r\nquebrada"},   // would break the record
        {"NoEmpregado", std::string("ANA\0X", 5)}, {"NoEmpregado", "ANA\tX"},
        {"VaJaneiroEmpregado", "1.500,00"},    // not digits
        {"VaJaneiroEmpregado", "1234567890"},  // ten digits in nine
        {"DaNascimentoEmpregado", "1011980"},  // not ddmmaaaa
        {"DaNascimentoEmpregado", "01/01/80"},     {"CoCbo", "4110055"},
    };
    // Each case must throw `ErroGravacao` carrying type '2', the field name and the raw value; a
    // record built without throwing fails the test.
    for (const auto& c : casos) {
        auto v = teste::vinculo("12345678901");
        v[c.campo] = c.valor;
        try {
            montaRegistro2(3, v, "12345678000195", "00");
            ADD_FAILURE() << c.campo << " = " << c.valor << " was written";
        } catch (const ErroGravacao& e) {
            EXPECT_EQ(e.tipoRegistro, '2');
            EXPECT_EQ(e.campo, c.campo);
            EXPECT_EQ(e.valor, c.valor);
            // The message names the field and shows the value escaped.
            EXPECT_NE(std::string(e.what()).find(c.campo), std::string::npos) << e.what();
            // Control characters in the value appear escaped, not raw, in the message.
            EXPECT_FALSE(temCaractereControle(e.what())) << e.what();
        }
    }
    auto emp = teste::estabelecimento("12345678000195", "01");
    emp["CoCgcVinculado"] = "12.345.678/0001";
    EXPECT_THROW(montaRegistro1(2, emp), ErroGravacao);
    // Sequence 1000000 needs seven digits, more than the six the field holds.
    EXPECT_THROW(montaRegistro9(1000000, "12345678000195", "01", 1, 2, false, ""), ErroGravacao);
}

TEST(GravaRegistroTest, StoreWidthsEqualTheFieldWidthsTheWriterFills)
{
    const std::pair<char, const char*> tabelas[] = {{'0', "BD8Resp"}, {'1', "BD8Emp"}, {'2', "BD8Vinc"}};
    for (auto [tipo, nome] : tabelas) {
        const auto& t = Esquema::instancia().tabela(nome);
        for (const auto& s : segmentos(tipo, AnoLayout::Atual)) {
            const std::string campo = s.campo;
            // Skips unnamed segments, CoCgcVinculado and logical fields; every other segment of
            // the current layout must have the store's width.
            if (campo.empty() || campo == "CoCgcVinculado" || t.campo(campo).logico)
                continue;
            EXPECT_EQ(t.campo(campo).largura, s.tamanho) << nome << "." << campo;
        }
    }
}

TEST(Cp1252Test, ConvertsBothWaysAndRefusesWhatItCannotHold)
{
    std::string todos;
    // All 256 byte values, so the round trip below covers the whole code page.
    for (int b = 0; b < 256; ++b)
        todos += char(b);
    std::string volta;
    ASSERT_TRUE(cp1252::deUtf8(cp1252::paraUtf8(todos), volta));
    EXPECT_EQ(volta, todos);

    std::string cp;
    ASSERT_TRUE(cp1252::deUtf8("ação €", cp));
    EXPECT_EQ(cp, "a\xE7\xE3o \x80");
    EXPECT_EQ(cp1252::paraUtf8("\x93x\x94"), "\u201Cx\u201D");

    std::string invalido;
    // A character with no code-page byte makes `deUtf8` return false and report it in `invalido`.
    EXPECT_FALSE(cp1252::deUtf8("seta \u2192", cp, &invalido));
    EXPECT_EQ(invalido, "\u2192");
    EXPECT_FALSE(cp1252::deUtf8("\xC3", cp, &invalido));      // cut sequence
    EXPECT_FALSE(cp1252::deUtf8("\xC0\xA0", cp, &invalido));  // overlong form
    // Counts characters, not bytes: "são" is four bytes in UTF-8 but three characters.
    EXPECT_EQ(cp1252::caracteres("são"), 3u);
}
