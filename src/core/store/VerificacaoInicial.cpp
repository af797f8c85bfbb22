/*
 * Checks at start-up that the required tables and their columns exist, and rebuilds any checked
 * index that is missing. verificaArquivosObrigatorios stops at the first missing table or column
 * and reports it with ok left false. Missing indexes are rebuilt through criaIndice and listed,
 * and only then is ok set. criaIndice unlocks the reference file around the rebuild and restores
 * the earlier state on both paths.
 */
#include "core/store/VerificacaoInicial.h"

#include <SQLiteCpp/Database.h>

#include <sqlite3.h>

#include "core/store/SchemaVersao.h"
#include "core/store/TraducaoErro.h"

namespace orvela {

bool criaIndice(Store& store, const std::string& tabelaIndice, Dialogos& dialogos)
{
    // Only the presence of a dot is checked here; the whole text is then compared with index
    // names, ignoring case.
    auto ponto = tabelaIndice.find('.');
    if (ponto == std::string::npos) {
        dialogos.avisa("Parâmetro TabelaIndice deve conter nome da Tabela.indice");
        return false;
    }
    const Tabela* tabela = nullptr;
    const Indice* indice = nullptr;
    // If two tables have an index with the same name, the last match found wins.
    for (const auto& t : Esquema::instancia().tabelas())
        for (const auto& i : t.indices)
            if (minusculas(i.arquivo) == minusculas(tabelaIndice)) {
                tabela = &t;
                indice = &i;
            }
    if (!indice) {
        dialogos.avisa("Parâmetro TabelaIndice deve conter nome da Tabela.indice");
        return false;
    }
    const bool liberada = store.referenciaLiberada();
    // The index may belong to a reference table; liberaReferencia does nothing when the file is
    // already unlocked.
    store.liberaReferencia(true);
    try {
        store.criaIndice(*tabela, *indice);
    } catch (const SQLite::Exception& e) {
        store.liberaReferencia(liberada);
        int codigo = e.getErrorCode();
        // Busy or locked files add the translated cause to the warning; any other SQLite failure
        // gets the bare warning.
        if (codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED)
            dialogos.avisa("Nenhum usuário pode estar usando o sistema: \"" + traduzErro(e) + "\"");
        else
            dialogos.avisa("Nenhum usuário pode estar usando o sistema!");
        return false;
    }
    store.liberaReferencia(liberada);
    return true;
}

ResultadoVerificacao verificaArquivosObrigatorios(Store& store, Dialogos& dialogos)
{
    ResultadoVerificacao r;
    const auto& esquema = Esquema::instancia();
    for (const auto& nome : esquema.obrigatorias()) {
        const Tabela& t = esquema.tabela(nome);
        if (!store.existeTabela(t)) {
            r.tabelaAusente = nome;
            return r;
        }
        if (auto faltam = colunasAusentes(store, t); !faltam.empty()) {
            r.tabelaAusente = nome;
            r.colunaAusente = faltam.front();
            return r;
        }
    }
    // Each index's owning table is found by comparing addresses with every table's indexes.
    for (const Indice* ind : esquema.indicesVerificados()) {
        const Tabela* dona = nullptr;
        for (const auto& t : esquema.tabelas())
            for (const auto& i : t.indices)
                if (&i == ind)
                    dona = &t;
        if (!store.existeIndice(*ind, *dona)) {
            // criaIndice warns the user itself when the rebuild fails.
            criaIndice(store, ind->arquivo, dialogos);
            r.indicesRecriados.push_back(ind->arquivo);
        }
    }
    r.ok = true;
    return r;
}

}  // namespace orvela
