#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Registro.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "core/store/Store.h"

// Store operations of the bond form and the bond list. Every change that
// touches more than one row (a bond and its establishment's counts, a key
// change, a type repair) runs in one transaction.

namespace orvela {

// The whole key of a BD8Vinc row, values as stored.
struct ChaveVinculo {
    std::string anoBase;
    std::string inscricao;
    std::string prefixo;
    std::string pis;
    std::string admissao;
    std::string nome;
    std::string sequencial;  // NuSequencialRegistro: the import's record number, blank when typed
    std::string ceiVinculado;
    std::string tipoInscricao;
    std::string desligamento;
    std::string cbo;

    ChaveEstabelecimento estabelecimento() const { return {anoBase, inscricao, prefixo}; }
    bool operator==(const ChaveVinculo&) const = default;
};

ChaveVinculo chaveVinculo(const Registro& r);
// A BD8Vinc row carrying only the key.
Registro registroVinculo(const ChaveVinculo& chave);

std::optional<Registro> buscaVinculo(Store& store, const ChaveVinculo& chave);

// Writes the two counts of the establishment from what BD8Vinc holds now.
// Returns the counts written (nothing is written when the row is missing).
ContagemVinculos recontaEstabelecimento(Store& store, const ChaveEstabelecimento& chave);

enum class ResultadoVinculo { Gravado, ChaveDuplicada, NaoEncontrado };

// Saves the bond form's row: a new bond (no `anterior`) is inserted; an
// existing one is rewritten, and when its key changed the old row is removed
// and the new one inserted. The establishment's counts follow. All in one
// transaction: on a duplicate key or a vanished row nothing is written.
ResultadoVinculo gravaVinculo(Store& store, const Registro& novo, const std::optional<ChaveVinculo>& anterior,
                              ContagemVinculos* contagem = nullptr);

// Removes the bond and rewrites its establishment's counts.
ResultadoVinculo excluiVinculo(Store& store, const ChaveVinculo& chave, ContagemVinculos* contagem = nullptr);

// A bond of the establishment whose PIS is blank (the list cannot open it).
std::optional<Registro> vinculoSemPis(Store& store, const ChaveEstabelecimento& chave);

// The first bond of the base year with this PIS, in any establishment.
std::optional<Registro> primeiroVinculoDoPis(Store& store, std::string_view anoBase, std::string_view pis);

// The distinct (name, birth date, CPF) stored for the PIS in the base year.
struct DadosPessoais {
    std::string nome, nascimento, cpf;
};
std::vector<DadosPessoais> dadosPessoaisDoPis(Store& store, std::string_view anoBase, std::string_view pis);

// Bonds of any base year and prefix that would duplicate `r`: same PIS,
// inscription, linked CEI, inscription type, dismissal date, CBO and
// admission date, and the same name when the PIS is all zeros.
std::vector<ChaveVinculo> vinculosIguais(Store& store, const Registro& r);

// Repairs the inscription type of an establishment; its bonds follow it
// (type and linked CEI), so the bond list, which selects by both, still
// shows them. False (nothing written) when the row is missing or a bond
// would collide with another.
bool corrigeTipoInscricao(Store& store, const ChaveEstabelecimento& chave, std::string_view tipo);

}  // namespace orvela
