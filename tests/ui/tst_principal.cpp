/*
 * Exercises the main window and program startup with Qt Test. Each slot builds a fresh temporary
 * program folder and opens a store on it, either directly through the data module and main window
 * or through iniciaPrograma. Commands are stubbed with registraComando, so a test fires actions
 * with trigger() and watches counters, the store or the enabled state. Dialogs are captured by a
 * ServicoDialogosRoteiro, which records each one's type and text in vistos. Modal windows are
 * answered by zero-delay timers that are queued before the call that blocks.
 */
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "app/AplicacaoOrvela.h"
#include "app/Inicializacao.h"
#include "app/NavegadorPrincipal.h"
#include "app/RastroFoco.h"
#include "app/ufmORVELA.h"
#include "app/ugExcecao.h"
#include "app/ugMultInst.h"
#include "core/store/AcessoTabela.h"
#include "core/store/Responsavel.h"
#include "core/store/VerificacaoInicial.h"
#include "forms/ufmConEmpreg.h"
#include "forms/ufmInicioRegras.h"
#include "forms/ufmTb8Consultas.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"
#include "ui/udmOrvela.h"
#include "ui/ugHtmlHelpAPI.h"

using namespace orvela;

namespace {

// Adds one BD8Emp row for year `ano`. The fixed default inscription and prefix mean that two calls
// with the same year repeat the same key fields, and erroNaoTratadoMostraDialogoEEncerra relies on
// this to cause its key violation.
void insereEstabelecimento(Store& store, const char* ano, const char* insc = "12345678000195")
{
    Registro r(Esquema::instancia().tabela("BD8Emp"));
    r["AnBase"] = ano;
    r["CoCgcCeiEstabelecimento"] = insc;
    r["NuPrefixoEstabelecimento"] = "00";
    insere(store, r);
}

// Writes "1" to InDicas on the first responsible record. The tips tests treat this as "do not show
// the tips". Ticking the dialog's "don't show" box writes the same value.
void marcaSemDicas(Store& store)
{
    Registro r(Esquema::instancia().tabela("BD8Resp"));
    r["InDicas"] = "1";
    gravaPrimeiroResponsavel(store, r);
}

// Folder path as a QString, the form that InstanciaUnica and iniciaPrograma take.
QString pastaTexto(const teste::PastaTemporaria& p)
{
    return QString::fromStdString(p.caminho().string());
}

}  // namespace

// QTest::qExec runs these private slots one after another in declaration order, and each slot sets
// up its own folder and objects.
class TestePrincipal : public QObject {
    Q_OBJECT

private slots:
    void tituloEMenus();
    void comandosDependemDeDeclaracaoDoAnoOuDoSeguinte();
    void primeiraAtivacaoMostraDicasComContagem();
    void primeiraAtivacaoRespeitaNaoMostrar();
    void erroNaoTratadoMostraDialogoEEncerra();
    void ajudaAbreTopicoOuIndice();
    void transmissaoAdiadaRodaDepoisDoAssistente();
    void tabelaObrigatoriaAusenteRecusaInicio();
    void segundaInstanciaChamaAPrimeira();
    void segundoProcessoEncerraSemJanela();
    void botoesPadraoEmPortugues();
    void comandoSemJanelaFicaDesligado();
    void consultasDoProgramaAchadasPelosPais();
    void rastroDoFocoNomeiaCadaControleEJanela();
    void escNoAvisoDeRetificacaoNaoSegueAoAssistente();
};

