/*
 * Brings the program from the single-instance check to a built main window. It returns either a
 * Programa that owns the data module and the main window, or no programa and an exit code. The
 * instance check comes first, then the splash is painted. The program folder is then prepared, the
 * store opened and its required files checked. Only after that are the data module, the main
 * window and its child modules built and the commands registered. The callbacks handed to the
 * instance capture the raw main-window pointer, so it stays valid only while the returned Programa
 * lives.
 */
#include "app/Inicializacao.h"

#include <QApplication>
#include <QTimer>

#include "app/AberturaArquivo.h"
#include "app/ComandosPrograma.h"
#include "app/ufmORVELA.h"
#include "app/ufmSplash.h"
#include "app/ugMultInst.h"
#include "core/engine/PreparacaoPasta.h"
#include "core/store/VerificacaoInicial.h"
#include "forms/ufmTb8Consultas.h"
#include "ui/ServicoDialogos.h"
#include "ui/udmOrvela.h"

namespace orvela {

Programa::~Programa()
{
    // Windows first, then the modules they use.
    principal.reset();
    dmOrvela.reset();
}

ResultadoInicio iniciaPrograma(InstanciaUnica& instancia, const QString& pastaPrograma)
{
    ResultadoInicio r;
    auto& dialogos = ServicoDialogos::atual();
    // OutraAtendeu ends quietly and OutraSemResposta shows an error; both return a null programa
    // with exit code 0. Only Primeira goes on.
    switch (instancia.verifica()) {
    case InstanciaUnica::Situacao::OutraAtendeu: return r;
    case InstanciaUnica::Situacao::OutraSemResposta:
        dialogos.erro("Este programa já está sendo executado.");
        return r;
    case InstanciaUnica::Situacao::Primeira: break;
    }

    // The splash is shown, repainted and given one pass of the event loop so it is drawn before
    // the slow folder preparation and store checks.
    auto splash = std::make_unique<TfmSplash>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    const ProgramFolder pasta(pastaPrograma.toStdString());
    preparaPastaPrograma(pasta, *instancia.trava());
    auto store = std::make_unique<Store>(pasta);
    // On missing files the store is dropped and code 1 is returned with no programa; the splash is
    // destroyed on return.
    if (!verificaArquivosObrigatorios(*store, dialogos).ok) {
        dialogos.avisa(kFaltamArquivos);
        r.codigoSaida = 1;
        return r;
    }

    auto p = std::make_unique<Programa>();
    p->dmOrvela = std::make_unique<TdmOrvela>(std::move(store));
    // Built after dmOrvela because the window keeps a reference to it.
    p->principal = std::make_unique<TfmORVELA>(*p->dmOrvela);
    // The data-entry module belongs to the main window; the bond form finds it there.
    new TdmEntradaDados(p->principal.get());
    // The lookup, list, transmission and consultation windows join here, in
    // their order, as they are built.
    new ConsultasReferencia(p->dmOrvela->store(), p->principal.get());
    // Runs once the data-entry module and consultation windows are parented to the main window.
    registraComandos(*p->principal);

    TfmORVELA* janela = p->principal.get();
    // A later launch answered by this instance brings the window back, restored from minimized,
    // raised and activated.
    instancia.aoSerChamada([janela] {
        if (janela->isMinimized())
            janela->showNormal();
        janela->show();
        janela->raise();
        janela->activateWindow();
    });
    instancia.aoReceberArquivo([janela](const QString& arquivo) {
        // Opened from a zero-delay timer so it runs from the event loop rather than inside the
        // instance's notification; the timer is tied to janela.
        QTimer::singleShot(0, janela, [janela, arquivo] { abreArquivoDaLinhaDeComando(*janela, arquivo); });
    });
    // Only hidden here; the splash object itself is deleted when the function returns.
    splash->hide();
    r.programa = std::move(p);
    return r;
}

}  // namespace orvela
