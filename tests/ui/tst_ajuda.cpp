// The help window: F1 and the help buttons open the entry of the field in
// focus, every field of the entry forms has its entry, and every link of the
// installed pages leads somewhere.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include "app/ufmORVELA.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "forms/ufmDadosEmpreg.h"
#include "forms/ufmDadosEstab.h"
#include "forms/ufmDadosResp.h"
#include "support/EstabelecimentoExemplo.h"
#include "support/PastaTemporaria.h"
#include "ui/JanelaAjuda.h"
#include "ui/ServicoDialogos.h"
#include "ui/udmOrvela.h"
#include "ui/ugHtmlHelpAPI.h"

using namespace orvela;

namespace {

const ChaveEstabelecimento kChave{"2009", "11222333000181", "00"};

struct Base {
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};
    Base() { insere(store, teste::estabelecimentoCompleto(kChave, "COMERCIO EXEMPLO LTDA")); }
};

ContextoEstabelecimento contexto()
{
    ContextoEstabelecimento c;
    c.anoBase = kChave.anoBase;
    c.inscricao = kChave.inscricao;
    c.prefixo = kChave.prefixo;
    c.razaoSocial = "COMERCIO EXEMPLO LTDA";
    c.tipoInscricao = "1";
    c.ceiVinculado = "00000000000000";
    return c;
}

void mostra(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The controls a user types into or chooses from.
QList<QWidget*> camposDe(QWidget& janela)
{
    QList<QWidget*> l;
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (w->isHidden() && !w->parentWidget()->inherits("QStackedWidget"))
            continue;  // hidden on purpose (a recognised-kind holder), not a page in the background
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QRadioButton*>(w) ||
            qobject_cast<QCheckBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            l << w;
    }
    return l;
}

QString ancoraDe(const QUrl& u)
{
    return QFileInfo(u.toLocalFile()).fileName() + QLatin1Char('#') + u.fragment();
}

QString paginaAtual()
{
    JanelaAjuda* j = JanelaAjuda::atual();
    return j ? ancoraDe(j->navegador()->source()) : QString();
}

}  // namespace

class TesteAjuda : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        Ajuda::defineAbridor({});
        delete JanelaAjuda::atual();
    }

    void f1NoPisAbreAJanelaNoVerbeteDoPis();
    void f1DentroDeJanelaModalDeixaAAjudaUsavel();
    void botaoAjudaAbreOUltimoCampo();
    void botaoAjudaSemCampoExplicaComoUsar();
    void comandosDoMenuAbremConteudoEComoFazer();
    void janelaSemVerbeteAbreSeuTopico();
    void voltarAvancarEConteudo();
    void procuraIgnoraAcentosEMaiusculas();
    void todoCampoDosFormulariosTemVerbete();
    void todoLinkLevaAUmaPaginaEAncoraExistentes();
    void paginasNaoSaoLidasDaArvoreDeFontes();
};

void TesteAjuda::f1NoPisAbreAJanelaNoVerbeteDoPis()
{
    Base b;
    TfmDadosEmpreg f(b.store);
    f.define(contexto(), std::nullopt);
    mostra(f);
    f.dePisPasep->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.dePisPasep, Qt::Key_F1);

    JanelaAjuda* j = JanelaAjuda::atual();
    QVERIFY(j);
    QVERIFY(j->isVisible());
    QCOMPARE(paginaAtual(), QStringLiteral("TfmDadosEmpreg.html#dePisPasep"));
    // The entry on screen is the PIS one, with a message of the PIS check.
    const QString texto = j->navegador()->toPlainText();
    QVERIFY(texto.contains(QStringLiteral("PIS/PASEP")));
    const int y = j->navegador()->verticalScrollBar()->value();
    QVERIFY2(y > 0, "a janela não rolou até o verbete");
    const QTextCursor c = j->navegador()->cursorForPosition(QPoint(5, 5));
    QVERIFY2(c.block().text().contains(QStringLiteral("PIS/PASEP")), qPrintable(c.block().text()));
    QVERIFY(texto.contains(QStringLiteral("Erro 0153: \u201CPIS/PASEP não informado.")));
    // The field keeps what was typed: F1 is not a key of the field.
    QVERIFY(f.dePisPasep->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty());
}