void TestePrincipal::tituloEMenus()
{
    teste::PastaTemporaria pasta;
    TdmOrvela dm(std::make_unique<Store>(pasta.programa()));
    TfmORVELA janela(dm);
    // Every test that is not about the tips dialog sets this before show().
    janela.setProperty("semInicioRegras", true);
    janela.show();
    // The comparison is exact, including the trailing space after the closing bracket.
    QCOMPARE(janela.windowTitle(),
             QStringLiteral("Orvela2009 - Gerador de Declaração Tuka [Versão: 2009.01.01] "));
    QCOMPARE(janela.valores().AnoBase, 2009);
    QCOMPARE(janela.valores().Versao, QStringLiteral("2009.01.01"));
    QCOMPARE(janela.valores().CodigoSO, QStringLiteral("0"));

    // Each row holds an action name, its menu text and its help context. A context of 0 also
    // matches an action that has no contextoAjuda property at all, because toInt() of an invalid
    // QVariant returns 0.
    struct Item {
        const char* nome;
        const char* texto;
        int contexto;
    } itens[] = {{"Nova", "&Nova...", 831},
                 {"Abrir", "&Abrir...", 903},
                 {"Excluir", "&Excluir...", 886},
                 {"Verificar", "&Verificar Inconsistências das Declarações ...", 908},
                 {"DadosResponsavel", "&Dados Responsável ...", 905},
                 {"Gravar", "&Gravar Declaração...", 890},
                 {"Consulta", "&Consulta Arquivo do Ano", 933},
                 {"Retificacao", "Gravar &Retificação da Declaração...", 904},
                 {"Transmitir", "&Transmitir Declaração", 0},
                 {"ImportarAnterior", "Ano Anterior  2008", 899},
                 {"ImportarAtual", "Ano Atual       2009", 900},
                 {"Sair", "&Sair", 902},
                 {"Analisador", "&Analisador", 906},
                 {"BackupGravar", "&Gravar", 896},
                 {"BackupRestaurar", "&Restaurar", 897},
                 {"Indexar", "&Indexar Arquivos", 907},
                 {"Particionar", "&Particionar Arquivo", 0},
                 {"Ajuda", "&Ajuda do ORVELA", 0},
                 {"InformacoesUteis", "&Informações Úteis", 0},
                 {"ComoFazer", "&Como Fazer Para ...", 0},
                 {"LayoutVisualizar", "&Visualizar Cartela", 0},
                 {"LayoutEmitir", "&Emitir Cartela", 0},
                 {"Sobre", "&Sobre o ORVELA", 0}};
    for (const auto& i : itens) {
        // If the lookup finds no action, QVERIFY2 fails with the action's name before the pointer
        // is dereferenced.
        QAction* a = janela.acao(QString::fromLatin1(i.nome));
        QVERIFY2(a, i.nome);
        QCOMPARE(a->text(), QString::fromUtf8(i.texto));
        QCOMPARE(a->property("contextoAjuda").toInt(), i.contexto);
    }
    QCOMPARE(janela.acao("Nova")->property("dica").toString(), QStringLiteral("Nova Declaração"));
    // The "sb" actions are toolbar actions, separate from the menu actions, with their own text
    // and dica.
    QCOMPARE(janela.acao("sbImportarAtual")->text(), QStringLiteral("200&9"));
    QCOMPARE(janela.acao("sbImportarAtual")->property("dica").toString(),
             QStringLiteral("Importar Arquivo Ano-Base 2009"));
    QCOMPARE(janela.acao("sbImportarAnterior")->text(), QStringLiteral("200&8"));
    QCOMPARE(janela.acao("sbConsulta")->property("dica").toString(),
             QStringLiteral("Consultar  Arquivo do Ano"));
    // Once connected, a command's own hint comes back.
    janela.registraComando("Consulta", [] {});
    // The tooltip shows the dica only once a command is registered. Reachable actions without a
    // command show "Disponível em breve" instead (see comandoSemJanelaFicaDesligado).
    QCOMPARE(janela.acao("sbConsulta")->toolTip(), QStringLiteral("Consultar  Arquivo do Ano"));
    // Pesquisa exists as an action in both places but is hidden.
    QVERIFY(!janela.acao("Pesquisa")->isVisible());
    QVERIFY(!janela.acao("sbPesquisa")->isVisible());

    QStringList menus;
    // Only visible top-level entries are collected, so hidden menus are left out of the
    // comparison.
    for (QAction* a : janela.menuBar()->actions())
        if (a->isVisible())
            menus << a->text();
    QCOMPARE(menus, (QStringList{"&Declaração", "&Analisador", "&Utilitários", "A&juda"}));
}

