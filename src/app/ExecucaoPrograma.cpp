/*
 * Runs the program up to the event loop: translations, focus tracing, the program folder from the
 * environment, single-instance start-up and then the main window. A non-empty aoMostrar marks the
 * window with semInicioRegras, is called right after show and takes the place of opening the
 * command-line file.
 */
#include "app/ExecucaoPrograma.h"

#include <QTimer>

#include "app/AberturaArquivo.h"
#include "app/AplicacaoOrvela.h"
#include "app/Inicializacao.h"
#include "app/RastroFoco.h"
#include "app/ufmORVELA.h"
#include "app/ugExcecao.h"
#include "app/ugMultInst.h"
#include "core/common/AcessoPasta.h"
#include "ui/ServicoDialogos.h"

namespace orvela {

int executaPrograma(AplicacaoOrvela& app, const std::function<void(TfmORVELA&)>& aoMostrar)
{
    carregaTraducoes(app);
    instalaRastroFoco(app);
    QString pasta;
    try {
        pasta = QString::fromStdString(ProgramFolder::fromEnvironment().root().string());
    } catch (const PastaProgramaInvalida& e) {
        ServicoDialogos::atual().erro(e.what());
        // Exit codes: 2 for an invalid program folder, 1 for a start-up exception, and the
        // start-up's own code when no program comes back.
        return 2;
    }

    // A declaration file opened from the file manager ("orvela ARQUIVO.dec");
    // a copy already running is handed the file.
    const QStringList args = app.arguments().mid(1);
    const QString arquivo =
        !args.isEmpty() && !args.last().startsWith(QLatin1Char('-')) ? args.last() : QString();

    InstanciaUnica instancia(pasta);
    instancia.defineArquivo(arquivo);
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
    else if (!arquivo.isEmpty())
        QTimer::singleShot(0, janela, [janela, arquivo] { abreArquivoDaLinhaDeComando(*janela, arquivo); });
    return app.exec();
}

}  // namespace orvela
