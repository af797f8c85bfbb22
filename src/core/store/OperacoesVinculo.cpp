/*
 * Reads and writes BD8Vinc bond rows by their full eleven-column key and keeps the bond counts on
 * the owning BD8Emp row current. chaveVinculo and registroVinculo convert between a key and a
 * key-only row, which the key-based helpers use as a probe. gravaVinculo and excluiVinculo change
 * a bond and then call recontaEstabelecimento, which counts through contaVinculos and writes
 * through escreveContagem. Each of these runs inside one transaction that is committed last. The
 * remaining functions are lookups (a blank PIS, rows sharing a PIS, possible duplicates), plus
 * corrigeTipoInscricao, which rewrites the inscription type on an establishment and its bonds
 * together.
 */
#include "core/store/OperacoesVinculo.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"

namespace orvela {

namespace {

const Tabela& tabelaVinc()
{
    return Esquema::instancia().tabela("BD8Vinc");
}

// Compares the primary result code SQLITE_CONSTRAINT, which covers every kind of constraint
// failure.
bool violaChave(const SQLite::Exception& e)
{
    return e.getErrorCode() == SQLITE_CONSTRAINT;
}

// Writes the counts through CompletaZeros with widths 6 and 5, the same widths
// gravaEstabelecimento uses. An establishment missing under the key is updated in zero rows,
// without error.
void escreveContagem(Store& store, const ChaveEstabelecimento& chave, const ContagemVinculos& c)
{
    SQLite::Statement st(store.db(),
                         "UPDATE BD8Emp SET NuVinculosEstabelecimento = ?, NuEstrangeirosEstabelec = ? "
                         "WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?");
    st.bind(1, CompletaZeros(std::to_string(c.total), 6));
    st.bind(2, CompletaZeros(std::to_string(c.estrangeiros), 5));
    st.bind(3, chave.anoBase);
    st.bind(4, chave.inscricao);
    st.bind(5, chave.prefixo);
    st.exec();
}

}  // namespace

// Values are read as stored, with no trimming, so the == comparison in gravaVinculo treats any
// difference in blanks as a key change.
ChaveVinculo chaveVinculo(const Registro& r)
{
    return ChaveVinculo{r["AnBase"],
                        r["CoCgcCeiEstabelecimento"],
                        r["NuPrefixoEstabelecimento"],
                        r["CoPisPasepEmpregado"],
                        r["DaAdmissaoEmpregado"],
                        r["NoEmpregado"],
                        r["NuSequencialRegistro"],
                        r["CoCgcVinculado"],
                        r["InInscrEstabelecimento"],
                        r["DaDesligamentoEmpregado"],
                        r["CoCbo"]};
}

Registro registroVinculo(const ChaveVinculo& c)
{
    Registro r(tabelaVinc());
    r["AnBase"] = c.anoBase;
    r["CoCgcCeiEstabelecimento"] = c.inscricao;
    r["NuPrefixoEstabelecimento"] = c.prefixo;
    r["CoPisPasepEmpregado"] = c.pis;
    r["DaAdmissaoEmpregado"] = c.admissao;
    r["NoEmpregado"] = c.nome;
    r["NuSequencialRegistro"] = c.sequencial;
    r["CoCgcVinculado"] = c.ceiVinculado;
    r["InInscrEstabelecimento"] = c.tipoInscricao;
    r["DaDesligamentoEmpregado"] = c.desligamento;
    r["CoCbo"] = c.cbo;
    return r;
}

std::optional<Registro> buscaVinculo(Store& store, const ChaveVinculo& chave)
{
    return buscaPorChave(store, registroVinculo(chave));
}

// Must run after the bond change it reflects and inside the same transaction, so the count
// includes that change and rolls back with it.
ContagemVinculos recontaEstabelecimento(Store& store, const ChaveEstabelecimento& chave)
{
    const auto c = contaVinculos(store, chave);
    escreveContagem(store, chave, c);
    return c;
}

ResultadoVinculo gravaVinculo(Store& store, const Registro& novo, const std::optional<ChaveVinculo>& anterior,
                              ContagemVinculos* contagem)
{
    validaRegistro(novo);
    SQLite::Transaction tr(store.db());
    try {
        if (anterior) {
            const Registro antiga = registroVinculo(*anterior);
            // The old row must still exist; otherwise the function returns before commit and
            // nothing is written.
            if (!buscaPorChave(store, antiga))
                return ResultadoVinculo::NaoEncontrado;
            // An unchanged key is updated in place. A changed key becomes a delete followed by an
            // insert, so if the insert collides, the rollback also restores the deleted row.
            if (chaveVinculo(novo) == *anterior) {
                atualizaPorChave(store, antiga, novo);
            } else {
                excluiPorChave(store, antiga);
                insere(store, novo);
            }
        } else {
            insere(store, novo);
        }
    } catch (const SQLite::Exception& e) {
        if (violaChave(e))
            return ResultadoVinculo::ChaveDuplicada;  // the transaction rolls back
        throw;
    }
    // The destination establishment is recounted every time. When the key moved the bond to
    // another base year, inscription or prefix, the source is recounted too, so both rows reflect
    // the move. Only the destination's counts reach *contagem.
    const auto c = recontaEstabelecimento(store, chaveVinculo(novo).estabelecimento());
    const auto destino = chaveVinculo(novo);
    if (anterior && (anterior->anoBase != destino.anoBase || anterior->inscricao != destino.inscricao ||
                     anterior->prefixo != destino.prefixo))
        recontaEstabelecimento(store, anterior->estabelecimento());
    tr.commit();
    // The output is written only after a successful commit.
    if (contagem)
        *contagem = c;
    return ResultadoVinculo::Gravado;
}

ResultadoVinculo excluiVinculo(Store& store, const ChaveVinculo& chave, ContagemVinculos* contagem)
{
    SQLite::Transaction tr(store.db());
    // Zero rows removed means the key matched nothing, and the function returns before commit.
    if (excluiPorChave(store, registroVinculo(chave)) == 0)
        return ResultadoVinculo::NaoEncontrado;
    const auto c = recontaEstabelecimento(store, chave.estabelecimento());
    tr.commit();
    if (contagem)
        *contagem = c;
    return ResultadoVinculo::Gravado;
}

std::optional<Registro> vinculoSemPis(Store& store, const ChaveEstabelecimento& chave)
{
    // TRIM matches a PIS that is empty or holds only blanks. A NULL PIS is not matched, since
    // comparing NULL with '' is never true.
    auto r = seleciona(store, tabelaVinc(),
                       "AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ? AND "
                       "TRIM(CoPisPasepEmpregado) = '' LIMIT 1",
                       {chave.anoBase, chave.inscricao, chave.prefixo});
    if (r.empty())
        return std::nullopt;
    return r.front();
}

std::optional<Registro> primeiroVinculoDoPis(Store& store, std::string_view anoBase, std::string_view pis)
{
    // Matches the stored PIS exactly. With no ORDER BY, the engine decides which row counts as
    // first.
    auto r = seleciona(store, tabelaVinc(), "AnBase = ? AND CoPisPasepEmpregado = ? LIMIT 1",
                       {std::string(anoBase), std::string(pis)});
    if (r.empty())
        return std::nullopt;
    return r.front();
}

std::vector<DadosPessoais> dadosPessoaisDoPis(Store& store, std::string_view anoBase, std::string_view pis)
{
    // Returns one entry per distinct combination, so a PIS stored with two different names yields
    // two entries. The vector is empty when the PIS is not found.
    SQLite::Statement st(store.db(),
                         "SELECT DISTINCT NoEmpregado, DaNascimentoEmpregado, CoCpfEmpregado FROM BD8Vinc "
                         "WHERE AnBase = ? AND CoPisPasepEmpregado = ?");
    st.bind(1, std::string(anoBase));
    st.bind(2, std::string(pis));
    std::vector<DadosPessoais> r;
    while (st.executeStep())
        r.push_back({st.getColumn(0).getString(), st.getColumn(1).getString(), st.getColumn(2).getString()});
    return r;
}

std::vector<ChaveVinculo> vinculosIguais(Store& store, const Registro& v)
{
    // There is no base year or prefix condition, so matches span all years and prefixes and
    // include v itself when stored. Values are bound as stored, and a NULL column never satisfies
    // = ?.
    std::string cond = "CoPisPasepEmpregado = ? AND CoCgcCeiEstabelecimento = ? AND CoCgcVinculado = ? AND "
                       "InInscrEstabelecimento = ? AND DaDesligamentoEmpregado = ? AND CoCbo = ? AND "
                       "DaAdmissaoEmpregado = ?";
    std::vector<std::string> p{v["CoPisPasepEmpregado"],    v["CoCgcCeiEstabelecimento"], v["CoCgcVinculado"],
                               v["InInscrEstabelecimento"], v["DaDesligamentoEmpregado"], v["CoCbo"],
                               v["DaAdmissaoEmpregado"]};
    const std::string pis(Apara(v["CoPisPasepEmpregado"]));
    // With a blank or all-zero PIS the name must match too. With PIS "00000000000", two bonds
    // match only when their names are also equal.
    if (pis.empty() || SoZeros(pis)) {
        cond += " AND NoEmpregado = ?";
        p.push_back(v["NoEmpregado"]);
    }
    std::vector<ChaveVinculo> r;
    for (const auto& linha : seleciona(store, tabelaVinc(), cond, p))
        r.push_back(chaveVinculo(linha));
    return r;
}

bool corrigeTipoInscricao(Store& store, const ChaveEstabelecimento& chave, std::string_view tipo)
{
    SQLite::Transaction tr(store.db());
    auto emp = buscaEstabelecimento(store, chave);
    if (!emp)
        return false;
    // This value is read before the update. Every bond of the establishment gets this stored
    // linked CEI along with the new type, so bonds whose CEI differed are aligned with the
    // establishment's.
    const std::string ceiVinculado = (*emp)["CoCgcVinculado"];
    Registro novo = *emp;
    novo["InInscrEstabelecimento"] = std::string(tipo);
    try {
        atualizaPorChave(store, *emp, novo);
        SQLite::Statement st(
            store.db(), "UPDATE BD8Vinc SET InInscrEstabelecimento = ?, CoCgcVinculado = ? WHERE AnBase = ? "
                        "AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?");
        st.bind(1, std::string(tipo));
        st.bind(2, ceiVinculado);
        st.bind(3, chave.anoBase);
        st.bind(4, chave.inscricao);
        st.bind(5, chave.prefixo);
        st.exec();
    } catch (const SQLite::Exception& e) {
        // A constraint failure from either update returns false before commit, so neither the
        // establishment nor its bonds change.
        if (violaChave(e))
            return false;
        throw;
    }
    tr.commit();
    return true;
}

}  // namespace orvela
