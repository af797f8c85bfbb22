#pragma once
#include <memory>

#include "core/rules/Mensagens.h"
#include "core/store/Store.h"

namespace orvela {

// The store data module: the one connection of the run.
class TdmOrvela {
public:
    explicit TdmOrvela(std::unique_ptr<Store> store) : store_(std::move(store)) {}
    Store& store() { return *store_; }
    // Messages go through the dialog service installed at the time of the call.
    Mensagens mensagens();

private:
    std::unique_ptr<Store> store_;
};

// The data-entry module: counters that limit how often the activity and
// legal-nature warnings of the bond form repeat.
class TdmEntradaDados {
public:
    int contadorAvisoCnae = 1;
    int contadorAvisoNatureza = 1;
};

}  // namespace orvela
