/*
 * The modal "Indexar Arquivos" dialog. montaJanelaIniciar builds the explanatory text, the
 * progress label and bar, and the Iniciar and Cancelar buttons. Iniciar runs reconstroiIndices,
 * whose callback moves the bar and processes pending events so the window keeps repainting. reject
 * is ignored while executando_ is set, and the dialog is accepted after the run whether it
 * succeeded or failed.
 */
#include "wizards/ufmGeraIndice.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/common/Programa.h"
#include "core/store/ReconstrucaoIndices.h"
#include "ui/ServicoDialogos.h"
#include "wizards/JanelaIniciar.h"

namespace orvela {

TfmGeraIndice::TfmGeraIndice(Store& store, QWidget* pai) : QDialog(pai), store_(store)
{
    setObjectName(QStringLiteral("fmGeraIndice"));
    setWindowTitle(QStringLiteral("Indexar Arquivos"));
    setModal(true);

    // The brace list names the progress label and bar; the 620 is passed through to
    // montaJanelaIniciar.
    const JanelaIniciar j = montaJanelaIniciar(
        *this,
        QStringLiteral("Esta opção deve ser utilizada quando ocorrer interrupções não previstas (queda de \n"
                       "força...) que possam comprometer o acesso dos dados pela opção do sistema. \n"
                       "Essa opção poderá não ser bem sucedida caso existam arquivos corrompidos, neste \n"
                       "caso proceda a restauração de cópia de segurança.\n"
                       "\n"
                       "Clique no botão <Iniciar> para recriar os índices através dos arquivos de dados da \n"
                       "base do sistema."),
        QStringLiteral("Indexando arquivos ..."), {"lbIndexando", "pbIndices"}, 620);
    mmTexto = j.mmTexto;
    lbIndexando = j.lbProgresso;
    pbIndices = j.pbProgresso;
    bbIniciar = j.bbIniciar;
    bbCancelar = j.bbCancelar;
    connect(bbIniciar, &QPushButton::clicked, this, [this] { inicia(); });
}

void TfmGeraIndice::inicia()
{
    executando_ = true;
    bbCancelar->setEnabled(false);
    bbIniciar->setEnabled(false);
    lbIndexando->show();
    pbIndices->show();
    // The callback's positions are expected within 0 to kPosicoesReconstrucao, so the bar is full
    // when the last position is reported.
    pbIndices->setRange(0, kPosicoesReconstrucao);
    pbIndices->setValue(0);
    const auto r = reconstroiIndices(store_, [this](int posicao) {
        pbIndices->setValue(posicao);
        // Event processing lets close requests arrive during the run, which is why reject checks
        // executando_.
        QCoreApplication::processEvents();
    });
    executando_ = false;
    auto& dialogos = ServicoDialogos::atual();
    if (r.ok) {
        pbIndices->hide();
        lbIndexando->hide();
        dialogos.avisa("Arquivos indexados com sucesso.");
    } else {
        // A busy store gets two messages in a row: the busy notice with the store's error text,
        // then the generic failure notice.
        if (r.ocupado)
            dialogos.avisa("Nenhum usuário pode estar usando o sistema: \"" + r.erro + "\"");
        dialogos.avisa("Arquivos com problemas. Reinstale novamente o sistema ORVELA" +
                       std::to_string(AnoBase) + ".");
    }
    // Reached on both success and failure, so the dialog always ends accepted once a run has been
    // started.
    accept();
}

void TfmGeraIndice::reject()
{
    // Cancel is disabled during the run, but Escape and the window's close button still call this,
    // so the flag is what blocks them.
    if (!executando_)
        QDialog::reject();
}

}  // namespace orvela
