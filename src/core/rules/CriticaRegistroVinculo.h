#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/rules/CriticaRegistro.h"

namespace orvela {

class ConfiguracaoNomes;

// Every field rule of one employment bond (BD8Vinc or te8Vinc) of an
// establishment, in the order the declaration check lists them. The entry
// form's OK and the consistency run both take their findings from here.
class CriticaRegistroVinculo : public CriticaRegistro {
public:
    // The checks against the other bonds need the store: whoever has it
    // supplies them; each runs at its place in the order.
    class Cruzamentos {
    public:
        virtual ~Cruzamentos() = default;
        // The same bond more than once.
        virtual void vinculoRepetido(const Registro& v) = 0;
        // The same PIS with other personal data.
        virtual void pisComOutrosDados(const Registro& v) = 0;
    };

    CriticaRegistroVinculo(ContextoCriticas ctx, const ConfiguracaoNomes& nomes);

    // anoReferencia: the bond's reference year (AnoReferencia of the establishment).
    void executa(const Registro& e, const Registro& v, std::string_view anoReferencia, SaidaAchados& saida,
                 Cruzamentos* cruzamentos = nullptr);
    // Every finding of the bond, without the checks across records.
    std::vector<Achado> achados(const Registro& e, const Registro& v, std::string_view anoReferencia);

private:
    void remuneracoes(const Registro& e, const Registro& v);
    void sindicais(const Registro& e, const Registro& v);
    void afastamentos(const Registro& v);
    void rescisorios(const Registro& v);
    void horas(const Registro& e, const Registro& v);

    const ConfiguracaoNomes& nomes_;
    std::string anoR_;
    bool aviso3728_ = false;
};

}  // namespace orvela
