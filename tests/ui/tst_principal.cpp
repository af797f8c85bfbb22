#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <SQLiteCpp/Statement.h>

#include "app/AplicacaoOrvela.h"
#include "app/Inicializacao.h"
#include "ui/ServicoDialogos.h"
#include "ui/udmOrvela.h"
#include "app/ufmORVELA.h"
#include "app/ugExcecao.h"
#include "ui/ugHtmlHelpAPI.h"
#include "app/ugMultInst.h"
#include "core/store/AcessoTabela.h"
#include "core/store/Responsavel.h"
#include "core/store/VerificacaoInicial.h"
#include "forms/ufmInicioRegras.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

void insereEstabelecimento(Store& store, const char* ano, const char* insc = "12345678000195")
{
    Registro r(Esquema::instancia().tabela("BD8Emp"));
    r["AnBase"] = ano;
    r["CoCgcCeiEstabelecimento"] = insc;
    r["NuPrefixoEstabelecimento"] = "00";
    insere(store, r);
}

void marcaSemDicas(Store& store)
{
    Registro r(Esquema::instancia().tabela("BD8Resp"));
    r["InDicas"] = "1";
    gravaPrimeiroResponsavel(store, r);
}

QString pastaTexto(const teste::PastaTemporaria& p)
{
    return QString::fromStdString(p.caminho().string());
}

}  // namespace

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
};

void TestePrincipal::tituloEMenus()
{
    teste::PastaTemporaria pasta;
    TdmOrvela dm(std::make_unique<Store>(pasta.programa()));
    TfmORVELA janela(dm);
    janela.setProperty("semInicioRegras", true);
    janela.show();
    QCOMPARE(janela.windowTitle(), QStringLiteral("Orvela2009 - Gerador de Declaração Tuka [Versão: 2009.01.01] "));
    QCOMPARE(janela.valores().AnoBase, 2009);
    QCOMPARE(janela.valores().Versao, QStringLiteral("2009.01.01"));
    QCOMPARE(janela.valores().CodigoSO, QStringLiteral("0"));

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
        QAction* a = janela.acao(QString::fromLatin1(i.nome));
        QVERIFY2(a, i.nome);
        QCOMPARE(a->text(), QString::fromUtf8(i.texto));
        QCOMPARE(a->property("contextoAjuda").toInt(), i.contexto);
    }
    QCOMPARE(janela.acao("Nova")->statusTip(), QStringLiteral("Nova Declaração"));
    QCOMPARE(janela.acao("sbImportarAtual")->text(), QStringLiteral("200&9"));
    QCOMPARE(janela.acao("sbImportarAtual")->toolTip(), QStringLiteral("Importar Arquivo Ano-Base 2009"));
    QCOMPARE(janela.acao("sbImportarAnterior")->text(), QStringLiteral("200&8"));
    QCOMPARE(janela.acao("sbConsulta")->toolTip(), QStringLiteral("Consultar  Arquivo do Ano"));
    QVERIFY(!janela.acao("Pesquisa")->isVisible());
    QVERIFY(!janela.acao("sbPesquisa")->isVisible());

    QStringList menus;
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
    insereEstabelecimento(dm.store(), "2008");
    janela.show();
    const QStringList dependentes{"Abrir",       "Excluir",     "Verificar",   "Gravar",   "Retificacao",
                                  "BackupGravar", "ImprimirDeclaracao", "sbAbrir", "sbExcluir", "sbVerificar",
                                  "sbRetificacao", "sbGravar"};
    for (const auto& n : dependentes)
        QVERIFY2(!janela.acao(n)->isEnabled(), qPrintable(n));
    QCOMPARE(janela.valores().SemDeclaracao, 1);
    QVERIFY(janela.acao("Nova")->isEnabled());
    QVERIFY(janela.acao("Analisador")->isEnabled());

    // A declaration of the following year arrives through a command: no restart needed.
    janela.registraComando("Nova", [&] { insereEstabelecimento(dm.store(), "2010"); });
    janela.acao("Nova")->trigger();
    for (const auto& n : dependentes)
        QVERIFY2(janela.acao(n)->isEnabled(), qPrintable(n));
    QCOMPARE(janela.valores().SemDeclaracao, 0);

    // Removing it again disables them after the next refreshing command.
    janela.registraComando("Excluir", [&] { dm.store().db().exec("DELETE FROM BD8Emp WHERE AnBase = '2010'"); });
    janela.acao("Excluir")->trigger();
    QVERIFY(!janela.acao("Abrir")->isEnabled());
    QCOMPARE(janela.valores().SemDeclaracao, 1);
}

