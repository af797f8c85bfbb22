/*
 * Lists the declaration volumes of the transmission folder for AnoBase and either transmits the
 * chosen ones or prints their delivery protocol, depending on the mode. Consulting, analysing and
 * printing are callables set from outside through the define methods. selecaoMudou enables each
 * button only when lines are selected, no transmission is being waited on, and its callable exists
 * (transmission needs none). volumes_ matches the tree rows by index, and lista rebuilds both
 * after anything that may change the folder. While the transmitter works, espera's callbacks keep
 * events flowing and reject only sets cancelar_.
 */
#include "wizards/ufmTransmite.h"

#include "ui/DisponivelEmBreve.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "core/declfile/ConjuntoVolumes.h"
#include "core/declfile/ugHashCompara.h"
#include "core/engine/Transmissao.h"
#include "ui/ServicoDialogos.h"

namespace orvela {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The state pictures of the list and its legend.
QIcon iconeEstado(const QColor& cor)
{
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(Qt::black);
    g.setBrush(cor);
    g.drawRect(1, 1, 11, 11);
    return QIcon(p);
}
QColor corGravada()
{
    return QColor(0x1f, 0x5f, 0xbf);
}
QColor corTransmitida()
{
    return QColor(0x2e, 0x9e, 0x3e);
}
QColor corRetificadora()
{
    return QColor(0xe0, 0x8a, 0x00);
}
QColor corNaoAnalisada()
{
    return QColor(0x9a, 0x9a, 0x9a);
}

// Rectification is not a volume state: it gets its own icon in its own column. NaoAnalisada, and
// any value the switch does not list, are shown in the not-analysed colour.
QColor corDo(EstadoVolume e)
{
    switch (e) {
    case EstadoVolume::Gravada: return corGravada();
    case EstadoVolume::Transmitida: return corTransmitida();
    case EstadoVolume::NaoAnalisada: break;
    }
    return corNaoAnalisada();
}

// The same icons as the list, one for each state colour plus the rectification column's.
QWidget* legenda()
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, QColor> itens[] = {{"Gravada", corGravada()},
                                                    {"Transmitida", corTransmitida()},
                                                    {"Retificadora", corRetificadora()},
                                                    {"Não-Analisada", corNaoAnalisada()}};
    for (const auto& [texto, cor] : itens) {
        auto* figura = new QLabel;
        figura->setPixmap(iconeEstado(cor).pixmap(14, 14));
        l->addWidget(figura);
        l->addWidget(new QLabel(QString::fromUtf8(texto)));
        l->addSpacing(12);
    }
    l->addStretch();
    return w;
}

}  // namespace

