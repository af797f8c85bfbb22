/*
 * Opens a file given on the command line through the analyser or consultation command, and opens
 * the consultation window either empty or on a given file. The path reaches the command through
 * the main window's ArquivoAbertura, which is set just before executaComando and cleared after it
 * returns.
 */
#include "app/AberturaArquivo.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "app/ufmORVELA.h"
#include "core/common/Programa.h"
#include "reports/RelatorioOrvela.h"
#include "ui/ServicoDialogos.h"
#include "wizards/ufmConsultaDisquete.h"

namespace orvela {

void abreArquivoDaLinhaDeComando(TfmORVELA& principal, const QString& caminho)
{
    auto& dialogos = ServicoDialogos::atual();
    const QFileInfo info(caminho);
    const QString nome = QDir::toNativeSeparators(info.absoluteFilePath());
    // A missing path, a directory or an unreadable file ends here with an error, before any
    // question is asked.
    if (!info.isFile() || !info.isReadable()) {
        dialogos.erro(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(nome).toStdString());
        return;
    }
    const QString pergunta = QStringLiteral("Abrir o arquivo %1\n\n"
                                            "Sim: no Analisador\n"
                                            "Não: na Consulta Arquivo do Ano")
                                 .arg(nome);
    QString comando;
    // Cancelar, or closing the dialog, returns without running anything.
    switch (dialogos.mostra(TipoDialogo::Confirmacao, pergunta.toStdString(), Botoes::SimNaoCancelar)) {
    case Resposta::Sim: comando = QStringLiteral("Analisador"); break;
    case Resposta::Nao: comando = QStringLiteral("Consulta"); break;
    default: return;
    }
    const QAction* acao = principal.acao(comando);
    // Unavailable means never registered, or registered with an action that is disabled; a command
    // with no action at all still runs.
    if (!principal.temComando(comando) || (acao && !acao->isEnabled())) {
        dialogos.avisa(comando == QLatin1String("Analisador")
                           ? "O Analisador não está disponível nesta versão."
                           : "A Consulta Arquivo do Ano não está disponível nesta versão.");
        return;
    }
    principal.valores().ArquivoAbertura = info.absoluteFilePath();
    principal.executaComando(comando);
    // The command takes the file when it starts; none is left for a later one.
    principal.valores().ArquivoAbertura.clear();
}

void abreConsulta(TfmORVELA& principal, Store& store, const QString& arquivo)
{
    // The consultation gets the address of CodigoRecibo, so the receipt number it sets is written
    // into the main window's values.
    TfmConsultaDisquete consulta(store, &principal.valores().CodigoRecibo, &principal);
    consulta.defineRelatorioErros([&store](QWidget* pai, QPushButton* botao) {
        RelatorioOrvela::executa(store, "rptErrosEstrutura", {{"Versao", Versao()}},
                                 DestinoRelatorio::Visualizacao, {.pai = pai, .botao = botao});
    });
    // With an empty path the window opens for the user to pick a file.
    if (arquivo.isEmpty())
        consulta.exec();
    else
        consulta.consultaArquivo(arquivo);
}

}  // namespace orvela
