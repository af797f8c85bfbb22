/*
 * Maps Registro values to and from SQLite rows of a Tabela, building each statement from the
 * table's field list and binding record values as parameters. Text is stored and read without
 * trailing spaces. Logical fields travel as 1, 0 or NULL and are held in the record as "1", "0" or
 * "". Inserts and updates first pass validaRegistro, which throws ErroCampo. Reads go through
 * Cursor, which seleciona and buscaPorChave wrap. Update and delete by key match on the
 * primary-key condition built by condicaoChave.
 */
#include "core/store/AcessoTabela.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "core/store/AcessoTabelaInterno.h"
#include "core/store/Sql.h"

namespace orvela {

std::string semBrancosADireita(std::string_view s)
{
    size_t n = s.size();
    // Only ' ' is stripped; tabs and other whitespace stay. An empty or all-space text gives "".
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return std::string(s.substr(0, n));
}

size_t contaCaracteres(std::string_view s)
{
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

void validaRegistro(const Registro& r)
{
    const auto& t = r.tabela();
    // Assumes valores() runs parallel to campos, one value per field at the same index.
    for (size_t i = 0; i < t.campos.size(); ++i) {
        const auto& c = t.campos[i];
        const auto& v = r.valores()[i];
        if (c.logico) {
            // Empty stands for NULL and is accepted, as are "0" and "1"; "true" or "2" throws.
            if (!v.empty() && v != "0" && v != "1")
                throw ErroCampo(t.nome, c.nome,
                                "O campo " + c.nome + " aceita apenas verdadeiro ou falso; recebeu \"" + v +
                                    "\".");
            continue;
        }
        // The width is checked after trailing spaces are stripped, the same form in which
        // ligaValor stores the value. So "ab  " fits a field of width 2.
        size_t n = contaCaracteres(semBrancosADireita(v));
        if (n > size_t(c.largura))
            throw ErroCampo(t.nome, c.nome,
                            "O campo " + c.nome + " aceita no máximo " + std::to_string(c.largura) +
                                " caracteres; o valor informado tem " + std::to_string(n) + ": \"" + v +
                                "\".");
    }
}

namespace {

std::string listaCampos(const Tabela& t)
{
    std::string s;
    for (size_t i = 0; i < t.campos.size(); ++i) {
        if (i)
            s += ", ";
        s += citaIdentificador(t.campos[i].nome);
    }
    return s;
}

void leValores(SQLite::Statement& st, Registro& r)
{
    const auto& t = r.tabela();
    for (size_t i = 0; i < t.campos.size(); ++i) {
        // Column i lines up with field i because selecao lists the fields with listaCampos in
        // table order.
        auto col = st.getColumn(int(i));
        if (t.campos[i].logico)
            r.valores()[i] = col.isNull() ? "" : (col.getInt() ? "1" : "0");
        else
            r.valores()[i] = semBrancosADireita(col.isNull() ? "" : col.getString());
    }
}

std::string selecao(const Tabela& t, const std::string& condicao, const std::string& ordem)
{
    // condicao and ordem are appended to the SQL verbatim; only the parameters are bound.
    std::string sql = "SELECT " + listaCampos(t) + " FROM " + Store::nomeSql(t);
    if (!condicao.empty())
        sql += " WHERE " + condicao;
    if (!ordem.empty())
        sql += " ORDER BY " + ordem;
    return sql;
}

void ligaParametros(SQLite::Statement& st, const std::vector<std::string>& parametros)
{
    for (size_t i = 0; i < parametros.size(); ++i)
        st.bind(int(i + 1), parametros[i]);
}

// "A" = ? AND "B" = ? ... over the primary key, with its values.
std::pair<std::string, std::vector<std::string>> condicaoChave(const Registro& r)
{
    const auto& t = r.tabela();
    auto chave = t.chave();
    if (chave.empty())
        throw std::logic_error("tabela sem chave primária: " + t.nome);
    std::string cond;
    std::vector<std::string> valores;
    for (int p : chave) {
        if (!cond.empty())
            cond += " AND ";
        cond += citaIdentificador(t.campos[p].nome) + " = ?";
        // Key values are stripped of trailing spaces to match how ligaValor stored them; otherwise
        // "A  " would not find the row stored as "A".
        valores.push_back(semBrancosADireita(r.valores()[p]));
    }
    return {cond, valores};
}

}  // namespace

void ligaValor(SQLite::Statement& st, int pos, const Campo& c, const std::string& v)
{
    if (c.logico) {
        if (v.empty())
            st.bind(pos);
        else
            st.bind(pos, v == "1" ? 1 : 0);
    } else
        st.bind(pos, semBrancosADireita(v));
}

Insercao::Insercao(Store& store, const Tabela& t)
    : tabela_(t), st_(std::make_unique<SQLite::Statement>(store.db(), [&] {
          std::string marcas;
          for (size_t i = 0; i < t.campos.size(); ++i)
              marcas += i ? ", ?" : "?";
          return "INSERT INTO " + Store::nomeSql(t) + " (" + listaCampos(t) + ") VALUES (" + marcas + ")";
      }()))
{
}

Insercao::~Insercao() = default;

void Insercao::insere(const Registro& r)
{
    // Validation runs before the statement is touched, so a rejected record leaves it as it was.
    validaRegistro(r);
    // reset must come before rebinding a statement that already ran, and clearBindings drops the
    // previous record's values.
    st_->reset();
    st_->clearBindings();
    for (size_t i = 0; i < tabela_.campos.size(); ++i)
        ligaValor(*st_, int(i + 1), tabela_.campos[i], r.valores()[i]);
    st_->exec();
}

void insere(Store& store, const Registro& r)
{
    // Prepares a fresh statement for each call; for many rows, one Insercao reused across calls
    // avoids preparing again.
    Insercao(store, r.tabela()).insere(r);
}

std::vector<Registro> seleciona(Store& store, const Tabela& t, const std::string& condicao,
                                const std::vector<std::string>& parametros, const std::string& ordem)
{
    std::vector<Registro> r;
    Cursor c(store, t, condicao, parametros, ordem);
    while (c.proximo())
        r.push_back(c.atual());
    return r;
}

Cursor::Cursor(Store& store, const Tabela& t, const std::string& condicao,
               const std::vector<std::string>& parametros, const std::string& ordem)
    : tabela_(t), st_(std::make_unique<SQLite::Statement>(store.db(), selecao(t, condicao, ordem))), atual_(t)
{
    ligaParametros(*st_, parametros);
}

Cursor::~Cursor() = default;

bool Cursor::proximo()
{
    // False once the rows run out; atual_ then keeps the last row read.
    if (!st_->executeStep())
        return false;
    leValores(*st_, atual_);
    return true;
}

std::optional<Registro> buscaPorChave(Store& store, const Registro& chave)
{
    auto [cond, valores] = condicaoChave(chave);
    Cursor c(store, chave.tabela(), cond, valores);
    // Only the first matching row is returned.
    if (!c.proximo())
        return std::nullopt;
    return c.atual();
}

int atualizaPorChave(Store& store, const Registro& antiga, const Registro& nova)
{
    validaRegistro(nova);
    const auto& t = nova.tabela();
    // The WHERE clause uses the old record's key while SET writes every field of the new one, so
    // the key itself can change. Only the new record is validated.
    auto [cond, valores] = condicaoChave(antiga);
    std::string sets;
    for (size_t i = 0; i < t.campos.size(); ++i) {
        if (i)
            sets += ", ";
        sets += citaIdentificador(t.campos[i].nome) + " = ?";
    }
    SQLite::Statement st(store.db(), "UPDATE " + Store::nomeSql(t) + " SET " + sets + " WHERE " + cond);
    // SET values take positions 1 to n, and the key values follow: with 3 fields and a 1-field
    // key, the key binds at 4.
    int pos = 1;
    for (size_t i = 0; i < t.campos.size(); ++i)
        ligaValor(st, pos++, t.campos[i], nova.valores()[i]);
    for (const auto& v : valores)
        st.bind(pos++, v);
    // Returns the number of rows changed, 0 when no row matched.
    return st.exec();
}

int excluiPorChave(Store& store, const Registro& chave)
{
    auto [cond, valores] = condicaoChave(chave);
    SQLite::Statement st(store.db(), "DELETE FROM " + Store::nomeSql(chave.tabela()) + " WHERE " + cond);
    ligaParametros(st, valores);
    // Returns the number of rows deleted.
    return st.exec();
}

long long contaLinhas(Store& store, const Tabela& t)
{
    SQLite::Statement st(store.db(), "SELECT count(*) FROM " + Store::nomeSql(t));
    // count(*) always yields one row, so the step result is not checked.
    st.executeStep();
    return st.getColumn(0).getInt64();
}

}  // namespace orvela
