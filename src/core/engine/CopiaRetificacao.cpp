/*
 * Builds the scratch copy that a rectification works on. Inside one transaction, the first
 * responsible record and the chosen establishments and bonds are read from BD8Resp, BD8Emp and
 * BD8Vinc and written field by field into te8Resp, te8Emp and te8Vinc. Each chosen row is looked
 * up again by its full key, so a row removed since it was chosen ends the copy with its refusal
 * code, and the transaction rolls back without a commit. vinculosDoEstabelecimento lists the bonds
 * the wizard offers, carrying exactly the bond fields that copiaRetificacao later puts into the
 * lookup key.
 */
#include "core/engine/CopiaRetificacao.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include "core/common/Codigos.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesComuns.h"
#include "core/store/Responsavel.h"

namespace orvela {

namespace {

// The copy keeps every field: a scratch row is the store row under another table.
Registro copiaPara(const Tabela& destino, const Registro& origem)
{
    Registro r(destino);
    const Tabela& t = origem.tabela();
    // Fields are matched by name. A destination field the source lacks keeps the value Registro's
    // constructor gave it, and a source field with no destination is dropped.
    for (size_t i = 0; i < destino.campos.size(); ++i) {
        int p = t.posicao(destino.campos[i].nome);
        if (p >= 0)
            r.valores()[i] = origem.valores()[p];
    }
    return r;
}

bool violacaoDeChave(const SQLite::Exception& e)
{
    // Any constraint failure raised by the inserts below is taken to be a duplicate key in a te8
    // table.
    return e.getErrorCode() == SQLITE_CONSTRAINT;
}

}  // namespace

std::string copiaRetificacao(Store& store, const std::vector<EstabelecimentoRetificacao>& escolha)
{
    const auto& esq = Esquema::instancia();
    const Tabela& tResp = esq.tabela("te8Resp");
    const Tabela& tEmp = esq.tabela("te8Emp");
    const Tabela& tVinc = esq.tabela("te8Vinc");

    // The creation of missing tables, the emptying and every insert all fall inside this
    // transaction, so each early return below leaves te8 as it was before the call.
    SQLite::Transaction tr(store.db());
    if (!store.existeTabela(tResp))
        copiaEstrutura(store, "BD8Resp", "te8Resp", false);
    if (!store.existeTabela(tEmp))
        copiaEstrutura(store, "BD8Emp", "te8Emp", true);
    if (!store.existeTabela(tVinc))
        copiaEstrutura(store, "BD8Vinc", "te8Vinc", true);
    // te8Resp too: the responsible page may be passed more than once, and the
    // run reads the first row.
    for (const Tabela* t : {&tResp, &tEmp, &tVinc})
        store.db().exec("DELETE FROM " + Store::nomeSql(*t));

    // Only the first responsible record is copied; if there is none, te8Resp stays empty.
    if (auto resp = lePrimeiroResponsavel(store))
        insere(store, copiaPara(tResp, *resp));

    // One prepared insert per table, reused for every row of the loop.
    Insercao insEmp(store, tEmp);
    Insercao insVinc(store, tVinc);
    const Tabela& bdEmp = esq.tabela("BD8Emp");
    const Tabela& bdVinc = esq.tabela("BD8Vinc");
    for (const auto& est : escolha) {
        Registro chave(bdEmp);
        chave["AnBase"] = est.anoBase;
        chave["CoCgcCeiEstabelecimento"] = est.inscricao;
        chave["NuPrefixoEstabelecimento"] = est.prefixo;
        // The establishment is looked up by AnBase, inscription and prefix; if it is gone from
        // BD8Emp, "1925" is returned and the copy ends.
        auto emp = buscaPorChave(store, chave);
        if (!emp)
            return "1925";  // the transaction rolls back
        try {
            insEmp.insere(copiaPara(tEmp, *emp));
        } catch (const SQLite::Exception& e) {
            // An establishment chosen twice trips te8Emp's key on its second insert and gives
            // "1926". Any other database error propagates, and the transaction rolls back as the
            // stack unwinds.
            if (violacaoDeChave(e))
                return "1926";
            throw;
        }
        for (const auto& v : est.vinculos) {
            // The bond key repeats the establishment's three fields and adds the eight fields that
            // vinculosDoEstabelecimento returned, eleven in all, so the lookup finds the very row
            // that was offered.
            Registro cv(bdVinc);
            cv["AnBase"] = est.anoBase;
            cv["CoCgcCeiEstabelecimento"] = est.inscricao;
            cv["NuPrefixoEstabelecimento"] = est.prefixo;
            cv["CoPisPasepEmpregado"] = v.pis;
            cv["DaAdmissaoEmpregado"] = v.admissao;
            cv["NoEmpregado"] = v.nome;
            cv["NuSequencialRegistro"] = v.sequencial;
            cv["InInscrEstabelecimento"] = v.tipoInscricao;
            cv["CoCgcVinculado"] = v.vinculado;
            cv["DaDesligamentoEmpregado"] = v.desligamento;
            cv["CoCbo"] = v.cbo;
            auto vinc = buscaPorChave(store, cv);
            if (!vinc)
                return "1925";
            try {
                // The same bond listed twice under one establishment is refused with "1926" when
                // the second insert hits te8Vinc's key.
                insVinc.insere(copiaPara(tVinc, *vinc));
            } catch (const SQLite::Exception& e) {
                if (violacaoDeChave(e))
                    return "1926";
                throw;
            }
        }
    }
    // Committed only after every chosen row has been found and inserted.
    tr.commit();
    return kSemOcorrencia;
}

std::vector<VinculoEscolhido> vinculosDoEstabelecimento(Store& store, const std::string& anoBase,
                                                        const std::string& inscricao,
                                                        const std::string& prefixo)
{
    std::vector<VinculoEscolhido> r;
    // Filtered by the establishment's three key fields and ordered by rowid, so the list keeps a
    // stable order from one call to the next.
    Cursor c(store, Esquema::instancia().tabela("BD8Vinc"),
             "AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?",
             {anoBase, inscricao, prefixo}, "rowid");
    while (c.proximo()) {
        const Registro& v = c.atual();
        // The values are listed in VinculoEscolhido's member order, which the braced
        // initialisation relies on.
        r.push_back({v["CoPisPasepEmpregado"], v["DaAdmissaoEmpregado"], v["NoEmpregado"],
                     v["NuSequencialRegistro"], v["InInscrEstabelecimento"], v["CoCgcVinculado"],
                     v["DaDesligamentoEmpregado"], v["CoCbo"]});
    }
    return r;
}

}  // namespace orvela
