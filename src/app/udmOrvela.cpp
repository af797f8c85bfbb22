/*
 * Builds a fresh Mensagens on each call from the module's store and the current dialog service.
 */
#include "app/udmOrvela.h"

#include "app/ServicoDialogos.h"

namespace orvela {

Mensagens TdmOrvela::mensagens()
{
    return Mensagens(*store_, ServicoDialogos::atual());
}

}  // namespace orvela
