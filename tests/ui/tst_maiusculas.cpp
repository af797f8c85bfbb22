// Names typed in capitals keep their accents, and stay writable to the
// declaration file (Windows-1252): a letter with no capital there is kept.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "amostras/AmostraDeclaracao.h"
#include "core/store/AcessoTabela.h"
#include "forms/ufmDadosResp.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"

using namespace orvela;

namespace {

// Typed a key at a time, accented letters as a keyboard layout sends them
// (a key event carrying the letter's text).
void digita(QWidget* w, const QString& texto)
{
    for (const QChar c : texto) {
        QKeyEvent aperta(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent solta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &aperta);
        QApplication::sendEvent(w, &solta);
    }
}

}  // namespace

class TstMaiusculas : public QObject {
    Q_OBJECT

private slots:
    void digitadoEmMaiusculasComAcentos()
    {
        ServicoDialogosRoteiro roteiro;
        teste::PastaTemporaria pasta;
        Store store(pasta.programa());
        insere(store, amostra::responsavelLimpo(Esquema::instancia().tabela("BD8Resp")));
        TfmDadosResp dlg(store);
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        const struct {
            QLineEdit* campo;
            const char* digitado;
            const char* visto;
        } casos[] = {
            {dlg.controles().deNome, "padaria são joão ltda", "PADARIA SÃO JOÃO LTDA"},
            {dlg.controles().deLogradouro, "praça ação, çé ÿ", "PRAÇA AÇÃO, ÇÉ Ÿ"},
            // No capital of its own in the file's code page: as typed, never "SS" or a Greek letter.
            {dlg.controles().deBairro, "straße µ", "STRAßE µ"},
        };
        for (const auto& c : casos) {
            QVERIFY(c.campo->isEnabled());
            c.campo->setFocus(Qt::TabFocusReason);
            c.campo->selectAll();
            digita(c.campo, QString::fromUtf8(c.digitado));
            QCOMPARE(c.campo->text(), QString::fromUtf8(c.visto));
        }
    }
};

QTEST_MAIN(TstMaiusculas)
#include "tst_maiusculas.moc"
