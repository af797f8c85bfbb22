#pragma once
#include <string_view>

namespace orvela {

// The five classes of the public table of legal natures, by the first digit
// of the four-digit code (`CoNaturezaJuridica`).
enum class ClasseNatureza {
    Nenhuma = 0,  // blank, or a first digit outside 1 to 5
    AdministracaoPublica = 1,
    EntidadeEmpresarial = 2,
    SemFinsLucrativos = 3,
    PessoaFisica = 4,
    OrganizacaoInternacional = 5,
};

// The class of a legal-nature code, trimmed.
ClasseNatureza ClasseNaturezaJuridica(std::string_view natJur);

// The establishment opted for the simplified tax regime (`InOptanteSimples` "1").
bool OptanteSimples(std::string_view inOptanteSimples);

}  // namespace orvela
