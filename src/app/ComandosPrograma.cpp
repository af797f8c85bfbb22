/*
 * Binds each main-window command name to a lambda that builds its window or wizard on the stack
 * and runs it modally, and fills the navigator's hooks for single deletion and the three
 * establishment wizards. The lambdas hold the main window pointer, the store and the navigator by
 * reference, so those must outlive the registered commands. A transmit answer from generation or
 * rectification goes to agendaTransmissao, and the transmission windows get callbacks back into
 * the analyser and the consultation.
 */
#include "app/ComandosPrograma.h"

#include <QPushButton>

#include "app/AberturaArquivo.h"
#include "app/ComandosAnalisador.h"
#include "app/ComandosImpressao.h"
#include "app/NavegadorPrincipal.h"
#include "app/ufmORVELA.h"
#include "forms/ufmConEstab.h"
#include "forms/ufmDadosResp.h"
#include "forms/ufmNovaDecl.h"
#include "reports/RelatorioOrvela.h"
#include "ui/udmOrvela.h"
#include "wizards/ufmAltVinculo00.h"
#include "wizards/ufmBackup00.h"
#include "wizards/ufmCopEstab00.h"
#include "wizards/ufmExclMult00.h"
#include "wizards/ufmExcluir.h"
#include "wizards/ufmGeraIndice.h"
#include "wizards/ufmGravaDecl.h"
#include "wizards/ufmImport00.h"
#include "wizards/ufmRestore00.h"
#include "wizards/ufmTransmite.h"
#include "wizards/ufmVerifica.h"

