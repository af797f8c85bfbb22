#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include "core/store/Store.h"
#include "forms/ufmTb8Consultas.h"
#include "support/PastaTemporaria.h"
#include "ui/AjusteTela.h"

using namespace orvela;

class TesteAjusteTela : public QObject {
    Q_OBJECT

private slots:
    // Sizes worked out by hand from the design screen, the size drawn and the
    // size for wide screens (x 1024/768).
    void tamanhoPelaTela_data()
    {
        QTest::addColumn<QSize>("desenhado");
        QTest::addColumn<QSize>("grande");
        QTest::addColumn<QSize>("projeto");
        QTest::addColumn<QSize>("tela");
        QTest::addColumn<QSize>("livre");
        QTest::addColumn<QSize>("esperado");
        const QSize s800(800, 600), s1024(1024, 768), s1280(1280, 1024);
        QTest::newRow("principal-800") << s800 << QSize(800, 580) << s800 << s800 << s800 << QSize(800, 600);
        QTest::newRow("principal-800-com-painel")
            << s800 << QSize(800, 580) << s800 << s800 << QSize(800, 570) << QSize(800, 570);
        QTest::newRow("principal-1024")
            << s800 << QSize(800, 580) << s800 << s1024 << s1024 << QSize(1024, 768);
        QTest::newRow("principal-1280")
            << s800 << QSize(800, 580) << s800 << s1280 << s1280 << QSize(1066, 773);
        QTest::newRow("principal-640")
            << s800 << QSize(800, 580) << s800 << QSize(640, 480) << QSize(640, 480) << QSize(640, 480);
        // 1024 x 550 drawn larger is wider than the screen: the screen wins.
        QTest::newRow("vinculo-1280")
            << s800 << QSize(1024, 550) << s800 << s1280 << s1280 << QSize(1280, 733);
        QTest::newRow("nova-1024") << QSize(640, 420) << QSize(880, 400) << s800 << s1024 << s1024
                                   << QSize(819, 537);
        QTest::newRow("nova-1280") << QSize(640, 420) << QSize(880, 400) << s800 << s1280 << s1280
                                   << QSize(1173, 533);
        QTest::newRow("lista-1280-sem-tamanho-grande")
            << s800 << QSize() << s800 << s1280 << QSize(1280, 990) << QSize(1280, 990);
    }
    void tamanhoPelaTela()
    {
        QFETCH(QSize, desenhado);
        QFETCH(QSize, grande);
        QFETCH(QSize, projeto);
        QFETCH(QSize, tela);
        QFETCH(QSize, livre);
        QFETCH(QSize, esperado);
        QCOMPARE(tamanhoNaTela(desenhado, grande, projeto, tela, livre), esperado);
    }

