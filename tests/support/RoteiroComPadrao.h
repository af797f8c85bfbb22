#pragma once
// A scripted dialog service that also records, for every message, the
// default button the question asked for.
#include <vector>

#include "ui/PerguntaPadraoNao.h"
#include "ui/ServicoDialogos.h"

namespace orvela::teste {

struct RoteiroComPadrao : ServicoDialogosRoteiro {
    std::vector<Resposta> padroes;  // one per message, in the order shown

    Resposta mostra(TipoDialogo tipo, std::string_view texto, Botoes botoes) override
    {
        padroes.push_back(padraoDaPergunta());
        return ServicoDialogosRoteiro::mostra(tipo, texto, botoes);
    }
};

}  // namespace orvela::teste
