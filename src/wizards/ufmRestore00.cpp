/*
 * A backup-restore window built on JanelaCopia, which supplies the texts, the start button and the
 * run with a progress bar. inicia asks for confirmation, then for a backup file starting in the
 * store's data folder. It then runs restauraCopiaSeguranca with the start button off and reports
 * the result.
 */
#include "wizards/ufmRestore00.h"

#include <QFileInfo>
#include <QPushButton>

#include "core/engine/CopiaSeguranca.h"
#include "ui/ServicoDialogos.h"
#include "wizards/BarraProgresso.h"

namespace orvela {

TfmRestore00::TfmRestore00(Store& store, QWidget* pai)
    : JanelaCopia(store, QStringLiteral("Restaurar Cópia de Segurança "),
                  QStringLiteral("Esta opção permite ao usuário restaurar a cópia de segurança.\n\n"
                                 "Todos os dados da base do sistema serão substituídos pelos dados da cópia "
                                 "de segurança.\n\n"
                                 "Clique no botão <Iniciar> para restaurar os dados da cópia de segurança."),
                  QStringLiteral("Progresso restauração da cópia de segurança"),
                  textos_copia::kCancelaRestauracao, pai)
{
    setObjectName(QStringLiteral("fmRestore00"));
}

void TfmRestore00::inicia()
{
    auto& dialogos = ServicoDialogos::atual();
    // Declining the confirmation returns with the window still open, unlike the later branches,
    // which all close it.
    if (!dialogos.confirma(textos_copia::kConfirmaRestauracao))
        return;
    const QString arquivo = dialogos.arquivoParaAbrir(QStringLiteral("Restaurar arquivo de Backup ..."),
                                                      QString::fromStdString(store_.pasta().dados().string()),
                                                      QStringLiteral("Backup Files (*.BKP *.bkp)"));
    // An empty name, as when the file dialog is cancelled, closes the window without restoring.
    if (arquivo.isEmpty()) {
        accept();
        return;
    }
    bbIniciar->setEnabled(false);
    const auto r =
        executa([&](BarraProgresso& b) { return restauraCopiaSeguranca(store_, arquivo.toStdString(), b); });
    // A cancelled run shows nothing. Other failures show textoDoResultado, and the window closes
    // after a run whether it succeeded or not.
    if (r.ok())
        dialogos.informa(r.mensagem);
    else if (r.situacao != SituacaoCopia::Cancelada)
        dialogos.erro(textoDoResultado(r));
    bbIniciar->setEnabled(true);
    accept();
}

}  // namespace orvela
