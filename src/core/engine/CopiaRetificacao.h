#pragma once
#include <string>
#include <vector>

#include "core/store/Store.h"

namespace orvela {

// A bond chosen for rectification: the bond fields of its key in BD8Vinc.
struct VinculoEscolhido {
    std::string pis;            // CoPisPasepEmpregado
    std::string admissao;       // DaAdmissaoEmpregado
    std::string nome;           // NoEmpregado
    std::string sequencial;     // NuSequencialRegistro
    std::string tipoInscricao;  // InInscrEstabelecimento
    std::string vinculado;      // CoCgcVinculado
    std::string desligamento;   // DaDesligamentoEmpregado
    std::string cbo;            // CoCbo
};

// An establishment chosen for rectification, with its chosen bonds in order.
struct EstabelecimentoRetificacao {
    std::string anoBase;
    std::string inscricao;
    std::string prefixo;
    std::vector<VinculoEscolhido> vinculos;
};

// Copies the responsible party and the chosen establishments and bonds into
// te8Resp, te8Emp and te8Vinc (made when missing, emptied first). Returns
// "0000", "1925" when a chosen row is no longer in the store, or "1926" when a
// bond was chosen twice; on a refusal the te8 tables are left as they were.
std::string copiaRetificacao(Store& store, const std::vector<EstabelecimentoRetificacao>& escolha);

// Every bond of an establishment in BD8Vinc, in the store's order, with the
// fields of its key: the lines the rectification wizard offers.
std::vector<VinculoEscolhido> vinculosDoEstabelecimento(Store& store, const std::string& anoBase,
                                                        const std::string& inscricao,
                                                        const std::string& prefixo);

}  // namespace orvela