TfmTransmite::TfmTransmite(ProgramFolder pasta, Modo modo, QWidget* pai)
    : QDialog(pai), pasta_(std::move(pasta)), modo_(modo)
{
    setObjectName(QStringLiteral("TfmTransmite"));
    const bool protocolo = modo_ == Modo::Protocolo;
    setWindowTitle(protocolo ? QStringLiteral("Imprimir Protocolo de Transmissão")
                             : QStringLiteral("Transmissão via Internet"));

    auto* instrucoes = new QLabel(
        protocolo
            ? QStringLiteral("Selecione a unidade que contém o recibo de entrega da declaração .Se disco "
                             "flexível, coloque o disquete com o recibo de declaração na respectiva \n"
                             "unidade. Selecione o recibo que será impresso. Clique no botão Imprimir.")
            : QStringLiteral("Selecione a unidade de onde será feita a transmissão. Se disco flexível, "
                             "coloque o disquete com a declaração na respectiva unidade. \nSelecione a "
                             "declaração que será transmitida. Clique no botão Transmitir."));
    instrucoes->setObjectName(QStringLiteral("lbInstrucoes"));
    instrucoes->setWordWrap(true);

    // Only the transmission folder, as drive C: this platform has no diskettes.
    sbUnidadeC_ = new QPushButton(QStringLiteral("C:"));
    sbUnidadeC_->setObjectName(QStringLiteral("sbUnidadeC"));
    sbUnidadeC_->setToolTip(QStringLiteral("Pasta de transmissão: ") + q(pasta_.transmite().string()));
    // The single drive button reloads the list from the transmission folder.
    connect(sbUnidadeC_, &QPushButton::clicked, this, &TfmTransmite::lista);

    lvArquivos_ = new QTreeWidget;
    lvArquivos_->setObjectName(QStringLiteral("lvArquivos"));
    lvArquivos_->setRootIsDecorated(false);
    // Several volumes can be chosen at once, and every action handles them in list order.
    lvArquivos_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvArquivos_->setColumnCount(NumColunas);
    lvArquivos_->setHeaderLabels({QStringLiteral("Situação"), QStringLiteral("Nº CREA"),
                                  QStringLiteral("CNPJ/CEI do 1º Estabelecimento"), QStringLiteral("Prefixo"),
                                  QStringLiteral("Nº Sequencial do Arquivo"),
                                  QStringLiteral("Estabelecimentos"), QStringLiteral("Vínculos"),
                                  QStringLiteral("Retificadora"), QStringLiteral("Razão Social")});
    lvArquivos_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(lvArquivos_, &QTreeWidget::itemSelectionChanged, this, &TfmTransmite::selecaoMudou);

    cbCertificacao_ = new QCheckBox(QStringLiteral("Transmitir com Certificação"));
    cbCertificacao_->setObjectName(QStringLiteral("cbCertificacao"));
    cbCertificacao_->setVisible(!protocolo);

    lbAguarde_ = new QLabel;
    lbAguarde_->setObjectName(QStringLiteral("lbAguarde"));
    lbAguarde_->setVisible(false);

    sbTransmitir_ = new QPushButton(protocolo ? QStringLiteral("&Imprime") : QStringLiteral("&Transmitir"));
    sbTransmitir_->setObjectName(protocolo ? QStringLiteral("sbImprime") : QStringLiteral("sbTransmitir"));
    sbConsultar_ = new QPushButton(QStringLiteral("Consultar &Arquivo"));
    sbConsultar_->setObjectName(QStringLiteral("sbConsultar"));
    sbAnalisar_ = new QPushButton(QStringLiteral("A&nalisar Arquivo"));
    sbAnalisar_->setObjectName(QStringLiteral("sbAnalisar"));
    sbCancelar_ = new QPushButton(QStringLiteral("&Cancelar"));
    sbCancelar_->setObjectName(QStringLiteral("sbCancelar"));
    // The analyser and the protocol report are connected from outside; until
    // they are, their buttons stay off.
    for (QPushButton* b : {sbConsultar_, sbAnalisar_})
        b->setToolTip(QString::fromUtf8(kDisponivelEmBreve));
    // In protocol mode "&Imprime" also waits for defineImpressao, which selecaoMudou enforces.
    if (protocolo)
        sbTransmitir_->setToolTip(QString::fromUtf8(kDisponivelEmBreve));
    connect(sbTransmitir_, &QPushButton::clicked, this, [this] {
        if (modo_ == Modo::Transmissao)
            sbTransmitirClick();
        else
            sbImprimeClick();
    });
    connect(sbCancelar_, &QPushButton::clicked, this, &TfmTransmite::reject);
    connect(sbAnalisar_, &QPushButton::clicked, this, &TfmTransmite::sbAnalisarClick);
    connect(sbConsultar_, &QPushButton::clicked, this, &TfmTransmite::sbConsultarClick);

    auto* unidades = new QHBoxLayout;
    unidades->addWidget(new QLabel(QStringLiteral("Unidade:")));
    unidades->addWidget(sbUnidadeC_);
    unidades->addStretch();
    unidades->addWidget(cbCertificacao_);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(sbTransmitir_);
    botoes->addWidget(sbConsultar_);
    botoes->addWidget(sbAnalisar_);
    botoes->addStretch();
    botoes->addWidget(sbCancelar_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instrucoes);
    layout->addLayout(unidades);
    layout->addWidget(lvArquivos_, 1);
    layout->addWidget(legenda());
    layout->addWidget(lbAguarde_);
    layout->addLayout(botoes);
    resize(780, 460);
    // Nothing is selected yet, so this call leaves every action button off.
    selecaoMudou();
}

void TfmTransmite::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. The list is only reloaded when the application itself shows the dialog.
    if (!e->spontaneous())
        lista();
}

