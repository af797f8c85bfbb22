#pragma once
#include <string>

namespace orvela {

// The establishment whose bonds are being typed, handed by the
// establishment form to the bond windows.
struct ContextoEstabelecimento {
    std::string anoBase;
    std::string inscricao;
    std::string prefixo;
    std::string razaoSocial;
    std::string tipoInscricao;
    std::string ceiVinculado;
    bool antecipada = false;  // closed in the year after the base year
    bool doAnoBase = true;    // its base year is the program's
    // The bond being edited (cleared when an establishment is published).
    std::string pisVinculoAtual;
    std::string admissaoVinculoAtual;
};

}  // namespace orvela