namespace orvela {

// A command is named after its menu action (see TfmORVELA::montaMenus); the
// toolbar button of the same command follows it. To switch a command on, add
// its line here. The wizards of the establishment list (Alt+F3, F4, F5) and
// the deletion window join through the navigator, also here.
void registraComandos(TfmORVELA& principal)
{
    TfmORVELA* janela = &principal;
    Store& dados = principal.dm().store();
    NavegadorPrincipal& navegador = principal.navegador();

    principal.registraComando(QStringLiteral("Nova"), [janela, &dados, &navegador] {
        TfmNovaDecl nova(dados, janela);
        nova.defineAbertura([janela, &navegador](const ChaveEstabelecimento& chave) {
            navegador.abreEstabelecimento(chave, true, janela);
        });
        nova.exec();
    });
    principal.registraComando(QStringLiteral("Abrir"), [&navegador] {
        auto& lista = navegador.listaEstabelecimentos();
        // Abrir and Excluir run the same establishment list; the mode is set before each run.
        lista.defineModo(TfmConEstab::Modo::Abrir);
        lista.executa();
    });
    principal.registraComando(QStringLiteral("Verificar"), [janela, &dados] {
        TfmVerifica verifica(dados, janela);
        // The findings of the run just made, errors or warnings, in the preview.
        verifica.defineRelatorio([janela, &verifica, &dados](bool erros) {
            relatorioAchados(*janela, dados, erros, &verifica, erros ? verifica.bbErros : verifica.bbAvisos);
        });
        verifica.exec();
    });
    // One loop registers ImportarAtual with false and ImportarAnterior with true; the flag is
    // captured by value, so each command keeps its own.
    for (const bool anterior : {false, true})
        principal.registraComando(anterior ? QStringLiteral("ImportarAnterior")
                                           : QStringLiteral("ImportarAtual"),
                                  [janela, &dados, anterior] {
                                      TfmImport importa(dados, anterior, janela);
                                      importa.exec();
                                  });
    principal.registraComando(QStringLiteral("DadosResponsavel"), [janela, &dados] {
        TfmDadosResp resp(dados, janela);
        resp.exec();
    });

    // Generation, rectification and transmission.
    principal.registraComando(QStringLiteral("Gravar"), [janela, &dados] {
        TfmGravaDecl grava(dados, janela);
        grava.exec();
        // The transmission is scheduled on the main window after this window has closed, rather
        // than opened from inside it.
        if (grava.transmitir)
            janela->agendaTransmissao();
    });
    principal.registraComando(QStringLiteral("Retificacao"), [janela, &dados] {
        // Esc (or the close box) on the notice is a way out, not a way in.
        TfmRetifRegras regras(janela);
        if (regras.exec() != QDialog::Accepted)
            return;
        // The same window as Gravar, built with the extra true argument; it is reached only after
        // the notice above was accepted.
        TfmGravaDecl retifica(dados, janela, true);
        retifica.exec();
        if (retifica.transmitir)
            janela->agendaTransmissao();
    });
    principal.registraComando(QStringLiteral("Transmitir"), [janela, &dados] {
        // Transmitir and ImprimirProtocolo build the same window in two modes with the same
        // analysis and consultation callbacks; only the protocol mode also gets a print callback.
        TfmTransmite t(dados.pasta(), TfmTransmite::Modo::Transmissao, janela);
        t.defineAnalise([janela, &t](const std::filesystem::path& v) {
            // Passing the window as transmissao makes abreAnalisador fix the file and not schedule
            // another transmission; t is captured by reference, which holds while exec runs.
            abreAnalisador(*janela, QString::fromStdString(v.string()), false, &t);
        });
        t.defineConsulta([janela, &dados](const QString& volume) { abreConsulta(*janela, dados, volume); });
        t.exec();
    });
    // A file given to the program (ArquivoAbertura) is consulted at once.
    principal.registraComando(QStringLiteral("Consulta"), [janela, &dados] {
        abreConsulta(*janela, dados, janela->valores().ArquivoAbertura);
    });
    principal.registraComando(QStringLiteral("ImprimirProtocolo"), [janela, &dados] {
        TfmTransmite t(dados.pasta(), TfmTransmite::Modo::Protocolo, janela);
        t.defineAnalise([janela, &t](const std::filesystem::path& v) {
            abreAnalisador(*janela, QString::fromStdString(v.string()), false, &t);
        });
        t.defineConsulta([janela, &dados](const QString& volume) { abreConsulta(*janela, dados, volume); });
        t.defineImpressao(
            [&t, &dados](const std::map<std::string, std::string>& parametros, QPushButton* botao) {
                // Previews the "Transmissao" report with the parameters the window supplies,
                // passing its button along.
                RelatorioOrvela::executa(dados, "Transmissao", parametros, DestinoRelatorio::Visualizacao,
                                         {.pai = &t, .botao = botao});
            });
        t.exec();
    });

    // Deletion, indexes, backup and restore; the deletion window and the
    // maintenance wizards of the establishment list.
    principal.registraComando(QStringLiteral("Excluir"), [&navegador] {
        auto& lista = navegador.listaEstabelecimentos();
        lista.defineModo(TfmConEstab::Modo::Excluir);
        lista.executa();
    });
    // Single deletion is not a command: the navigator calls this with the chosen establishment's
    // key.
    navegador.defineExclusao([janela, &dados](const ChaveEstabelecimento& chave) {
        TfmExcluir exclusao(dados, chave, janela);
        exclusao.exec();
    });
    // The three maintenance wizards are opened by the navigator from the establishment list, each
    // modal over the main window.
    navegador.defineAssistente(Navegador::Assistente::Transferencia, [janela, &dados] {
        TfmCopEstab00 assistente(dados, janela);
        assistente.exec();
    });
    navegador.defineAssistente(Navegador::Assistente::ExclusaoMultipla, [janela, &dados] {
        TfmExclMult00 assistente(dados, janela);
        assistente.exec();
    });
    navegador.defineAssistente(Navegador::Assistente::AlteraVinculo, [janela, &dados] {
        TfmAltVinculo00 assistente(dados, janela);
        assistente.exec();
    });
    principal.registraComando(QStringLiteral("Indexar"), [janela, &dados] {
        TfmGeraIndice indices(dados, janela);
        indices.exec();
    });
    principal.registraComando(QStringLiteral("BackupGravar"), [janela, &dados] {
        TfmBackup00 copia(dados, janela);
        copia.exec();
    });
    principal.registraComando(QStringLiteral("BackupRestaurar"), [janela, &dados] {
        TfmRestore00 restauracao(dados, janela);
        restauracao.exec();
    });

    // The analyser and printing commands are registered by their own files.
    registraComandosAnalisador(principal);

    // Printing: the print wizard and the file layout.
    registraComandosImpressao(principal, dados);
}

}  // namespace orvela
