#pragma once
#include <optional>

#include "core/common/Registro.h"
#include "core/store/Store.h"

namespace orvela {

// BD8Resp has no key: the program works on its first row.
std::optional<Registro> lePrimeiroResponsavel(Store& store);
// Rewrites the first row, or adds it when the table is empty.
void gravaPrimeiroResponsavel(Store& store, const Registro& r);

}  // namespace orvela
