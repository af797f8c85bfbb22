#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/store/Store.h"

// The rows of the establishment list and of the bond list, read from the
// store in key order. The bond list is read a page at a time, so a list of
// any length opens at once and is only read as far as it is looked at.

namespace orvela {

// Search conditions shared by both lists: a code prefix, a name prefix, and
// the letter filter that applies while no name is typed.
struct FiltroLista {
    std::string codigo;  // inscription or PIS, trimmed by the query
    std::string nome;
    std::string letra1;  // empty: no letter filter
    std::string letra2;
};

struct LinhaEstabelecimento {
    std::string anoBase, inscricao, prefixo, razaoSocial, tipoInscricao, vinculos, ceiVinculado;
};

std::vector<LinhaEstabelecimento> listaEstabelecimentosDoAno(Store& store, std::string_view anoBase,
                                                             const FiltroLista& filtro = {});

// The establishment whose bonds are listed: only bonds that carry its base
// year, inscription, prefix, linked CEI and inscription type are shown.
struct EstabelecimentoDaLista {
    std::string anoBase, inscricao, prefixo, ceiVinculado, tipoInscricao;
};

struct LinhaVinculo {
    std::string pis, nome, admissao, desligamento, nascimento, cbo, sequencial;
};

class PaginasVinculos {
public:
    PaginasVinculos(Store& store, EstabelecimentoDaLista estab, FiltroLista filtro);
    // The next rows (at most n); empty at the end.
    std::vector<LinhaVinculo> proximas(size_t n);
    bool terminou() const { return terminou_; }

private:
    Store& store_;
    EstabelecimentoDaLista estab_;
    FiltroLista filtro_;
    std::optional<LinhaVinculo> ultima_;
    bool terminou_ = false;
};

// The LIKE pattern "text%" with the wildcards of the text taken literally ('\' escapes).
std::string padraoPrefixo(std::string_view texto);

}  // namespace orvela
