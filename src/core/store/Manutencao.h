#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Progresso.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "core/store/OperacoesVinculo.h"
#include "core/store/Store.h"

// The maintenance operations that remove or move a user's declarations:
// deleting an establishment, deleting chosen bonds, moving chosen bonds to a
// new establishment and giving every bond of an establishment one bond type.
// Each runs as one transaction: the open-operation marker is set and cleared
// inside it, so a run that dies half-way leaves the store as it was before.

namespace orvela {

// Open-operation marker values of these operations.
inline constexpr const char* kMarcaExclusao = "1";
inline constexpr const char* kMarcaTransferencia = "3";
inline constexpr const char* kMarcaExclusaoMultipla = "4";
inline constexpr const char* kMarcaAlteracaoVinculo = "5";

// A line of the establishment pickers of the maintenance wizards (the base
// year's establishments declared with employees, as the store returns them)
// with the establishment's key and stored data beside it.
struct ItemEstabelecimento {
    std::string texto;
    ChaveEstabelecimento chave;
    std::string tipoInscricao, razaoSocial;
};
std::vector<ItemEstabelecimento> listaEstabelecimentosComChave(Store& store, std::string_view anoBase);

// A line of a bond picker with the whole key of its bond beside it: the key,
// never the shown text, says which bond a checked line is.
struct ItemVinculo {
    std::string texto;
    ChaveVinculo chave;
};
// Ordem "0": by PIS; otherwise by name (lines as the bond pickers show them).
std::vector<ItemVinculo> listaVinculosComChave(Store& store, const ChaveEstabelecimento& estab,
                                               std::string_view ordem);

// Deletes the establishment's bonds (of its year and prefix only) and then its
// row. Returns the number of bonds deleted. Not stoppable: the progress only
// moves.
long long excluiDeclaracao(Store& store, const ChaveEstabelecimento& estab,
                           Progresso& progresso = semProgresso());

// Deletes the given bonds of the establishment (each exactly; one missing is
// skipped) and writes the counts left. Returns the number really deleted.
long long excluiVinculosMarcados(Store& store, const ChaveEstabelecimento& estab,
                                 const std::vector<ChaveVinculo>& vinculos);

enum class ResultadoTransferencia {
    Transferido,
    DestinoExiste,  // "1308": the destination key is in the store (the source included)
    OrigemInexistente,
    ChaveDuplicada,  // two moved bonds would become one row
};

struct Transferencia {
    ResultadoTransferencia resultado = ResultadoTransferencia::Transferido;
    long long movidos = 0;
};

// Creates the destination establishment with its default data and moves the
// given bonds of `origem` into it. The moved bonds take the destination's
// inscription type and linked inscription; both establishments' counts of
// bonds and foreigners are taken again from what the store holds.
Transferencia transfereVinculos(Store& store, const ChaveEstabelecimento& origem,
                                const ChaveEstabelecimento& destino, std::string_view tipoInscricaoDestino,
                                const std::vector<ChaveVinculo>& vinculos);

// The row a transfer appends for its destination (marker "3" while it runs).
Registro registroDestinoTransferencia(const ChaveEstabelecimento& destino, std::string_view tipoInscricao,
                                      long long vinculos);

// Gives every bond of the establishment the bond type `coVinculo` (and its
// description). Returns the number of bonds changed; 0 changes nothing.
long long alteraTipoVinculo(Store& store, const ChaveEstabelecimento& estab, std::string_view coVinculo);

// The bond types of the reference table (code, description), by code.
std::vector<std::pair<std::string, std::string>> tiposVinculo(Store& store);

// The name of the establishment of that inscription shown by the bond-type
// wizard: of the rows of the inscription in key order, the last with a name.
std::string razaoSocialDaInscricao(Store& store, std::string_view inscricao);

}  // namespace orvela
