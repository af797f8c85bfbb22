/*
 * Composes the texts shown when the receipt code (CREA) typed for a rectification is incomplete or
 * matches no known delivery; both functions only build strings.
 */
#include "wizards/MensagensCrea.h"

namespace orvela {

std::string mensagemCreaIncompleto(const std::string& campo, std::size_t digitos)
{
    // Field "Recibo" with 9 digits gives "Recibo: o número do recibo tem 12 dígitos e foram
    // informados 9. …".
    return campo + ": o número do recibo tem 12 dígitos e foram informados " + std::to_string(digitos) +
           ". Informe os 12 dígitos, como estão no recibo de entrega.";
}

std::string mensagemCreaDesconhecido(const std::string& crea, const std::string& anoBase,
                                     const std::vector<std::pair<std::string, std::string>>& conhecidos)
{
    std::string t = "O número do recibo (CREA) " + crea + " não é o de nenhuma entrega do ano-base " +
                    anoBase + " feita por este programa. " +
                    (conhecidos.size() == 1 ? "Recibo conhecido:" : "Recibos conhecidos:");
    for (const auto& [codigo, volume] : conhecidos)
        t += "\n" + codigo + " (" + volume + ")";
    t += "\nConfira o número no recibo de entrega da declaração que está sendo retificada.";
    return t;
}

}  // namespace orvela
