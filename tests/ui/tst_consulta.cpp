// The consultation of a declaration file: the file window, the five windows
// over the file's copies, and the transmission window's way into them.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <fstream>

#include "app/AberturaArquivo.h"
#include "app/ComandosPrograma.h"
#include "app/ufmORVELA.h"
#include "core/engine/ConsultaArquivo.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/engine/ImportacaoDeclaracao.h"
#include "reports/ufmRelatorio.h"
#include "support/PastaTemporaria.h"
#include "support/VistosRoteiro.h"
#include "ui/ServicoDialogos.h"
#include "ui/udmOrvela.h"
#include "wizards/ufmAnalis00.h"
#include "wizards/ufmConsulta.h"
#include "wizards/ufmConsulta01.h"
#include "wizards/ufmConsulta02.h"
#include "wizards/ufmConsulta03.h"
#include "wizards/ufmConsulta04.h"
#include "wizards/ufmConsulta05.h"
#include "wizards/ufmConsultaDisquete.h"
#include "wizards/ufmTransmite.h"

using namespace orvela;
using namespace orvela::teste;
namespace fs = std::filesystem;

namespace {

const char* const kVolume = "Tuka2009_114447770001610101G.dec";

// The reference declaration's file, copied where a test may put a receipt beside it.
fs::path copiaReferencia(const fs::path& pasta)
{
    // The folder is created first because copy_file needs the destination folder to exist.
    // copy_file with default options fails when the destination file already exists, so each call
    // needs a folder that does not yet hold the volume.
    fs::create_directories(pasta);
    const fs::path destino = pasta / kVolume;
    fs::copy_file(fs::path(ORVELA_TEST_FIXTURES) / "declaracao" / kVolume, destino);
    return destino;
}

// Writes the receipt next to the volume under the same name with the extension replaced. For
// example, ".../entregues/<kVolume>" becomes ".../entregues/<kVolume stem>.rec". The text is
// written in binary mode, so the "\r\n" ending reaches the file unchanged. The temporary stream
// closes at the end of the statement, so the file is complete before the caller goes on.
void escreveRecibo(const fs::path& volume, const std::string& primeiraLinha)
{
    fs::path r = volume;
    r.replace_extension(".rec");
    std::ofstream(r, std::ios::binary) << primeiraLinha << "\r\n";
}

// The click goes ahead only after the button is checked as visible and enabled. Otherwise a click
// on a hidden or disabled button would do nothing unnoticed. Instead it fails with the button's
// object name as the message.
void clica(QPushButton* b)
{
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(b->objectName()));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Selects the grid's row whose column `coluna` reads `texto`; -1 when none.
int escolheLinha(QTableView* grade, int coluna, const QString& texto)
{
    // Scans the rows in model order, and the first matching row wins. Focus is given to the grid
    // before the current index is set, so keyboard actions that follow go to the grid. The index
    // is taken at column 0 whatever column was matched.
    auto* m = grade->model();
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->index(i, coluna).data().toString() == texto) {
            grade->setFocus();
            grade->setCurrentIndex(m->index(i, 0));
            return i;
        }
    return -1;
}

// Reads the display text of column `c` in row order. Comparing the result with a list checks the
// order as well as the contents.
QStringList coluna(QTableView* grade, int c)
{
    QStringList l;
    for (int i = 0; i < grade->model()->rowCount(); ++i)
        l << grade->model()->index(i, c).data().toString();
    return l;
}

// Runs raw SQL on the store's own database through SQLiteCpp. Statement::exec throws on an SQL
// error, which stops the test.
void executa(Store& store, const std::string& sql)
{
    SQLite::Statement st(store.db(), sql);
    st.exec();
}

}  // namespace

