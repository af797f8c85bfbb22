#pragma once

namespace orvela {

class TfmORVELA;

// Screenshots for review: with ORVELA_CAPTURA=arquivo.png the program shows the
// window named by ORVELA_CAPTURA_JANELA (default: the main window), saves a
// picture of the screen area it covers and ends.
bool capturaSolicitada();
void agendaCaptura(TfmORVELA& principal);

}  // namespace orvela
