#pragma once
#include <string>
#include <vector>

#include "core/common/Dialogos.h"
#include "core/store/Store.h"

namespace orvela {

inline constexpr const char* kFaltamArquivos =
    "Faltam arquivos para execução do sistema. Instale novamente o ORVELA.";

// What the start-up check of the required files found.
struct VerificacaoArquivos {
    bool ok = false;
    std::string tabelaAusente;                  // first required table found missing or short of a column
    std::string colunaAusente;                  // its first missing column, when the table is there
    std::vector<std::string> indicesRecriados;  // index names rebuilt, in order
};

// Start-up check: every required table present with every column the schema
// gives it (tested in order, stopping at the first missing one without
// touching any index), then every missing index recreated with its name,
// fields and options.
VerificacaoArquivos verificaArquivosObrigatorios(Store& store, Dialogos& dialogos);

// Rebuilds one index (start-up and the index rebuild command). Returns false
// after telling the user why it could not.
bool criaIndice(Store& store, const std::string& tabelaIndice, Dialogos& dialogos);

}  // namespace orvela
