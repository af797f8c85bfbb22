/*
 * Turns dialog results into their reported names and implements the two dialog sources that never
 * show a window: one gives a fixed reply, the other replies from a queued script and records every
 * dialog it is shown.
 */
#include "core/common/Dialogos.h"

namespace orvela {

std::string nomeResposta(Resposta r)
{
    switch (r) {
    case Resposta::Ok: return "mrOk";
    case Resposta::Cancelar: return "mrCancel";
    case Resposta::Abortar: return "mrAbort";
    case Resposta::Repetir: return "mrRetry";
    case Resposta::Ignorar: return "mrIgnore";
    case Resposta::Sim: return "mrYes";
    case Resposta::Nao: return "mrNo";
    case Resposta::Nenhuma: break;
    }
    // Reached for Nenhuma and for any value outside the enumerators.
    return "Erro de Memoria";
}

static Resposta padrao(Botoes botoes)
{
    return botoes == Botoes::Ok || botoes == Botoes::OkCancelar ? Resposta::Ok : Resposta::Sim;
}

Resposta DialogosFixos::mostra(TipoDialogo, std::string_view texto, Botoes botoes)
{
    mostrados.emplace_back(texto);
    // A dialog with only an Ok button gets Ok, whatever reply was fixed.
    if (botoes == Botoes::Ok)
        return Resposta::Ok;
    return resposta_;
}

Resposta DialogosRoteirizados::mostra(TipoDialogo tipo, std::string_view texto, Botoes botoes)
{
    vistos.push_back({tipo, std::string(texto), botoes});
    if (fila_.empty())
        return padrao(botoes);
    Resposta r = fila_.front();
    fila_.pop_front();
    return r;
}

}  // namespace orvela
