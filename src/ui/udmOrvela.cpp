#include "ui/udmOrvela.h"

#include "ui/ServicoDialogos.h"

namespace orvela {

Mensagens TdmOrvela::mensagens()
{
    return Mensagens(*store_, ServicoDialogos::atual());
}

}  // namespace orvela
