/*
 * Builds the result page of the analysis wizard. It holds a stack of four text panels, the report
 * buttons and "C&orrigir no Orvela", a drive choice and a CREA field. initializePage picks what is
 * shown from the analyser's outcome and the wizard's mode. The wizard's validateCurrentPage calls
 * grava when Next ("&Gravar") is pressed. grava writes through the analyser into the wizard's
 * geracao, which the done page reads for its volume list. isComplete follows the analyser's
 * podeGravar, and the page always leads to Pg02.
 */
#include "wizards/ufmAnalis01.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common/Codigos.h"
#include "core/common/Programa.h"
#include "core/rules/Mensagens.h"
#include "ui/DialogoProgresso.h"
#include "ui/ServicoDialogos.h"
#include "wizards/BotoesRelatorio.h"
#include "wizards/TextoPagina.h"
#include "wizards/ufmAnalis00.h"

namespace orvela {

namespace {

// The values follow the order in which the constructor adds the panels, so each one is the panel's
// index in pnPaineis.
enum Painel { PainelCorreto, PainelAvisos, PainelErros, PainelParticao };

// Stacks the labels top to bottom with no margins. The trailing stretch keeps them at the top.
QWidget* painel(std::initializer_list<QLabel*> linhas)
{
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    for (QLabel* t : linhas)
        l->addWidget(t);
    l->addStretch();
    return p;
}

// Used as a line of the warnings panel, and as lbAvisosErros_ in the errors panel.
const QString kLinhaAvisos =
    QStringLiteral("- Para visualizar e imprimir os avisos encontrados, clique no botão <Relatório Avisos>.");

}  // namespace

TfmAnalis01::TfmAnalis01(TfmAnalis& w) : w_(w)
{
    setObjectName(QStringLiteral("TfmAnalis01"));
    setButtonText(QWizard::NextButton, QStringLiteral("&Gravar"));
    setCommitPage(false);
    auto* l = new QVBoxLayout(this);
    pnPaineis = new QStackedWidget;
    pnPaineis->setObjectName(QStringLiteral("pnPaineis"));
    const QString gravar =
        QStringLiteral("- Para gravar o arquivo, selecione o drive e clique no botão <Gravar>.");
    pnPaineis->addWidget(painel(
        {textoPagina(QStringLiteral("Os estabelecimentos presentes no arquivo estão corretos."), "lbCorreto"),
         textoPagina(gravar)}));
    pnPaineis->addWidget(painel(
        {textoPagina(QStringLiteral("Não foram encontrados erros nos estabelecimentos presentes no arquivo."),
                     "lbAvisos"),
         textoPagina(QStringLiteral("Foram gerados apenas AVISOS.")), textoPagina(kLinhaAvisos),
         textoPagina(gravar)}));
    // Kept as a member so initializePage can hide it when there are errors but no warnings.
    lbAvisosErros_ = textoPagina(kLinhaAvisos, "lbLinhaAvisos");
    pnPaineis->addWidget(painel(
        {textoPagina(QStringLiteral("Os estabelecimentos presentes no arquivo possuem ERROS."), "lbErros"),
         textoPagina(QStringLiteral(
             "- Para visualizar e imprimir os erros encontrados, clique no botão <Relatório Erros>.")),
         lbAvisosErros_,
         textoPagina(
             QStringLiteral("- Corrija as informações no sistema que gerou o arquivo, gere um novo arquivo e "
                            "volte a submeter o novo arquivo ao Analisador.")),
         textoPagina(
             QStringLiteral(
                 "Observação: Caso você deseje corrigir as informações e gerar novo arquivo através do "
                 "ORVELA") +
             QString::number(AnoBase) +
             QStringLiteral(", você deve clicar no botão <Corrigir no Orvela>."))}));
    pnPaineis->addWidget(
        painel({textoPagina(QStringLiteral("A estrutura do arquivo está correta."), "lbParticao"),
                textoPagina(QStringLiteral("Para proceder a partição do arquivo, clique no botão "
                                           "<Gravar>."))}));
    l->addWidget(pnPaineis, 1);

    auto* relatorios = new QHBoxLayout;
    bbErros = botaoAchados(w_.store(), this, QStringLiteral("Relatório &Erros"), "bbErros", true);
    bbAvisos = botaoAchados(w_.store(), this, QStringLiteral("Relatório &Avisos"), "bbAvisos", false);
    bbCorrigir = new QPushButton(QStringLiteral("C&orrigir no Orvela"));
    bbCorrigir->setObjectName(QStringLiteral("bbCorrigir"));
    bbCorrigir->setAutoDefault(false);
    // Hands control to the wizard, which may hide itself and close while the import runs.
    connect(bbCorrigir, &QPushButton::clicked, this, [this] { w_.corrigeNoOrvela(); });
    relatorios->addWidget(bbErros);
    relatorios->addWidget(bbAvisos);
    relatorios->addWidget(bbCorrigir);
    relatorios->addStretch();
    l->addLayout(relatorios);

    pnDrive_ = new QWidget;
    pnDrive_->setObjectName(QStringLiteral("pnDrive"));
    auto* ld = new QHBoxLayout(pnDrive_);
    ld->setContentsMargins(0, 0, 0, 0);
    auto* rotuloDrive = new QLabel(QStringLiteral("Selecione o &drive:"));
    cbDrive = new QComboBox;
    cbDrive->setObjectName(QStringLiteral("cbDrive"));
    // The only drive of this platform: the transmission folder.
    cbDrive->addItem(QStringLiteral("Drive C:"));
    // The tooltip shows the real destination folder behind the single drive entry.
    cbDrive->setToolTip(QString::fromStdString(w_.store().pasta().transmite().string()));
    rotuloDrive->setBuddy(cbDrive);
    ld->addWidget(rotuloDrive);
    ld->addWidget(cbDrive);
    ld->addStretch();
    l->addWidget(pnDrive_);

    pnCrea_ = new QWidget;
    pnCrea_->setObjectName(QStringLiteral("pnCrea"));
    auto* lr = new QHBoxLayout(pnCrea_);
    lr->setContentsMargins(0, 0, 0, 0);
    auto* rotuloCrea = new QLabel(QStringLiteral("&Retifica o CREA:"));
    edCrea = new QLineEdit;
    edCrea->setObjectName(QStringLiteral("edCrea"));
    // The CREA is limited to 12 characters.
    edCrea->setMaxLength(12);
    edCrea->setMaximumWidth(140);
    rotuloCrea->setBuddy(edCrea);
    lr->addWidget(rotuloCrea);
    lr->addWidget(edCrea);
    lr->addStretch();
    l->addWidget(pnCrea_);
}

// In partition mode, erros and avisos are forced to false. Panels are chosen in this order:
// partition, then errors, then warnings, then correct. For example, with ErrosEAvisos outside
// partition mode both flags are true: the errors panel shows, with its warnings line visible, and
// all three buttons show with the warnings report enabled. With SoErros, the warnings button shows
// but is disabled.
void TfmAnalis01::initializePage()
{
    const bool particao = w_.particao();
    const Desfecho d = w_.analisador().desfecho();
    const bool erros = !particao && (d == Desfecho::SoErros || d == Desfecho::ErrosEAvisos);
    const bool avisos = !particao && (d == Desfecho::SoAvisos || d == Desfecho::ErrosEAvisos);
    pnPaineis->setCurrentIndex(particao ? PainelParticao
                               : erros  ? PainelErros
                               : avisos ? PainelAvisos
                                        : PainelCorreto);
    lbAvisosErros_->setVisible(d == Desfecho::ErrosEAvisos);
    bbErros->setVisible(erros);
    bbCorrigir->setVisible(erros);
    bbAvisos->setVisible(avisos || erros);
    bbAvisos->setEnabled(avisos);
    // There is nothing to write while errors remain, so the drive and CREA choices are hidden.
    pnDrive_->setVisible(!particao && !erros);
    // The CREA of the delivery being corrected: only a rectifying file has one.
    pnCrea_->setVisible(!particao && !erros && w_.analisador().retificadora());
    // Every visit starts with no drive chosen. grava rejects that with message 0600, so the user
    // must pick the drive again after going back.
    cbDrive->setCurrentIndex(-1);
    edCrea->clear();
    // The file page's field is gone with its page: the focus must land where
    // Enter does what the page is for, not on "< &Voltar".
    if (erros)
        bbErros->setFocus();
    else if (!particao)
        cbDrive->setFocus();
    else
        w_.button(QWizard::NextButton)->setFocus();
    // Makes the wizard read isComplete again for the new analysis, which enables or disables
    // "&Gravar".
    emit completeChanged();
}

bool TfmAnalis01::isComplete() const
{
    return w_.analisador().podeGravar();
}

// PgFalha is reached only from the file page, so this page always leads to the done page.
int TfmAnalis01::nextId() const
{
    return TfmAnalis::Pg02;
}

// In partition mode the drive and CREA are skipped, and the default DestinoVolumes is used. A
// non-empty code from the analyser is shown as a message and keeps the user here. Only
// ResultadoGeracao::Sucesso lets the wizard move on.
bool TfmAnalis01::grava()
{
    auto& dialogos = ServicoDialogos::atual();
    Store& store = w_.store();
    const bool particao = w_.particao();
    std::string crea;
    DestinoVolumes destino;  // partition mode: the transmission folder
    if (!particao) {
        if (cbDrive->currentIndex() < 0) {
            Mensagens(store, dialogos).MostraMensagem("0600");
            cbDrive->setFocus();
            return false;
        }
        crea = edCrea->text().trimmed().toStdString();
        destino = destinoTransmissao(store.pasta().transmite());
    }
    // Back and Next stay disabled while writing. Back is turned on again on every exit path, but
    // Next is turned on only after a normal return.
    for (auto b : {QWizard::BackButton, QWizard::NextButton})
        w_.button(b)->setEnabled(false);
    w_.progresso().setWindowTitle(QStringLiteral("Gravando o arquivo TUKA") + QString::number(AnoBase));
    std::string codigo;
    try {
        codigo = w_.analisador().grava(destino, crea, w_.geracao);
    } catch (...) {
        w_.progresso().termina();
        w_.button(QWizard::BackButton)->setEnabled(true);
        emit completeChanged();
        throw;
    }
    w_.progresso().termina();
    w_.button(QWizard::BackButton)->setEnabled(true);
    w_.button(QWizard::NextButton)->setEnabled(true);
    if (codigo != kSemOcorrencia) {
        Mensagens(store, dialogos).MostraMensagem(codigo);
        edCrea->setFocus();
        return false;
    }
    // The CREA the file was written with is now the program's current one.
    w_.creaDefinido(particao ? QString::fromStdString(w_.analisador().creaArquivo().value_or(std::string()))
                             : QString::fromStdString(crea));
    const std::string ano = std::to_string(AnoBase);
    switch (w_.geracao.resultado) {
    case ResultadoGeracao::Interrompida: dialogos.informa(mensagemInterrupcaoGeracao(ano)); return false;
    case ResultadoGeracao::Falha:
        dialogos.informa("Ocorreu um erro durante a gravação do arquivo \"TUKA" + ano +
                         "\".\nSubstitua o disquete e tente novamente.");
        return false;
    case ResultadoGeracao::Sucesso: break;
    }
    return true;
}

}  // namespace orvela
