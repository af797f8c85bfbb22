#include "core/store/SchemaVersao.h"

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
void completaTabelas(Store& store, Banco banco)
{
    for (const auto& t : Esquema::instancia().tabelas()) {
        if (t.banco != banco)
            continue;
        if (!store.existeTabela(t)) {
            if (banco == Banco::Declaracao)
                store.criaTabela(t);
            continue;
        }
        for (const auto& nome : colunasAusentes(store, t))
            store.db().exec("ALTER TABLE " + Store::nomeSql(t) + " ADD COLUMN " +
                            Store::definicaoColuna(t.campo(nome)));
    }
}

void nadaAMudar(Store&, Banco) {}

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
    for (const auto& a : atualizacoesEsquema())
        if (a.banco == b && a.versao > versao && a.versao <= kVersaoEsquema)
            a.aplica(store, b);
    store.db().exec(std::string("PRAGMA ") + nomeEsquema(b) + ".user_version = " + std::to_string(kVersaoEsquema));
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
    return store.db().execAndGet(std::string("PRAGMA ") + nomeEsquema(banco) + ".user_version").getInt();
}

void atualizaEsquema(Store& store)
{
    const Banco bancos[] = {Banco::Declaracao, Banco::Referencia, Banco::Trabalho};
    for (Banco b : bancos)
        if (versaoBanco(store, b) > kVersaoEsquema)
            throw ErroVersaoEsquema("O arquivo " + nomeArquivo(store, b) +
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
    std::vector<std::string> presentes;
    SQLite::Statement st(store.db(), std::string("PRAGMA ") + nomeEsquema(t.banco) + ".table_info(" +
                                         citaIdentificador(t.nome) + ")");
    while (st.executeStep())
        presentes.push_back(minusculas(st.getColumn(1).getString()));
    std::vector<std::string> r;
    for (const auto& c : t.campos)
        if (std::find(presentes.begin(), presentes.end(), minusculas(c.nome)) == presentes.end())
            r.push_back(c.nome);
    return r;
}

}  // namespace orvela
