#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

// Read access to the store's tables for the code below the store: the rules
// read the message table and the reference tables through it, and the store
// implements it. Tests can hand the rules rows of their own.
class FonteTabelas {
public:
    using Linha = std::vector<std::string>;
    // Called for each row; returning false stops the reading.
    using Visita = std::function<bool(const Linha&)>;

    virtual ~FonteTabelas() = default;

    // The rows of `tabela` in the order they were stored, `colunas` as text (a
    // logical column reads "1", "0" or ""); only those whose `filtro` column
    // equals `valor` when a filter is given. Throws std::exception when the
    // table or a column does not exist.
    virtual void percorre(std::string_view tabela, const std::vector<std::string>& colunas,
                          const Visita& visita, std::string_view filtro = {},
                          std::string_view valor = {}) = 0;
};

}  // namespace orvela
