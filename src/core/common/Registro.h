#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Schema.h"

namespace orvela {

// One row of a store table: every field as text, in the table's field order.
// Logical fields read "1", "0" or "" (unset).
class Registro {
public:
    explicit Registro(const Tabela& t) : tabela_(&t), valores_(t.campos.size()) {}

    const Tabela& tabela() const { return *tabela_; }
    std::vector<std::string>& valores() { return valores_; }
    const std::vector<std::string>& valores() const { return valores_; }

    // By field name, without regard to case; throws std::out_of_range for an unknown field.
    std::string& operator[](std::string_view campo);
    const std::string& operator[](std::string_view campo) const;

private:
    const Tabela* tabela_;
    std::vector<std::string> valores_;
};

}  // namespace orvela
