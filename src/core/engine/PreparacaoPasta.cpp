#include "core/engine/PreparacaoPasta.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>

#include <vector>

#include "core/common/AcessoPasta.h"
#include "core/common/Temporarios.h"
#include "core/engine/CopiaSeguranca.h"
#include "core/store/Store.h"
#include "core/store/TraducaoErro.h"

namespace orvela {

namespace fs = std::filesystem;

namespace {

fs::path diario(const fs::path& banco)
{
    return banco.string() + "-journal";
}

// Opening the file for writing and reading it makes SQLite roll a hot journal
// back. A journal that was not hot yet (its run was killed before writing its
// header) is left by a read; a write of nothing in rollback mode makes SQLite
// take it over and remove it at the commit.
void desfazAlteracaoInterrompida(const fs::path& banco)
{
    try {
        SQLite::Database db(banco.string(), SQLite::OPEN_READWRITE);
        db.execAndGet("SELECT count(*) FROM sqlite_master");
        std::error_code ec;
        if (fs::exists(diario(banco), ec)) {
            // A file left in WAL mode (a run killed while it switched the
            // scratch file's journal) ignores a rollback journal beside it:
            // back to rollback mode for the write of nothing, then as it was.
            const bool emWal = db.execAndGet("PRAGMA journal_mode").getString() == "wal";
            if (emWal)
                db.exec("PRAGMA journal_mode=DELETE");
            const int versao = db.execAndGet("PRAGMA user_version").getInt();
            SQLite::Transaction tr(db);
            db.exec("PRAGMA user_version = " + std::to_string(versao));
            tr.commit();
            if (emWal)
                db.exec("PRAGMA journal_mode=WAL");
        }
    } catch (const SQLite::Exception& e) {
        throw ErroPreparacaoPasta("O arquivo " + banco.string() +
                                  " ficou com uma alteração interrompida que não pôde ser desfeita (" +
                                  traduzErro(e) + "). Nada foi apagado: o arquivo " +
                                  diario(banco).filename().string() +
                                  " guarda o que falta para desfazê-la; não o remova.");
    }
}

void desfazAlteracoesInterrompidas(const ProgramFolder& pasta, TravaPasta& trava)
{
    std::vector<fs::path> pendentes;
    for (Banco b : {Banco::Declaracao, Banco::Referencia, Banco::Trabalho}) {
        const fs::path banco = Store::arquivo(pasta, b);
        std::error_code ec;
        if (fs::exists(diario(banco), ec) && fs::exists(banco, ec))
            pendentes.push_back(banco);
    }
    if (pendentes.empty())
        return;
    if (pastaSomenteLeitura(pasta))
        throw ErroPreparacaoPasta("O arquivo " + pendentes.front().string() +
                                  " ficou com uma alteração interrompida, que só pode ser desfeita com "
                                  "permissão de gravação na pasta do programa " +
                                  pasta.root().string() +
                                  ". Abra-a uma vez com essa permissão; nada foi alterado nem apagado.");
    const bool compartilhada = trava.modo() == TravaPasta::Modo::Compartilhada;
    trava.tornaExclusiva();
    for (const auto& banco : pendentes)
        desfazAlteracaoInterrompida(banco);
    if (compartilhada)
        trava.tornaCompartilhada();
}

}  // namespace

void preparaPastaPrograma(const ProgramFolder& pasta, TravaPasta& trava)
{
    desfazAlteracoesInterrompidas(pasta, trava);
    if (pastaSomenteLeitura(pasta))
        return;
    std::error_code ec;
    fs::remove_all(pastaTrabalhoRestauracao(pasta), ec);
    for (const auto& p : {pasta.dados(), pasta.root(), pasta.transmite()})
        removeTemporariosAbandonados(p);
}

}  // namespace orvela
