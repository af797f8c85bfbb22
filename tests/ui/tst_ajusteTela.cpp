#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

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
