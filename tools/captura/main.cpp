// Screenshots for review: the program itself, started on the program folder
// of ORVELA_HOME, showing the window ORVELA_CAPTURA_JANELA names and saving
// its picture to ORVELA_CAPTURA (see scripts/screenshot).
#include <cstdio>

#include "Captura.h"
#include "app/AplicacaoOrvela.h"
#include "app/ExecucaoPrograma.h"

int main(int argc, char** argv)
{
    using namespace orvela;
    if (!capturaSolicitada()) {
        std::fputs("orvela-captura: ORVELA_CAPTURA (the PNG to write) is not set\n", stderr);
        return 2;
    }
    AplicacaoOrvela app(argc, argv);
    return executaPrograma(app, [](TfmORVELA& principal) { agendaCaptura(principal); });
}
