#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/common/Dialogos.h"
#include "core/common/FonteTabelas.h"

namespace orvela {

struct Mensagem {
    std::string codigo;
    std::string tipo;  // "CNF", "WAR", "INF", "ERR"
    std::string texto;
};

// The message table: every coded finding is shown from here.
class Mensagens {
public:
    // The rows come from tb8MSG of `tabelas` (the store).
    Mensagens(FonteTabelas& tabelas, Dialogos& dialogos) : tabelas_(tabelas), dialogos_(dialogos) {}

    std::optional<Mensagem> busca(std::string_view codigo) const;
    std::string texto(std::string_view codigo) const;  // empty when the code has no row

    // Shows the code's text in the dialog its kind calls for and returns the
    // button pressed (nomeResposta gives its classic name).
    Resposta MostraMensagem(std::string_view codigo);

    // The open-operation notices: identification of the establishment, then the text.
    void mostraPrefixada(std::string_view codigo, std::string_view inscricao, std::string_view nome,
                         std::string_view prefixo, std::string_view tipoInscricao);

    Dialogos& dialogos() { return dialogos_; }

private:
    FonteTabelas& tabelas_;
    Dialogos& dialogos_;
};

}  // namespace orvela