// Each private slot is one test case run in turn by QTEST_MAIN. A slot ending in "_data" supplies
// the rows for the slot of the same name without the suffix.
class TstConsulta : public QObject {
    Q_OBJECT

private slots:
    // Typed name, Tab: the file is analysed and a bond of it is shown with the
    // descriptions of its codes; the receipt number lives as long as the consultation.
    void vinculoDoArquivoComSuasDescricoes()
    {
        PastaTemporaria pasta;
        // Every test calls garante on the temporary program folder before any Store or window is
        // built over it.
        pasta.programa().garante();
        const fs::path volume = copiaReferencia(pasta.caminho() / "entregues");
        // The test later expects "590523456789" during the consultation, not this line as written.
        // The check at the end compares what the window made of this receipt line.
        escreveRecibo(volume, "523456789ABCDEF");
        Store store(pasta.programa());
        ServicoDialogosRoteiro roteiro;
        // The starting value "antes" lets the test tell that the window overwrote the string
        // during the consultation and emptied it afterwards.
        QString recibo = QStringLiteral("antes");

        TfmConsultaDisquete w(store, &recibo);
        bool aberta = false;
        QString reciboDuranteConsulta;
        // The callback runs only once the typed file has passed its analysis, and it is handed the
        // consultation window. The whole walk through the five windows happens inside it, while
        // the file window is still waiting. Everything is captured by reference so the outer
        // checks can read what it saw.
        w.defineAoAbrir([&](TfmConsulta& c) {
            aberta = true;
            reciboDuranteConsulta = recibo;
            c.show();
            // A failed check inside this lambda returns from the lambda only. The outer
            // QTRY_VERIFY and comparisons still run afterwards.
            QVERIFY(QTest::qWaitForWindowActive(&c));
            QCOMPARE(c.windowTitle(), QStringLiteral("Consulta Arquivo TUKA"));
            QVERIFY(c.pagina01->bbConteudo->hasFocus());
            auto* p1 = c.pagina01;
            QCOMPARE(p1->ficha.texto("edInscricao"), QStringLiteral("11.222.333/0001-81"));
            QCOMPARE(p1->ficha.texto("edNome"), QStringLiteral("CONTABILIDADE TRES IRMAOS LTDA"));
            QCOMPARE(p1->ficha.texto("edTelefone"), QStringLiteral("(11)3322-1100"));
            QCOMPARE(p1->ficha.texto("edCep"), QStringLiteral("01037-001"));
            QCOMPARE(p1->ficha.texto("edCodMunicipio"), QStringLiteral("35-50308"));
            // Written in capitals with its accent (the store has "São Paulo").
            QCOMPARE(p1->ficha.texto("edMunicipio"), QStringLiteral("SÃO PAULO"));
            QCOMPARE(p1->ficha.texto("edUf"), QStringLiteral("SP"));
            QCOMPARE(p1->ficha.texto("edCpf"), QStringLiteral("529.982.247-25"));
            QCOMPARE(p1->ficha.texto("edNascimento"), QStringLiteral("07/09/1968"));
            QVERIFY(!p1->cbRetificacao->isChecked());
            QCOMPARE(p1->ficha.texto("edDataRetificacao"), QString());
            QCOMPARE(p1->ficha.texto("edCrea"), QString());

            clica(p1->bbConteudo);
            QCOMPARE(c.windowTitle(), QStringLiteral("Consulta Arquivo Tuka - Seleção de Estabelecimento"));
            auto* p2 = c.pagina02;
            QCOMPARE(p2->lbAnoBase->text(), QStringLiteral("Declaração do Ano-Base 2009"));
            // The first establishment's column 4 reads "4", and its employee grid below lists four
            // rows.
            QCOMPARE(coluna(p2->grEstabelecimentos, 0), (QStringList{QStringLiteral("11.444.777/0001-61"),
                                                                     QStringLiteral("45.678.912/0001-55")}));
            QCOMPARE(coluna(p2->grEstabelecimentos, 4),
                     (QStringList{QStringLiteral("4"), QStringLiteral("1")}));
            // The grid has the focus on the first line: Enter opens it.
            QVERIFY(p2->grEstabelecimentos->hasFocus());
            // The key is sent to whatever widget has focus, which is the grid as checked just
            // above. This proves Enter works from the keyboard alone.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

            QCOMPARE(c.windowTitle(), QStringLiteral("Consulta Estabelecimento"));
            auto* p3 = c.pagina03;
            QCOMPARE(p3->lbCabecalho->text(), QStringLiteral("Declaração Ano-Base 2009"));
            QCOMPARE(p3->lbTuka->text(), QStringLiteral("TUKA com Empregados"));
            QCOMPARE(p3->lbPorte->text(), QStringLiteral("Pequeno Porte e Opta pelo Simples"));
            QCOMPARE(p3->lbPat->text(), QStringLiteral("Participa do PAT"));
            QCOMPARE(
                p3->ficha.texto("edCnae"),
                QStringLiteral("4711302 - COMÉRCIO VAREJISTA DE MERCADORIAS EM GERAL, COM PREDOMINÂNCIA DE "
                               "PRODUTOS ALIMENTÍCIOS - SUPERMERCADOS"));
            QCOMPARE(p3->ficha.texto("edNatureza"), QStringLiteral("2062 - Sociedade Empresária Limitada"));
            QCOMPARE(p3->ficha.texto("edPoServicoProprio"), QStringLiteral("60%"));
            QCOMPARE(p3->ficha.texto("edPoAdmCozinha"), QStringLiteral("0%"));
            // On the first of the two establishments only forward movement is possible.
            QVERIFY(!p3->bbAnterior->isEnabled());
            QVERIFY(p3->bbProximo->isEnabled());
            QVERIFY(p3->bbEmpregados->hasFocus());

            clica(p3->bbEmpregados);
            QCOMPARE(c.windowTitle(),
                     QStringLiteral("Consulta Arquivo Tuka - Seleção de Empregados/Servidores"));
            auto* p4 = c.pagina04;
            // The rows start in column 0 order. Clicking rbNome reorders them by column 2, and the
            // name order then puts HECTOR at row 1.
            QCOMPARE(coluna(p4->grEmpregados, 0),
                     (QStringList{QStringLiteral("120.34567.89.9"), QStringLiteral("120.45678.91.3"),
                                  QStringLiteral("120.56789.12.6"), QStringLiteral("120.67891.23.7")}));
            QTest::mouseClick(p4->rbNome, Qt::LeftButton);
            QCOMPARE(
                coluna(p4->grEmpregados, 2),
                (QStringList{QStringLiteral("ANA LUCIA GONCALVES"), QStringLiteral("HECTOR RAMIREZ PENA"),
                             QStringLiteral("JOSE DA CONCEICAO ARAUJO"), QStringLiteral("LUIZA FERNANDES")}));
            QCOMPARE(escolheLinha(p4->grEmpregados, 2, QStringLiteral("HECTOR RAMIREZ PENA")), 1);
            QCOMPARE(p4->grEmpregados->model()->index(1, 3).data().toString(), QStringLiteral("15/06/1979"));
            // Opens the detail window on the row made current by escolheLinha.
            clica(p4->bbConsultar);

            QCOMPARE(c.windowTitle(), QStringLiteral("Consulta Empregados/Servidores"));
            auto* p5 = c.pagina05;
            // The descriptions are the reference tables' texts for the file's codes.
            QCOMPARE(p5->ficha.texto("edNome"), QStringLiteral("HECTOR RAMIREZ PENA"));
            QCOMPARE(p5->ficha.texto("edNacionalidade"), QStringLiteral("21 - Argentina"));
            QCOMPARE(p5->ficha.texto("edCbo"), QStringLiteral("411010 - Assistente administrativo"));
            QCOMPARE(p5->ficha.texto("edDeficiencia"), QStringLiteral("1 - Física"));
            QCOMPARE(p5->ficha.texto("edSexo"), QStringLiteral("M"));
            QCOMPARE(p5->ficha.texto("edChegada"), QStringLiteral("2001"));
            QCOMPARE(p5->ficha.texto("edMotivo1"), QStringLiteral("40 - Doença não relacionada ao trabalho"));
            QCOMPARE(p5->ficha.texto("edInicio1"), QStringLiteral("02/03"));
            QCOMPARE(p5->ficha.texto("edFim1"), QStringLiteral("31/03"));
            QCOMPARE(p5->ficha.texto("edMotivo2"), QStringLiteral("10 - Acidente do trabalho típico"));
            QCOMPARE(p5->ficha.texto("edMotivo3"), QString());
            QCOMPARE(p5->ficha.texto("edVaJaneiro"), QStringLiteral("2.100,00"));
            QCOMPARE(p5->ficha.texto("edVa13Final"), QStringLiteral("1.050,00"));
            // Through the list in its order: the next one by name, then the last.
            clica(p5->bbProximo);
            QCOMPARE(p5->ficha.texto("edNome"), QStringLiteral("JOSE DA CONCEICAO ARAUJO"));
            QCOMPARE(p5->ficha.texto("edDeficiencia"), QStringLiteral(" -  Não é deficiente"));
            // The second step forward reaches LUIZA FERNANDES, the last row in name order. That is
            // why the forward button is now disabled and the backward one enabled.
            clica(p5->bbProximo);
            QVERIFY(!p5->bbProximo->isEnabled());
            QVERIFY(p5->bbAnterior->isEnabled());
            // Back to the list on the employee last seen.
            clica(p5->bbVoltar);
            QCOMPARE(c.janela(), TfmConsulta::Empregados);
            // Row 3 is LUIZA FERNANDES, the employee on screen when "Voltar" was clicked.
            QCOMPARE(p4->grEmpregados->currentIndex().row(), 3);
            // Closing the employee list hides the whole consultation, which ends the callback.
            clica(p4->bbFechar);
            QVERIFY(!c.isVisible());
        });
        w.show();
        // The window must be active before typing, so that the key events reach edArquivo.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The full path is typed, then Tab leaves the field. Leaving the field starts the
        // analysis, and QTRY_VERIFY then polls with events processed until the callback has run.
        QTest::keyClicks(w.edArquivo, QString::fromStdString(volume.string()));
        QTest::keyClick(w.edArquivo, Qt::Key_Tab);
        QTRY_VERIFY(aberta);
        QCOMPARE(reciboDuranteConsulta, QStringLiteral("590523456789"));
        // After the consultation the receipt string is emptied, and the file window has closed
        // itself as Accepted.
        QCOMPARE(recibo, QString());
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // An empty list means no message or question went through the scripted dialog service
        // during the whole run.
        QCOMPARE(vistos(roteiro), QStringList());
    }

