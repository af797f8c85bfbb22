/*
 * Shows the done page of the analysis wizard. It has two panels, one for an analysed file and one
 * for a partition, and initializePage shows only the one that fits the mode. Both list the volumes
 * in the wizard's geracao, which grava on the result page filled. "&Transmitir" sets the wizard's
 * transmitir flag and accepts the wizard. When more than one volume was written, a dialog also
 * reports the count.
 */
#include "wizards/ufmAnalis02.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "ui/ServicoDialogos.h"
#include "wizards/BotoesRelatorio.h"
#include "wizards/TextoPagina.h"
#include "wizards/VolumesGravados.h"
#include "wizards/ufmAnalis00.h"

namespace orvela {

TfmAnalis02::TfmAnalis02(TfmAnalis& w) : w_(w)
{
    setObjectName(QStringLiteral("TfmAnalis02"));
    setFinalPage(true);
    auto* l = new QVBoxLayout(this);

    pnAnalisador_ = new QWidget;
    auto* la = new QVBoxLayout(pnAnalisador_);
    la->setContentsMargins(0, 0, 0, 0);
    la->addWidget(textoPagina(QStringLiteral("Arquivo gerado com SUCESSO !"), "lbSucesso", true));
    la->addWidget(
        textoPagina(QStringLiteral("O arquivo está pronto para ser entregue pela função \"Transmitir "
                                   "Declaração\" do menu principal, com o programa transmissor TukaNet%1.")
                        .arg(AnoBase)));
    la->addWidget(
        textoPagina(QStringLiteral("Guarde uma cópia do arquivo transmitido, com o relatório resumo e o "
                                   "recibo de entrega.")));
    la->addWidget(
        textoPagina(QStringLiteral("As informações declaradas são de responsabilidade do empregador.")));
    lbPasta_ = rotuloVolumesGravados();
    la->addWidget(lbPasta_);
    la->addStretch();
    auto* botoes = new QHBoxLayout;
    // The summary buttons ask for the file name when clicked: the first volume's name, or an empty
    // string if none was written.
    adicionaBotoesResumo(botoes, w_.store(), this, [this] {
        return w_.geracao.volumes.empty() ? QString()
                                          : QString::fromStdString(w_.geracao.volumes.front().nome);
    });
    bbTransmitir = new QPushButton(QStringLiteral("&Transmitir"));
    bbTransmitir->setObjectName(QStringLiteral("sbTransmitir"));
    bbTransmitir->setAutoDefault(false);
    // Apart from closing the wizard with accept, setting the flag is all this button does.
    connect(bbTransmitir, &QPushButton::clicked, this, [this] {
        w_.transmitir = true;
        w_.accept();
    });
    botoes->addWidget(bbTransmitir);
    botoes->addStretch();
    la->addLayout(botoes);

    pnParticao_ = new QWidget;
    auto* lp = new QVBoxLayout(pnParticao_);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(textoPagina(QStringLiteral("Arquivo particionado com SUCESSO !"), "lbParticionado", true));
    lp->addWidget(
        textoPagina(QStringLiteral("Antes de transmitir, submeta cada um dos arquivos gerados à função "
                                   "\"Analisador\" do menu principal: só os arquivos analisados podem ser "
                                   "transmitidos.")));
    lbPastaParticao_ = rotuloVolumesGravados();
    lp->addWidget(lbPastaParticao_);
    lp->addStretch();

    l->addWidget(pnAnalisador_, 1);
    l->addWidget(pnParticao_, 1);
}

void TfmAnalis02::initializePage()
{
    const bool particao = w_.particao();
    pnAnalisador_->setVisible(!particao);
    pnParticao_->setVisible(particao);
    // From transmission, the button is hidden because that window is already open.
    bbTransmitir->setVisible(!w_.daTransmissao());
    (particao ? lbPastaParticao_ : lbPasta_)->setText(textoVolumesGravados(w_.geracao.volumes));
    const auto n = w_.geracao.volumes.size();
    // For example, with three partition volumes, the warning names 3 files and the store root
    // followed by "/Transmite/.", in native separators. With one volume or none, no dialog
    // appears.
    if (n > 1) {
        const QString pasta = QDir::toNativeSeparators(
            QString::fromStdString(w_.store().pasta().root().string()) + QStringLiteral("/Transmite/."));
        ServicoDialogos::atual().avisa(
            (particao
                 ? QStringLiteral("A declaração foi particionada em %1 arquivos, que se encontram em %2\n"
                                  "Utilize a função \"Analisador\" do menu principal para verificar se os "
                                  "registros atendem as especificações constantes na Cartela da TUKA")
                       .arg(n)
                       .arg(pasta)
                 : QStringLiteral("Foram gerados %1 arquivos. Utilize a função \"Transmitir Declaração\" do "
                                  "menu principal.")
                       .arg(n))
                .toStdString());
    }
}

}  // namespace orvela
