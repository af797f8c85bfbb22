#pragma once
#include <vector>

#include "core/rules/CriticaRegistro.h"

namespace orvela {

// Every field rule of one establishment record (BD8Emp or te8Emp), in the
// order the declaration check lists them. The entry form's OK and the
// consistency run both take their findings from here.
class CriticaRegistroEstabelecimento : public CriticaRegistro {
public:
    // The check against the other establishments of the same inscription
    // needs the store: whoever has it supplies it.
    class Cruzamentos {
    public:
        virtual ~Cruzamentos() = default;
        virtual void mesmaInscricao(const Registro& e) = 0;
    };

    using CriticaRegistro::CriticaRegistro;

    void executa(const Registro& e, SaidaAchados& saida, Cruzamentos* cruzamentos = nullptr);
    // Every finding of the record, without the checks across records.
    std::vector<Achado> achados(const Registro& e);

private:
    void sindicais(const Registro& e);
};

}  // namespace orvela
