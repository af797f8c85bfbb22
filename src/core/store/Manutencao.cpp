/*
 * Maintenance operations on the establishment table BD8Emp and the bond table BD8Vinc: pickers
 * that keep each line's key, deleting a declaration, deleting chosen bonds, moving bonds to a new
 * establishment, and setting one bond type for all bonds of an establishment. Every changing
 * operation first opens a SQLite::Transaction. It then sets the InOpcaoAberta marker through
 * marca, does its work, recounts where counts change, clears the marker and commits. An early
 * return or an exception destroys the transaction uncommitted, and SQLiteCpp then rolls it back,
 * marker included. kCondicaoEstab and ligaEstab give every statement the same three-column
 * establishment key.
 */
#include "core/store/Manutencao.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesComuns.h"

namespace orvela {

namespace {

// The three key columns in the order ligaEstab binds them.
constexpr const char* kCondicaoEstab =
    "AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?";

// primeiro lets the key follow other parameters. In marca the marker value is parameter 1 and the
// key fills 2 to 4.
void ligaEstab(SQLite::Statement& st, const ChaveEstabelecimento& e, int primeiro = 1)
{
    st.bind(primeiro, e.anoBase);
    st.bind(primeiro + 1, e.inscricao);
    st.bind(primeiro + 2, e.prefixo);
}

// Sets the open-operation marker; false when the row is not there.
bool marca(Store& store, const ChaveEstabelecimento& e, std::string_view valor)
{
    SQLite::Statement st(store.db(),
                         std::string("UPDATE BD8Emp SET InOpcaoAberta = ? WHERE ") + kCondicaoEstab);
    st.bind(1, std::string(valor));
    ligaEstab(st, e, 2);
    // exec returns the number of rows changed, so 0 means no row has that key. alteraTipoVinculo
    // relies on this to give up; the other callers ignore it.
    return st.exec() > 0;
}

}  // namespace

std::vector<ItemEstabelecimento> listaEstabelecimentosComChave(Store& store, std::string_view anoBase)
{
    // Only rows with InTukaNegEstabelecimento '0' are listed, and there is no ORDER BY, so lines
    // come in the order SQLite returns them.
    SQLite::Statement st(
        store.db(), "SELECT CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NoRazaoEstabelecimento, "
                    "InInscrEstabelecimento FROM BD8Emp WHERE AnBase = ? AND InTukaNegEstabelecimento = '0'");
    st.bind(1, std::string(anoBase));
    std::vector<ItemEstabelecimento> r;
    while (st.executeStep()) {
        ItemEstabelecimento i;
        // The year comes from the argument, since every row matched it.
        i.chave = {std::string(anoBase), st.getColumn(0).getString(), st.getColumn(1).getString()};
        i.razaoSocial = st.getColumn(2).getString();
        i.tipoInscricao = st.getColumn(3).getString();
        // The same line builder as the plain pickers, so the texts are identical.
        i.texto = linhaEstabelecimento(i.chave.inscricao, i.tipoInscricao, i.chave.prefixo, i.razaoSocial);
        r.push_back(std::move(i));
    }
    return r;
}

std::vector<ItemVinculo> listaVinculosComChave(Store& store, const ChaveEstabelecimento& estab,
                                               std::string_view ordem)
{
    const bool porPis = ordem == "0";
    // rowid ends both orders, so bonds with equal PIS, date and name, or equal names, always come
    // in the same order.
    Cursor c(store, Esquema::instancia().tabela("BD8Vinc"), kCondicaoEstab,
             {estab.anoBase, estab.inscricao, estab.prefixo},
             porPis ? "CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, rowid" : "NoEmpregado, rowid");
    std::vector<ItemVinculo> r;
    while (c.proximo()) {
        const Registro& v = c.atual();
        // The full key from the row travels beside the text, so a checked line maps to its bond
        // even when two texts are equal.
        r.push_back(
            {linhaVinculo(v["CoPisPasepEmpregado"], v["NoEmpregado"], v["DaAdmissaoEmpregado"], porPis),
             chaveVinculo(v)});
    }
    return r;
}

long long excluiDeclaracao(Store& store, const ChaveEstabelecimento& estab, Progresso& progresso)
{
    SQLite::Transaction tr(store.db());
    // The marca result is ignored: with no such row the deletes below remove nothing and the
    // transaction still commits.
    marca(store, estab, kMarcaExclusao);
    // The progress counts one step per bond plus one for the establishment row, and it jumps to
    // the end only after commit.
    const long long total = contaVinculos(store, estab).total;
    progresso.inicia(total + 1, "Excluindo estabelecimento ...");
    // Bonds first, row last: whatever happens, no bond outlives its establishment.
    SQLite::Statement vinc(store.db(), std::string("DELETE FROM BD8Vinc WHERE ") + kCondicaoEstab);
    ligaEstab(vinc, estab);
    // The count returned is what the DELETE removed, not the earlier count.
    const long long excluidos = vinc.exec();
    SQLite::Statement emp(store.db(), std::string("DELETE FROM BD8Emp WHERE ") + kCondicaoEstab);
    ligaEstab(emp, estab);
    emp.exec();
    tr.commit();
    progresso.avanca(total + 1);
    return excluidos;
}

long long excluiVinculosMarcados(Store& store, const ChaveEstabelecimento& estab,
                                 const std::vector<ChaveVinculo>& vinculos)
{
    SQLite::Transaction tr(store.db());
    marca(store, estab, kMarcaExclusaoMultipla);
    long long excluidos = 0;
    for (const auto& v : vinculos) {
        // A key of another establishment is not this operation's to delete.
        if (v.anoBase != estab.anoBase || v.inscricao != estab.inscricao || v.prefixo != estab.prefixo)
            continue;
        // A key with no row adds 0. For example, with three keys where one belongs to another
        // establishment and one is already gone, the result is 1.
        excluidos += excluiPorChave(store, registroVinculo(v));
    }
    // Counts are rewritten before the marker is cleared, inside the same transaction.
    recontaEstabelecimento(store, estab);
    marca(store, estab, "");
    tr.commit();
    return excluidos;
}

Registro registroDestinoTransferencia(const ChaveEstabelecimento& destino, std::string_view tipoInscricao,
                                      long long vinculos)
{
    Registro r = registroEstabelecimento(destino);
    r["InInscrEstabelecimento"] = std::string(tipoInscricao);
    r["InTukaNegEstabelecimento"] = "0";
    r["CoCgcVinculado"] = "00000000000000";
    r["NuEnderecoEstabelecimento"] = "000000";
    r["CoCepEstabelecimento"] = "00000000";
    r["CoMunicipio"] = "0000000";
    r["CoNaturezaJuridica"] = "0000";
    r["NuProprietEstabelecimento"] = "00";
    // The bond count is written through CompletaZeros at width 6; a transfer passes 0 here and
    // lets recontaEstabelecimento set the real count.
    r["NuVinculosEstabelecimento"] = CompletaZeros(std::to_string(vinculos), 6);
    r["NuEstrangeirosEstabelec"] = "00000";
    r["NuVinculoPatMaior5"] = "000000";
    r["NuVinculoPatMenor5"] = "000000";
    for (const char* c : {"PoServicoProprio", "PoAdmCozinha", "PoRefeicaoConvenio",
                          "PoRefeicaoTransportadora", "PoCestaAlimento", "PoAlimentacaoConvenio"})
        r[c] = "000";
    for (const char* c : {"InPorte", "InOptanteSimples", "InParticipaPAT"})
        r[c] = " ";
    r["InAtividadeAnoBase"] = "1";
    // The new row carries marker "3" from the start; transfereVinculos clears it just before
    // commit.
    r["InOpcaoAberta"] = kMarcaTransferencia;
    return r;
}

Transferencia transfereVinculos(Store& store, const ChaveEstabelecimento& origem,
                                const ChaveEstabelecimento& destino, std::string_view tipoInscricaoDestino,
                                const std::vector<ChaveVinculo>& vinculos)
{
    SQLite::Transaction tr(store.db());
    // The destination is checked first, so a destination equal to the source reports
    // DestinoExiste. Nothing has been written yet when either early return undoes the transaction.
    if (buscaEstabelecimento(store, destino))
        return {ResultadoTransferencia::DestinoExiste, 0};
    if (!buscaEstabelecimento(store, origem))
        return {ResultadoTransferencia::OrigemInexistente, 0};

    const Registro novo = registroDestinoTransferencia(destino, tipoInscricaoDestino, 0);
    insere(store, novo);
    // The scalar subquery yields one rowid for the whole eleven-column key, so each key moves at
    // most one row.
    SQLite::Statement move(
        store.db(),
        "UPDATE BD8Vinc SET CoCgcCeiEstabelecimento = ?, NuPrefixoEstabelecimento = ?, "
        "InInscrEstabelecimento = ?, CoCgcVinculado = ? WHERE rowid = "
        "(SELECT rowid FROM BD8Vinc WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND "
        "NuPrefixoEstabelecimento = ? AND CoPisPasepEmpregado = ? AND DaAdmissaoEmpregado = ? AND "
        "NoEmpregado = ? AND NuSequencialRegistro = ? AND CoCgcVinculado = ? AND "
        "InInscrEstabelecimento = ? AND DaDesligamentoEmpregado = ? AND CoCbo = ?)");
    long long movidos = 0;
    try {
        for (const auto& v : vinculos) {
            if (v.anoBase != origem.anoBase || v.inscricao != origem.inscricao || v.prefixo != origem.prefixo)
                continue;
            move.bind(1, destino.inscricao);
            move.bind(2, destino.prefixo);
            move.bind(3, std::string(tipoInscricaoDestino));
            // The linked inscription is the destination row's default, all zeros.
            move.bind(4, novo["CoCgcVinculado"]);
            // This order must match placeholders 5 to 15 of the subquery.
            const std::string* chave[] = {&v.anoBase,       &v.inscricao,    &v.prefixo,    &v.pis,
                                          &v.admissao,      &v.nome,         &v.sequencial, &v.ceiVinculado,
                                          &v.tipoInscricao, &v.desligamento, &v.cbo};
            int i = 5;
            for (const std::string* valor : chave)
                move.bind(i++, semBrancosADireita(*valor));
            movidos += move.exec();
            // Reset lets the same statement run again; the next pass overwrites every binding.
            move.reset();
        }
    } catch (const SQLite::Exception& e) {
        // A constraint error means a moved bond collides with a row already under the destination
        // key. Returning drops the uncommitted transaction, which undoes the inserted destination
        // and every earlier move. Any other SQLite error is rethrown and undone the same way.
        if (e.getErrorCode() == SQLITE_CONSTRAINT)
            return {ResultadoTransferencia::ChaveDuplicada, 0};  // rolled back
        throw;
    }
    // Both establishments' counts are taken again from the rows as they now stand.
    recontaEstabelecimento(store, origem);
    recontaEstabelecimento(store, destino);
    marca(store, destino, "");
    tr.commit();
    return {ResultadoTransferencia::Transferido, movidos};
}

long long alteraTipoVinculo(Store& store, const ChaveEstabelecimento& estab, std::string_view coVinculo)
{
    SQLite::Transaction tr(store.db());
    // With no such establishment, 0 is returned and the transaction is abandoned.
    if (!marca(store, estab, kMarcaAlteracaoVinculo))
        return 0;
    // ?1 serves both the new code and the lookup. The description is the reference name cut to 100
    // characters, or empty when the code is not in ref.tb8vinc.
    SQLite::Statement st(
        store.db(),
        std::string("UPDATE BD8Vinc SET CoVinculo = ?1, TxtVinculo = COALESCE((SELECT "
                    "substr(NoVinculo, 1, 100) FROM ref.tb8vinc WHERE CoVinculo = ?1), '') WHERE ") +
            "AnBase = ?2 AND CoCgcCeiEstabelecimento = ?3 AND NuPrefixoEstabelecimento = ?4");
    st.bind(1, std::string(coVinculo));
    ligaEstab(st, estab, 2);
    const long long alterados = st.exec();
    // With no bonds, returning here drops the marker set above along with the transaction.
    if (alterados == 0)
        return 0;  // rolled back: nothing to change
    marca(store, estab, "");
    tr.commit();
    return alterados;
}

std::vector<std::pair<std::string, std::string>> tiposVinculo(Store& store)
{
    SQLite::Statement st(store.db(), "SELECT CoVinculo, NoVinculo FROM ref.tb8vinc ORDER BY CoVinculo");
    std::vector<std::pair<std::string, std::string>> r;
    while (st.executeStep())
        r.emplace_back(st.getColumn(0).getString(), st.getColumn(1).getString());
    return r;
}

std::string razaoSocialDaInscricao(Store& store, std::string_view inscricao)
{
    // Any year and prefix qualify. The row with the highest AnBase, then the highest prefix, among
    // rows with a non-empty name wins. The result is an empty string when there is none.
    SQLite::Statement st(
        store.db(),
        "SELECT NoRazaoEstabelecimento FROM BD8Emp WHERE CoCgcCeiEstabelecimento = ? AND "
        "NoRazaoEstabelecimento <> '' ORDER BY AnBase DESC, NuPrefixoEstabelecimento DESC LIMIT 1");
    st.bind(1, std::string(inscricao));
    return st.executeStep() ? st.getColumn(0).getString() : std::string();
}

}  // namespace orvela
