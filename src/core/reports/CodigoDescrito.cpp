#include "core/reports/CodigoDescrito.h"

#include "core/rules/Primitivas.h"
#include "core/store/Descricoes.h"

namespace orvela {

namespace {

// The pair of a coded column, from the store's lists of description columns.
const ColunaDescricao* parDe(std::string_view colunaCodigo)
{
    for (auto lista : {DescricoesVinculo(), DescricoesEstabelecimento()})
        for (const auto& c : lista)
            if (colunaCodigo == c.codigo)
                return &c;
    return nullptr;
}

}  // namespace

std::string codigoDescrito(std::string_view codigo, std::string_view descricao)
{
    codigo = Apara(codigo);
    if (codigo.empty())
        return {};
    descricao = Apara(descricao);
    return descricao.empty() ? std::string(codigo) : std::string(codigo) + " - " + std::string(descricao);
}

std::string DescricaoDe(const Registro& r, std::string_view colunaCodigo, const Referencias* ref)
{
    const ColunaDescricao* par = parDe(colunaCodigo);
    if (!par)
        return {};
    // The reference table's whole text first: the row holds it cut to its
    // column, and texts such as bond types 10 and 60 differ only past the cut.
    std::string d;
    if (ref)
        d = std::string(Apara(ref->descricao(par->tabela, Apara(r[par->codigo]))));
    if (d.empty())
        d = std::string(Apara(r[par->descricao]));
    return d;
}

std::string CodigoDescrito(const Registro& r, std::string_view colunaCodigo, const Referencias* ref)
{
    return codigoDescrito(r[colunaCodigo], DescricaoDe(r, colunaCodigo, ref));
}

}  // namespace orvela
