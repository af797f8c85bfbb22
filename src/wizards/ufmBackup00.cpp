/*
 * Builds the backup window on top of JanelaCopia. The constructor only supplies its titles and
 * texts. inicia asks for a destination file, runs gravaCopiaSeguranca under the progress bar
 * through executa, reports the result and closes the window. The window closes on every path:
 * after an empty file name, a copy that succeeds, one that fails, and one that is cancelled.
 */
#include "wizards/ufmBackup00.h"

#include <QFileInfo>
#include <QPushButton>

#include "core/engine/CopiaSeguranca.h"
#include "ui/ServicoDialogos.h"
#include "wizards/BarraProgresso.h"

namespace orvela {

TfmBackup00::TfmBackup00(Store& store, QWidget* pai)
    : JanelaCopia(
          store, QStringLiteral("Cópia de Segurança (Gravar)"),
          QStringLiteral("Esta opção permite ao usuário gravar uma cópia de segurança dos dados das "
                         "declarações em outra pasta do disco rígido ou em disquete, e restaurá-la "
                         "depois através da opção \"Restaurar Cópia de Segurança\".\n\n"
                         "Recomenda-se fazer uma cópia ao final de cada dia de trabalho.\n\n"
                         "Clique no botão <Iniciar> para copiar os arquivos de dados da base do sistema."),
          QStringLiteral("Progresso da cópia de segurança"), textos_copia::kCancelaGravacao, pai)
{
    setObjectName(QStringLiteral("fmBackup00"));
}

void TfmBackup00::inicia()
{
    auto& dialogos = ServicoDialogos::atual();
    QString arquivo =
        dialogos.arquivoParaSalvar(QStringLiteral("Cópia de Segurança"),
                                   QString::fromStdString(arquivoCopiaProposto(store_.pasta()).string()),
                                   QStringLiteral("Backup ORVELA (BKP) (*.BKP *.bkp)"));
    // An empty name closes the window without writing anything.
    if (arquivo.isEmpty()) {
        accept();
        return;
    }
    // The save dialog asked before overwriting the name it gave back; a name
    // completed here was not asked about, so an existing file stays.
    const bool substituir = !QFileInfo(arquivo).suffix().isEmpty();
    // For example, "copia" becomes "copia.BKP" with substituir false, while "copia.bak" keeps its
    // name with substituir true.
    if (!substituir)
        arquivo += QStringLiteral(".BKP");
    // Iniciar is turned off before the copy starts, so a second copy cannot be started while
    // executa runs.
    bbIniciar->setEnabled(false);
    // The lambda captures arquivo and substituir by reference, which holds because executa runs it
    // before this method returns.
    const auto r = executa(
        [&](BarraProgresso& b) { return gravaCopiaSeguranca(store_, arquivo.toStdString(), b, substituir); });
    // A cancelled copy shows no message; any other failure shows the text of textoDoResultado.
    if (r.ok())
        dialogos.informa(r.mensagem);
    else if (r.situacao != SituacaoCopia::Cancelada)
        dialogos.erro(textoDoResultado(r));
    accept();
}

}  // namespace orvela