    // A faulty file stays on the fault panel with its report; "&Voltar" clears
    // the name. A missing name is told; leaving towards "&Cancelar" is not a check.
    void arquivoComFalhaOuInexistente()
    {
        PastaTemporaria pasta;
        pasta.programa().garante();
        Store store(pasta.programa());
        ServicoDialogosRoteiro roteiro;
        // No receipt string is given here, and the window accepts a null pointer for it.
        TfmConsultaDisquete w(store, nullptr);
        int relatorios = 0;
        // The error report is replaced by a counter, so the test only checks that "bbErros" asks
        // for it.
        w.defineRelatorioErros([&](QWidget*, QPushButton*) { ++relatorios; });
        w.defineAoAbrir([](TfmConsulta&) { QFAIL("um arquivo com falha não pode ser consultado"); });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // Return, like Tab, starts the analysis. QTRY_VERIFY waits because the fault panel appears
        // only once the analysis ends.
        QTest::keyClicks(w.edArquivo, QStringLiteral(ORVELA_TEST_FIXTURES "/estrutura/falha-1901.txt"));
        QTest::keyClick(w.edArquivo, Qt::Key_Return);
        QTRY_VERIFY(w.pnFalha->isVisible());
        QVERIFY(w.pnEscolha->isVisible());
        // While the fault is shown the name cannot be edited and the progress panel is gone. The
        // file stays named until "&Voltar".
        QVERIFY(!w.edArquivo->isEnabled());
        QVERIFY(!w.pnProgresso->isVisible());
        clica(w.bbErros);
        QCOMPARE(relatorios, 1);
        // "&Voltar" hides the fault panel, re-enables the field and empties it, all without any
        // message.
        clica(w.bbVoltar);
        QVERIFY(!w.pnFalha->isVisible());
        QVERIFY(w.edArquivo->isEnabled());
        QCOMPARE(w.edArquivo->text(), QString());
        QCOMPARE(vistos(roteiro), QStringList());

        // The path points inside the temporary folder to a file that is never created.
        const QString ausente = QString::fromStdString((pasta.caminho() / "nao-existe.dec").string());
        w.edArquivo->setFocus();
        QTest::keyClicks(w.edArquivo, ausente);
        // Towards "&Cancelar": nothing is checked.
        w.bbCancelar->setFocus(Qt::MouseFocusReason);
        QTest::qWait(20);
        QCOMPARE(vistos(roteiro), QStringList());
        w.edArquivo->setFocus();
        // Leaving by Tab is a real exit from the field, so the missing file is now reported with
        // the kArquivoInexistente message.
        QTest::keyClick(w.edArquivo, Qt::Key_Tab);
        QTRY_VERIFY(!roteiro.vistos.empty());
        QCOMPARE(vistos(roteiro), QStringList{QString::fromUtf8(kArquivoInexistente)});
        // After the message the window stays open and focus returns to the field for a corrected
        // name.
        QVERIFY(w.isVisible());
        QVERIFY(w.edArquivo->hasFocus());
        // Enter checks the same name again (the file may have been put there meanwhile).
        QTest::keyClick(w.edArquivo, Qt::Key_Return);
        QTRY_VERIFY(!roteiro.vistos.empty());
        QCOMPARE(vistos(roteiro), QStringList{QString::fromUtf8(kArquivoInexistente)});
    }

