#pragma once
#include <optional>
#include <string_view>

namespace orvela {

// What the inscription checks (ClassificaInscricao, the own-CNPJ and union
// CNPJ checks) answer for a valid inscription, in place of "0000": the kind of
// number it is. Any other code is a finding.
enum class ClasseInscricao {
    CnpjECei,  // "0050": its digits pass both check-digit rules
    Cnpj,      // "0051"
    Cei,       // "0052"
};

inline std::optional<ClasseInscricao> classeInscricao(std::string_view codigo)
{
    if (codigo == "0050")
        return ClasseInscricao::CnpjECei;
    if (codigo == "0051")
        return ClasseInscricao::Cnpj;
    if (codigo == "0052")
        return ClasseInscricao::Cei;
    return std::nullopt;
}

// The code names a valid inscription of any class.
inline bool inscricaoValida(std::string_view codigo) { return classeInscricao(codigo).has_value(); }

// The code names a valid CNPJ ("0050" or "0051").
inline bool cnpjValido(std::string_view codigo)
{
    auto c = classeInscricao(codigo);
    return c == ClasseInscricao::CnpjECei || c == ClasseInscricao::Cnpj;
}

}  // namespace orvela
