#pragma once
#include <optional>
#include <string_view>

namespace orvela {

// What the inscription checks (ClassificaInscricao, ClassificaInscricaoCpf,
// the own-CNPJ and union CNPJ checks) answer for a valid number, in place of
// "0000": the kind of number it is. Any other code is a finding.
enum class ClasseInscricao {
    CnpjECei,  // "0050" ("0049" from ClassificaInscricaoCpf): its digits pass both check-digit rules
    Cnpj,      // "0051"
    Cei,       // "0052"
    Cpf,       // "0056": only ClassificaInscricaoCpf answers it
};

inline std::optional<ClasseInscricao> classeInscricao(std::string_view codigo)
{
    if (codigo == "0050" || codigo == "0049")
        return ClasseInscricao::CnpjECei;
    if (codigo == "0051")
        return ClasseInscricao::Cnpj;
    if (codigo == "0052")
        return ClasseInscricao::Cei;
    if (codigo == "0056")
        return ClasseInscricao::Cpf;
    return std::nullopt;
}

// The code names a valid CNPJ or CEI.
inline bool inscricaoValida(std::string_view codigo)
{
    auto c = classeInscricao(codigo);
    return c && *c != ClasseInscricao::Cpf;
}

// The code names a valid CNPJ ("0050" or "0051").
inline bool cnpjValido(std::string_view codigo)
{
    auto c = classeInscricao(codigo);
    return c == ClasseInscricao::CnpjECei || c == ClasseInscricao::Cnpj;
}

// The inscription type ("1" CNPJ, "3" CEI) a class stands for; "" for the others.
inline const char* tipoDaClasse(std::optional<ClasseInscricao> c)
{
    return c == ClasseInscricao::Cnpj ? "1" : c == ClasseInscricao::Cei ? "3" : "";
}

}  // namespace orvela
