/*
 * Loads reference tables from parsed CSV into the store. carregaTabelaCsv maps each header name to
 * a field position, empties the table, then writes every CSV row through one prepared Insercao,
 * turning a field error or a key conflict into ErroCsv with that row's line number.
 * carregaReferenciaInicial runs it for each reference table inside one transaction, creating any
 * missing table first.
 */
#include "core/store/CargaReferencia.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <sqlite3.h>

#include "core/store/AcessoTabela.h"

namespace orvela {

namespace fs = std::filesystem;

fs::path arquivoCsv(const fs::path& pasta, const Tabela& t)
{
    return pasta / (t.nome + ".csv");
}

long carregaTabelaCsv(Store& store, const Tabela& t, const Csv& csv)
{
    std::vector<int> destino;
    // Marks each field position already claimed by a header column, so a header that names the
    // same field twice is refused.
    std::vector<bool> visto(t.campos.size(), false);
    for (const auto& nome : csv.cabecalho) {
        int p = t.posicao(nome);
        if (p < 0)
            throw ErroCsv(t.nome + ".csv", 1, "campo desconhecido \"" + nome + "\" para a tabela " + t.nome);
        if (visto[p])
            throw ErroCsv(t.nome + ".csv", 1, "campo repetido \"" + nome + "\"");
        visto[p] = true;
        destino.push_back(p);
    }
    // The rows are deleted only after the whole header has passed, so a bad header leaves the
    // table as it was; a failure during the inserts depends on the caller's transaction to restore
    // the rows.
    store.db().exec("DELETE FROM " + Store::nomeSql(t));
    Insercao ins(store, t);
    Registro r(t);
    for (size_t i = 0; i < csv.linhas.size(); ++i) {
        // Fields the header does not name keep no value from the previous row because every value
        // is cleared before each row is filled.
        for (auto& v : r.valores())
            v.clear();
        for (size_t j = 0; j < destino.size(); ++j)
            r.valores()[destino[j]] = csv.linhas[i][j];
        try {
            ins.insere(r);
        } catch (const ErroCampo& e) {
            throw ErroCsv(t.nome + ".csv", csv.numeroLinha[i], e.what());
        } catch (const SQLite::Exception& e) {
            // Only a repeated code is the line's fault; a full disk or a
            // locked store is not, and goes up as it is.
            if ((e.getErrorCode() & 0xFF) != SQLITE_CONSTRAINT)
                throw;
            throw ErroCsv(t.nome + ".csv", csv.numeroLinha[i], "código repetido (chave duplicada)");
        }
    }
    // Every row was either inserted or threw, so the CSV row count is the count inserted.
    return long(csv.linhas.size());
}

void carregaReferenciaInicial(Store& store, const fs::path& pasta)
{
    SQLite::Transaction tr(store.db());
    for (const auto& t : Esquema::instancia().tabelas()) {
        if (t.banco != Banco::Referencia)
            continue;
        if (!store.existeTabela(t))
            store.criaTabela(t);
        auto arq = arquivoCsv(pasta, t);
        // A table with no file is still created, and is left as it was.
        if (fs::exists(arq))
            carregaTabelaCsv(store, t, leArquivoCsv(arq));
    }
    tr.commit();
}

}  // namespace orvela
