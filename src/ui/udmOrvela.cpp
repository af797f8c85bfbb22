/*
 * Builds message objects over the run's store and finds a form's data-entry module by walking up
 * its parents.
 */
#include "ui/udmOrvela.h"

#include <QWidget>

#include "ui/ServicoDialogos.h"

namespace orvela {

Mensagens TdmOrvela::mensagens()
{
    return Mensagens(*store_, ServicoDialogos::atual());
}

TdmEntradaDados* TdmEntradaDados::de(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* dm = w->findChild<TdmEntradaDados*>(QString(), Qt::FindDirectChildrenOnly))
            return dm;
    return nullptr;
}

}  // namespace orvela
