/*
 * Pairs the code columns of bond and establishment records with their description columns and
 * fills the descriptions from Referencias. Each entry names the code column, the description
 * column and the reference table. PreencheDescricoes looks up every code and writes the text, cut
 * to the width of the description field.
 */
#include "core/store/Descricoes.h"

#include "core/store/OperacoesComuns.h"

namespace orvela {

namespace {

constexpr ColunaDescricao kVinculo[] = {
    {"CoNacionalidade", "TxtNacionalidade", TabelaRef::Nacionalidade},
    {"CoInstrucao", "TxtInstrucao", TabelaRef::Instrucao},
    {"CoTipoRaca", "TxtRaca", TabelaRef::Raca},
    {"CoTipoAdmissao", "TxtAdmisao", TabelaRef::TipoAdmissao},
    {"CoCbo", "TxtCBO", TabelaRef::Cbo},
    {"CoMunicipioTrabalho", "NoMunicipioTrabalho", TabelaRef::Municipio},
    {"CoTipoSalarioContratual", "TxtSalario", TabelaRef::TipoSalario},
    {"CoVinculo", "TxtVinculo", TabelaRef::Vinculo},
    {"CoCausaDesligamento", "TxtDesligamento", TabelaRef::Desligamento},
};

constexpr ColunaDescricao kEstabelecimento[] = {
    {"CoCnae2", "TxtCnae", TabelaRef::Cnae},
    {"CoNaturezaJuridica", "TxtNatJur", TabelaRef::NatJur},
};

}  // namespace

std::span<const ColunaDescricao> DescricoesVinculo()
{
    return kVinculo;
}
std::span<const ColunaDescricao> DescricoesEstabelecimento()
{
    return kEstabelecimento;
}

std::string TextoDescricao(const Referencias& ref, TabelaRef tabela, std::string_view codigo, int largura)
{
    // The text is cut first and the trailing blanks are removed after, so "ABC  DEF" cut to 5
    // characters gives "ABC  " and then "ABC".
    std::string t = primeirosCaracteres(ref.descricao(tabela, codigo), size_t(largura));
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

void PreencheDescricoes(Registro& r, std::span<const ColunaDescricao> colunas, const Referencias& ref)
{
    const Tabela& t = r.tabela();
    for (const auto& c : colunas)
        r[c.descricao] =
            TextoDescricao(ref, c.tabela, r[c.codigo], t.campos[size_t(t.posicao(c.descricao))].largura);
}

}  // namespace orvela