    // Contents grow by the same rule as the windows: 1024/768 on screens wider
    // than 1024, the screen's width over the design width elsewhere.
    void escalaPelaTela_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("projeto");
        QTest::addColumn<double>("esperada");
        QTest::newRow("800") << 800 << 800 << 1.0;
        QTest::newRow("1280") << 1280 << 800 << 1024.0 / 768.0;
        QTest::newRow("1025") << 1025 << 800 << 1024.0 / 768.0;
        QTest::newRow("1024") << 1024 << 800 << 1.28;
        QTest::newRow("640") << 640 << 800 << 0.8;
        QTest::newRow("640-desenhado-para-640") << 640 << 640 << 1.0;
        QTest::newRow("1024-desenhado-para-640") << 1024 << 640 << 1.6;
    }
    void escalaPelaTela()
    {
        QFETCH(int, largura);
        QFETCH(int, projeto);
        QFETCH(double, esperada);
        QCOMPARE(escalaNaTela(largura, projeto), esperada);
    }

    void fontePelaTela_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<double>("pontos");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<double>("pontosEsperados");
        QTest::addColumn<int>("pixelsEsperados");
        QTest::newRow("9pt-800") << 800 << 9.0 << -1 << 9.0 << -1;
        QTest::newRow("9pt-1280") << 1280 << 9.0 << -1 << 12.0 << -1;
        QTest::newRow("10pt-1024") << 1024 << 10.0 << -1 << 12.8 << -1;
        QTest::newRow("10pt-640") << 640 << 10.0 << -1 << 8.0 << -1;
        QTest::newRow("12px-1280") << 1280 << -1.0 << 12 << -1.0 << 16;
        QTest::newRow("13px-1024") << 1024 << -1.0 << 13 << -1.0 << 17;  // 16.64 rounded
    }
    void fontePelaTela()
    {
        QFETCH(int, largura);
        QFETCH(double, pontos);
        QFETCH(int, pixels);
        QFETCH(double, pontosEsperados);
        QFETCH(int, pixelsEsperados);
        QFont base(QStringLiteral("Sans Serif"));
        if (pontos > 0)
            base.setPointSizeF(pontos);
        else
            base.setPixelSize(pixels);
        const QFont f = fonteNaTela(base, largura);
        if (pontosEsperados > 0)
            QCOMPARE(f.pointSizeF(), pontosEsperados);
        else
            QCOMPARE(f.pixelSize(), pixelsEsperados);
        QCOMPARE(f.family(), base.family());
    }

    // The program's font and the sizes given in pixels follow the screen the
    // test runs on (the suite also runs this on a 1280 x 1024 screen).
    void fonteDoProgramaPelaTela()
    {
        const int largura = QGuiApplication::primaryScreen()->geometry().width();
        double esperada = 0;
        if (largura == 800)
            esperada = 1.0;
        else if (largura == 1280)
            esperada = 4.0 / 3.0;
        else
            QSKIP("tela sem resposta calculada");
        const QFont antes = QApplication::font();
        QVERIFY(antes.pointSizeF() > 0);
        escalaFontePrograma();
        const QFont depois = QApplication::font();
        QApplication::setFont(antes);
        QCOMPARE(depois.pointSizeF(), antes.pointSizeF() * esperada);
        QCOMPARE(naEscala(150), largura == 1280 ? 200 : 150);
        QCOMPARE(naEscala(20), largura == 1280 ? 27 : 20);  // 26.67 rounded
        // A window drawn for 800 x 600 grows as its text does.
        const QSize principal = tamanhoNaTela(QSize(800, 600), QSize(800, 580));
        QCOMPARE(principal, largura == 1280 ? QSize(1066, 773) : QSize(800, 600));
    }

    // Sizes given in pixels to the controls grow as the fonts do, once, when
    // the window is first shown; the window's own size is left to tamanhoNaTela().
    void controlesPelaTela()
    {
        const int largura = QGuiApplication::primaryScreen()->geometry().width();
        if (largura != 800 && largura != 1280)
            QSKIP("tela sem resposta calculada");
        const bool grande = largura == 1280;
        instalaAjusteTela();
        QWidget janela;
        janela.resize(400, 300);
        auto* pis = new QLineEdit(&janela);
        pis->setFixedWidth(120);
        auto* ano = new QLineEdit(&janela);
        ano->setMaximumWidth(301);
        auto* nome = new QLineEdit(&janela);
        nome->setMinimumWidth(301);
        nome->setMaximumHeight(30);
        // A window owned by this one (a list's form) grows when it shows, once.
        auto* filha = new QWidget(&janela, Qt::Dialog);
        auto* cpf = new QLineEdit(filha);
        cpf->setFixedWidth(120);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(pis->minimumWidth(), grande ? 160 : 120);
        QCOMPARE(pis->maximumWidth(), grande ? 160 : 120);
        QCOMPARE(nome->minimumWidth(), 301);  // only a minimum: the font asks for more
        QCOMPARE(nome->maximumHeight(), grande ? 40 : 30);
        QCOMPARE(ano->maximumWidth(), grande ? 401 : 301);  // 401.33
        QCOMPARE(ano->minimumWidth(), 0);
        QCOMPARE(nome->maximumWidth(), QWIDGETSIZE_MAX);
        QCOMPARE(nome->minimumHeight(), 0);
        janela.hide();
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(pis->width(), grande ? 160 : 120);
        QCOMPARE(janela.size(), QSize(400, 300));
        QCOMPARE(cpf->minimumWidth(), 120);
        filha->show();
        QVERIFY(QTest::qWaitForWindowExposed(filha));
        QCOMPARE(cpf->minimumWidth(), grande ? 160 : 120);
    }

    // Entries that differ only at their ends must show whole: a lookup
    // widens to its longest entry, up to the width of the screen, and stays
    // inside the screen.
    void consultaMostraEntradasInteiras()
    {
        teste::PastaTemporaria pasta;
        Store store(pasta.programa());
        TfmTb8Instr instr(store);
        instr.show();
        QVERIFY(QTest::qWaitForWindowExposed(&instr));
        const QRect livre = instr.screen()->availableGeometry();
        QVERIFY(livre.contains(instr.frameGeometry()));
        const bool telaToda = instr.frameGeometry().width() >= livre.width() - 40;
        QTreeWidget* arvore = instr.arvore();
        QVERIFY(arvore->topLevelItemCount() > 5);
        const QFontMetrics fm(arvore->font());
        for (int i = 0; i < arvore->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = arvore->topLevelItem(i);
            // The row holds the icon (16), the gaps around it and the text.
            const bool cabe =
                fm.horizontalAdvance(item->text(0)) + 16 + 8 <= arvore->visualItemRect(item).width();
            QVERIFY2(cabe || telaToda, qPrintable(item->text(0)));
        }
    }

    // A window larger than the screen, or hanging off it, is brought whole onto it,
    // title bar first.
    void janelaCabeNaTela_data()
    {
        QTest::addColumn<QRect>("antes");
        QTest::newRow("maior") << QRect(0, 0, 5000, 4000);
        QTest::newRow("acima-a-esquerda") << QRect(-300, -200, 400, 300);
        QTest::newRow("abaixo-a-direita") << QRect(10000, 10000, 400, 300);
    }
    void janelaCabeNaTela()
    {
        QFETCH(QRect, antes);
        instalaAjusteTela();
        QWidget w;
        w.setGeometry(antes);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect livre = w.screen()->availableGeometry();
        QTRY_VERIFY2(livre.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(w.frameGeometry().x())
                                                                       .arg(w.frameGeometry().y())
                                                                       .arg(w.frameGeometry().width())
                                                                       .arg(w.frameGeometry().height())));
        if (antes.width() <= livre.width())
            QCOMPARE(w.size(), antes.size());
    }
};

QTEST_MAIN(TesteAjusteTela)
#include "tst_ajusteTela.moc"