    // A file given by the program (a volume of the transmission window) with
    // a fault opens the window on both panels; it ends with "&Cancelar".
    void arquivoDadoComFalhaAbreAJanela()
    {
        PastaTemporaria pasta;
        pasta.programa().garante();
        Store store(pasta.programa());
        ServicoDialogosRoteiro roteiro;
        QString recibo;
        TfmConsultaDisquete w(store, &recibo);
        w.defineAoAbrir([](TfmConsulta&) { QFAIL("um arquivo com falha não pode ser consultado"); });
        // Once the analysis is over, what the window shows; then "&Cancelar".
        bool visto = false;
        // consultaArquivo runs the window modally and blocks, so a timer drives it from inside.
        // Every 10 ms it skips while the analysis runs or the window is hidden. After that it
        // records the panels and the given name once, stops itself and clicks "&Cancelar".
        QTimer vigia;
        vigia.setInterval(10);
        connect(&vigia, &QTimer::timeout, &w, [&] {
            if (w.analisando() || !w.isVisible())
                return;
            vigia.stop();
            visto = w.pnEscolha->isVisible() && w.pnFalha->isVisible() &&
                    w.edArquivo->text().endsWith(QStringLiteral("falha-1901.txt"));
            QTest::mouseClick(w.bbCancelar, Qt::LeftButton);
        });
        vigia.start();
        // The modal result comes back from consultaArquivo, and "&Cancelar" makes it Rejected.
        QCOMPARE(w.consultaArquivo(QStringLiteral(ORVELA_TEST_FIXTURES "/estrutura/falha-1901.txt")),
                 int(QDialog::Rejected));
        QVERIFY(visto);
        QVERIFY(!w.isVisible());
        QCOMPARE(vistos(roteiro), QStringList());
    }

