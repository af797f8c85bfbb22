#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/FonteTabelas.h"
#include "core/common/ProgramFolder.h"
#include "core/common/Schema.h"

// The connection stays inside the core: only its .cpp files include SQLiteCpp,
// and the windows, which never touch SQLite, see this name only.
namespace SQLite {
class Database;
}

namespace orvela {

// The declaration store: three SQLite files in the program folder's "dados",
// reached through one connection. Declarations are the main file, reference
// tables ("ref") are read-only unless a maintenance command unlocks them,
// scratch and protocol tables ("te") live in a file of their own.
// The rules read its tables through FonteTabelas.
class Store : public FonteTabelas {
public:
    // Opens the store, creating any missing file (and loading the delivered
    // reference tables into a new reference file), and brings every file to
    // this program's schema version. Throws ErroVersaoEsquema for a file of a
    // newer program.
    explicit Store(const ProgramFolder& pasta);
    ~Store() override;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    SQLite::Database& db() { return *db_; }
    const ProgramFolder& pasta() const { return pasta_; }

    static std::filesystem::path arquivo(const ProgramFolder& pasta, Banco banco);

    bool existeTabela(const Tabela& t);
    bool existeTabela(std::string_view nome);
    bool existeIndice(const Indice& ind, const Tabela& t);

    // Creates the table (and, when asked, its indexes). The table must not exist.
    void criaTabela(const Tabela& t, bool comIndices = true);
    void removeTabela(const Tabela& t);
    // Drops and recreates one index of a table.
    void criaIndice(const Tabela& t, const Indice& ind);
    // A field's column as CREATE TABLE and ALTER TABLE ADD COLUMN write it.
    static std::string definicaoColuna(const Campo& c);

    // Tables of the schema only; the names are ours, the value is bound.
    void percorre(std::string_view tabela, const std::vector<std::string>& colunas, const Visita& visita,
                  std::string_view filtro = {}, std::string_view valor = {}) override;

    // Qualified name for SQL text: te."te8Emp".
    static std::string nomeSql(const Tabela& t);

    // Reference tables refuse writes unless this is on: the reference file is
    // attached read-only, and attached again for writing while it is on.
    // Never call it inside a transaction or with statements open on "ref".
    void liberaReferencia(bool liberada);
    bool referenciaLiberada() const { return referenciaLiberada_; }

private:
    void anexa(Banco banco);
    ProgramFolder pasta_;
    std::unique_ptr<SQLite::Database> db_;
    bool referenciaLiberada_ = false;
};

}  // namespace orvela
