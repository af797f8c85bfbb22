#include "app/ExecucaoPrograma.h"

#include "app/AplicacaoOrvela.h"
#include "app/Inicializacao.h"
#include "app/ufmORVELA.h"
#include "app/ugExcecao.h"
#include "app/ugMultInst.h"
#include "core/common/ProgramFolder.h"

namespace orvela {

int executaPrograma(AplicacaoOrvela& app, const std::function<void(TfmORVELA&)>& aoMostrar)
{
    carregaTraducoes(app);
    const QString pasta = QString::fromStdString(ProgramFolder::fromEnvironment().root().string());

    InstanciaUnica instancia(pasta);
    ResultadoInicio inicio;
    try {
        inicio = iniciaPrograma(instancia, pasta);
    } catch (const std::exception& e) {
        defineEncerramento([] {});
        ORVELAExcecaoGeral(&e);
        return 1;
    }
    if (!inicio.programa)
        return inicio.codigoSaida;

    auto* janela = inicio.programa->principal.get();
    if (aoMostrar)
        janela->setProperty("semInicioRegras", true);
    janela->show();
    if (aoMostrar)
        aoMostrar(*janela);
    return app.exec();
}

}  // namespace orvela