    // "&Cancelar" while the file is analysed stops it (after the question) and
    // leaves the choice; nothing is consulted.
    void analiseInterrompida()
    {
        PastaTemporaria pasta;
        pasta.programa().garante();
        const fs::path volume = copiaReferencia(pasta.caminho());
        Store store(pasta.programa());
        ServicoDialogosRoteiro roteiro;
        // The scripted answer "Sim" is given to the interrupt question before it is asked.
        roteiro.responde(Resposta::Sim);  // "Deseja interromper?"
        TfmConsultaDisquete w(store, nullptr);
        w.defineAoAbrir([](TfmConsulta&) { QFAIL("a análise interrompida não abre a consulta"); });
        w.show();
        // setText does not leave the field, so no check starts on its own; verificaArquivo is then
        // called directly.
        w.edArquivo->setText(QString::fromStdString(volume.string()));
        bool cancelou = false;
        // The zero-delay timer fires from the events processed during verificaArquivo's analysis.
        // It clicks only if the analysis is still running, so cancelou records whether the
        // interruption really happened mid-analysis.
        QTimer::singleShot(0, &w, [&] {
            if (w.analisando()) {
                QTest::mouseClick(w.bbCancelar, Qt::LeftButton);
                cancelou = true;
            }
        });
        // verificaArquivo returns false for the interrupted analysis, and the question is the only
        // dialog shown.
        QVERIFY(!w.verificaArquivo());
        QVERIFY(cancelou);
        QCOMPARE(vistos(roteiro), QStringList{QStringLiteral("Deseja interromper?")});
        QVERIFY(w.isVisible());
        QVERIFY(w.edArquivo->isEnabled());
        QVERIFY(!w.pnProgresso->isVisible());
    }

