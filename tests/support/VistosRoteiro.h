#pragma once
#include <QStringList>

#include "ui/ServicoDialogos.h"

namespace orvela::teste {

// The texts the scripted dialog service showed since the last call.
inline QStringList vistos(ServicoDialogosRoteiro& r)
{
    QStringList l;
    for (const auto& v : r.vistos)
        l << v.texto;
    r.vistos.clear();
    return l;
}

}  // namespace orvela::teste