void TestePrincipal::comandosDependemDeDeclaracaoDoAnoOuDoSeguinte()
{
    teste::PastaTemporaria pasta;
    TdmOrvela dm(std::make_unique<Store>(pasta.programa()));
    TfmORVELA janela(dm);
    janela.setProperty("semInicioRegras", true);
    // The year base is 2009, so a 2008 row does not count. SemDeclaracao is 1 and the dependent
    // commands start off disabled. A 2010 row (the following year) turns them on, and deleting
    // that row turns them off again.
    insereEstabelecimento(dm.store(), "2008");
    // The commands are registered first, so that any disabled action below is off because there is
    // no declaration and not because it has no command.
    for (const char* c : {"Abrir", "Excluir", "Verificar", "Gravar", "Retificacao", "BackupGravar",
                          "ImprimirDeclaracao", "Nova", "Analisador"})
        janela.registraComando(QString::fromLatin1(c), [] {});
    janela.show();
    const QStringList dependentes{"Abrir",       "Excluir",      "Verificar",          "Gravar",
                                  "Retificacao", "BackupGravar", "ImprimirDeclaracao", "sbAbrir",
                                  "sbExcluir",   "sbVerificar",  "sbRetificacao",      "sbGravar"};
    for (const auto& n : dependentes)
        QVERIFY2(!janela.acao(n)->isEnabled(), qPrintable(n));
    QCOMPARE(janela.valores().SemDeclaracao, 1);
    QVERIFY(janela.acao("Nova")->isEnabled());
    QVERIFY(janela.acao("Analisador")->isEnabled());

    // A declaration of the following year arrives through a command: no restart needed.
    janela.registraComando("Nova", [&] { insereEstabelecimento(dm.store(), "2010"); });
    // The stub inserts the 2010 row, and the asserts right after show that the window rechecks the
    // declaration state once a command has run.
    janela.acao("Nova")->trigger();
    for (const auto& n : dependentes)
        QVERIFY2(janela.acao(n)->isEnabled(), qPrintable(n));
    QCOMPARE(janela.valores().SemDeclaracao, 0);

    // Removing it again disables them after the next refreshing command.
    janela.registraComando("Excluir",
                           [&] { dm.store().db().exec("DELETE FROM BD8Emp WHERE AnBase = '2010'"); });
    janela.acao("Excluir")->trigger();
    QVERIFY(!janela.acao("Abrir")->isEnabled());
    QCOMPARE(janela.valores().SemDeclaracao, 1);
}

void TestePrincipal::primeiraAtivacaoMostraDicasComContagem()
{
    teste::PastaTemporaria pasta;
    TdmOrvela dm(std::make_unique<Store>(pasta.programa()));
    TfmORVELA janela(dm);
    // A short interval lets the countdown that keeps Ok disabled end within the QTRY timeout.
    janela.janelaInicioRegras()->defineIntervalo(20);
    bool estavaDesabilitado = false, habilitou = false;
    // trataPrimeiraAtivacao blocks while the dialog is open, so this zero-delay timer is queued
    // beforehand and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dlg = janela.janelaInicioRegras();
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Orvela - Informações úteis"));
        estavaDesabilitado = !dlg->botaoOk()->isEnabled();
        // QTRY keeps events flowing, which lets the countdown advance until Ok becomes enabled.
        QTRY_VERIFY(dlg->botaoOk()->isEnabled());
        habilitou = true;
        dlg->caixaNaoMostrar()->setChecked(true);
        QTest::mouseClick(dlg->botaoOk(), Qt::LeftButton);
    });
    janela.trataPrimeiraAtivacao();
    QVERIFY(estavaDesabilitado);
    QVERIFY(habilitou);
    QCOMPARE(janela.valores().PrimeiraAtivacao, QLatin1Char('N'));
    // Ticking "don't show" before Ok is stored in the first responsible record as InDicas "1".
    QCOMPARE((*lePrimeiroResponsavel(dm.store()))["InDicas"], std::string("1"));
    // Only the first activation shows it.
    janela.trataPrimeiraAtivacao();
    QVERIFY(!janela.janelaInicioRegras()->isVisible());
}

