/*
 * Runs the analyser or partition wizard modally over the store and registers the two commands that
 * open it. ArquivoAbertura is read when the command runs, not when it is registered.
 */
#include "app/ComandosAnalisador.h"

#include "app/ufmORVELA.h"
#include "ui/udmOrvela.h"
#include "wizards/ufmAnalis00.h"

namespace orvela {

void abreAnalisador(TfmORVELA& principal, const QString& arquivo, bool particao, QWidget* transmissao)
{
    TfmAnalis::Opcoes opcoes;
    opcoes.particao = particao;
    opcoes.daTransmissao = transmissao != nullptr;
    opcoes.arquivo = arquivo;
    TfmAnalis analisador(principal.dm().store(), opcoes, transmissao ? transmissao : &principal);
    analisador.defineCreaAtual([&principal](const QString& crea) { principal.valores().CodigoCrea = crea; });
    analisador.exec();
    // A transmit choice schedules the transmission window only when the wizard was not opened from
    // it.
    if (analisador.transmitir && !transmissao)
        principal.agendaTransmissao();
}

void registraComandosAnalisador(TfmORVELA& principal)
{
    TfmORVELA* janela = &principal;
    principal.registraComando(QStringLiteral("Analisador"),
                              [janela] { abreAnalisador(*janela, janela->valores().ArquivoAbertura); });
    principal.registraComando(QStringLiteral("Particionar"),
                              [janela] { abreAnalisador(*janela, QString(), true); });
}

}  // namespace orvela
