/*
 * Builds the main window: menus and a toolbar whose actions all go through one table of named
 * commands, plus a central panel. Menu actions are stored in acoes_ under their command name and
 * toolbar actions under their button name. Both carry a "comando" property, and executaComando
 * looks that name up in comandos_, which other windows fill through registraComando.
 * controlaComandos derives each action's enabled state and hint from whether its command is
 * registered. For actions in dependemDeDeclaracao_, it also requires that the store holds an
 * establishment of the base year or the next. Transmission requests, first-activation handling and
 * F1 help are driven by Qt events and zero-delay timers, so they run after the current event or
 * modal loop.
 */
#include "app/ufmORVELA.h"

#include "ui/DisponivelEmBreve.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/NavegadorPrincipal.h"
#include "app/ugExcecao.h"
#include "core/common/Programa.h"
#include "core/engine/Transmissao.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "forms/ufmInicioRegras.h"
#include "ui/AjusteTela.h"
#include "ui/FocoDeVolta.h"
#include "ui/ServicoDialogos.h"
#include "ui/udmOrvela.h"
#include "ui/ugHtmlHelpAPI.h"

namespace orvela {

namespace {
const char* kEnderecoWeb = "http://www.tuka.gov.br";

// Commands after which the command states are refreshed.

const QStringList kRefrescamComandos = {QStringLiteral("Nova"),
                                        QStringLiteral("Abrir"),
                                        QStringLiteral("Excluir"),
                                        QStringLiteral("Analisador"),
                                        QStringLiteral("ImportarAnterior"),
                                        QStringLiteral("ImportarAtual"),
                                        QStringLiteral("BackupRestaurar")};
}  // namespace

// The registraComando calls inside montaMenus already run controlaComandos before montaBarra has
// filled dependemDeDeclaracao_, so early states can be too permissive; showEvent recomputes them.
TfmORVELA::TfmORVELA(TdmOrvela& dm, QWidget* pai) : QMainWindow(pai), dm_(dm)
{
    setObjectName(QStringLiteral("fmORVELA"));
    valores_.AnoBase = AnoBase;
    valores_.Versao = QString::fromStdString(Versao());
    valores_.Ambiente = QStringLiteral("Produção");
    valores_.CodigoSO = QString::fromStdString(CodigoSO());
    // The transmitter path is computed once, from the store's folder, at construction.
    valores_.CaminhoTukaNet = QString::fromStdString(caminhoTransmissor(dm_.store().pasta()).string());
    valores_.CodigoRecibo = QStringLiteral(" ");
    setWindowTitle(QString::fromStdString(tituloPrograma()));

    montaMenus();
    montaBarra();
    montaCentro();
    // statusBar() creates the bar on first call, giving the actions' status tips a place to
    // appear.
    statusBar();

    // F1: the topic of the focused control, or the contents.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // This window-wide F1 goes to ajudaContexto.
    connect(f1, &QShortcut::activated, this, &TfmORVELA::ajudaContexto);

    // Whatever dialog or wizard a command opened, this window takes the keys again when it closes.
    instalaFocoDeVolta();
    // Built after the menus; the navigator creates the two list windows as children of this
    // window.
    inicioRegras_ = new TfmInicioRegras(dm_.store(), this);
    navegador_ = std::make_unique<NavegadorPrincipal>(dm_.store(), this);

    // Designed for 800 x 600, placed at the top-left corner; 800 x 580 drawn larger on wide screens.
    move(0, 0);
    resize(tamanhoNaTela(QSize(800, 600), QSize(800, 580)));
}

TfmORVELA::~TfmORVELA() = default;

// Each action gets the command name in "comando", which controlaComandos reads. The original hint
// is kept in "dica" so it can be restored after the "coming soon" hint. Inserting under nome
// replaces any earlier action of that name in acoes_.
QAction* TfmORVELA::criaAcao(const QString& nome, const QString& texto, int contexto, const QString& dica)
{
    auto* a = new QAction(texto, this);
    a->setObjectName(QStringLiteral("ac") + nome);
    a->setProperty("comando", nome);
    a->setProperty("dica", dica);
    if (!dica.isEmpty()) {
        a->setStatusTip(dica);
        a->setToolTip(dica);
    }
    a->setProperty("contextoAjuda", contexto);
    // Capturing nome by value gives each action its own command, though all share executaComando.
    connect(a, &QAction::triggered, this, [this, nome] { executaComando(nome); });
    acoes_.insert(nome, a);
    return a;
}

// Returns nullptr for an unknown name. Toolbar actions are found by button name ("sbGravar"), menu
// actions by command name ("Gravar").
QAction* TfmORVELA::acao(const QString& nome) const
{
    return acoes_.value(nome);
}

void TfmORVELA::montaMenus()
{
    auto* barra = menuBar();
    auto* declaracao = barra->addMenu(QStringLiteral("&Declaração"));
    declaracao->addAction(
        criaAcao("Nova", QStringLiteral("&Nova..."), 831, QStringLiteral("Nova Declaração")));
    declaracao->addAction(criaAcao("Abrir", QStringLiteral("&Abrir..."), 903));
    declaracao->addAction(criaAcao("Excluir", QStringLiteral("&Excluir..."), 886));
    declaracao->addSeparator();
    declaracao->addAction(
        criaAcao("Verificar", QStringLiteral("&Verificar Inconsistências das Declarações ..."), 908));
    declaracao->addSeparator();
    declaracao->addAction(criaAcao("DadosResponsavel", QStringLiteral("&Dados Responsável ..."), 905));
    declaracao->addAction(criaAcao("Gravar", QStringLiteral("&Gravar Declaração..."), 890));
    declaracao->addAction(criaAcao("Consulta", QStringLiteral("&Consulta Arquivo do Ano"), 933));
    declaracao->addSeparator();
    declaracao->addAction(
        criaAcao("Retificacao", QStringLiteral("Gravar &Retificação da Declaração..."), 904));
    declaracao->addSeparator();
    declaracao->addAction(criaAcao("Transmitir", QStringLiteral("&Transmitir Declaração"), 0));
    declaracao->addSeparator();
    auto* imprimir = declaracao->addMenu(QStringLiteral("&Imprimir..."));
    imprimir->menuAction()->setProperty("contextoAjuda", 895);
    imprimir->addAction(criaAcao("ImprimirDeclaracao", QStringLiteral("Declaração"), 895));
    imprimir->addAction(criaAcao("ImprimirProtocolo", QStringLiteral("Protocolo de Transmissão"), 895));
    // Only a starting state: ImprimirDeclaracao is in dependemDeDeclaracao_, and controlaComandos
    // sets its enabled state like any other action.
    acoes_["ImprimirDeclaracao"]->setEnabled(false);
    declaracao->addSeparator();
    auto* importar = declaracao->addMenu(QStringLiteral("Im&portar..."));
    importar->menuAction()->setProperty("contextoAjuda", 898);
    // Created without text; ajustaTitulosDoAno gives them their year captions when the window is
    // shown.
    importar->addAction(criaAcao("ImportarAnterior", QString(), 899));
    importar->addAction(criaAcao("ImportarAtual", QString(), 900));
    declaracao->addSeparator();
    declaracao->addAction(criaAcao("Sair", QStringLiteral("&Sair"), 902));

    barra->addAction(criaAcao("Analisador", QStringLiteral("&Analisador"), 906));

    auto* utilitarios = barra->addMenu(QStringLiteral("&Utilitários"));
    auto* copia = utilitarios->addMenu(QStringLiteral("Cópia de &Segurança"));
    copia->addAction(criaAcao("BackupGravar", QStringLiteral("&Gravar"), 896));
    copia->addAction(criaAcao("BackupRestaurar", QStringLiteral("&Restaurar"), 897));
    utilitarios->addAction(criaAcao("Indexar", QStringLiteral("&Indexar Arquivos"), 907));
    utilitarios->addAction(criaAcao("Particionar", QStringLiteral("&Particionar Arquivo"), 0));

    // The action exists and can be registered like any other, but nothing here makes it visible.
    auto* pesquisa = criaAcao("Pesquisa", QStringLiteral("&Pesquisa"), 909);
    pesquisa->setVisible(false);
    barra->addAction(pesquisa);

    auto* ajuda = barra->addMenu(QStringLiteral("A&juda"));
    auto* ajudaOrvela = criaAcao("Ajuda", QStringLiteral("&Ajuda do ORVELA"), 0);
    ajudaOrvela->setShortcut(QKeySequence(Qt::Key_F1));
    ajudaOrvela->setShortcutContext(Qt::WidgetShortcut);  // F1 itself is handled by ajudaContexto
    ajuda->addAction(ajudaOrvela);
    ajuda->addAction(criaAcao("InformacoesUteis", QStringLiteral("&Informações Úteis"), 0));
    ajuda->addAction(criaAcao("ComoFazer", QStringLiteral("&Como Fazer Para ..."), 0));
    auto* layout = ajuda->addMenu(QStringLiteral("&Layout Arquivo TUKA"));
    layout->menuAction()->setStatusTip(QStringLiteral("Emite a especificação do arquivo Tuka98"));
    layout->menuAction()->setToolTip(QStringLiteral("Emite a especificação do arquivo Tuka98"));
    layout->addAction(criaAcao("LayoutVisualizar", QStringLiteral("&Visualizar Cartela"), 0));
    layout->addAction(criaAcao("LayoutEmitir", QStringLiteral("&Emitir Cartela"), 0));
    ajuda->addSeparator();
    ajuda->addAction(criaAcao("Sobre", QStringLiteral("&Sobre o ORVELA"), 0));

    // Commands of this window itself.
    registraComando(QStringLiteral("Sair"), [] { QCoreApplication::quit(); });
    registraComando(QStringLiteral("Ajuda"), [] { Ajuda::abreIndice(); });
    registraComando(QStringLiteral("ComoFazer"), [] { Ajuda::abreContexto(10); });
    registraComando(QStringLiteral("InformacoesUteis"), [this] { mostraInicioRegras(false); });
    registraComando(QStringLiteral("Sobre"), [this] {
        // Shows the program title with the Ambiente value set in the constructor.
        ServicoDialogos::atual().informa(tituloPrograma() +
                                         "\n\nAmbiente: " + valores_.Ambiente.toStdString());
    });
}

// Toolbar buttons are separate actions from the menu ones, but they carry the same command names,
// so one registered command enables both. montaMenus must run first: the final loop looks up menu
// actions in acoes_ and would append nullptr for any not yet created.
void TfmORVELA::montaBarra()
{
    auto* barra = addToolBar(QStringLiteral("Comandos"));
    barra->setObjectName(QStringLiteral("tbComandos"));
    barra->setMovable(false);
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    barra->setIconSize(QSize(28, 28));
    auto* estilo = style();
    struct Botao {
        const char* nome;
        const char* comando;
        const char* texto;
        const char* dica;
        QStyle::StandardPixmap icone;
        bool dependeDeDeclaracao;
    };
    const Botao botoes[] = {
        {"sbNova", "Nova", "Nova", "Nova Declaração", QStyle::SP_FileIcon, false},
        {"sbAbrir", "Abrir", "Abrir", "Abrir Declaração", QStyle::SP_DialogOpenButton, true},
        {"sbExcluir", "Excluir", "Excluir", "Excluir Declaração", QStyle::SP_TrashIcon, true},
        {"sbVerificar", "Verificar", "Verificar", "Verificar Inconsistências das Declarações",
         QStyle::SP_DialogApplyButton, true},
        {"sbRetificacao", "Retificacao", "Retificar", "Gravar Retificação da Declaração",
         QStyle::SP_FileDialogDetailedView, true},
        {"sbGravar", "Gravar", "Gravar", "Gravar Declaração", QStyle::SP_DialogSaveButton, true},
        {"sbImportarAnterior", "ImportarAnterior", "", "", QStyle::SP_ArrowDown, false},
        {"sbImportarAtual", "ImportarAtual", "", "", QStyle::SP_ArrowDown, false},
        {"sbConsulta", "Consulta", "Consultar", "Consultar  Arquivo do Ano",
         QStyle::SP_FileDialogContentsView, false},
        {"sbResponsavel", "DadosResponsavel", "Responsável", "Dados do Responsável pela Declaração Tuka",
         QStyle::SP_DirHomeIcon, false},
        {"sbPesquisa", "Pesquisa", "Pesquisa", "Pesquisa de Satisfação", QStyle::SP_MessageBoxQuestion,
         false},
        {"sbAnalisador", "Analisador", "Analisador", "Analisador", QStyle::SP_FileDialogInfoView, false},
        {"sbImprimir", "Imprimir", "Imprimir", "Imprimir Declaração / Protocolo de Transmissão",
         QStyle::SP_FileDialogListView, false},
        {"sbAjuda", "Ajuda", "Ajuda", "Ajuda do Orvela", QStyle::SP_DialogHelpButton, false},
        {"sbTransmitir", "Transmitir", "Transmitir", "Transmitir Declaração", QStyle::SP_ArrowRight, false},
    };
    for (const auto& b : botoes) {
        // Icons come from the current style, so they vary with the platform theme.
        auto* a = new QAction(estilo->standardIcon(b.icone), QString::fromUtf8(b.texto), this);
        a->setObjectName(QString::fromLatin1(b.nome));
        a->setToolTip(QString::fromUtf8(b.dica));
        a->setStatusTip(QString::fromUtf8(b.dica));
        const QString comando = QString::fromLatin1(b.comando);
        a->setProperty("comando", comando);
        a->setProperty("dica", QString::fromUtf8(b.dica));
        connect(a, &QAction::triggered, this, [this, comando] { executaComando(comando); });
        barra->addAction(a);
        acoes_.insert(QString::fromLatin1(b.nome), a);
        // Only flagged buttons join here; the matching menu actions are appended after the loop.
        if (b.dependeDeDeclaracao)
            dependemDeDeclaracao_.append(a);
    }
    // Hidden like its menu counterpart.
    acoes_["sbPesquisa"]->setVisible(false);
    // The year buttons are known by their caption: the year, its last digit the access key.
    for (const char* nome : {"sbImportarAnterior", "sbImportarAtual"})
        if (auto* b =
                qobject_cast<QToolButton*>(barra->widgetForAction(acoes_.value(QString::fromLatin1(nome)))))
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Includes BackupGravar and ImprimirDeclaracao, which are menu-only; the toolbar's Imprimir
    // button is not flagged.
    for (const char* nome :
         {"Abrir", "Excluir", "Verificar", "Gravar", "Retificacao", "BackupGravar", "ImprimirDeclaracao"})
        dependemDeDeclaracao_.append(acoes_.value(QString::fromLatin1(nome)));
}

// The central panel shows the base-year title at three times the default point size, a subtitle,
// and a link opened in the system browser. The hidden transmission box sits at the bottom.
void TfmORVELA::montaCentro()
{
    auto* centro = new QWidget;
    centro->setObjectName(QStringLiteral("pnCentro"));
    centro->setAutoFillBackground(true);
    QPalette pal = centro->palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    pal.setColor(QPalette::WindowText, Qt::white);
    centro->setPalette(pal);
    auto* titulo = new QLabel(QStringLiteral("ORVELA %1").arg(AnoBase));
    QFont f = titulo->font();
    f.setPointSizeF(f.pointSizeF() * 3);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    auto* subtitulo = new QLabel(QStringLiteral("Gerador de Declaração Tuka — Ano-Base %1").arg(AnoBase));
    subtitulo->setAlignment(Qt::AlignCenter);
    auto* endereco = new QLabel(
        QStringLiteral("<a style=\"color:white\" href=\"%1\">%1</a>").arg(QString::fromLatin1(kEnderecoWeb)));
    endereco->setObjectName(QStringLiteral("lbEndereco"));
    endereco->setAlignment(Qt::AlignCenter);
    // Makes the link activatable by mouse and keyboard; linkActivated then opens it.
    endereco->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(endereco, &QLabel::linkActivated, this,
            [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });

    // The hidden box through which a wizard hands the transmission back.
    edTransmitir_ = new QLineEdit;
    edTransmitir_->setObjectName(QStringLiteral("edTransmitir"));
    edTransmitir_->setVisible(false);
    // The window filters this box's events; eventFilter treats the box gaining focus as the
    // transmission request.
    edTransmitir_->installEventFilter(this);

    auto* layout = new QVBoxLayout(centro);
    layout->addStretch();
    layout->addWidget(titulo);
    layout->addWidget(subtitulo);
    layout->addSpacing(24);
    layout->addWidget(endereco);
    layout->addStretch();
    layout->addWidget(edTransmitir_);
    setCentralWidget(centro);
}

// Sets the year captions from AnoBase. comAcesso inserts '&' after the third character, so AnoBase
// 1234 gives "123&4" and the last digit becomes the access key; a year of another length would
// mark a different character.
void TfmORVELA::ajustaTitulosDoAno()
{
    const QString atual = QString::number(AnoBase);
    const QString anterior = QString::number(AnoBase - 1);
    auto comAcesso = [](const QString& ano) { return ano.left(3) + QLatin1Char('&') + ano.mid(3); };
    // Only the "dica" property changes here, not the tooltip. controlaComandos, run right after in
    // showEvent, copies dica into the tooltip when the command is registered.
    acoes_["sbImportarAtual"]->setText(comAcesso(atual));
    acoes_["sbImportarAtual"]->setProperty("dica", QStringLiteral("Importar Arquivo Ano-Base ") + atual);
    acoes_["sbImportarAnterior"]->setText(comAcesso(anterior));
    acoes_["sbImportarAnterior"]->setProperty("dica",
                                              QStringLiteral("Importar Arquivo Ano-Base ") + anterior);
    // The padding spaces line the two years up in the menu.
    acoes_["ImportarAnterior"]->setText(QStringLiteral("Ano Anterior  ") + anterior);
    acoes_["ImportarAtual"]->setText(QStringLiteral("Ano Atual       ") + atual);
}

// Registering an existing name replaces the earlier function; states are refreshed at once so the
// command's actions become enabled.
void TfmORVELA::registraComando(const QString& nome, std::function<void()> acao)
{
    comandos_.insert(nome, std::move(acao));
    controlaComandos();
}

// A name stored with an empty function counts as not registered.
bool TfmORVELA::temComando(const QString& nome) const
{
    auto it = comandos_.find(nome);
    return it != comandos_.end() && *it;
}

// An unknown or empty command does nothing, but a name in kRefrescamComandos still refreshes the
// states. A std::exception thrown by the command or the refresh goes to ORVELAExcecaoGeral, whose
// default shutdown ends the event loop with code 1. Other exception types pass through.
void TfmORVELA::executaComando(const QString& nome)
{
    try {
        if (auto it = comandos_.find(nome); it != comandos_.end() && *it)
            (*it)();
        // Only names in kRefrescamComandos refresh afterwards; after other commands the enabled
        // states stay as they were.
        if (kRefrescamComandos.contains(nome))
            controlaComandos();
    } catch (const std::exception& e) {
        ORVELAExcecaoGeral(&e);
    }
}

// One store query per call decides tem. An unregistered command gets kDisponivelEmBreve as its
// hint and is disabled. A registered one gets its "dica" back and is enabled, unless it needs a
// declaration and tem is false. Example: with no establishment of AnoBase or AnoBase + 1, a
// registered "Abrir" is disabled and a registered "Nova" is enabled.
void TfmORVELA::controlaComandos()
{
    const bool tem =
        haEstabelecimentoDosAnos(dm_.store(), std::to_string(AnoBase), std::to_string(AnoBase + 1));
    for (auto* a : std::as_const(acoes_)) {
        const QString comando = a->property("comando").toString();
        if (comando.isEmpty())
            continue;
        const bool ligado = temComando(comando);
        const QString dica = ligado ? a->property("dica").toString() : QString::fromUtf8(kDisponivelEmBreve);
        a->setToolTip(dica);
        a->setStatusTip(dica);
        a->setEnabled(ligado && (tem || !dependemDeDeclaracao_.contains(a)));
    }
    // Exposes the same query to other windows: 0 when a declaration exists, 1 otherwise.
    valores_.SemDeclaracao = tem ? 0 : 1;
}

// Shows and focuses the hidden box; if it really gets focus, eventFilter hides it and queues
// Transmitir. The timer is the fallback: if the box is still visible when it fires, nobody took
// the request, so it hides the box and runs Transmitir itself. Hiding the box on either path keeps
// the request from running twice.
void TfmORVELA::agendaTransmissao()
{
    edTransmitir_->setVisible(true);
    edTransmitir_->setFocus();
    // Without a focus change (window inactive) the request still goes through.
    QTimer::singleShot(0, this, [this] {
        if (!edTransmitir_->isHidden()) {
            edTransmitir_->setVisible(false);
            executaComando(QStringLiteral("Transmitir"));
        }
    });
}

// Shows the rules window modally; comTemporizador is true only from the first activation and false
// from the InformacoesUteis command.
void TfmORVELA::mostraInicioRegras(bool comTemporizador)
{
    inicioRegras_->naoMostrarMais();
    inicioRegras_->preparaContagem(comTemporizador);
    inicioRegras_->exec();
}

// PrimeiraAtivacao becomes 'N' before anything else, so activations during the modal window cannot
// re-enter. If the rules window says not to show again, only its countdown is prepared; otherwise
// it is shown with the timer. activateWindow then takes the focus back.
void TfmORVELA::trataPrimeiraAtivacao()
{
    if (valores_.PrimeiraAtivacao != QLatin1Char('S'))
        return;
    valores_.PrimeiraAtivacao = QLatin1Char('N');
    if (inicioRegras_->naoMostrarMais())
        inicioRegras_->preparaContagem(false);
    else
        mostraInicioRegras(true);
    activateWindow();
}

// Queued so the rules window opens after activation finishes; the dynamic property
// "semInicioRegras" set to true suppresses it. Several activations before the timer fires queue
// several calls, and the flag check in trataPrimeiraAtivacao lets only the first act.
bool TfmORVELA::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && valores_.PrimeiraAtivacao == QLatin1Char('S') &&
        property("semInicioRegras").toBool() == false)
        QTimer::singleShot(0, this, &TfmORVELA::trataPrimeiraAtivacao);
    return QMainWindow::event(e);
}

bool TfmORVELA::eventFilter(QObject* alvo, QEvent* e)
{
    // Hidden before queuing, so later focus-ins and the agendaTransmissao timer find it hidden and
    // do nothing.
    if (alvo == edTransmitir_ && e->type() == QEvent::FocusIn && !edTransmitir_->isHidden()) {
        edTransmitir_->setVisible(false);
        QTimer::singleShot(0, this, [this] { executaComando(QStringLiteral("Transmitir")); });
    }
    return QMainWindow::eventFilter(alvo, e);
}

// Year captions first, so the controlaComandos that follows copies the new hints into the
// tooltips.
void TfmORVELA::showEvent(QShowEvent* e)
{
    ajustaTitulosDoAno();
    controlaComandos();
    QMainWindow::showEvent(e);
}

// Closing this window ends the event loop even if other top-level windows are still open.
void TfmORVELA::closeEvent(QCloseEvent* e)
{
    QMainWindow::closeEvent(e);
    QCoreApplication::quit();
}

// Opens the focused widget's help topic; when abreCampo returns false, the help index opens
// instead.
void TfmORVELA::ajudaContexto()
{
    if (!Ajuda::abreCampo(QApplication::focusWidget()))
        Ajuda::abreIndice();
}

}  // namespace orvela
