#pragma once
#include <atomic>

#include "core/common/Dialogos.h"
#include "core/common/Progresso.h"

namespace orvela {

// The stop request of a long run. Anything may ask for a stop (another
// thread, a signal handler, a progress callback) through solicita(); the run
// polls between records and gives in only when the user confirms ("Deseja
// interromper?"). A request the user declines is dropped.
class PedidoParada {
public:
    void solicita() { pedido_ = true; }
    void limpa() { pedido_ = false; }

    // True when a stop was asked (through solicita() or, when given, the
    // progress sink) and the user said yes.
    bool confirmado(Dialogos& dialogos, Progresso* progresso)
    {
        // Both are read, so the sink's request is taken even when ours is set.
        const bool pedido = pedido_.exchange(false) | (progresso && progresso->pararSolicitado());
        return pedido && dialogos.confirmaInterrupcao();
    }

private:
    std::atomic<bool> pedido_{false};
};

}  // namespace orvela
