// A declaration written by the volume writer and read back by the structure
// analysis loads the values it was written from.
#include <gtest/gtest.h>

#include "core/declfile/ugAnaliseEstrutura.h"
#include "core/declfile/ugClArquivo.h"
#include "core/declfile/ugDriveDisquete.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesComuns.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

// Decimal digits of n, cut to the rightmost `largura` digits when longer and padded with leading
// zeros when shorter, e.g. digitos(1234567, 5) gives "34567" and digitos(42, 6) gives "000042".
std::string digitos(long long n, int largura)
{
    std::string s = std::to_string(n);
    if (int(s.size()) > largura)
        s = s.substr(s.size() - size_t(largura));
    return std::string(size_t(largura) - s.size(), '0') + s;
}

// A value of the segment's kind that fills its field: digits, upper-case text
// with accented letters, a date, or a one-character code.
std::string valor(const SegmentoRegistro& s, const Campo& c, long long i)
{
    // The narrower of the layout segment and the store field bounds the value, so it fits both the
    // file zone and the column. A numeric value mixes the record index and the segment start so
    // that fields and records differ, e.g. i = 2 and inicio = 10 give 15848, which a width of 3
    // cuts to "848". A date gets the eight-character form only when the width is 8.
    const int largura = std::min(s.tamanho, c.largura);
    switch (s.tipo) {
    case TipoCampo::Numerico: return digitos(i * 7919 + s.inicio, largura);
    case TipoCampo::Data: return largura == 8 ? "15031975" : "1503";
    case TipoCampo::Alfa: {
        // E-mail addresses lie in zones of plain ASCII.
        const bool ascii = minusculas(c.nome).find("email") != std::string::npos;
        // The text is cut to the width and its trailing blanks are then dropped. For example, a
        // width that ends right after "JOSÉ " leaves "JOSÉ", so the expected value never ends in a
        // blank.
        std::string t = primeirosCaracteres(
            (ascii ? "JOSE.CONCEICAO " : "JOSÉ DA CONCEIÇÃO ") + std::to_string(i), size_t(largura));
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        return t;
    }
    case TipoCampo::Constante: return "1";
    default: return "";
    }
}

// Every field the layout ties to a store field, filled with `valor`.
Registro linha(const char* tabela, char tipoRegistro, long long i)
{
    // Only segments with a non-negative slot and a non-empty field name are filled. Layout
    // segments with no store field stay unset.
    Registro r(Esquema::instancia().tabela(tabela));
    for (const auto& s : segmentos(tipoRegistro, AnoLayout::Atual))
        if (s.slot >= 0 && *s.campo)
            r[s.campo] = valor(s, r.tabela().campo(s.campo), i);
    return r;
}

// The fields that go through the file unchanged (key and computed fields aside).
std::vector<std::string> camposComparados(char tipoRegistro)
{
    // These are matched against the layout names in lower case, so a spelling with other capitals,
    // such as "inreciboparaResparquivo", still excludes its field. The test checks the ones it
    // cares about on their own.
    static const std::vector<std::string> fora = {"anbase",
                                                  "cocgcceiestabelecimento",
                                                  "nuprefixoestabelecimento",
                                                  "cocgcvinculado",
                                                  "inreciboparaResparquivo",
                                                  "inretificacao",
                                                  "daretificacao",
                                                  "dageracao",
                                                  "cocrea"};
    std::vector<std::string> r;
    for (const auto& s : segmentos(tipoRegistro, AnoLayout::Atual)) {
        if (s.slot < 0 || !*s.campo)
            continue;
        const std::string nome = minusculas(s.campo);
        bool excluido = false;
        for (const auto& f : fora)
            excluido |= minusculas(f) == nome;
        if (!excluido)
            r.push_back(s.campo);
    }
    return r;
}

}  // namespace

