#include "core/rules/CatalogoRegras.h"
#include "core/rules/RegrasDeclaracao.h"

namespace orvela {

void catalogaRegrasDeclaracao(CatalogoRegras& c)
{
    (void)c;
}

}  // namespace orvela
