#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/rules/Mensagens.h"
#include "core/store/Store.h"

namespace orvela {

// Lines of the establishment pickers: inscription formatted by its type padded
// to 18, two blanks, prefix, two blanks, company name. `somenteComEmpregados`
// "N" leaves out declarations without employees. Ordem "0": by inscription and
// prefix; anything else: by name; empty: as the store returns them.
std::vector<std::string> listaEstabelecimentos(Store& store, std::string_view anoBase,
                                               std::string_view somenteComEmpregados,
                                               std::string_view ordem = {});

// One line of those pickers.
std::string linhaEstabelecimento(std::string_view inscricao, std::string_view tipo, std::string_view prefixo,
                                 std::string_view nome);

// Lines of the bond pickers of one establishment. Ordem "0": PIS, date, name by
// PIS; otherwise name padded to 52, PIS, date, by name.
std::vector<std::string> listaVinculos(Store& store, std::string_view anoBase, std::string_view inscricao,
                                       std::string_view prefixo, std::string_view ordem);
// One line of those pickers from the stored PIS, name and admission date.
std::string linhaVinculo(std::string_view pis, std::string_view nome, std::string_view admissao, bool porPis);

struct ItemMarcavel {
    std::string texto;
    bool marcado = false;
};
// First 65 characters of every checked line, in list order.
std::vector<std::string> itensMarcados(const std::vector<ItemMarcavel>& itens);
size_t maiorItem(const std::vector<ItemMarcavel>& itens);

// "12.345.678/0001-95" -> "12345678000195": removes every '.', '/' and '-'.
std::string TiraSeparadores(std::string_view texto);

// Turns an open-operation marker left by an interrupted operation into its
// notice ("0500".."0504") and clears it.
void verificaOpcaoAberta(Store& store, Mensagens& mensagens, std::string_view inscricao,
                         std::string_view prefixo, std::string_view anoBase);

// Creates `destino` with exactly the fields of `origem` (and its indexes when
// asked), replacing any earlier table of that name: te8Emp from BD8Emp.
void copiaEstrutura(Store& store, std::string_view origem, std::string_view destino, bool copiaIndices);

// The first n characters of a UTF-8 text.
std::string primeirosCaracteres(std::string_view s, size_t n);
std::string completaBrancosUtf8(std::string_view s, size_t n);

}  // namespace orvela