    // An establishment whose prefix is blank lists the bonds whose prefix is
    // empty, and only those; one declared without employees cannot list them.
    void prefixoEmBrancoESemEmpregados()
    {
        PastaTemporaria pasta;
        pasta.programa().garante();
        Store store(pasta.programa());
        // The rest of the test reads the result as two establishments, the first one with three
        // bonds.
        declaracaoLimpa(store, 2, 3, true);
        // The first establishment loses its prefix, with two of its three
        // bonds; the third keeps "01" and must not be listed.
        executa(
            store,
            "UPDATE te8Emp SET NuPrefixoEstabelecimento = '' WHERE rowid = (SELECT min(rowid) FROM te8Emp)");
        // Only bonds of the now-blank establishment's inscription are touched, and only the first
        // two by rowid. The third keeps its prefix.
        executa(store,
                "UPDATE te8Vinc SET NuPrefixoEstabelecimento = '' WHERE rowid IN (SELECT rowid FROM te8Vinc "
                "WHERE CoCgcCeiEstabelecimento = (SELECT CoCgcCeiEstabelecimento FROM te8Emp WHERE "
                "NuPrefixoEstabelecimento = '') ORDER BY rowid LIMIT 2)");
        // The flag goes to the establishment that kept its prefix. That establishment later shows
        // "TUKA sem Empregados" with its employees button disabled.
        executa(store,
                "UPDATE te8Emp SET InTukaNegEstabelecimento = '1' WHERE NuPrefixoEstabelecimento <> ''");
        ServicoDialogosRoteiro roteiro;
        QString recibo;
        // The consultation window is built straight over the store without the file window,
        // because the store already holds the declaration.
        TfmConsulta c(store, &recibo);
        c.show();
        clica(c.pagina01->bbConteudo);
        auto* p2 = c.pagina02;
        // Column 1 holds the prefix: blank for the first establishment, then "01".
        QCOMPARE(coluna(p2->grEstabelecimentos, 1), (QStringList{QString(), QStringLiteral("01")}));
        clica(p2->bbConsultar);
        auto* p3 = c.pagina03;
        QCOMPARE(p3->ficha.texto("edPrefixo"), QString());
        clica(p3->bbEmpregados);
        // Only the two bonds with an empty prefix are listed. The third, with "01", is left out
        // even though it shares the inscription.
        const auto& empregados = c.empregados();
        QCOMPARE(empregados.size(), size_t(2));
        QCOMPARE(c.pagina04->grEmpregados->model()->rowCount(), 2);

        // The next establishment declares no employees.
        clica(c.pagina04->bbVoltar);
        clica(p3->bbProximo);
        QCOMPARE(p3->lbTuka->text(), QStringLiteral("TUKA sem Empregados"));
        QVERIFY(!p3->bbEmpregados->isEnabled());
        QVERIFY(!p3->bbProximo->isEnabled());
        QVERIFY(p3->bbAnterior->isEnabled());
        // Esc goes back one window at a time; the last one ends the consultation.
        QTest::keyClick(&c, Qt::Key_Escape);
        QCOMPARE(c.janela(), TfmConsulta::Estabelecimentos);
        QTest::keyClick(&c, Qt::Key_Escape);
        QCOMPARE(c.janela(), TfmConsulta::Responsavel);
        QTest::keyClick(&c, Qt::Key_Escape);
        QVERIFY(!c.isVisible());
        QCOMPARE(vistos(roteiro), QStringList());
    }

