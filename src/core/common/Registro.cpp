/*
 * Resolves field names of a Registro through its Tabela's case-insensitive lookup, throwing
 * std::out_of_range naming the field and table when a name is unknown.
 */
#include "core/common/Registro.h"

#include <stdexcept>

namespace orvela {

static int posicaoOuErro(const Tabela& t, std::string_view campo)
{
    int p = t.posicao(campo);
    if (p < 0)
        throw std::out_of_range("campo inexistente: " + std::string(campo) + " em " + t.nome);
    return p;
}

std::string& Registro::operator[](std::string_view campo)
{
    return valores_[posicaoOuErro(*tabela_, campo)];
}

const std::string& Registro::operator[](std::string_view campo) const
{
    return valores_[posicaoOuErro(*tabela_, campo)];
}

}  // namespace orvela
