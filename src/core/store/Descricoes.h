#pragma once
#include <span>

#include "core/common/Registro.h"
#include "core/rules/Referencias.h"

namespace orvela {

// A description column of a record, read from a reference table by the code
// in another column of the same record.
struct ColunaDescricao {
    const char* codigo;
    const char* descricao;
    TabelaRef tabela;
};

// The bond's description columns, in the order the file loader fills them.
std::span<const ColunaDescricao> DescricoesVinculo();
// The establishment's.
std::span<const ColunaDescricao> DescricoesEstabelecimento();

// The reference table's text for `codigo`, cut to `largura` characters and
// without trailing blanks; empty for an unknown code.
std::string TextoDescricao(const Referencias& ref, TabelaRef tabela, std::string_view codigo, int largura);

// Fills each of `colunas` in `r` from its code as `r` holds it now.
void PreencheDescricoes(Registro& r, std::span<const ColunaDescricao> colunas, const Referencias& ref);

}  // namespace orvela