    // "&Relatório" opens the print wizard on the file's copies at its second
    // page, with the receipt number; cancelling it leaves the consultation's number alone.
    void relatorioAbreOAssistenteSobreAsCopias()
    {
        PastaTemporaria pasta;
        pasta.programa().garante();
        Store store(pasta.programa());
        DialogosRoteirizados d;
        // The copy is analysed without any window through ConsultaArquivo. It must end as Correta
        // so the store holds the copies that the consultation and the report read.
        ConsultaArquivo consulta(store, d);
        const fs::path volume = copiaReferencia(pasta.caminho());
        QCOMPARE(int(consulta.analisa(volume)), int(FimConsulta::Correta));
        ServicoDialogosRoteiro roteiro;
        QString recibo = QStringLiteral("590123456789");
        TfmConsulta c(store, &recibo);
        c.show();
        bool visto = false;
        // The zero-delay timer runs inside the wizard's modal event loop, started by the click at
        // the bottom. activeModalWidget is then the wizard itself.
        QTimer::singleShot(0, &c, [&] {
            auto* w = qobject_cast<TfmRelatorio*>(QApplication::activeModalWidget());
            QVERIFY(w);
            visto = true;
            QVERIFY(w->configuracao().arquivoConsultado);
            QCOMPARE(w->configuracao().ano, QStringLiteral("2009"));
            QCOMPARE(*w->configuracao().codigoRecibo, QStringLiteral("590123456789"));
            // The wizard opens at Pagina02 rather than its first page.
            QCOMPARE(w->currentId(), int(TfmRelatorio::Pagina02));
            // Rejecting the wizard returns to the consultation, with the receipt string unchanged
            // and the button enabled again.
            w->reject();
        });
        clica(c.pagina01->bbRelatorio);
        QVERIFY(visto);
        QCOMPARE(recibo, QStringLiteral("590123456789"));
        QVERIFY(c.pagina01->bbRelatorio->isEnabled());
    }