void TestePrincipal::primeiraAtivacaoRespeitaNaoMostrar()
{
    teste::PastaTemporaria pasta;
    TdmOrvela dm(std::make_unique<Store>(pasta.programa()));
    // The flag is written before the window is built, which is when the first activation is
    // checked.
    marcaSemDicas(dm.store());
    TfmORVELA janela(dm);
    bool mostrou = false;
    QTimer::singleShot(0, [&] {
        if (auto* dlg = janela.janelaInicioRegras(); dlg->isVisible()) {
            mostrou = true;
            dlg->reject();
        }
    });
    janela.trataPrimeiraAtivacao();
    // Lets the queued timer run even though no dialog loop was started. The timer then finds the
    // dialog hidden and leaves mostrou false.
    QCoreApplication::processEvents();
    QVERIFY(!mostrou);

    // "Informações Úteis" shows it anyway, with Ok enabled at once.
    bool okHabilitado = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = janela.janelaInicioRegras();
        okHabilitado = dlg->isVisible() && dlg->botaoOk()->isEnabled();
        dlg->botaoOk()->click();
    });
    janela.acao("InformacoesUteis")->trigger();
    QVERIFY(okHabilitado);
}

void TestePrincipal::erroNaoTratadoMostraDialogoEEncerra()
{
    // The roteiro records dialogs for as long as it lives. defineEncerramento swaps program exit
    // for a counter, and the last line of this test installs an exit(1) ending again.
    ServicoDialogosRoteiro roteiro;
    int encerrou = 0;
    defineEncerramento([&] { ++encerrou; });
    teste::PastaTemporaria pasta;
    TdmOrvela dm(std::make_unique<Store>(pasta.programa()));
    TfmORVELA janela(dm);
    janela.setProperty("semInicioRegras", true);
    // A command that violates a key and does not handle it.
    janela.registraComando("Nova", [&] {
        insereEstabelecimento(dm.store(), "2009");
        insereEstabelecimento(dm.store(), "2009");
    });
    janela.acao("Nova")->trigger();
    QCOMPARE(encerrou, 1);
    QCOMPARE(int(roteiro.vistos.size()), 1);
    QCOMPARE(roteiro.vistos[0].tipo, TipoDialogo::Erro);
    // Only the fixed prefix and suffix of the message are checked. The text between them is not.
    QVERIFY(roteiro.vistos[0].texto.startsWith(QStringLiteral("Erro BDE   2067 : $0813\r\n")));
    QVERIFY(roteiro.vistos[0].texto.endsWith(
        QStringLiteral("Erro não previsto.\n\rContatar a CATTUKA comunicando todos os itens da mensagem.")));
    // The error dialog comes with exactly one beep.
    QCOMPARE(roteiro.bipes, 1);
    // Only the first row was written: the store is not left half-changed by the error itself.
    QCOMPARE(contaLinhas(dm.store(), Esquema::instancia().tabela("BD8Emp")), 1);

    // Nothing to show still ends the program.
    ORVELAExcecaoGeral(nullptr);
    // A null argument adds no dialog but still calls the ending once more.
    QCOMPARE(encerrou, 2);
    QCOMPARE(int(roteiro.vistos.size()), 1);
    defineEncerramento([] { QCoreApplication::exit(1); });
}

