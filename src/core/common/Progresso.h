#pragma once
#include <string_view>

namespace orvela {

// Long runs report here and poll for a stop request between records.
class Progresso {
public:
    virtual ~Progresso() = default;
    virtual void inicia(long long total, std::string_view texto) {}
    virtual void avanca(long long atual) {}
    // True when the user asked to stop (and confirmed, where the run asks).
    virtual bool pararSolicitado() { return false; }
};

// A progress sink that shows nothing and never stops.
inline Progresso& semProgresso()
{
    static Progresso p;
    return p;
}

}  // namespace orvela