// Four establishments with 1200, 1000, 800 and 0 bonds give 3000 records 2 in one volume. Each of
// them must come back from the structure analysis with the values it was written from.
TEST(AnaliseEstruturaIdaVolta, AWrittenDeclarationLoadsTheValuesItWasWrittenFrom)
{
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};
    DialogosRoteirizados dialogos;

    Registro resp = linha("BD8Resp", '0', 1);
    resp["InInscrResponsavel"] = "1";
    resp["NuRespostaPesquisa"] = "1234512345123451234512";

    struct Estab {
        Registro emp;
        std::vector<Registro> vinculos;
    };
    std::vector<Estab> estabs;
    const struct {
        const char* insc;
        const char* prefixo;
        const char* tipo;
        int vinculos;
    } plano[] = {{"12345678000195", "01", "1", 1200},
                 {"12345678000195", "02", "1", 1000},
                 {"00123456789012", "01", "3", 800},
                 {"11222333000181", "01", "1", 0}};
    // One counter runs across all records, so no two generated records carry the same values.
    long long n = 0;
    for (const auto& p : plano) {
        Estab e{linha("BD8Emp", '1', ++n), {}};
        e.emp["AnBase"] = "2009";
        e.emp["CoCgcCeiEstabelecimento"] = p.insc;
        e.emp["NuPrefixoEstabelecimento"] = p.prefixo;
        e.emp["InInscrEstabelecimento"] = p.tipo;
        // Only the establishment without bonds is marked "1" here. The inscription of type "3" is
        // the only one that gets a non-zero linked inscription.
        e.emp["InTukaNegEstabelecimento"] = p.vinculos ? "0" : "1";
        e.emp["CoCgcVinculado"] = std::string(p.tipo) == "3" ? "00987654321098" : "00000000000000";
        e.emp["InPorte"] = "3";
        for (int v = 0; v < p.vinculos; ++v) {
            Registro b = linha("BD8Vinc", '2', ++n);
            b["AnBase"] = "2009";
            b["CoCgcCeiEstabelecimento"] = p.insc;
            b["NuPrefixoEstabelecimento"] = p.prefixo;
            // Every seventh bond, starting at v = 0, is of nationality "20". Of the 1200 bonds of
            // the first establishment, v = 0, 7, ..., 1197 gives 172 foreigners.
            b["CoNacionalidade"] = v % 7 ? "10" : "20";
            e.vinculos.push_back(std::move(b));
        }
        estabs.push_back(std::move(e));
    }

    OpcoesGeracao opcoes;
    opcoes.dataGeracao = "15012010";
    opcoes.crea = "123456789012";
    // The writer is fed in file order: each establishment is followed by its own bonds, and
    // conclui() closes the output. The whole test fits one volume.
    GravadorVolumes g(destinoTransmissao(pasta.programa().transmite()), opcoes, resp, dialogos);
    ASSERT_TRUE(g.preparaDestino());
    for (const auto& e : estabs) {
        ASSERT_TRUE(g.estabelecimento(e.emp)) << g.mensagemErro();
        for (const auto& v : e.vinculos)
            ASSERT_TRUE(g.vinculo(v)) << g.mensagemErro();
    }
    ASSERT_TRUE(g.conclui()) << g.mensagemErro();
    ASSERT_EQ(g.volumes().size(), 1u);

    TAnaliseEstrutura analise;
    auto r = analise.Analisa(store, g.volumes()[0].caminho, {}, semProgresso(), dialogos);
    // On a failed analysis the fault rows of te8stru are printed before the assertion stops the
    // test, so the failing field and position show in the output.
    if (r.resultado == kEstruturaComFalha)
        for (const auto& f : seleciona(store, Esquema::instancia().tabela("te8stru")))
            ADD_FAILURE() << f["CoMsg"] << " " << f["Sequencia"] << " " << f["TipoCampo"] << " "
                          << f["PosicaoInicial"] << " " << f["Conteudo"];
    ASSERT_EQ(r.resultado, kEstruturaCorreta);
    EXPECT_EQ(r.registros1, 4);
    EXPECT_EQ(r.registros2, 3000);
    EXPECT_EQ(analise.crea(), std::optional<std::string>("123456789012"));

    const auto& esquema = Esquema::instancia();
    auto te8Resp = seleciona(store, esquema.tabela("te8Resp"));
    ASSERT_EQ(te8Resp.size(), 1u);
    for (const auto& c : camposComparados('0'))
        EXPECT_EQ(te8Resp[0][c], resp[c]) << c;
    EXPECT_EQ(te8Resp[0]["CoCrea"], "123456789012");
    EXPECT_EQ(te8Resp[0]["NuRespostaPesquisa"], "1234512345123451234512");

    // Ordering by rowid keeps the rows in file order. te8Emp[i] then matches estabs[i], and k
    // walks te8Vinc across all establishments in the same order.
    auto te8Emp = seleciona(store, esquema.tabela("te8Emp"), {}, {}, "rowid");
    auto te8Vinc = seleciona(store, esquema.tabela("te8Vinc"), {}, {}, "rowid");
    ASSERT_EQ(te8Emp.size(), estabs.size());
    ASSERT_EQ(te8Vinc.size(), 3000u);
    const auto campos1 = camposComparados('1');
    const auto campos2 = camposComparados('2');
    size_t k = 0;
    for (size_t i = 0; i < estabs.size(); ++i) {
        const auto& fonte = estabs[i].emp;
        const auto& lido = te8Emp[i];
        for (const char* c :
             {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "CoCgcVinculado"})
            EXPECT_EQ(lido[c], fonte[c]) << c;
        for (const auto& c : campos1)
            EXPECT_EQ(lido[c], fonte[c]) << c << " do estabelecimento " << i;
        const auto& vinculos = estabs[i].vinculos;
        long estrangeiros = 0;
        for (const auto& v : vinculos) {
            estrangeiros += v["CoNacionalidade"] != "10";
            const auto& l = te8Vinc[k++];
            for (const char* c : {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento"})
                ASSERT_EQ(l[c], v[c]) << c;
            // A record 2 is not given these two fields directly. They must come from its
            // establishment, as read from the record 1 before it.
            EXPECT_EQ(l["CoCgcVinculado"], fonte["CoCgcVinculado"]);
            EXPECT_EQ(l["InInscrEstabelecimento"], fonte["InInscrEstabelecimento"]);
            for (const auto& c : campos2)
                ASSERT_EQ(l[c], v[c]) << c << " do vínculo " << k;
        }
        // The counts are derived by the analysis rather than copied. For the first establishment
        // they are "001200" bonds and "00172" foreigners.
        EXPECT_EQ(lido["NuVinculosEstabelecimento"], digitos(long(vinculos.size()), 6));
        EXPECT_EQ(lido["NuEstrangeirosEstabelec"], digitos(estrangeiros, 5));
    }
}