void TestePrincipal::ajudaAbreTopicoOuIndice()
{
    QList<QUrl> abertos;
    // Captures the URLs instead of opening them.
    Ajuda::defineAbridor([&](const QUrl& u) { abertos << u; });
    Ajuda::abreContexto(10);
    Ajuda::abreContexto(905);
    Ajuda::abreContexto(1);  // no entry of its own
    Ajuda::abreIndice();
    QCOMPARE(abertos.size(), 4);
    QVERIFY(abertos[0].toLocalFile().endsWith(QStringLiteral("/como-fazer.html")));
    QCOMPARE(abertos[0].fragment(), QStringLiteral("contexto-10"));
    QVERIFY(QFile::exists(abertos[0].toLocalFile()));
    QVERIFY(abertos[1].toLocalFile().endsWith(QStringLiteral("/TfmORVELA.html")));
    QCOMPARE(abertos[1].fragment(), QStringLiteral("contexto-905"));
    // A context with no page of its own falls back to index.html, the same URL that abreIndice
    // opens.
    QVERIFY(abertos[2].toLocalFile().endsWith(QStringLiteral("/index.html")));
    QCOMPARE(abertos[3], abertos[2]);
    QVERIFY(QFile::exists(abertos[3].toLocalFile()));

    // contextoAjudaDe walks up the parent chain. The child has no context of its own and inherits
    // 905 from its parent. A null widget gives 0.
    QWidget pai;
    defineContextoAjuda(&pai, 905);
    QWidget filho(&pai);
    QCOMPARE(contextoAjudaDe(&filho), 905);
    QCOMPARE(contextoAjudaDe(nullptr), 0);
    // Resets the opener to a no-op, so the lambda that refers to `abertos` is not kept after this
    // test.
    Ajuda::defineAbridor([](const QUrl&) {});
}

void TestePrincipal::transmissaoAdiadaRodaDepoisDoAssistente()
{
    teste::PastaTemporaria pasta;
    TdmOrvela dm(std::make_unique<Store>(pasta.programa()));
    TfmORVELA janela(dm);
    janela.setProperty("semInicioRegras", true);
    int transmissoes = 0;
    janela.registraComando("Transmitir", [&] { ++transmissoes; });
    // Only schedules the transmission. It runs from the event loop once the caller returns.
    janela.agendaTransmissao();
    QCOMPARE(transmissoes, 0);  // not while the caller is still running
    QTRY_COMPARE(transmissoes, 1);
    // Waits a bit longer to confirm that the scheduled transmission runs only once.
    QTest::qWait(20);
    QCOMPARE(transmissoes, 1);
}

void TestePrincipal::tabelaObrigatoriaAusenteRecusaInicio()
{
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    {
        // The store is closed at the brace, so iniciaPrograma opens the folder with ref.tbDefi
        // already gone.
        Store store(pasta.programa());
        store.liberaReferencia(true);
        store.db().exec("DROP TABLE ref.tbDefi");
    }
    InstanciaUnica instancia(pastaTexto(pasta));
    auto r = iniciaPrograma(instancia, pastaTexto(pasta));
    // Startup gives no program, exit code 1 and exactly one warning dialog.
    QVERIFY(!r.programa);
    QCOMPARE(r.codigoSaida, 1);
    QCOMPARE(int(roteiro.vistos.size()), 1);
    QCOMPARE(roteiro.vistos[0].tipo, TipoDialogo::Aviso);
    QCOMPARE(roteiro.vistos[0].texto,
             QStringLiteral("Faltam arquivos para execução do sistema. Instale novamente o ORVELA."));
}

