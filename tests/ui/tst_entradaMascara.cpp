/*
 * Checks typing into masked QLineEdit fields once instalaEntradaMascara has run. A data-driven
 * test builds a window with a plain field above a target field, moves the focus into the target in
 * one of several ways, types digits and compares text(). A second test checks primeiraPosicaoLivre
 * against masks whose first editable position differs. The installer runs once, before any row, so
 * each row runs with it in place.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/EntradaMascara.h"

using namespace orvela;

// Digits typed right after the focus arrives, whoever moved it, end up in the field.
class TesteEntradaMascara : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once before any test function, so the installation covers both
    // data-driven tests.
    void initTestCase() { instalaEntradaMascara(); }

    void digitosChegamAoCampo_data()
    {
        // An empty mask means the field gets no setInputMask call at all.
        QTest::addColumn<QString>("mascara");  // Qt notation; empty: no mask
        QTest::addColumn<QString>("inicial");
        // One of programa, remascara, temporizador, janela, clique or tab; any other value falls
        // into the Tab branch of the test.
        QTest::addColumn<QString>("chegada");  // how the focus arrives
        QTest::addColumn<QString>("digitado");
        // With a mask, text() keeps the literals and drops unfilled blanks, so the expected
        // strings include dots, slashes and parentheses.
        QTest::addColumn<QString>("esperado");  // text() afterwards
        // 11 digits fill all 11 digit slots of the CPF mask: 123 + . + 456 + . + 789 + - + 09
        // gives 123.456.789-09.
        QTest::newRow("vazio-pelo-programa") << "999.999.999-99;_"
                                             << ""
                                             << "programa"
                                             << "12345678909"
                                             << "123.456.789-09";
        // Position 0 is the literal '(', so the digits must start at position 1: 11 fills "(99",
        // 9876 fills "9999", giving (11) 9876.
        QTest::newRow("literal-no-inicio") << "(99) 9999;_"
                                           << ""
                                           << "programa"
                                           << "119876"
                                           << "(11) 9876";
        // The field already holds 01/01/2000; typing 15032005 must overwrite it from the first
        // digit, not append after it.
        QTest::newRow("preenchido-pelo-programa") << "99/99/9999;_"
                                                  << "01012000"
                                                  << "programa"
                                                  << "15032005"
                                                  << "15/03/2005";
        // Focused first, then re-masked and filled by the code that runs on entering.
        QTest::newRow("remascarado-ao-entrar") << "99/99;_"
                                               << ""
                                               << "remascara"
                                               << "1503"
                                               << "15/03";
        // Focused by a timer, as a choice that moves on after its own events.
        QTest::newRow("pelo-temporizador") << "9999;_"
                                           << ""
                                           << "temporizador"
                                           << "1995"
                                           << "1995";
        // The field is focused, another window takes activation and the cursor is moved to the
        // end, then the window comes back before typing.
        QTest::newRow("volta-a-janela") << "99;_"
                                        << ""
                                        << "janela"
                                        << "20"
                                        << "20";
        // The click lands past the blanks; 7 digits in 8 slots leave one trailing blank, which
        // text() drops, giving 1234567.
        QTest::newRow("clique-alem-dos-brancos") << "99999999;_"
                                                 << ""
                                                 << "clique"
                                                 << "1234567"
                                                 << "1234567";
        // A full field without mask is selected, so typing replaces it.
        QTest::newRow("sem-mascara-cheio") << ""
                                           << "12345678901"
                                           << "programa"
                                           << "999"
                                           << "999";
        // Tab keeps what Qt does.
        QTest::newRow("tab") << "99/99/9999;_"
                             << ""
                             << "tab"
                             << "10051980"
                             << "10/05/1980";
    }

    // Each row gets a fresh window, so focus and cursor state never carry over between rows.
    void digitosChegamAoCampo()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, inicial);
        QFETCH(QString, chegada);
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);

        // The layout parents both line edits to janela, which is on the stack, so they are deleted
        // when the row ends.
        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        auto* antes = new QLineEdit;
        auto* campo = new QLineEdit;
        // 11 is the length of the no-mask row's initial text, so that field starts full and typing
        // only succeeds if the content is replaced; setInputMask overrides this limit for masked
        // rows.
        campo->setMaxLength(11);
        // For remascara the mask is applied only after the focus has arrived.
        if (!mascara.isEmpty() && chegada != QLatin1String("remascara"))
            campo->setInputMask(mascara);
        campo->setText(inicial);
        l->addWidget(antes);
        l->addWidget(campo);
        janela.resize(300, 80);
        janela.show();
        // Focus changes only take effect in the active window, hence the activation and the wait
        // before any setFocus.
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        // The plain field takes the focus first, so every arrival at campo is a real focus change.
        antes->setFocus(Qt::TabFocusReason);

        if (chegada == QLatin1String("programa")) {
            campo->setFocus(Qt::OtherFocusReason);
        } else if (chegada == QLatin1String("remascara")) {
            campo->setFocus(Qt::OtherFocusReason);
            // Re-masking and clearing while already focused, in this order, is what leaves Qt's
            // cursor past the start.
            campo->setInputMask(mascara);
            campo->setText(QString());
            QVERIFY(campo->cursorPosition() > 0);  // where Qt leaves it: past the blanks
        } else if (chegada == QLatin1String("temporizador")) {
            // The zero-delay timer runs from the event loop, so the focus arrives after the
            // current events; QTRY_VERIFY spins the loop until it has.
            QTimer::singleShot(0, campo, [campo] { campo->setFocus(Qt::OtherFocusReason); });
            QTRY_VERIFY(campo->hasFocus());
        } else if (chegada == QLatin1String("janela")) {
            campo->setFocus(Qt::OtherFocusReason);
            // outra is a local window; closing it and reactivating janela brings the focus back by
            // window activation.
            QWidget outra;
            outra.show();
            QApplication::setActiveWindow(&outra);
            QVERIFY(QTest::qWaitForWindowActive(&outra));
            // With "99;_" the display is "__", so this puts the cursor at position 2, past both
            // blanks.
            campo->setCursorPosition(campo->displayText().size());
            outra.close();
            QApplication::setActiveWindow(&janela);
            QVERIFY(QTest::qWaitForWindowActive(&janela));
        } else if (chegada == QLatin1String("clique")) {
            // Four pixels from the right edge at mid-height is inside the field but past the
            // masked text.
            QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(campo->width() - 4, campo->height() / 2));
        } else {
            // Tab from the plain field moves the focus to campo, the next widget in tab order.
            QTest::keyClick(antes, Qt::Key_Tab);
        }
        QVERIFY(campo->hasFocus());
        // Without this wait the key clicks could be delivered before the queued events that follow
        // the focus change.
        QTest::qWait(5);  // the placement made again after the pending events
        QTest::keyClicks(campo, digitado);
        QCOMPARE(campo->text(), esperado);
    }

    void primeiraPosicao_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<int>("posicao");
        QTest::newRow("sem-mascara") << "" << 0;
        QTest::newRow("digito") << "99/99;_" << 0;
        QTest::newRow("literais") << "(99) 9999;_" << 1;
        QTest::newRow("escapado-e-caixa") << ">\\A\\B-aaa;_" << 3;
    }
    // Each mask is applied to a fresh field with no text; the expected value is the index of the
    // first editable position.
    void primeiraPosicao()
    {
        QFETCH(QString, mascara);
        QFETCH(int, posicao);
        QLineEdit e;
        e.setInputMask(mascara);
        // In ">\\A\\B-aaa;_" the '>' only sets uppercase and takes no position, \A, \B and '-' are
        // literals at 0, 1 and 2, so the first free one is 3.
        QCOMPARE(primeiraPosicaoLivre(&e), posicao);
    }
};

// QTEST_MAIN supplies main, creating the application object and running every private slot in
// declaration order.
QTEST_MAIN(TesteEntradaMascara)
#include "tst_entradaMascara.moc"