void TesteAjuda::f1DentroDeJanelaModalDeixaAAjudaUsavel()
{
    Base b;
    TfmDadosResp f(b.store);
    bool viu = false;
    QTimer::singleShot(0, &f, [&] {
        if (!QTest::qWaitForWindowActive(&f))
            return f.reject();
        auto* email = f.findChild<QLineEdit*>(QStringLiteral("deEmail"));
        email->setFocus();
        QTest::keyClick(email, Qt::Key_F1);
        JanelaAjuda* j = JanelaAjuda::atual();
        viu = j && j->isVisible() && paginaAtual() == QStringLiteral("TfmDadosResp.html#deEmail") &&
              // A modal window blocks every window that is not its child.
              j->parentWidget() == &f && j->isWindow();
        f.reject();
    });
    f.exec();
    QVERIFY(viu);
    // The help window stays on screen after the form that opened it closes.
    QVERIFY(JanelaAjuda::atual());
    QVERIFY(JanelaAjuda::atual()->isVisible());
}

void TesteAjuda::botaoAjudaAbreOUltimoCampo()
{
    Base b;
    TfmDadosEmpreg empreg(b.store);
    empreg.define(contexto(), std::nullopt);
    mostra(empreg);
    // Typed as a person does: the PIS, Tab to the name, then the button.
    empreg.dePisPasep->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(empreg.dePisPasep, QStringLiteral("12345678919"));
    QTest::keyClick(empreg.dePisPasep, Qt::Key_Tab);
    QTRY_VERIFY(empreg.deNomeEmpregado->hasFocus());
    QTest::mouseClick(empreg.bbAjuda, Qt::LeftButton);
    QCOMPARE(paginaAtual(), QStringLiteral("TfmDadosEmpreg.html#deNomeEmpregado"));
    empreg.hide();
    JanelaAjuda::atual()->close();

    TfmDadosEstab estab(b.store);
    estab.define(kChave, false);
    mostra(estab);
    QTest::qWait(50);  // the form puts the focus on its first page once shown
    QTest::mouseClick(estab.deRazao, Qt::LeftButton);
    QTRY_VERIFY(estab.deRazao->hasFocus());
    QTest::mouseClick(estab.BtAjuda, Qt::LeftButton);
    QCOMPARE(paginaAtual(), QStringLiteral("TfmDadosEstab.html#deRazao"));
}

void TesteAjuda::botaoAjudaSemCampoExplicaComoUsar()
{
    Base b;
    QList<QUrl> abertos;
    Ajuda::defineAbridor([&](const QUrl& u) { abertos << u; });
    TfmDadosEstab estab(b.store);
    estab.define(kChave, false);
    estab.BtAjuda->click();  // no field entered yet
    QVERIFY(abertos.isEmpty());
    QCOMPARE(int(b.roteiro.vistos.size()), 1);
    QVERIFY(b.roteiro.vistos[0].texto.startsWith(QStringLiteral("Para exibir a Ajuda do Campo")));
}

void TesteAjuda::comandosDoMenuAbremConteudoEComoFazer()
{
    teste::PastaTemporaria pasta;
    TdmOrvela dm(std::make_unique<Store>(pasta.programa()));
    TfmORVELA janela(dm);
    janela.setProperty("semInicioRegras", true);
    janela.acao("Ajuda")->trigger();
    QCOMPARE(paginaAtual(), QStringLiteral("index.html#"));
    QVERIFY(JanelaAjuda::atual()->isVisible());
    janela.acao("ComoFazer")->trigger();
    QCOMPARE(paginaAtual(), QStringLiteral("como-fazer.html#contexto-10"));
    QVERIFY(JanelaAjuda::atual()->navegador()->toPlainText().contains(
        QStringLiteral("declarar um estabelecimento")));
    // The toolbar button is the same command; one window serves them all.
    JanelaAjuda* j = JanelaAjuda::atual();
    janela.acao("sbAjuda")->trigger();
    QCOMPARE(paginaAtual(), QStringLiteral("index.html#"));
    QCOMPARE(JanelaAjuda::atual(), j);
}

void TesteAjuda::janelaSemVerbeteAbreSeuTopico()
{
    Base b;
    // The list of employees has no field entries: F1 opens its topic.
    TfmDadosResp resp(b.store);
    QList<QUrl> abertos;
    Ajuda::defineAbridor([&](const QUrl& u) { abertos << u; });
    QWidget solta;  // a window without a topic of its own
    QLineEdit campo(&solta);
    Ajuda::abreJanela(&campo);
    Ajuda::abreJanela(resp.bbOk);
    QCOMPARE(abertos.size(), 2);
    QCOMPARE(ancoraDe(abertos[0]), QStringLiteral("index.html#"));
    QCOMPARE(ancoraDe(abertos[1]), QStringLiteral("TfmDadosResp.html#"));
    // A class named by a prefix in a page (a wizard's pages, say) finds that page.
    QVERIFY(Ajuda::paginas().contains(QStringLiteral("TfmAnalis.html")));
    QVERIFY(!Ajuda::abreCampo(&campo));
}

