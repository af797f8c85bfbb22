/*
 * Builds, reads and writes BD8Emp establishment rows keyed by base year, inscription and prefix,
 * and keeps the bond counts stored on each row in step with BD8Vinc. A new row is prepared by
 * aplicaPadroesNovoEstabelecimento, optionally filled by copiaDadosOutroPrefixo, and then added
 * with insereNovoEstabelecimento. The form later saves through gravaEstabelecimento and closes
 * through limpaOpcaoAberta. insereNovoEstabelecimento and gravaEstabelecimento each open one
 * SQLite::Transaction and commit only at the end, so any early return or exception rolls back all
 * of their steps. The other functions read or change rows without a transaction of their own.
 */
#include "core/store/OperacoesEstabelecimento.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "core/common/Codigos.h"
#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"

namespace orvela {

namespace {

const Tabela& tabelaEmp()
{
    return Esquema::instancia().tabela("BD8Emp");
}

// Used only for the two inscription fields of a new row. The value goes through Apara before
// CompletaZeros is given the width 14.
std::string preenche14(std::string_view s)
{
    return CompletaZeros(Apara(s), 14);
}

}  // namespace

// Only the three key columns are set. buscaEstabelecimento and excluiEstabelecimento use this row
// as a key probe for the key-based helpers.
Registro registroEstabelecimento(const ChaveEstabelecimento& chave)
{
    Registro r(tabelaEmp());
    r["AnBase"] = chave.anoBase;
    r["CoCgcCeiEstabelecimento"] = chave.inscricao;
    r["NuPrefixoEstabelecimento"] = chave.prefixo;
    return r;
}

// Returns std::nullopt when no row has the key. gravaEstabelecimento then uses the row found as
// the old key for its update.
std::optional<Registro> buscaEstabelecimento(Store& store, const ChaveEstabelecimento& chave)
{
    return buscaPorChave(store, registroEstabelecimento(chave));
}

std::vector<Registro> estabelecimentosMesmaInscricao(Store& store, std::string_view anoBase,
                                                     std::string_view inscricao)
{
    // Both columns need an exact string match, so the inscription must be given as stored (for new
    // rows, after the padding of aplicaPadroesNovoEstabelecimento). An empty vector means no
    // prefix exists yet for that inscription.
    return seleciona(store, tabelaEmp(), "AnBase = ? AND CoCgcCeiEstabelecimento = ?",
                     {std::string(anoBase), std::string(inscricao)}, "NuPrefixoEstabelecimento");
}

// Both inscription fields are padded first, so later key lookups and
// estabelecimentosMesmaInscricao compare against the same 14-wide form. Only the listed columns
// change. The base year and prefix set by the caller are left alone.
void aplicaPadroesNovoEstabelecimento(Registro& r)
{
    r["CoCgcCeiEstabelecimento"] = preenche14(r["CoCgcCeiEstabelecimento"]);
    r["CoCgcVinculado"] = preenche14(r["CoCgcVinculado"]);
    for (const char* c : {"NuEnderecoEstabelecimento", "NuVinculosEstabelecimento"})
        r[c] = "000000";
    r["CoCepEstabelecimento"] = "00000000";
    r["CoMunicipio"] = "0000000";
    r["CoNaturezaJuridica"] = "0000";
    r["NuProprietEstabelecimento"] = "00";
    r["MeDataBase"] = "00";
    r["NuEstrangeirosEstabelec"] = "00000";
    r["InEncerramentoAtividade"] = "2";
    r["InOpcaoAberta"] = "0";
    for (const char* c :
         {"VaGlobalSindical", "VaGlobalAssociativa", "VaGlobalAssistencial", "VaGlobalConfederativa"})
        r[c] = "000000000";
    for (const char* c : {"EdEstabelecimento",
                          "TxComplemEstabelecimento",
                          "NoBairroEstabelecimento",
                          "NoMunicEstabelecimento",
                          "SgUf",
                          "CoCnae2",
                          "NuDDD",
                          "NuTelefone",
                          "DaEncerramentoAtividade",
                          "InPorte",
                          "InParticipaPAT",
                          "NuVinculoPatMaior5",
                          "NuVinculoPatMenor5",
                          "PoAdmCozinha",
                          "PoServicoProprio",
                          "PoRefeicaoConvenio",
                          "PoRefeicaoTransportadora",
                          "PoCestaAlimento",
                          "PoAlimentacaoConvenio",
                          "CoCNPJSindical",
                          "CoCNPJAssociativa",
                          "CoCNPJAssistencial",
                          "CoCNPJConfederativa"})
        r[c].clear();
}

// Copies column by column by name, so both rows must come from the same table. The inscription and
// prefix appear in neither list, so the new row keeps its own inscription and prefix. In full
// mode, however, AnBase is overwritten with the origin's base year.
void copiaDadosOutroPrefixo(Registro& novo, const Registro& origem, bool completo)
{
    static const char* const kSempre[] = {"NoRazaoEstabelecimento", "CoCnae2", "CoNaturezaJuridica"};
    static const char* const kCompleto[] = {"AnBase",
                                            "InInscrEstabelecimento",
                                            "InTukaNegEstabelecimento",
                                            "CoCgcVinculado",
                                            "TxUsoEstabelecimento",
                                            "EdEstabelecimento",
                                            "NuEnderecoEstabelecimento",
                                            "TxComplemEstabelecimento",
                                            "NoBairroEstabelecimento",
                                            "CoCepEstabelecimento",
                                            "CoMunicipio",
                                            "NoMunicEstabelecimento",
                                            "SgUf",
                                            "TxEmailEstabelecimento",
                                            "NuProprietEstabelecimento",
                                            "MeDataBase",
                                            "NuDDD",
                                            "NuTelefone",
                                            "InOptanteSimples",
                                            "InEncerramentoAtividade",
                                            "DaEncerramentoAtividade",
                                            "InPorte",
                                            "InParticipaPAT",
                                            "NuVinculoPatMaior5",
                                            "NuVinculoPatMenor5",
                                            "PoAdmCozinha",
                                            "PoServicoProprio",
                                            "PoRefeicaoConvenio",
                                            "PoRefeicaoTransportadora",
                                            "PoCestaAlimento",
                                            "PoAlimentacaoConvenio",
                                            "InCentralizada",
                                            "InSindicalizada",
                                            "CoCNPJSindical",
                                            "CoCNPJAssociativa",
                                            "CoCNPJAssistencial",
                                            "CoCNPJConfederativa"};
    for (const char* c : kSempre)
        novo[c] = origem[c];
    if (!completo)
        return;
    for (const char* c : kCompleto)
        novo[c] = origem[c];
    // The counts and the open-operation marker are not taken from the origin prefix, whose bonds
    // stay with it. They are reset to the same values aplicaPadroesNovoEstabelecimento gives a new
    // row.
    novo["NuVinculosEstabelecimento"] = "000000";
    novo["NuEstrangeirosEstabelec"] = "00000";
    novo["InOpcaoAberta"] = "0";
}

bool insereNovoEstabelecimento(Store& store, const Registro& r)
{
    // The lookup and the insert share one transaction. When the key already exists, the function
    // returns before commit and the destructor rolls back, so nothing is written.
    SQLite::Transaction t(store.db());
    if (buscaPorChave(store, r))
        return false;
    insere(store, r);
    t.commit();
    return true;
}

ContagemVinculos contaVinculos(Store& store, const ChaveEstabelecimento& chave)
{
    // The inner COALESCE turns a NULL nationality into '', which differs from '10' and so counts
    // as foreign. The outer COALESCE gives 0 instead of NULL when no bond matches. Example: three
    // bonds with nationalities '10', NULL and '20' give total 3 and estrangeiros 2.
    SQLite::Statement st(
        store.db(), "SELECT COUNT(*), COALESCE(SUM(CASE WHEN COALESCE(CoNacionalidade, '') <> '10' THEN 1 "
                    "ELSE 0 END), 0) FROM BD8Vinc WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND "
                    "NuPrefixoEstabelecimento = ?");
    st.bind(1, chave.anoBase);
    st.bind(2, chave.inscricao);
    st.bind(3, chave.prefixo);
    ContagemVinculos c;
    // An aggregate query without GROUP BY yields exactly one row, so both counts come from it.
    // With no matching bonds that row holds 0 and 0.
    if (st.executeStep()) {
        c.total = st.getColumn(0).getInt64();
        c.estrangeiros = st.getColumn(1).getInt64();
    }
    return c;
}

long long contaEstabelecimentos(Store& store)
{
    // Counts every row of BD8Emp across all base years and inscriptions.
    return contaLinhas(store, tabelaEmp());
}

bool haEstabelecimentoDosAnos(Store& store, std::string_view ano1, std::string_view ano2)
{
    // The query stops at the first match, and executeStep returns true only when such a row
    // exists. Passing the same year twice checks just that one year.
    SQLite::Statement st(store.db(), "SELECT 1 FROM BD8Emp WHERE AnBase IN (?, ?) LIMIT 1");
    st.bind(1, std::string(ano1));
    st.bind(2, std::string(ano2));
    return st.executeStep();
}

std::vector<CombinacaoCadastral> combinacoesMesmaInscricao(Store& store, std::string_view anoBase,
                                                           std::string_view inscricao, std::string_view tipo,
                                                           std::string_view ceiVinculado)
{
    // COALESCE wraps each column, so NULL values come out as '' and compare as ''. An empty tipo
    // or ceiVinculado therefore also matches rows where that column is NULL. More than one result
    // means the same inscription is stored with differing name, legal nature or activity.
    SQLite::Statement st(
        store.db(), "SELECT DISTINCT COALESCE(NoRazaoEstabelecimento, ''), COALESCE(CoNaturezaJuridica, ''), "
                    "COALESCE(CoCnae2, '') FROM BD8Emp WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND "
                    "COALESCE(InInscrEstabelecimento, '') = ? AND COALESCE(CoCgcVinculado, '') = ?");
    st.bind(1, std::string(anoBase));
    st.bind(2, std::string(inscricao));
    st.bind(3, std::string(tipo));
    st.bind(4, std::string(ceiVinculado));
    std::vector<CombinacaoCadastral> r;
    while (st.executeStep())
        r.push_back({st.getColumn(0).getString(), st.getColumn(1).getString(), st.getColumn(2).getString()});
    return r;
}

ResultadoGravacao gravaEstabelecimento(Store& store, Registro& r, std::string_view ceiVinculadoAnterior,
                                       bool excluiVinculos)
{
    // The key is read from r itself, so the row looked up and the row written share the same key
    // values.
    const ChaveEstabelecimento chave{r["AnBase"], r["CoCgcCeiEstabelecimento"],
                                     r["NuPrefixoEstabelecimento"]};
    SQLite::Transaction t(store.db());
    // The lookup runs inside the transaction, so the existence check and every write below commit
    // or roll back together.
    auto atual = buscaEstabelecimento(store, chave);
    if (!atual)
        return ResultadoGravacao::NaoEncontrado;  // nothing written: the transaction rolls back

    // Bonds are deleted before the recount below, so in this case the counts written are 0.
    if (excluiVinculos) {
        SQLite::Statement del(store.db(),
                              "DELETE FROM BD8Vinc WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND "
                              "NuPrefixoEstabelecimento = ?");
        del.bind(1, chave.anoBase);
        del.bind(2, chave.inscricao);
        del.bind(3, chave.prefixo);
        del.exec();
    }
    // The counts are taken after any deletion and written into r, so the caller's Registro ends up
    // holding the values actually stored.
    const auto contagem = contaVinculos(store, chave);
    r["NuVinculosEstabelecimento"] = CompletaZeros(std::to_string(contagem.total), 6);
    r["NuEstrangeirosEstabelec"] = CompletaZeros(std::to_string(contagem.estrangeiros), 5);
    r["InOpcaoAberta"] = "0";
    atualizaPorChave(store, *atual, r);

    // Both sides pass through Apara before the comparison. The UPDATE touches only bonds with this
    // key whose InInscrEstabelecimento matches the row's current type. Bonds stored under another
    // type keep their old linked CEI.
    if (Apara(r["CoCgcVinculado"]) != Apara(ceiVinculadoAnterior)) {
        SQLite::Statement up(
            store.db(),
            "UPDATE BD8Vinc SET CoCgcVinculado = ? WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? "
            "AND COALESCE(InInscrEstabelecimento, '') = ? AND NuPrefixoEstabelecimento = ?");
        up.bind(1, semBrancosADireita(r["CoCgcVinculado"]));
        up.bind(2, chave.anoBase);
        up.bind(3, chave.inscricao);
        up.bind(4, std::string(Apara(r["InInscrEstabelecimento"])));
        up.bind(5, chave.prefixo);
        up.exec();
    }
    t.commit();
    return ResultadoGravacao::Gravado;
}

void limpaOpcaoAberta(Store& store, const ChaveEstabelecimento& chave)
{
    // Sets '' rather than the "0" written by gravaEstabelecimento and by the new-row defaults. It
    // runs outside any transaction and changes nothing when the key matches no row.
    SQLite::Statement st(
        store.db(),
        "UPDATE BD8Emp SET InOpcaoAberta = '' WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND "
        "NuPrefixoEstabelecimento = ?");
    st.bind(1, chave.anoBase);
    st.bind(2, chave.inscricao);
    st.bind(3, chave.prefixo);
    st.exec();
}

void excluiEstabelecimento(Store& store, const ChaveEstabelecimento& chave)
{
    // Deletes only the BD8Emp row; this code touches no BD8Vinc rows.
    excluiPorChave(store, registroEstabelecimento(chave));
}

}  // namespace orvela