// Each damaged volume or volume outside the set gets an error, and each refused receipt a warning,
// before the valid volumes are listed. Rows are created in volumes_ order so row i stays
// volumes_[i].
void TfmTransmite::lista()
{
    lvArquivos_->clear();
    volumes_.clear();
    auto& dialogos = ServicoDialogos::atual();
    auto l = listaVolumes(pasta_.transmite(), std::to_string(AnoBase));
    for (const auto& d : l.danificados)
        dialogos.erro(mensagemErroEstrutura(d));
    for (const auto& d : l.foraDoConjunto)
        dialogos.erro(mensagemForaDoConjunto(d));
    for (const auto& r : l.recibosInvalidos)
        dialogos.avisa(mensagemReciboRecusado(r));
    volumes_ = std::move(l.volumes);
    for (const auto& v : volumes_) {
        auto* item = new QTreeWidgetItem(lvArquivos_);
        item->setIcon(ColEstado, iconeEstado(corDo(v.estado)));
        // A split volume shows "p" in place of its state name; the tooltip still gives the state
        // and the file.
        item->setText(ColEstado, v.particionado ? QStringLiteral("p") : q(nomeEstado(v.estado)));
        item->setToolTip(ColEstado, q(nomeEstado(v.estado)) + QStringLiteral(" — ") + q(v.arquivo));
        item->setText(ColCrea, q(v.crea));
        item->setText(ColInscricao, q(v.inscricao));
        item->setText(ColPrefixo, q(v.prefixo));
        item->setText(ColSequencial, q(v.sequencial));
        item->setText(ColEstabelecimentos, q(v.estabelecimentos));
        item->setText(ColVinculos, q(v.vinculos));
        if (v.retificadora) {
            item->setIcon(ColRetificadora, iconeEstado(corRetificadora()));
            item->setText(ColRetificadora, QStringLiteral("Retificadora"));
        }
        item->setText(ColRazao, q(v.razaoSocial));
        for (int c : {ColEstabelecimentos, ColVinculos, ColSequencial, ColPrefixo})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (volumes_.empty())
        dialogos.avisa(mensagemSemDeclaracao(std::to_string(AnoBase)));
    selecaoMudou();
}

void TfmTransmite::selecaoMudou()
{
    // While a transmission is being waited on, every action button stays off whatever is selected.
    const bool escolhido = !lvArquivos_->selectedItems().isEmpty() && !aguardando_;
    sbTransmitir_->setEnabled(escolhido && (modo_ == Modo::Transmissao || impressao_));
    sbConsultar_->setEnabled(escolhido && bool(consulta_));
    sbAnalisar_->setEnabled(escolhido && bool(analise_));
}

std::vector<VolumeListado> TfmTransmite::selecionados() const
{
    std::vector<VolumeListado> escolhidos;
    // Rows past the end of volumes_ are skipped, so the result can be shorter than the selection.
    for (int i = 0; i < lvArquivos_->topLevelItemCount(); ++i)
        if (lvArquivos_->topLevelItem(i)->isSelected() && std::size_t(i) < volumes_.size())
            escolhidos.push_back(volumes_[std::size_t(i)]);
    return escolhidos;
}

void TfmTransmite::defineConsulta(std::function<void(const QString&)> f)
{
    consulta_ = std::move(f);
    sbConsultar_->setToolTip(QString());
    selecaoMudou();
}

void TfmTransmite::sbConsultarClick()
{
    if (!consulta_)
        return;
    const auto escolhidos = selecionados();
    // The window's buttons stay off while a volume is being consulted.
    for (QPushButton* b : {sbTransmitir_, sbConsultar_, sbAnalisar_, sbCancelar_, sbUnidadeC_})
        b->setEnabled(false);
    for (const auto& v : escolhidos)
        consulta_(q(v.caminho.string()));
    sbCancelar_->setEnabled(true);
    sbUnidadeC_->setEnabled(true);
    selecaoMudou();
    sbConsultar_->setFocus();
}

void TfmTransmite::sbTransmitirClick()
{
    // The selected lines in list order; the listing changes after each delivery.
    const std::vector<VolumeListado> escolhidos = selecionados();
    if (escolhidos.empty())
        return;
    auto& dialogos = ServicoDialogos::atual();
    EsperaTransmissor espera;
    try {
        // A transmitter limit that cannot be read stops the command with its message before
        // anything is sent.
        espera.limite = limiteTransmissor();
    } catch (const std::invalid_argument& e) {
        dialogos.erro(e.what());
        return;
    }
    // Cleared for each command. reject sets it through espera.cancelar while the wait is shown.
    cancelar_ = false;
    espera.cancelar = &cancelar_;
    // The window keeps painting and takes "&Cancelar" while the transmitter works.
    espera.aCadaPasso = [this] {
        if (!aguardando_)
            mostraEspera(true);
        // Handling events for up to 20 ms per step repaints the window and lets a "&Cancelar"
        // click reach reject.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    espera.aoTerminar = [this] {
        if (aguardando_)
            mostraEspera(false);
    };
    Transmissao t(pasta_, dialogos, std::to_string(AnoBase));
    bool transmitiu = false;
    // Example: three volumes, with the first delivered, the second refused and the third
    // delivered. The loop runs all three, and the list is reloaded once. ComandoInterrompido stops
    // without counting the volume. Cancelada counts as a change and then stops the loop.
    for (const auto& v : escolhidos) {
        const ResultadoEntrega r = t.transmite(v, cbCertificacao_->isChecked(), espera);
        if (r == ResultadoEntrega::ComandoInterrompido)
            break;
        if (r != ResultadoEntrega::Recusada)
            transmitiu = true;
        // A cancel is for the whole command, not the one volume.
        if (r == ResultadoEntrega::Cancelada)
            break;
    }
    if (transmitiu)
        lista();
}

void TfmTransmite::defineImpressao(Impressao f)
{
    impressao_ = std::move(f);
    // In transmission mode the same button transmits, so its tooltip is only cleared for printing.
    if (modo_ == Modo::Protocolo)
        sbTransmitir_->setToolTip(QString());
    selecaoMudou();
}

void TfmTransmite::defineAnalise(Analise f)
{
    analise_ = std::move(f);
    sbAnalisar_->setToolTip(QString());
    selecaoMudou();
}

void TfmTransmite::sbAnalisarClick()
{
    if (!analise_)
        return;
    const std::vector<VolumeListado> escolhidos = selecionados();
    if (escolhidos.empty())
        return;
    bool analisou = false;
    for (const auto& v : escolhidos) {
        // Answering "Não" for a volume already analysed stops the remaining volumes too, not just
        // that one.
        if (v.estado != EstadoVolume::NaoAnalisada &&
            !ServicoDialogos::atual().confirma(
                "O Arquivo selecionado já foi analisado. Deseja executar mesmo assim?"))
            break;
        analise_(v.caminho);
        analisou = true;
    }
    // The analyser may have written or replaced volumes.
    if (analisou)
        lista();
}

void TfmTransmite::sbImprimeClick()
{
    if (!impressao_)
        return;
    auto& dialogos = ServicoDialogos::atual();
    // Each selected volume is handled on its own. A volume that was not transmitted, or whose
    // receipt's first line is missing or fails verificaRecibo, gets a message and is skipped.
    for (int i = 0; i < lvArquivos_->topLevelItemCount(); ++i) {
        if (!lvArquivos_->topLevelItem(i)->isSelected() || std::size_t(i) >= volumes_.size())
            continue;
        const VolumeListado& v = volumes_[std::size_t(i)];
        if (v.estado != EstadoVolume::Transmitida) {
            dialogos.avisa("Declaração não transmitida.");
            continue;
        }
        const auto linha = primeiraLinhaRecibo(caminhoRecibo(v.caminho));
        if (!linha || !verificaRecibo(*linha)) {
            dialogos.erro("Arquivo .rec inválido");
            continue;
        }
        auto parametros = parametrosProtocolo(leDadosRecibo(*linha));
        // The base year is set over whatever the receipt parameters hold under that key.
        parametros["AnoBase"] = std::to_string(AnoBase);
        impressao_(parametros, sbTransmitir_);
    }
}

// Turns off the list, the drive button and the certification box, and selecaoMudou turns off the
// action buttons through aguardando_. Cancel stays on so reject can set cancelar_.
void TfmTransmite::mostraEspera(bool esperando)
{
    aguardando_ = esperando;
    lbAguarde_->setText(QStringLiteral("Aguardando o término da transmissão pelo TukaNet%1... "
                                       "\"Cancelar\" encerra a transmissão.")
                            .arg(AnoBase));
    lbAguarde_->setVisible(esperando);
    for (QWidget* w : {static_cast<QWidget*>(lvArquivos_), static_cast<QWidget*>(sbUnidadeC_),
                       static_cast<QWidget*>(cbCertificacao_)})
        w->setEnabled(!esperando);
    selecaoMudou();
}

// Escape and the window's close both go through reject. While a transmission is being waited on,
// they only ask the transmitter to stop, and the dialog stays open.
void TfmTransmite::reject()
{
    if (aguardando_) {
        cancelar_ = true;
        return;
    }
    QDialog::reject();
}

}  // namespace orvela