void TestePrincipal::segundaInstanciaChamaAPrimeira()
{
    teste::PastaTemporaria pasta;
    // The guard is keyed by the folder path. The first object on a path reports Primeira.
    InstanciaUnica primeira(pastaTexto(pasta));
    QCOMPARE(primeira.verifica(), InstanciaUnica::Situacao::Primeira);
    int chamadas = 0;
    primeira.aoSerChamada([&] { ++chamadas; });
    InstanciaUnica segunda(pastaTexto(pasta));
    // The second object on the same path gets OutraAtendeu, and the first object's callback runs
    // through events, hence QTRY.
    QCOMPARE(segunda.verifica(), InstanciaUnica::Situacao::OutraAtendeu);
    QTRY_COMPARE(chamadas, 1);

    // Another program folder is another program.
    teste::PastaTemporaria outra;
    // A different folder path gives Primeira again, even while the first guard is still alive.
    InstanciaUnica terceira(pastaTexto(outra));
    QCOMPARE(terceira.verifica(), InstanciaUnica::Situacao::Primeira);
}

void TestePrincipal::segundoProcessoEncerraSemJanela()
{
    teste::PastaTemporaria pasta;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // ORVELA_HOME points both child processes at the temporary folder. The offscreen platform lets
    // them run without a display.
    env.insert("ORVELA_HOME", pastaTexto(pasta));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess primeiro;
    primeiro.setProcessEnvironment(env);
    primeiro.start(QStringLiteral(ORVELA_GUI_PATH), {});
    QVERIFY(primeiro.waitForStarted());
    // Wait until the first copy has its store (and so its guard) up.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pastaTexto(pasta) + "/.orvela.lock"), 15000);
    QTest::qWait(500);

    QProcess segundo;
    segundo.setProcessEnvironment(env);
    segundo.start(QStringLiteral(ORVELA_GUI_PATH), {});
    // The second copy must exit normally with code 0 while the first copy keeps running.
    QVERIFY(segundo.waitForFinished(15000));
    QCOMPARE(segundo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(segundo.exitCode(), 0);
    QCOMPARE(primeiro.state(), QProcess::Running);
    // The first copy is still running, so it is killed here.
    primeiro.kill();
    primeiro.waitForFinished();
}

void TestePrincipal::botoesPadraoEmPortugues()
{
    QMessageBox caixa;
    caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // remove('&') ignores mnemonics. The Portuguese texts come from carregaTraducoes in main.
    QCOMPARE(caixa.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Sim"));
    QCOMPARE(caixa.button(QMessageBox::No)->text().remove('&'), QStringLiteral("Não"));
    QCOMPARE(caixa.button(QMessageBox::Cancel)->text().remove('&'), QStringLiteral("Cancelar"));
}

namespace {

// Every action a person can reach: the menus (and their submenus) and the toolbar.
QList<QAction*> acoesAlcancaveis(TfmORVELA& janela)
{
    QList<QAction*> todas;
    // Held in a std::function so that the lambda can call itself for nested submenus.
    std::function<void(QMenu*)> percorre = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            // An entry that opens a submenu is replaced by that submenu's actions. Separators and
            // hidden entries are skipped.
            if (a->menu())
                percorre(a->menu());
            else
                todas << a;
        }
    };
    for (QAction* a : janela.menuBar()->actions()) {
        if (!a->isVisible())
            continue;
        if (a->menu())
            percorre(a->menu());
        else
            todas << a;
    }
    // Toolbar actions are separate objects, so one command can appear twice in the result, once
    // from a menu and once from the toolbar.
    for (QToolBar* barra : janela.findChildren<QToolBar*>())
        for (QAction* a : barra->actions())
            if (a->isVisible() && !a->isSeparator())
                todas << a;
    return todas;
}

}  // namespace

