#pragma once
#include <filesystem>

#include "core/common/Csv.h"
#include "core/store/Store.h"

namespace orvela {

// Replaces the rows of `t` with the records of a CSV of the same fields (header
// names compared without regard to case, any order). Runs inside the caller's
// transaction; a bad record throws ErroCsv with its line and the reason.
long carregaTabelaCsv(Store& store, const Tabela& t, const Csv& csv);

// First run: creates every reference table with its indexes and fills each one
// from <pasta>/<Tabela>.csv when that file exists. One transaction.
void carregaReferenciaInicial(Store& store, const std::filesystem::path& pasta);

std::filesystem::path arquivoCsv(const std::filesystem::path& pasta, const Tabela& t);

}  // namespace orvela
