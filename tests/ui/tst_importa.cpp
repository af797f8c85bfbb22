/*
 * Drives the import wizard with mouse and key events and checks what it writes to the store with
 * raw SQL. A scripted dialog service stands in for every message box and file chooser: it returns
 * queued answers and records each message it is asked to show. Each test builds a clean
 * declaration in one temporary folder, writes it out as volume files, and imports it into a second
 * folder's store. The three cases are a clean import with its row counts, a file that fails the
 * structure check or does not exist, and an import cancelled halfway that must leave the existing
 * rows untouched.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>

#include "core/engine/DeclaracaoTeste.h"
#include "core/rules/Mensagens.h"
#include "core/store/AcessoTabela.h"
#include "support/PastaTemporaria.h"
#include "support/VistosRoteiro.h"
#include "ui/DialogoProgresso.h"
#include "ui/ServicoDialogos.h"
#include "wizards/ufmImport00.h"

using namespace orvela;
using namespace orvela::teste;
namespace fs = std::filesystem;

namespace {

// Clicks the real Next button rather than calling next(), so the wizard's page checks and
// transitions run as they do for a user.
void avanca(TfmImport& w)
{
    QTest::mouseClick(w.button(QWizard::NextButton), Qt::LeftButton);
}

// One query's first row, as text joined by "|".
std::string consulta(Store& store, const std::string& sql)
{
    // Every row is read, not just the first: each column ends with "|" and each row with a
    // newline, so a lone count(*) of zero reads "0|\n".
    SQLite::Statement st(store.db(), sql);
    std::string s;
    while (st.executeStep()) {
        for (int i = 0; i < st.getColumnCount(); ++i)
            s += st.getColumn(i).getString() + "|";
        s += "\n";
    }
    return s;
}

// A declaration of `estabelecimentos` x `vinculos` written as one file.
fs::path arquivoDeclaracao(PastaTemporaria& pasta, int estabelecimentos, long vinculos)
{
    // The source store lives in the folder's program directory; geraVolumes writes it out, and
    // only the first volume is returned, or an empty path if none was written, which each caller
    // rejects with QVERIFY.
    Store fonte(pasta.programa());
    declaracaoLimpa(fonte, estabelecimentos, vinculos);
    auto v = geraVolumes(fonte, pasta.caminho() / "volumes");
    return v.empty() ? fs::path() : v.front();
}

// Chooses the file through "&Localizar", as the dialog service answers it.
void escolheArquivo(TfmImport& w, ServicoDialogosRoteiro& roteiro, const fs::path& arquivo)
{
    // The path must be queued before the click, because the Localizar handler asks the dialog
    // service for a file and gets this answer back.
    roteiro.arquivo(QString::fromStdString(arquivo.string()));
    QTest::mouseClick(w.bbLocalizar, Qt::LeftButton);
}

}  // namespace

// Qt Test case for the establishment import wizard.
class TstImporta : public QObject {
    Q_OBJECT

private slots:
    void arquivoLimpoImportadoComAsContagens()
    {
        PastaTemporaria origem, alvo;
        const fs::path arquivo = arquivoDeclaracao(origem, 2, 3);
        QVERIFY(!arquivo.empty());
        alvo.programa().garante();
        Store store(alvo.programa());
        ServicoDialogosRoteiro roteiro;
        {
            TfmImport w(store, false);
            w.show();
            QCOMPARE(w.windowTitle(),
                     QStringLiteral("Assistente para Importação de Estabelecimentos (Declaração "
                                    "Ano-Base Atual - Ano %1)")
                         .arg(AnoBase));
            escolheArquivo(w, roteiro, arquivo);
            QVERIFY(!w.edArquivo->text().isEmpty());
            avanca(w);
            QCOMPARE(w.currentId(), int(TfmImport::PaginaEstabelecimentos));
            QCOMPARE(w.lbStatus->text(), QStringLiteral("Informações referentes ao ano %1").arg(AnoBase));
            QCOMPARE(w.clbEstabelecimentos->count(), 2);
            // On the establishments page the Next button carries the Concluir label, because the
            // next click runs the import itself.
            QCOMPARE(w.button(QWizard::NextButton)->text(), QStringLiteral("C&oncluir"));

            // Nothing marked: message 1301 and no import.
            avanca(w);
            DialogosFixos d;
            // The expected text comes from the message table under code 1301 rather than a
            // literal, so it follows any change to that table.
            QCOMPARE(vistos(roteiro), QStringList{QString::fromStdString(Mensagens(store, d).texto("1301"))});
            QCOMPARE(w.currentId(), int(TfmImport::PaginaEstabelecimentos));
            QCOMPARE(consulta(store, "SELECT count(*) FROM BD8Emp"), "0|\n");

            // "Limpar Todos" undoes "Selecionar Todos"; marking by hand resets both options.
            QTest::mouseClick(w.rbSelecionarTodos, Qt::LeftButton);
            QCOMPARE(w.clbEstabelecimentos->item(1)->checkState(), Qt::Checked);
            QTest::mouseClick(w.rbLimparTodos, Qt::LeftButton);
            QCOMPARE(w.clbEstabelecimentos->item(0)->checkState(), Qt::Unchecked);
            QCOMPARE(w.clbEstabelecimentos->item(1)->checkState(), Qt::Unchecked);
            // The list needs focus and a current row before the Space key toggles that row's check
            // box.
            w.clbEstabelecimentos->setFocus();
            w.clbEstabelecimentos->setCurrentRow(0);
            QTest::keyClick(w.clbEstabelecimentos, Qt::Key_Space);
            QCOMPARE(w.clbEstabelecimentos->item(0)->checkState(), Qt::Checked);
            QVERIFY(!w.rbLimparTodos->isChecked());
            // Everything is marked again so that both establishments are imported.
            QTest::mouseClick(w.rbSelecionarTodos, Qt::LeftButton);

            avanca(w);
            QCOMPARE(w.currentId(), int(TfmImport::PaginaConcluida));
            QVERIFY(w.bbRelatorioImportacao->isVisible());
            // A successful import shows no message at all.
            QVERIFY(vistos(roteiro).isEmpty());
        }
        // Two establishments each report 000003 links, a zero-padded six-digit count; 2 × 3 gives
        // the six distinct PIS numbers checked next.
        QCOMPARE(consulta(store, "SELECT AnBase, NuVinculosEstabelecimento FROM BD8Emp ORDER BY 1"),
                 std::to_string(AnoBase) + "|000003|\n" + std::to_string(AnoBase) + "|000003|\n");
        QCOMPARE(consulta(store, "SELECT count(*), count(DISTINCT CoPisPasepEmpregado) FROM BD8Vinc"),
                 "6|6|\n");
        // The file's tables went with the wizard.
        QVERIFY(!store.existeTabela(Esquema::instancia().tabela("te8Emp")));
        QVERIFY(!store.existeTabela(Esquema::instancia().tabela("te8Vinc")));
    }

    void falhaDeEstruturaParaNaPaginaDaFalha()
    {
        PastaTemporaria alvo;
        alvo.programa().garante();
        Store store(alvo.programa());
        ServicoDialogosRoteiro roteiro;
        TfmImport w(store, false);
        w.show();
        // Setting the path directly skips Localizar; the fixture is meant to fail the structure
        // check.
        w.edArquivo->setText(QStringLiteral(ORVELA_TEST_FIXTURES "/estrutura/falha-1901.txt"));
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmImport::PaginaFalha));
        QVERIFY(w.bbRelatorioEstrutura->isVisible());
        // The failure page ends the wizard: Finish is shown and Next is hidden.
        QVERIFY(w.button(QWizard::FinishButton)->isVisible());
        QVERIFY(!w.button(QWizard::NextButton)->isVisible());
        QCOMPARE(consulta(store, "SELECT count(*) FROM BD8Emp"), "0|\n");

        // A missing file keeps the first page.
        TfmImport outro(store, true);
        outro.show();
        outro.edArquivo->setText(QString::fromStdString((alvo.caminho() / "nao-existe.txt").string()));
        avanca(outro);
        QCOMPARE(outro.currentId(), int(TfmImport::PaginaArquivo));
        // value(0) yields an empty string when nothing was recorded, so the comparison fails
        // instead of indexing past the end.
        QCOMPARE(vistos(roteiro).value(0), QString::fromUtf8(kArquivoInexistente));
    }

    void paradaNoMeioDeixaABaseComoEstava()
    {
        PastaTemporaria origem, alvo;
        const fs::path arquivo = arquivoDeclaracao(origem, 2, 30);
        QVERIFY(!arquivo.empty());
        alvo.programa().garante();
        Store store(alvo.programa());
        // Rows already in the target are snapshotted in rowid order, so the final comparison
        // catches any row that was added, changed or reordered.
        declaracaoLimpa(store, 1, 2);  // something already there
        const std::string emp = consulta(store, "SELECT * FROM BD8Emp ORDER BY rowid");
        const std::string vinc = consulta(store, "SELECT * FROM BD8Vinc ORDER BY rowid");
        ServicoDialogosRoteiro roteiro;
        // The queued Yes answers the confirmation that Cancelar raises.
        roteiro.responde(Resposta::Sim);  // "Deseja interromper?"
        TfmImport w(store, false);
        w.show();
        w.edArquivo->setText(QString::fromStdString(arquivo.string()));
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmImport::PaginaEstabelecimentos));
        QTest::mouseClick(w.rbSelecionarTodos, Qt::LeftButton);
        // "&Cancelar" of the progress window as soon as the import shows it.
        bool cancelou = false;
        // The zero-delay timer fires only when the event loop next runs, which the import must
        // allow while its progress window is visible; if the window is not shown at that moment,
        // cancelou stays false and the test fails.
        QTimer::singleShot(0, &w, [&] {
            if (auto* p = w.findChild<DialogoProgresso*>(); p && p->isVisible()) {
                QTest::mouseClick(p->bbCancelar, Qt::LeftButton);
                cancelou = true;
            }
        });
        avanca(w);
        QVERIFY(cancelou);
        // After an interruption the wizard stays on the establishments page, ready to try again.
        QCOMPARE(w.currentId(), int(TfmImport::PaginaEstabelecimentos));
        QVERIFY(vistos(roteiro).contains(
            QStringLiteral("Importação interrompida pelo usuário: nada foi gravado.")));
        QCOMPARE(consulta(store, "SELECT * FROM BD8Emp ORDER BY rowid"), emp);
        QCOMPARE(consulta(store, "SELECT * FROM BD8Vinc ORDER BY rowid"), vinc);
    }
};

// QTEST_MAIN supplies main() with a QApplication, and the moc include is needed because Q_OBJECT
// sits in this .cpp file.
QTEST_MAIN(TstImporta)
#include "tst_importa.moc"
