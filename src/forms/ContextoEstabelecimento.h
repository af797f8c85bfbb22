#pragma once
#include <string>

namespace orvela {

// The establishment whose bonds are being typed, published by the
// establishment form before the bond windows open.
struct ContextoEstabelecimento {
    std::string anoBase;
    std::string inscricao;
    std::string prefixo;
    std::string razaoSocial;
    std::string tipoInscricao;
    std::string ceiVinculado;
    bool antecipada = false;    // closed in the year after the base year
    bool doAnoBase = true;      // its base year is the program's
    // The bond being edited (cleared when an establishment is published).
    std::string pisVinculoAtual;
    std::string admissaoVinculoAtual;
};

ContextoEstabelecimento& contextoEstabelecimento();

}  // namespace orvela
