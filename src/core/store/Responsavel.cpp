/*
 * Reads and overwrites the BD8Resp row with the lowest rowid. Other rows are never read or
 * written.
 */
#include "core/store/Responsavel.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "core/store/AcessoTabela.h"
#include "core/store/AcessoTabelaInterno.h"
#include "core/store/Sql.h"

namespace orvela {

static const Tabela& tabelaResp()
{
    return Esquema::instancia().tabela("BD8Resp");
}

std::optional<Registro> lePrimeiroResponsavel(Store& store)
{
    Cursor c(store, tabelaResp(), {}, {}, "rowid LIMIT 1");
    if (!c.proximo())
        return std::nullopt;
    return c.atual();
}

void gravaPrimeiroResponsavel(Store& store, const Registro& r)
{
    validaRegistro(r);
    SQLite::Statement primeiro(store.db(), "SELECT rowid FROM BD8Resp ORDER BY rowid LIMIT 1");
    // An empty table gets an insert instead of an update.
    if (!primeiro.executeStep()) {
        insere(store, r);
        return;
    }
    const long long rowid = primeiro.getColumn(0).getInt64();
    const auto& t = tabelaResp();
    std::string sets;
    // The SET list names every field of the table in order, and values are bound in that same
    // order, so r's values must follow the table's field order. With three fields, for example,
    // the rowid goes to parameter 4.
    for (size_t i = 0; i < t.campos.size(); ++i)
        sets += (i ? ", " : "") + citaIdentificador(t.campos[i].nome) + " = ?";
    SQLite::Statement st(store.db(), "UPDATE BD8Resp SET " + sets + " WHERE rowid = ?");
    for (size_t i = 0; i < t.campos.size(); ++i)
        ligaValor(st, int(i + 1), t.campos[i], r.valores()[i]);
    st.bind(int(t.campos.size() + 1), static_cast<int64_t>(rowid));
    st.exec();
}

}  // namespace orvela