// The program as started: an enabled command always runs something; the
// others are off and say why.
void TestePrincipal::comandoSemJanelaFicaDesligado()
{
    teste::PastaTemporaria pasta;
    {
        // The store is closed before startup. It holds a 2009 declaration and has the tips turned
        // off.
        Store store(pasta.programa());
        insereEstabelecimento(store, "2009");
        marcaSemDicas(store);
    }
    const QString caminho = pastaTexto(pasta);
    InstanciaUnica instancia(caminho);
    auto inicio = iniciaPrograma(instancia, caminho);
    QVERIFY(inicio.programa);
    TfmORVELA& janela = *inicio.programa->principal;
    janela.setProperty("semInicioRegras", true);
    janela.show();

    const auto acoes = acoesAlcancaveis(janela);
    // A floor on the count keeps a walk that found almost nothing from passing.
    QVERIFY(acoes.size() > 30);
    int ligadas = 0;
    for (QAction* a : acoes) {
        const QString comando = a->property("comando").toString();
        // Every reachable action must carry a "comando" property. The object name is printed on
        // failure.
        QVERIFY2(!comando.isEmpty(), qPrintable(a->objectName()));
        if (a->isEnabled()) {
            ++ligadas;
            QVERIFY2(janela.temComando(comando), qPrintable(a->objectName()));
        } else if (!janela.temComando(comando))
            QCOMPARE(a->toolTip(), QStringLiteral("Disponível em breve"));
    }
    QVERIFY(ligadas > 0);
    // Verificar is enabled in both places because the 2009 declaration exists.
    QVERIFY(janela.acao("Verificar")->isEnabled());
    QVERIFY(janela.acao("sbVerificar")->isEnabled());

    // Connecting a command switches it on in the menu and on the toolbar, and it runs.
    QAction* desligada = nullptr;
    // Picks the first toolbar action whose command is not registered.
    for (QAction* a : acoes)
        if (!janela.temComando(a->property("comando").toString()) &&
            a->objectName().startsWith(QLatin1String("sb"))) {
            desligada = a;
            break;
        }
    if (!desligada)
        return;  // every toolbar command has its window
    const QString comando = desligada->property("comando").toString();
    QVERIFY(!desligada->isEnabled());
    int chamadas = 0;
    // Registering the command must enable the toolbar action, restore its dica as tooltip and
    // enable the menu action with the same command.
    janela.registraComando(comando, [&] { ++chamadas; });
    QVERIFY(desligada->isEnabled());
    QCOMPARE(desligada->toolTip(), desligada->property("dica").toString());
    // acao may return null when no action is named after the command, so the menu check is
    // optional.
    if (QAction* menu = janela.acao(comando))
        QVERIFY(menu->isEnabled());
    desligada->trigger();
    QCOMPARE(chamadas, 1);
}

// The run-wide lookups are found from any window below the main window, and
// only where they exist (a window full of other children has none).
void TestePrincipal::consultasDoProgramaAchadasPelosPais()
{
    teste::PastaTemporaria pasta;
    TdmOrvela dm(std::make_unique<Store>(pasta.programa()));
    TfmORVELA janela(dm);
    QWidget* lista = &janela.navegador().listaVinculos();
    // ConsultasReferencia::de searches up from the widget through its parents. Before any instance
    // exists, nothing is found from either the list or the window.
    QCOMPARE(ConsultasReferencia::de(lista), nullptr);
    QCOMPARE(ConsultasReferencia::de(&janela), nullptr);
    auto* consultas = new ConsultasReferencia(dm.store(), &janela);
    // Created with the main window as parent, it is found from the list deep inside the window.
    QCOMPARE(ConsultasReferencia::de(lista), consultas);
    QWidget solta;
    // A widget outside the window finds none.
    QCOMPARE(ConsultasReferencia::de(&solta), nullptr);
}