void TesteAjuda::voltarAvancarEConteudo()
{
    const QDir pasta(Ajuda::pasta());
    Ajuda::abreIndice();
    JanelaAjuda* j = JanelaAjuda::atual();
    QVERIFY(!j->botaoVoltar()->isEnabled());
    Ajuda::abreContexto(10);
    QVERIFY(j->botaoVoltar()->isEnabled());
    QTest::mouseClick(j->botaoVoltar(), Qt::LeftButton);
    QCOMPARE(paginaAtual(), QStringLiteral("index.html#"));
    QVERIFY(j->botaoAvancar()->isEnabled());
    QTest::mouseClick(j->botaoAvancar(), Qt::LeftButton);
    QCOMPARE(paginaAtual(), QStringLiteral("como-fazer.html#contexto-10"));
    QTest::mouseClick(j->botaoConteudo(), Qt::LeftButton);
    QCOMPARE(paginaAtual(), QStringLiteral("index.html#"));
    // A link of a page opens in the same window.
    j->navegador()->setSource(QUrl(QStringLiteral("TfmDadosResp.html")));
    QVERIFY(j->navegador()->toPlainText().contains(QStringLiteral("Dados do responsável")));
}

void TesteAjuda::procuraIgnoraAcentosEMaiusculas()
{
    Ajuda::abreIndice();
    JanelaAjuda* j = JanelaAjuda::atual();
    auto visiveis = [j] {
        QStringList l;
        for (int i = 0; i < j->indice()->count(); ++i)
            if (!j->indice()->item(i)->isHidden())
                l << j->indice()->item(i)->text();
        return l;
    };
    QVERIFY(j->indice()->count() > 50);
    QTest::keyClicks(j->busca(), QStringLiteral("GRAU DE INSTRUCAO"));
    QStringList l = visiveis();
    QVERIFY2(!l.isEmpty(), "nada achado");
    // The entries named so come first; pages that only speak of it follow.
    QVERIFY2(l.first().startsWith(QStringLiteral("Grau de instrução")), qPrintable(l.first()));
    bool nomeadas = true;
    for (const QString& t : l) {
        const bool nomeada = t.startsWith(QStringLiteral("Grau de instrução"));
        QVERIFY2(nomeadas || !nomeada, qPrintable(l.join(QLatin1Char('|'))));
        nomeadas = nomeadas && nomeada;
    }
    // Enter opens the first entry found.
    QTest::keyClick(j->busca(), Qt::Key_Return);
    QCOMPARE(paginaAtual(), QStringLiteral("TfmDadosEmpreg.html#deInstrucao"));
    j->busca()->clear();
    QCOMPARE(visiveis().size(), j->indice()->count());
    QTest::keyClicks(j->busca(), QStringLiteral("palavra que nao existe"));
    QVERIFY(visiveis().isEmpty());

    // Words that are only in a page's text, in no title or heading, find the page.
    j->busca()->clear();
    QTest::keyClicks(j->busca(), QStringLiteral("certificado digital"));
    l = visiveis();
    QVERIFY2(l.contains(QStringLiteral("Informações úteis")), qPrintable(l.join(QLatin1Char('|'))));
    QTest::keyClick(j->busca(), Qt::Key_Return);
    QVERIFY2(paginaAtual().startsWith(QStringLiteral("TfmInicioRegras.html")), qPrintable(paginaAtual()));
    j->busca()->clear();
}

void TesteAjuda::todoCampoDosFormulariosTemVerbete()
{
    Base b;
    TfmDadosResp resp(b.store);
    TfmDadosEstab estab(b.store);
    estab.define(kChave, false);
    TfmDadosEmpreg empreg(b.store);
    empreg.define(contexto(), std::nullopt);
    QStringList faltam;
    for (QWidget* janela :
         {static_cast<QWidget*>(&resp), static_cast<QWidget*>(&estab), static_cast<QWidget*>(&empreg)})
        for (QWidget* w : camposDe(*janela)) {
            const QUrl u = Ajuda::enderecoCampo(w);
            // The entry is the control's own, or its group's (a radio item's group).
            bool proprio = false;
            for (QWidget* p = w; p && p != janela && !proprio; p = p->parentWidget())
                proprio = !u.isEmpty() && u.fragment() == p->objectName();
            if (!proprio)
                faltam << QStringLiteral("%1.%2 (%3, contexto %4)")
                              .arg(QString::fromLatin1(janela->metaObject()->className()), w->objectName(),
                                   QString::fromLatin1(w->metaObject()->className()))
                              .arg(contextoAjudaDe(w));
        }
    for (const QString& f : faltam)
        qWarning("sem verbete: %s", qPrintable(f));
    QVERIFY2(faltam.isEmpty(), "campos sem verbete na ajuda (listados acima)");
}

