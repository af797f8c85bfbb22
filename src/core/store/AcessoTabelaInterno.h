#pragma once
// Internal to the core: included by its .cpp files only, never by a header,
// so SQLiteCpp stays out of everything the windows and the tools include.
#include <SQLiteCpp/Statement.h>

#include <string>

#include "core/common/Schema.h"

namespace orvela {

// Binds one field value as the store keeps it (logical as 0/1/NULL, text right-trimmed).
void ligaValor(SQLite::Statement& st, int posicao, const Campo& c, const std::string& valor);

}  // namespace orvela
