#include "app/Inicializacao.h"

#include <QApplication>
#include <QTimer>

#include "app/AberturaArquivo.h"
#include "ui/ServicoDialogos.h"
#include "ui/udmOrvela.h"
#include "app/ufmORVELA.h"
#include "app/ufmSplash.h"
#include "app/ugMultInst.h"
#include "core/store/VerificacaoInicial.h"
#include "forms/ufmConEmpreg.h"
#include "forms/ufmConEstab.h"
#include "forms/ufmDadosEmpreg.h"
#include "forms/ufmDadosResp.h"
#include "forms/ufmNovaDecl.h"
#include "forms/ufmTb8Consultas.h"
#include "wizards/ufmVerifica.h"
#include "wizards/ufmGravaDecl.h"
#include "wizards/ufmTransmite.h"
#include "wizards/ufmAltVinculo00.h"
#include "wizards/ufmBackup00.h"
#include "wizards/ufmCopEstab00.h"
#include "wizards/ufmExclMult00.h"
#include "wizards/ufmExcluir.h"
#include "wizards/ufmGeraIndice.h"
#include "wizards/ufmRestore00.h"
#include "reports/ComandosImpressao.h"

namespace orvela {

namespace {

// The deletion, index, backup and restore commands, and the windows the
// establishment list opens: the deletion window and the maintenance wizards.
void registraManutencao(TfmORVELA& principal, Store& dados, TfmConEstab& listaEstab)
{
    principal.registraComando(QStringLiteral("Excluir"), [&listaEstab] {
        listaEstab.defineModo(TfmConEstab::Modo::Excluir);
        listaEstab.executa();
    });
    TfmConEstab::defineExclusao([&principal, &dados](const ChaveEstabelecimento& chave) {
        TfmExcluir janela(dados, chave, &principal);
        janela.exec();
    });
    TfmConEstab::defineAssistente(TfmConEstab::Assistente::Transferencia, [&principal, &dados] {
        TfmCopEstab00 assistente(dados, &principal);
        assistente.exec();
    });
    TfmConEstab::defineAssistente(TfmConEstab::Assistente::ExclusaoMultipla, [&principal, &dados] {
        TfmExclMult00 assistente(dados, &principal);
        assistente.exec();
    });
    TfmConEstab::defineAssistente(TfmConEstab::Assistente::AlteraVinculo, [&principal, &dados] {
        TfmAltVinculo00 assistente(dados, &principal);
        assistente.exec();
    });
    principal.registraComando(QStringLiteral("Indexar"), [&principal, &dados] {
        TfmGeraIndice janela(dados, &principal);
        janela.exec();
    });
    principal.registraComando(QStringLiteral("BackupGravar"), [&principal, &dados] {
        TfmBackup00 janela(dados, &principal);
        janela.exec();
    });
    principal.registraComando(QStringLiteral("BackupRestaurar"), [&principal, &dados] {
        TfmRestore00 janela(dados, &principal);
        janela.exec();
    });
}

}  // namespace

Programa::~Programa()
{
    // Windows first, then the modules they use.
    principal.reset();
    TfmDadosEmpreg::defineEntradaDados(nullptr);
    dmEntradaDados.reset();
    dmOrvela.reset();
}

ResultadoInicio iniciaPrograma(InstanciaUnica& instancia, const QString& pastaPrograma)
{
    ResultadoInicio r;
    auto& dialogos = ServicoDialogos::atual();
    switch (instancia.verifica()) {
    case InstanciaUnica::Situacao::OutraAtendeu:
        return r;
    case InstanciaUnica::Situacao::OutraSemResposta:
        dialogos.erro("Este programa já está sendo executado.");
        return r;
    case InstanciaUnica::Situacao::Primeira:
        break;
    }

    auto splash = std::make_unique<TfmSplash>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    auto store = std::make_unique<Store>(ProgramFolder(pastaPrograma.toStdString()));
    if (!verificaArquivosObrigatorios(*store, dialogos).ok) {
        dialogos.avisa(kFaltamArquivos);
        r.codigoSaida = 1;
        return r;
    }

    auto p = std::make_unique<Programa>();
    p->dmOrvela = std::make_unique<TdmOrvela>(std::move(store));
    p->principal = std::make_unique<TfmORVELA>(*p->dmOrvela);
    p->dmEntradaDados = std::make_unique<TdmEntradaDados>();
    // The lookup, list, transmission and consultation windows join here, in
    // their order, as they are built.
    new ConsultasReferencia(p->dmOrvela->store(), p->principal.get());
    TfmDadosEmpreg::defineEntradaDados(p->dmEntradaDados.get());
    // The two lists live for the whole run, hidden between uses.
    new TfmConEmpreg(p->dmOrvela->store(), p->principal.get());
    auto* listaEstab = new TfmConEstab(p->dmOrvela->store(), p->principal.get());

    TfmORVELA* principal = p->principal.get();
    Store& dados = p->dmOrvela->store();
    principal->registraComando(QStringLiteral("Nova"), [principal, &dados] {
        TfmNovaDecl nova(dados, principal);
        nova.exec();
    });
    principal->registraComando(QStringLiteral("Abrir"), [listaEstab] {
        listaEstab->defineModo(TfmConEstab::Modo::Abrir);
        listaEstab->executa();
    });
    principal->registraComando(QStringLiteral("Verificar"), [principal, &dados] {
        TfmVerifica verifica(dados, principal);
        verifica.exec();
    });
    principal->registraComando(QStringLiteral("DadosResponsavel"), [principal, &dados] {
        TfmDadosResp resp(dados, principal);
        resp.exec();
    });
    principal->registraComando(QStringLiteral("Gravar"), [principal, &dados] {
        TfmGravaDecl grava(dados, principal);
        grava.exec();
        if (grava.transmitir)
            principal->agendaTransmissao();
    });
    principal->registraComando(QStringLiteral("Retificacao"), [principal, &dados] {
        TfmRetifRegras regras(principal);
        regras.exec();
        TfmGravaDecl retifica(dados, principal, true);
        retifica.exec();
        if (retifica.transmitir)
            principal->agendaTransmissao();
    });
    principal->registraComando(QStringLiteral("Transmitir"), [principal, &dados] {
        TfmTransmite t(dados.pasta(), TfmTransmite::Modo::Transmissao, principal);
        t.exec();
    });
    principal->registraComando(QStringLiteral("ImprimirProtocolo"), [principal, &dados] {
        TfmTransmite t(dados.pasta(), TfmTransmite::Modo::Protocolo, principal);
        t.exec();
    });
    registraManutencao(*principal, dados, *listaEstab);
    registraComandosImpressao(*principal, dados);

    TfmORVELA* janela = p->principal.get();
    instancia.aoSerChamada([janela] {
        if (janela->isMinimized())
            janela->showNormal();
        janela->show();
        janela->raise();
        janela->activateWindow();
    });
    instancia.aoReceberArquivo([janela](const QString& arquivo) {
        QTimer::singleShot(0, janela, [janela, arquivo] { abreArquivoDaLinhaDeComando(*janela, arquivo); });
    });
    splash->hide();
    r.programa = std::move(p);
    return r;
}

}  // namespace orvela