// Every href of every page names a page of the folder, and its anchor exists;
// nothing points outside the program.
void TesteAjuda::todoLinkLevaAUmaPaginaEAncoraExistentes()
{
    const QDir pasta(Ajuda::pasta());
    const QStringList ancoras = Ajuda::ancoras();
    const QStringList paginas = Ajuda::paginas();
    QVERIFY(paginas.size() >= 20);
    static const QRegularExpression reLink(QStringLiteral(R"x(href\s*=\s*"([^"]*)")x"));
    QStringList quebrados;
    int links = 0;
    for (const QString& pagina : paginas) {
        QFile f(pasta.filePath(pagina));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (auto it = reLink.globalMatch(html); it.hasNext();) {
            const QString alvo = it.next().captured(1);
            ++links;
            const int cerquilha = alvo.indexOf(QLatin1Char('#'));
            const QString arquivo = cerquilha < 0 ? alvo : alvo.left(cerquilha);
            const QString ancora = cerquilha < 0 ? QString() : alvo.mid(cerquilha + 1);
            const QString destino = arquivo.isEmpty() ? pagina : arquivo;
            if (!paginas.contains(destino) ||
                (!ancora.isEmpty() && !ancoras.contains(destino + '#' + ancora)))
                quebrados << pagina + QStringLiteral(" -> ") + alvo;
        }
    }
    QVERIFY(links > 40);
    QVERIFY2(quebrados.isEmpty(), qPrintable(quebrados.join(QLatin1Char('\n'))));
    // Every page is reachable from the contents, directly or through another page.
    QSet<QString> alcancadas{QStringLiteral("index.html")};
    QStringList fila{QStringLiteral("index.html")};
    while (!fila.isEmpty()) {
        QFile f(pasta.filePath(fila.takeFirst()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (auto it = reLink.globalMatch(html); it.hasNext();) {
            const QString arquivo = it.next().captured(1).section(QLatin1Char('#'), 0, 0);
            if (!arquivo.isEmpty() && !alcancadas.contains(arquivo)) {
                alcancadas.insert(arquivo);
                fila << arquivo;
            }
        }
    }
    for (const QString& p : paginas)
        QVERIFY2(alcancadas.contains(p), qPrintable(p + QStringLiteral(" fora do conteúdo")));
}

// The help the program shows is the folder beside its tables, which a package
// installs; the tests run on the tree's copy.
void TesteAjuda::paginasNaoSaoLidasDaArvoreDeFontes()
{
    const QByteArray antes = qgetenv("ORVELA_DATA_DIR");
    teste::PastaTemporaria outra;
    QDir().mkpath(QString::fromStdString((outra.caminho() / "help").string()));
    QFile indice(QString::fromStdString((outra.caminho() / "help" / "index.html").string()));
    QVERIFY(indice.open(QIODevice::WriteOnly));
    indice.write("<html><head><title>Outra</title></head><body><a name=\"x\"></a></body></html>");
    indice.close();
    qputenv("ORVELA_DATA_DIR", outra.caminho().string().c_str());
    const QStringList paginas = Ajuda::paginas();
    const QString pasta = Ajuda::pasta();
    if (antes.isNull())
        qunsetenv("ORVELA_DATA_DIR");
    else
        qputenv("ORVELA_DATA_DIR", antes);
    QCOMPARE(paginas, QStringList{QStringLiteral("index.html")});
    // A folder without the page asked for says so instead of showing nothing.
    qputenv("ORVELA_DATA_DIR", (outra.caminho() / "nada").string().c_str());
    Ajuda::abreContexto(10);
    const QString texto = JanelaAjuda::atual()->navegador()->toPlainText();
    if (antes.isNull())
        qunsetenv("ORVELA_DATA_DIR");
    else
        qputenv("ORVELA_DATA_DIR", antes);
    QVERIFY2(texto.contains(QStringLiteral("Reinstale o ORVELA")), qPrintable(texto));
    QCOMPARE(pasta, QString::fromStdString((outra.caminho() / "help").string()));
    QVERIFY(Ajuda::paginas().size() > 1);
}

QTEST_MAIN(TesteAjuda)
#include "tst_ajuda.moc"
