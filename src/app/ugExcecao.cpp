/*
 * Reports a std::exception through the dialog service, then runs a replaceable shutdown action.
 */
#include "app/ugExcecao.h"

#include <QCoreApplication>

#include "core/store/TextoErroFatal.h"
#include "ui/ServicoDialogos.h"

namespace orvela {

namespace {
// A function-local static, so the default exists before any defineEncerramento call; it ends the
// event loop with code 1.
std::function<void()>& encerramento()
{
    static std::function<void()> f = [] { QCoreApplication::exit(1); };
    return f;
}
}  // namespace

void defineEncerramento(std::function<void()> encerra)
{
    encerramento() = std::move(encerra);
}

void ORVELAExcecaoGeral(const std::exception* erro)
{
    // When descreveErro yields nothing, no dialog appears, but the shutdown still runs.
    if (auto d = descreveErro(erro)) {
        auto& dialogos = ServicoDialogos::atual();
        if (d->avisoSonoro)
            dialogos.avisoSonoro();
        dialogos.erro(d->texto);
    }
    encerramento()();
}

}  // namespace orvela
