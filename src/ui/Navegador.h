#pragma once
#include <optional>

#include "core/store/OperacoesEstabelecimento.h"
#include "ui/ContextoEstabelecimento.h"

class QWidget;

namespace orvela {

// How a window hands the user on to another window. The main window
// implements it and gives it to the windows that need it; a window never
// reaches for another one through a static hook.
class Navegador {
public:
    // The wizards the establishment list opens with Alt+F3, Alt+F4 and Alt+F5.
    enum class Assistente { Transferencia, ExclusaoMultipla, AlteraVinculo };

    virtual ~Navegador() = default;

    // The establishment form for `chave` (its "new" mode when `novo`), modal
    // over `pai`. Returns the establishment whose bonds it went on to, if it did.
    virtual std::optional<ContextoEstabelecimento> abreEstabelecimento(const ChaveEstabelecimento& chave,
                                                                       bool novo, QWidget* pai) = 0;
    // The establishment form saved with employees: the bond form for a first
    // bond, else the bond list.
    virtual void abreVinculos(const ContextoEstabelecimento& ctx, bool primeiroVinculo) = 0;
    // The establishment form closed without going on to the bonds: the
    // establishment list comes back.
    virtual void retornaListaEstabelecimentos() = 0;
    // The establishment list hands an establishment to the deletion window.
    virtual void excluiEstabelecimento(const ChaveEstabelecimento& chave) = 0;
    // Whether the wizard is part of this build, and opening it (modal).
    virtual bool temAssistente(Assistente a) const = 0;
    virtual void abreAssistente(Assistente a) = 0;
};

}  // namespace orvela
