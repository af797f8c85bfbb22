#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/common/Registro.h"
#include "core/store/Store.h"

// The data each report reads. Every view reads the store through bound
// parameters and returns plain rows; the report layouts never touch SQL.

namespace orvela {

// Findings of the last consistency run of one kind ("err" or "war"), in the
// order they were written. Empty when the table is missing.
std::vector<Registro> errosConsistencia(Store& store, const std::string& errwar);
// The structure fault of the last analysed file, by sequence.
std::vector<Registro> errosEstrutura(Store& store);

// One volume of the last generation run and the establishments written into it.
struct VolumeProtocolo {
    Registro identificacao;                  // te8ProID
    std::vector<Registro> estabelecimentos;  // te8ProES, in the order written
};
std::vector<VolumeProtocolo> protocolo(Store& store);

// Import summary: every row, and the distinct result codes other than "0000" by sequence.
std::vector<Registro> importacao(Store& store);
std::vector<std::pair<std::string, std::string>> sequenciasImportacao(Store& store);  // (seq, code)

// Whether the table a report reads is there (the run that fills it has run).
bool temTabela(Store& store, const std::string& tabela);

// What the declaration report lists: establishments of one year from the
// store or from a consulted file's copies, all of their bonds or a chosen few.
enum class OrdemDeclaracao { Pis, Nome, Uso };
struct EstabelecimentoRelatorio {
    std::string inscricao;  // 14 digits
    std::string prefixo;
};
struct EmpregadoEscolhido {
    std::string pis;
    std::string admissao;  // DDMMYYYY
    std::string nome;      // compared only when the PIS is all zeros
};
struct SelecaoDeclaracao {
    bool arquivoConsultado = false;  // te8Resp/te8Emp/te8Vinc instead of BD8*
    std::string ano;
    std::vector<EstabelecimentoRelatorio> estabelecimentos;  // empty: every one of the year
    bool parcial = false;
    std::vector<EmpregadoEscolhido> empregados;  // with `parcial`
    OrdemDeclaracao ordem = OrdemDeclaracao::Pis;
    bool decrescente = false;
};

// Walks the chosen establishments in key order, an establishment without
// bonds included: `estabelecimento` gets the responsible party and the
// establishment, then `vinculo` each bond in the chosen order. Returns the
// number of establishments found.
int percorreDeclaracao(
    Store& store, const SelecaoDeclaracao& selecao,
    const std::function<void(const Registro& responsavel, const Registro& estab)>& estabelecimento,
    const std::function<void(const Registro& vinculo)>& vinculo);

// The employees of one establishment in the chosen order, at most `limite`
// rows (the print wizard's list); `total` gets the count of all of them.
std::vector<Registro> empregadosEstabelecimento(Store& store, bool arquivoConsultado, const std::string& ano,
                                                const EstabelecimentoRelatorio& chave, OrdemDeclaracao ordem,
                                                bool decrescente, std::size_t limite,
                                                long long* total = nullptr);
// The establishments of a year in key order.
std::vector<Registro> estabelecimentosDoAno(Store& store, bool arquivoConsultado, const std::string& ano);

}  // namespace orvela
