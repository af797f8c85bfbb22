#pragma once
#include <QString>

#include <memory>

namespace orvela {

class TdmOrvela;
class TfmORVELA;
class InstanciaUnica;

// Everything the program creates at start-up and keeps for the whole run.
struct Programa {
    std::unique_ptr<TdmOrvela> dmOrvela;
    std::unique_ptr<TfmORVELA> principal;
    ~Programa();
};

// The entry sequence up to the main window: single instance, splash, store,
// required tables and indexes, data modules and windows in their order.
// Returns the process exit code when the program must not go on.
struct ResultadoInicio {
    std::unique_ptr<Programa> programa;
    int codigoSaida = 0;
};
ResultadoInicio iniciaPrograma(InstanciaUnica& instancia, const QString& pastaPrograma);

}  // namespace orvela
