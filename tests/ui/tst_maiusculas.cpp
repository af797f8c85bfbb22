// Names typed in capitals keep their accents, and stay writable to the
// declaration file (Windows-1252): a letter with no capital there is kept.
#include <QLineEdit>
#include <QTest>

#include "amostras/AmostraDeclaracao.h"
#include "core/store/AcessoTabela.h"
#include "forms/ufmDadosResp.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"

using namespace orvela;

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
            QTest::keyClicks(c.campo, QString::fromUtf8(c.digitado));
            QCOMPARE(c.campo->text(), QString::fromUtf8(c.visto));
        }
    }
};

QTEST_MAIN(TstMaiusculas)
#include "tst_maiusculas.moc"