// The rectification notice: Esc closes it and nothing else opens; "&Ok" goes on into the wizard.
void TestePrincipal::escNoAvisoDeRetificacaoNaoSegueAoAssistente()
{
    teste::PastaTemporaria pasta;
    {
        Store store(pasta.programa());
        insereEstabelecimento(store, "2009");
        marcaSemDicas(store);
    }
    const QString caminho = pastaTexto(pasta);
    InstanciaUnica instancia(caminho);
    auto inicio = iniciaPrograma(instancia, caminho);
    QVERIFY(inicio.programa);
    TfmORVELA& janela = *inicio.programa->principal;
    janela.setProperty("semInicioRegras", true);
    janela.show();
    QVERIFY(janela.acao("Retificacao")->isEnabled());
    // The first pass presses Esc on the notice. The second presses "&Ok" and then closes whatever
    // opens next.
    for (const bool ok : {false, true}) {
        QStringList abertas;
        // Records the class of the current modal window, closes it (or clicks bbOk on the first
        // window when ok is set), and queues itself again until no modal window is left.
        std::function<void()> fecha = [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            abertas << QString::fromLatin1(w->metaObject()->className());
            if (ok && abertas.size() == 1)
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("bbOk")), Qt::LeftButton);
            else
                w->close();
            QTimer::singleShot(0, fecha);
        };
        // Trace of the second pass: fecha records the notice and clicks bbOk, then records the
        // wizard and closes it, then finds nothing modal and stops, which leaves two names. In the
        // first pass, after Esc, fecha finds nothing, which leaves one name.
        QTimer::singleShot(0, [&] {
            QWidget* aviso = QApplication::activeModalWidget();
            QVERIFY(aviso);
            QCOMPARE(aviso->windowTitle(), QStringLiteral("Retificação da Declaração"));
            if (!ok) {
                abertas << QString::fromLatin1(aviso->metaObject()->className());
                QTest::keyClick(aviso, Qt::Key_Escape);
                QTimer::singleShot(0, fecha);
            } else
                fecha();
        });
        janela.acao("Retificacao")->trigger();
        QTest::qWait(20);  // a wizard opened after the notice would be caught here
        // The first window in both passes is the rectification notice's class.
        QCOMPARE(abertas.value(0), QStringLiteral("orvela::TfmRetifRegras"));
        QCOMPARE(abertas.size(), ok ? 2 : 1);
    }
}

void TestePrincipal::rastroDoFocoNomeiaCadaControleEJanela()
{
    // The keyboard walk reads this file to know where each key went.
    teste::PastaTemporaria pasta;
    // Each focus change is traced as one line in this file, in the temporary folder.
    const QString arquivo = QString::fromStdString((pasta.caminho() / "foco.txt").string());
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Janela do teste"));
    auto* primeiro = new QLineEdit(&janela);
    primeiro->setObjectName(QStringLiteral("dePrimeiro"));
    auto* semNome = new QLineEdit(&janela);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    {
        // The variable is removed before any focus change, yet lines are still written. The file
        // name is therefore taken when the tracer is installed.
        qputenv("ORVELA_RASTRO_FOCO", arquivo.toUtf8());
        // The tracer is tied to `dono` and stops writing when `dono` is destroyed at the brace.
        QObject dono;
        instalaRastroFoco(dono);
        qunsetenv("ORVELA_RASTRO_FOCO");
        // semNome has no object name, so its line uses its class name. Each line is the name, a
        // tab, then the window title.
        semNome->setFocus(Qt::TabFocusReason);
        primeiro->setFocus(Qt::TabFocusReason);
    }
    // Once its owner is gone nothing more is written.
    semNome->setFocus(Qt::TabFocusReason);
    // The focus change itself still happens, even though no line is written for it.
    QCOMPARE(QApplication::focusWidget(), semNome);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()),
             QStringLiteral("QLineEdit\tJanela do teste\ndePrimeiro\tJanela do teste\n"));
}

int main(int argc, char** argv)
{
    // Set before the application object is built, because that is when the platform is chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoOrvela app(argc, argv);
    // Loads the translations that give the Portuguese standard button texts checked in
    // botoesPadraoEmPortugues.
    carregaTraducoes(app);
    TestePrincipal t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_principal.moc"
