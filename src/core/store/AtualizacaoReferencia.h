#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/store/Store.h"

namespace orvela {

struct TabelaAtualizada {
    std::string tabela;
    std::filesystem::path arquivo;
    long linhas = 0;
};

// Replaces reference tables with newer official ones: every "<Tabela>.csv" of
// `pasta` (name compared without regard to case) replaces that table, in the
// loader's format, with every field of the table in its header. All files go
// in one transaction: a file that cannot be read, a name that is no reference
// table, a missing field, an empty or repeated code or a value too long throws
// ErroCsv naming the file and line, and the store keeps what it had. A folder
// without any such file throws std::runtime_error.
std::vector<TabelaAtualizada> atualizaReferencia(Store& store, const std::filesystem::path& pasta);

struct ContagemTabela {
    std::string tabela;
    long long linhas = -1;  // -1: the table is missing from the store
};

// The reference tables in declaration order with their row counts.
std::vector<ContagemTabela> contaReferencia(Store& store);

}  // namespace orvela
