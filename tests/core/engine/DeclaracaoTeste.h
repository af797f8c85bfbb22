#pragma once
// The helpers the engine tests share, over the sample declarations.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <filesystem>
#include <string>
#include <vector>

#include "amostras/AmostraDeclaracao.h"
#include "core/common/Dialogos.h"
#include "core/common/Registro.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"
#include "core/store/Responsavel.h"
#include "core/store/Store.h"

namespace orvela::teste {

// The sample records and declarations every test builds from.
using amostra::cnpj;
using amostra::cpf;
using amostra::declaracaoLimpa;
using amostra::estabelecimentoLimpo;
using amostra::pis;
using amostra::responsavelLimpo;
using amostra::vinculoLimpo;

// A record 9 that declares `vinculos` records 2, for the size checks made
// before a file is analysed.
inline std::string registro9(long long vinculos)
{
    std::string r(550, ' ');
    r.replace(0, 6, "000003");
    r.replace(6, 14, "11222333000181");
    r.replace(20, 2, "01");
    r[22] = '9';
    r.replace(23, 6, "000001");
    r.replace(29, 6, CompletaZeros(std::to_string(vinculos), 6));
    return r;
}

// Rows of te8errwa as (errwar, retorno, lbl, Conteudo).
struct Ocorrencia {
    std::string errwar, tipo, retorno, lbl, conteudo, pis;
};
inline std::vector<Ocorrencia> ocorrencias(Store& store)
{
    std::vector<Ocorrencia> r;
    const Tabela& t = Esquema::instancia().tabela("te8errwa");
    if (!store.existeTabela(t))
        return r;
    for (const auto& l : seleciona(store, t, {}, {}, "Sequencial"))
        r.push_back({l["errwar"], l["tiporegistro"], l["retorno"], l["lbl"], l["Conteudo"], l["copispasep"]});
    return r;
}

inline std::string descreve(const std::vector<Ocorrencia>& oc)
{
    std::string s;
    for (const auto& o : oc)
        s += o.errwar + " " + o.tipo + " " + o.retorno + " " + o.lbl + " [" + o.conteudo + "]\n";
    return s;
}

// The store's declaration written as volumes into `pasta` (one unless the
// capacity is small) with generation date 15/01/2010; the paths of the
// volumes, none when the run failed (its message in `falha`).
inline std::vector<std::filesystem::path> geraVolumes(Store& store, const std::filesystem::path& pasta,
                                                      std::uintmax_t capacidade = 0,
                                                      std::string* falha = nullptr)
{
    DialogosRoteirizados d;
    GeracaoDeclaracao g(store, d);
    ParametrosGeracao p;
    p.destino = DestinoVolumes{pasta, 'C', false, capacidade};
    p.opcoes.dataGeracao = "15012010";
    auto r = g.executa(p);
    std::vector<std::filesystem::path> v;
    if (r.resultado == ResultadoGeracao::Sucesso)
        for (auto& x : r.volumes)
            v.push_back(x.caminho);
    else if (falha)
        *falha = r.mensagem;
    return v;
}

}  // namespace orvela::teste
