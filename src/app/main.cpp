#include <QTimer>

#include "app/AplicacaoOrvela.h"
#include "app/Captura.h"
#include "app/Inicializacao.h"
#include "app/ufmORVELA.h"
#include "app/ugExcecao.h"
#include "app/ugMultInst.h"
#include "core/common/ProgramFolder.h"

int main(int argc, char** argv)
{
    using namespace orvela;
    AplicacaoOrvela app(argc, argv);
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
    if (capturaSolicitada()) {
        janela->setProperty("semInicioRegras", true);
        janela->show();
        agendaCaptura(*janela);
    } else
        janela->show();
    return app.exec();
}
