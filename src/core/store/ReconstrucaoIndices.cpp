/*
 * Rebuilds the store's indexes in a fixed order of steps; each step names an index file and the
 * progress position to report after it. reconstroiIndices resolves each file name to a table and
 * index definition through definicao. It then recreates the index in its own transaction through
 * Store::criaIndice and stops at the first failure, recording which step failed and why. While it
 * runs, the store's reference flag is switched on, and it is restored on every exit.
 */
#include "core/store/ReconstrucaoIndices.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include "core/store/TraducaoErro.h"

namespace orvela {

const std::vector<PassoIndice>& passosReconstrucaoIndices()
{
    // Steps with position 0 report kPosicoesReconstrucao instead. So after "TB8MSG.PX" the
    // callback gets 1, and after "TB8FXCEP.PX" it gets 17.
    static const std::vector<PassoIndice> passos = {
        {"TB8MSG.PX", 1},    {"TB8VINC.PX", 2},   {"TB8BASE.PX", 3},  {"TB8CNAE.PX", 4},  {"TB8DESL.PX", 5},
        {"TB8INSTR.PX", 6},  {"TB8MUNIC.PX", 7},  {"TB8NACIO.PX", 8}, {"TB8Raca.PX", 9},  {"TB8NATJU.PX", 10},
        {"TB8TPADM.PX", 11}, {"TB8TPSAL.PX", 12}, {"TBUF.PX", 13},    {"TBUF.XG0", 14},   {"TB8CBO.PX", 15},
        {"BD8VINC.PX", 16},  {"BD8EMP.PX", 17},   {"TB8FXCEP.PX", 0}, {"TB8Afast.PX", 0}, {"tbDefi.PX", 0},
        {"tbEmpreg.PX", 0},  {"tbTrab.PX", 0},    {"tbSindic.PX", 0}, {"PISINDEV.PX", 0},
    };
    return passos;
}

namespace {

// The table and index definition of an index file, names compared without case.
std::pair<const Tabela*, const Indice*> definicao(std::string_view arquivo)
{
    const std::string procurado = minusculas(arquivo);
    for (const auto& t : Esquema::instancia().tabelas())
        for (const auto& i : t.indices)
            if (t.banco != Banco::Trabalho && minusculas(i.arquivo) == procurado)
                return {&t, &i};
    return {nullptr, nullptr};
}

}  // namespace

ResultadoReconstrucao reconstroiIndices(Store& store, const std::function<void(int)>& aposPasso)
{
    ResultadoReconstrucao r;
    // The reference tables' indexes are rebuilt too; their rows stay as they are.
    struct Liberacao {
        Store& s;
        bool antes;
        // Restores the flag read before the loop on every exit path, including a return from a
        // failed step and an exception.
        ~Liberacao() { s.liberaReferencia(antes); }
    } liberacao{store, store.referenciaLiberada()};
    store.liberaReferencia(true);
    for (const auto& passo : passosReconstrucaoIndices()) {
        auto [tabela, indice] = definicao(passo.arquivo);
        try {
            if (!tabela)
                throw std::runtime_error(std::string("índice desconhecido: ") + passo.arquivo);
            SQLite::Transaction tr(store.db());
            store.criaIndice(*tabela, *indice);
            tr.commit();
        } catch (const SQLite::Exception& e) {
            r.ok = false;
            r.arquivoFalho = passo.arquivo;
            r.erro = traduzErro(e);
            r.ocupado = e.getErrorCode() == SQLITE_BUSY || e.getErrorCode() == SQLITE_LOCKED;
            return r;
        } catch (const std::exception& e) {
            r.ok = false;
            r.arquivoFalho = passo.arquivo;
            r.erro = traduzErro(e);
            return r;
        }
        ++r.passosFeitos;
        if (aposPasso)
            aposPasso(passo.posicaoBarra ? passo.posicaoBarra : kPosicoesReconstrucao);
    }
    return r;
}

}  // namespace orvela