void TestePrincipal::primeiraAtivacaoMostraDicasComContagem()
{
    teste::PastaTemporaria pasta;
    TdmOrvela dm(std::make_unique<Store>(pasta.programa()));
    TfmORVELA janela(dm);
    janela.janelaInicioRegras()->defineIntervalo(20);
    bool estavaDesabilitado = false, habilitou = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = janela.janelaInicioRegras();
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Orvela - Informações úteis"));
        estavaDesabilitado = !dlg->botaoOk()->isEnabled();
        QTRY_VERIFY(dlg->botaoOk()->isEnabled());
        habilitou = true;
        dlg->caixaNaoMostrar()->setChecked(true);
        QTest::mouseClick(dlg->botaoOk(), Qt::LeftButton);
    });
    janela.trataPrimeiraAtivacao();
    QVERIFY(estavaDesabilitado);
    QVERIFY(habilitou);
    QCOMPARE(janela.valores().PrimeiraAtivacao, QLatin1Char('N'));
    QCOMPARE((*lePrimeiroResponsavel(dm.store()))["InDicas"], std::string("1"));
    // Only the first activation shows it.
    janela.trataPrimeiraAtivacao();
    QVERIFY(!janela.janelaInicioRegras()->isVisible());
}

void TestePrincipal::primeiraAtivacaoRespeitaNaoMostrar()
{
    teste::PastaTemporaria pasta;
    TdmOrvela dm(std::make_unique<Store>(pasta.programa()));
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
    QVERIFY(roteiro.vistos[0].texto.startsWith(QStringLiteral("Erro BDE   2067 : $0813\r\n")));
    QVERIFY(roteiro.vistos[0].texto.endsWith(
        QStringLiteral("Erro não previsto.\n\rContatar a CATTUKA comunicando todos os itens da mensagem.")));
    QCOMPARE(roteiro.bipes, 1);
    // Only the first row was written: the store is not left half-changed by the error itself.
    QCOMPARE(contaLinhas(dm.store(), Esquema::instancia().tabela("BD8Emp")), 1);

    // Nothing to show still ends the program.
    ORVELAExcecaoGeral(nullptr);
    QCOMPARE(encerrou, 2);
    QCOMPARE(int(roteiro.vistos.size()), 1);
    defineEncerramento([] { QCoreApplication::exit(1); });
}

void TestePrincipal::ajudaAbreTopicoOuIndice()
{
    QList<QUrl> abertos;
    Ajuda::defineAbridor([&](const QUrl& u) { abertos << u; });
    Ajuda::abreContexto(10);
    Ajuda::abreContexto(905);  // no page of its own
    Ajuda::abreIndice();
    QCOMPARE(abertos.size(), 3);
    QVERIFY(abertos[0].toLocalFile().endsWith(QStringLiteral("/10.html")));
    QVERIFY(QFile::exists(abertos[0].toLocalFile()));
    QVERIFY(abertos[1].toLocalFile().endsWith(QStringLiteral("/index.html")));
    QVERIFY(QFile::exists(abertos[2].toLocalFile()));

    QWidget pai;
    defineContextoAjuda(&pai, 905);
    QWidget filho(&pai);
    QCOMPARE(contextoAjudaDe(&filho), 905);
    QCOMPARE(contextoAjudaDe(nullptr), 0);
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
    janela.agendaTransmissao();
    QCOMPARE(transmissoes, 0);  // not while the caller is still running
    QTRY_COMPARE(transmissoes, 1);
    QTest::qWait(20);
    QCOMPARE(transmissoes, 1);
}

void TestePrincipal::tabelaObrigatoriaAusenteRecusaInicio()
{
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    {
        Store store(pasta.programa());
        store.liberaReferencia(true);
        store.db().exec("DROP TABLE ref.tbDefi");
    }
    InstanciaUnica instancia(pastaTexto(pasta));
    auto r = iniciaPrograma(instancia, pastaTexto(pasta));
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
    InstanciaUnica primeira(pastaTexto(pasta));
    QCOMPARE(primeira.verifica(), InstanciaUnica::Situacao::Primeira);
    int chamadas = 0;
    primeira.aoSerChamada([&] { ++chamadas; });
    InstanciaUnica segunda(pastaTexto(pasta));
    QCOMPARE(segunda.verifica(), InstanciaUnica::Situacao::OutraAtendeu);
    QTRY_COMPARE(chamadas, 1);

    // Another program folder is another program.
    teste::PastaTemporaria outra;
    InstanciaUnica terceira(pastaTexto(outra));
    QCOMPARE(terceira.verifica(), InstanciaUnica::Situacao::Primeira);
}

void TestePrincipal::segundoProcessoEncerraSemJanela()
{
    teste::PastaTemporaria pasta;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
    QVERIFY(segundo.waitForFinished(15000));
    QCOMPARE(segundo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(segundo.exitCode(), 0);
    QCOMPARE(primeiro.state(), QProcess::Running);
    primeiro.kill();
    primeiro.waitForFinished();
}

void TestePrincipal::botoesPadraoEmPortugues()
{
    QMessageBox caixa;
    caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(caixa.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Sim"));
    QCOMPARE(caixa.button(QMessageBox::No)->text().remove('&'), QStringLiteral("Não"));
    QCOMPARE(caixa.button(QMessageBox::Cancel)->text().remove('&'), QStringLiteral("Cancelar"));
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoOrvela app(argc, argv);
    carregaTraducoes(app);
    TestePrincipal t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_principal.moc"
