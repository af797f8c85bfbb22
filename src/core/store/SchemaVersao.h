#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "core/store/Schema.h"

namespace orvela {

class Store;

// The version every file of the store has once opened by this program
// (SQLite's user_version; a file made before versions were kept reads 0).
inline constexpr int kVersaoEsquema = 1;

// One upgrade: what brings a file of `banco` from `versao - 1` to `versao`.
struct AtualizacaoEsquema {
    int versao;
    Banco banco;
    const char* descricao;
    void (*aplica)(Store& store, Banco banco);
};

// Every upgrade, in the order they run.
const std::vector<AtualizacaoEsquema>& atualizacoesEsquema();

// A file written by a newer program: opening it could lose what it holds.
class ErroVersaoEsquema : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

int versaoBanco(Store& store, Banco banco);

// Brings each file of the store to kVersaoEsquema: for each file, in one
// transaction, the upgrades above its version and then its new version, so an
// interruption leaves the file as it was. Throws ErroVersaoEsquema, touching
// nothing, when a file is newer than this program.
void atualizaEsquema(Store& store);

// Columns the schema declares for `t` that its table in the store lacks, in
// the schema's order.
std::vector<std::string> colunasAusentes(Store& store, const Tabela& t);

}  // namespace orvela
