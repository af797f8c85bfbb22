#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/common/Dialogos.h"
#include "core/common/PedidoParada.h"
#include "core/common/Progresso.h"
#include "core/common/ResultadoVerificacao.h"
#include "core/store/Store.h"

namespace orvela {

// What one consistency run checks.
struct ParametrosConsistencia {
    // true: te8Resp/te8Emp/te8Vinc (a loaded file); false: the declaration tables.
    bool tabelasTemporarias = false;
    // Handed to the rules: several fields the store may leave empty are required in a file.
    bool flagArquivo = false;
    // Check the responsible-party record too.
    bool verificaResponsavel = false;
    // Set when a generation runs this check before it writes: the responsible
    // record is checked as the generation takes it, its blank hidden fields
    // completed and the generation's date as its DaGeracao (which the stored
    // record only gets from a generation). An empty date is one still to be
    // typed on the wizard's date page, which checks it with the same rule.
    std::optional<std::string> dataGeracao;
    // Only establishments of this base year; none: every establishment.
    std::optional<std::string> anoBase;
    // One entry per establishment that passes the year filter, in key order;
    // the i-th is checked only when the i-th entry is true. Empty: all of them.
    std::vector<bool> selecao;
    bool usaSelecao = false;
};

// The whole-declaration check: every record by the field rules and the checks
// across records, each finding a row of te8errwa. Never changes the
// declaration. Returns what it found, or Interrompida when stopped by the user. A stop request seen through
// `progresso` (or solicitaParada) is confirmed with "Deseja interromper?".
class ConsistenciaDeclaracao {
public:
    ConsistenciaDeclaracao(Store& store, Dialogos& dialogos, Progresso& progresso = semProgresso());
    ~ConsistenciaDeclaracao();

    ResultadoVerificacao executa(const ParametrosConsistencia& parametros);

    // From any thread or from a progress callback.
    void solicitaParada() { parada_.solicita(); }

    // Counted errors of the last run.
    int errosContados() const { return erros_; }

private:
    class Execucao;
    Store& store_;
    Dialogos& dialogos_;
    Progresso& progresso_;
    PedidoParada parada_;
    int erros_ = 0;
};

}  // namespace orvela
