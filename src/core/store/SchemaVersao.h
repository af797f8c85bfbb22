#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Schema.h"

namespace orvela {

class Store;

// The version every file of the store has once opened by this program
// (SQLite's user_version; a file made before versions were kept reads 0).
inline constexpr int kVersaoEsquema = 1;

// One upgrade: what brings a file of `banco` from `versao - 1` to `versao`.
// It works on the file attached to the store's connection as `esquema`: the
// store's own file at start-up ("main", "ref", "te"), or a restored copy.
struct AtualizacaoEsquema {
    int versao;
    Banco banco;
    const char* descricao;
    void (*aplica)(Store& store, Banco banco, std::string_view esquema);
};

// Every upgrade, in the order they run.
const std::vector<AtualizacaoEsquema>& atualizacoesEsquema();

// A file written by a newer program: opening it could lose what it holds.
class ErroVersaoEsquema : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

int versaoBanco(Store& store, Banco banco);
// Whether a file of this version can be brought to kVersaoEsquema.
bool versaoAtualizavel(int versao);

// Brings each file of the store to kVersaoEsquema: for each file, in one
// transaction, the upgrades above its version and then its new version, so an
// interruption leaves the file as it was. Throws ErroVersaoEsquema, touching
// nothing, when a file is newer than this program.
void atualizaEsquema(Store& store);

// The same upgrades for a file of `banco` attached as `esquema` (a copy being
// restored), inside the caller's transaction: its tables and columns become
// this program's, and its version kVersaoEsquema. Throws ErroVersaoEsquema
// for a newer file.
void atualizaEsquemaAnexo(Store& store, Banco banco, std::string_view esquema);

// Columns the schema declares for `t` that its table lacks, in the schema's
// order: in the store, or in the file attached as `esquema`.
std::vector<std::string> colunasAusentes(Store& store, const Tabela& t);
std::vector<std::string> colunasAusentes(Store& store, const Tabela& t, std::string_view esquema);

}  // namespace orvela
