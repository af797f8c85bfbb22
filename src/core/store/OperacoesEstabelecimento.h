#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Registro.h"
#include "core/store/Store.h"

// Store operations of the new-declaration window and the establishment form:
// creating an establishment row with its defaults, reusing the data of the
// same inscription under another prefix, counting its bonds and saving it with
// everything that goes with the save, each in one transaction.

namespace orvela {

struct ChaveEstabelecimento {
    std::string anoBase;    // 4
    std::string inscricao;  // 14
    std::string prefixo;    // 2
};

// An empty BD8Emp row carrying the key.
Registro registroEstabelecimento(const ChaveEstabelecimento& chave);
std::optional<Registro> buscaEstabelecimento(Store& store, const ChaveEstabelecimento& chave);

// Rows of the same base year and inscription under any prefix, by prefix.
std::vector<Registro> estabelecimentosMesmaInscricao(Store& store, std::string_view anoBase,
                                                     std::string_view inscricao);

// Fills the default values a new establishment row gets: inscription and linked
// CEI zero-padded to 14, zero counts and codes, the open-operation marker "0",
// and blanks for the address, PAT and union fields not yet known.
void aplicaPadroesNovoEstabelecimento(Registro& r);

// Copies the data of another prefix of the same inscription into a new row.
// `completo`: everything the user can reuse (identity, address, economic,
// PAT and union data); otherwise only the name, activity and legal nature.
void copiaDadosOutroPrefixo(Registro& novo, const Registro& origem, bool completo);

// Adds the row; false (nothing written) when its key already exists.
bool insereNovoEstabelecimento(Store& store, const Registro& r);

struct ContagemVinculos {
    long long total = 0;
    long long estrangeiros = 0;  // nationality other than "10"
};
ContagemVinculos contaVinculos(Store& store, const ChaveEstabelecimento& chave);
long long contaEstabelecimentos(Store& store);
// Whether the store holds an establishment of either base year.
bool haEstabelecimentoDosAnos(Store& store, std::string_view ano1, std::string_view ano2);

// The distinct (name, legal nature, activity) stored for the same base year,
// inscription, type and linked CEI.
struct CombinacaoCadastral {
    std::string nome, naturezaJuridica, cnae;
};
std::vector<CombinacaoCadastral> combinacoesMesmaInscricao(Store& store, std::string_view anoBase,
                                                           std::string_view inscricao, std::string_view tipo,
                                                           std::string_view ceiVinculado);

enum class ResultadoGravacao { Gravado, NaoEncontrado };

// Saves the establishment form's row in one transaction: for a declaration
// without employees (`excluiVinculos`) its bonds are removed first; the bond and
// foreign-bond counts are taken again; the row must still exist under its key
// (otherwise nothing is written); InOpcaoAberta becomes "0"; and when the
// linked CEI differs from `ceiVinculadoAnterior` every bond of the
// establishment gets the new one. `r` receives the counts as written.
ResultadoGravacao gravaEstabelecimento(Store& store, Registro& r, std::string_view ceiVinculadoAnterior,
                                       bool excluiVinculos);

// Blanks the open-operation marker of the row (closing the form normally).
void limpaOpcaoAberta(Store& store, const ChaveEstabelecimento& chave);
// Removes an establishment row that the new-declaration window created.
void excluiEstabelecimento(Store& store, const ChaveEstabelecimento& chave);

}  // namespace orvela