    // The transmission window's "Consultar &Arquivo" consults the chosen
    // volume; a volume without a receipt is consulted with a blank number.
    void transmissaoConsultaOVolumeEscolhido()
    {
        PastaTemporaria pasta;
        pasta.programa().garante();
        // The volume is copied into the program's transmission folder, so it is the single item
        // the transmission window lists.
        const fs::path volume = copiaReferencia(pasta.programa().transmite());
        Store store(pasta.programa());
        ServicoDialogosRoteiro roteiro;
        QString recibo = QStringLiteral("antes");
        QStringList consultados;
        QString nomeVisto;
        TfmTransmite t(pasta.programa(), TfmTransmite::Modo::Transmissao);
        // The hook replaces the window's consultation action. It records the path, builds a file
        // window parented to the transmission window, and consults the volume modally.
        t.defineConsulta([&](const QString& arquivo) {
            consultados << arquivo;
            TfmConsultaDisquete w(store, &recibo, &t);
            w.defineAoAbrir([&](TfmConsulta& c) {
                // The name and the receipt are read while the consultation is open, then fecha
                // ends it.
                nomeVisto = c.pagina01->ficha.texto("edNome") + QLatin1Char('|') + recibo;
                c.fecha();
            });
            w.consultaArquivo(arquivo);
        });
        t.show();
        auto* consultar = t.findChild<QPushButton*>(QStringLiteral("sbConsultar"));
        // "Consultar &Arquivo" stays disabled until a volume is selected. The click at the item's
        // centre selects the only one.
        QVERIFY(!consultar->isEnabled());
        auto* lv = t.findChild<QTreeWidget*>(QStringLiteral("lvArquivos"));
        QCOMPARE(lv->topLevelItemCount(), 1);
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {},
                          lv->visualItemRect(lv->topLevelItem(0)).center());
        clica(consultar);
        QCOMPARE(consultados, QStringList{QString::fromStdString(volume.string())});
        // No ".rec" file was written, so the receipt is empty during the consultation, and the
        // text ends right after the "|".
        QCOMPARE(nomeVisto, QStringLiteral("CONTABILIDADE TRES IRMAOS LTDA|"));
        QCOMPARE(recibo, QString());
        // Once the consultation returns, the button is enabled again for another volume.
        QVERIFY(consultar->isEnabled());
        QCOMPARE(vistos(roteiro), QStringList());
    }

    // A ".dec" given to the program: the answer to the question opens the
    // analyser ("Sim") or the consultation ("Não") on that very file.
    void arquivoDadoAoProgramaAbreNaEscolha_data()
    {
        // The answer is stored as an int column and turned back into Resposta at 478. janela
        // chooses which expected text is compared.
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("janela");
        QTest::newRow("Sim: Analisador") << int(Resposta::Sim) << QStringLiteral("analisador");
        QTest::newRow("Não: Consulta") << int(Resposta::Nao) << QStringLiteral("consulta");
    }
    void arquivoDadoAoProgramaAbreNaEscolha()
    {
        QFETCH(int, resposta);
        QFETCH(QString, janela);
        PastaTemporaria pasta;
        pasta.programa().garante();
        const fs::path volume = copiaReferencia(pasta.caminho() / "recebidos");
        // The data module takes ownership of the store. registraComandos must run on the main
        // window before opening a file, so that the commands it wires are in place.
        TdmOrvela dm(std::make_unique<Store>(pasta.programa()));
        TfmORVELA principal(dm);
        registraComandos(principal);
        ServicoDialogosRoteiro roteiro;
        roteiro.responde(Resposta(resposta));
        const QString arquivo = QString::fromStdString(volume.string());

        // Whichever window comes up modal is looked at and closed.
        QString visto;
        QTimer vigia;
        vigia.setInterval(10);
        // abreArquivoDaLinhaDeComando blocks in whichever modal window the answer leads to. The
        // timer therefore polls the active modal widget every 10 ms, records it, and closes it as
        // the first of the two kinds it meets.
        connect(&vigia, &QTimer::timeout, &principal, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* a = qobject_cast<TfmAnalis*>(m)) {
                vigia.stop();
                // In the analyser case the expected path uses QDir::toNativeSeparators, so on
                // Windows the slashes compare as backslashes.
                visto = QStringLiteral("analisador|") + a->edArquivo->text();
                a->reject();
            } else if (auto* c = qobject_cast<TfmConsulta*>(m)) {
                vigia.stop();
                // In the consultation case the receipt comes from the main window's values. It is
                // empty because no ".rec" file lies beside this volume.
                visto = QStringLiteral("consulta|") + c->pagina01->ficha.texto("edNome") + QLatin1Char('|') +
                        principal.valores().CodigoRecibo;
                c->fecha();
            }
        });
        vigia.start();
        abreArquivoDaLinhaDeComando(principal, arquivo);
        // The timer is stopped again in case no modal window was ever seen, so it cannot fire
        // after the test ends.
        vigia.stop();
        if (janela == QLatin1String("analisador"))
            QCOMPARE(visto, QStringLiteral("analisador|") + QDir::toNativeSeparators(arquivo));
        else
            QCOMPARE(visto, QStringLiteral("consulta|CONTABILIDADE TRES IRMAOS LTDA|"));
        // In both rows the opening file name is cleared once the window closes.
        QVERIFY(principal.valores().ArquivoAbertura.isEmpty());
        QCOMPARE(roteiro.vistos.size(), size_t(1));  // the question alone
    }
};

// QTEST_MAIN supplies main, which creates the application and runs each slot. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstConsulta)
#include "tst_consulta.moc"
