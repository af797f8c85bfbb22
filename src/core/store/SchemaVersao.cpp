#include "core/store/SchemaVersao.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>

#include "core/store/Sql.h"
#include "core/store/Store.h"

namespace orvela {

namespace {

// Tables of the file that are there but lack columns get them, empty. The
// declaration file also gets any of its tables that is missing. Reference
// tables are only ever reloaded whole, so a short one is left for the
// start-up check to report.
std::string nomeSql(const Tabela& t, std::string_view esquema)
{
    return std::string(esquema) + "." + citaIdentificador(t.nome);
}

bool existeTabela(Store& store, const Tabela& t, std::string_view esquema)
{
    SQLite::Statement st(store.db(), "SELECT 1 FROM " + std::string(esquema) +
                                         ".sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE");
    st.bind(1, t.nome);
    return st.executeStep();
}

void completaTabelas(Store& store, Banco banco, std::string_view esquema)
{
    const bool proprio = esquema == nomeEsquema(banco);
    for (const auto& t : Esquema::instancia().tabelas()) {
        if (t.banco != banco)
            continue;
        if (!existeTabela(store, t, esquema)) {
            if (banco != Banco::Declaracao)
                continue;
            if (proprio) {
                store.criaTabela(t);
            } else {
                // A copy being restored needs the table, not its indexes.
                std::string sql = "CREATE TABLE " + nomeSql(t, esquema) + " (";
                for (size_t i = 0; i < t.campos.size(); ++i)
                    sql += (i ? ", " : "") + Store::definicaoColuna(t.campos[i]);
                store.db().exec(sql + ")");
            }
            continue;
        }
        for (const auto& nome : colunasAusentes(store, t, esquema))
            store.db().exec("ALTER TABLE " + nomeSql(t, esquema) + " ADD COLUMN " +
                            Store::definicaoColuna(t.campo(nome)));
    }
}

void nadaAMudar(Store&, Banco, std::string_view) {}

int versaoEsquema(Store& store, std::string_view esquema)
{
    return store.db().execAndGet("PRAGMA " + std::string(esquema) + ".user_version").getInt();
}

// The steps above `versao`, then the new version, in the caller's transaction.
void aplicaAtualizacoes(Store& store, Banco b, std::string_view esquema, int versao)
{
    for (const auto& a : atualizacoesEsquema())
        if (a.banco == b && a.versao > versao && a.versao <= kVersaoEsquema)
            a.aplica(store, b, esquema);
    store.db().exec("PRAGMA " + std::string(esquema) + ".user_version = " + std::to_string(kVersaoEsquema));
}

std::string nomeArquivo(Store& store, Banco banco)
{
    return Store::arquivo(store.pasta(), banco).filename().string();
}

// The upgrades of one file above its version, and its new version, in one
// transaction. Immediate, so that of two programs starting together one
// upgrades and the other then finds the file up to date.
void atualizaBanco(Store& store, Banco b)
{
    SQLite::Transaction tr(store.db(), SQLite::TransactionBehavior::IMMEDIATE);
    const int versao = versaoBanco(store, b);
    if (versao >= kVersaoEsquema)
        return;
    aplicaAtualizacoes(store, b, nomeEsquema(b), versao);
    tr.commit();
}

}  // namespace

const std::vector<AtualizacaoEsquema>& atualizacoesEsquema()
{
    static const std::vector<AtualizacaoEsquema> lista = {
        {1, Banco::Declaracao, "tabelas e colunas das declarações completas", &completaTabelas},
        {1, Banco::Referencia, "primeira versão registrada", &nadaAMudar},
        {1, Banco::Trabalho, "colunas das tabelas de trabalho completas", &completaTabelas},
    };
    return lista;
}

int versaoBanco(Store& store, Banco banco)
{
    return versaoEsquema(store, nomeEsquema(banco));
}

bool versaoAtualizavel(int versao)
{
    return versao >= 0 && versao <= kVersaoEsquema;
}

void atualizaEsquemaAnexo(Store& store, Banco banco, std::string_view esquema)
{
    const int versao = versaoEsquema(store, esquema);
    if (!versaoAtualizavel(versao))
        throw ErroVersaoEsquema(
            "A cópia foi gravada por uma versão mais nova do ORVELA e não pode ser restaurada "
            "por esta.");
    if (versao < kVersaoEsquema)
        aplicaAtualizacoes(store, banco, esquema, versao);
}

void atualizaEsquema(Store& store)
{
    const Banco bancos[] = {Banco::Declaracao, Banco::Referencia, Banco::Trabalho};
    for (Banco b : bancos)
        if (versaoBanco(store, b) > kVersaoEsquema)
            throw ErroVersaoEsquema(
                "O arquivo " + nomeArquivo(store, b) +
                " foi gravado por uma versão mais nova do ORVELA e não pode ser aberto por esta.");
    for (Banco b : bancos) {
        if (versaoBanco(store, b) == kVersaoEsquema)
            continue;
        // The reference file is attached read-only; it is attached for
        // writing (outside any transaction) while its version is written.
        const bool liberada = store.referenciaLiberada();
        if (b == Banco::Referencia)
            store.liberaReferencia(true);
        try {
            atualizaBanco(store, b);
        } catch (...) {
            store.liberaReferencia(liberada);
            throw;
        }
        store.liberaReferencia(liberada);
    }
}

std::vector<std::string> colunasAusentes(Store& store, const Tabela& t)
{
    return colunasAusentes(store, t, nomeEsquema(t.banco));
}

std::vector<std::string> colunasAusentes(Store& store, const Tabela& t, std::string_view esquema)
{
    std::vector<std::string> presentes;
    SQLite::Statement st(store.db(),
                         "PRAGMA " + std::string(esquema) + ".table_info(" + citaIdentificador(t.nome) + ")");
    while (st.executeStep())
        presentes.push_back(minusculas(st.getColumn(1).getString()));
    std::vector<std::string> r;
    for (const auto& c : t.campos)
        if (std::find(presentes.begin(), presentes.end(), minusculas(c.nome)) == presentes.end())
            r.push_back(c.nome);
    return r;
}

}  // namespace orvela
