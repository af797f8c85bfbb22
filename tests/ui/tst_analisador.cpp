/*
 * Drives the TfmAnalis wizard end to end through Qt Test, clicking and typing as a person would.
 * Helpers build declaration files from a sample store in one temporary folder, and the wizard
 * reads them into the store of another. Each test then checks the wizard's pages, the messages
 * collected by ServicoDialogosRoteiro and read through vistos, the volumes left in the program's
 * transmission folder, and the rows of the store. Windows that open modally inside a click are
 * driven by QTimer callbacks that poll the top-level widgets, because the click does not return
 * until those windows close. A clock fixed by a test is released by cleanup after each test.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/ComandosAnalisador.h"
#include "app/ufmORVELA.h"
#include "core/common/Clock.h"
#include "core/declfile/ugHashCompara.h"
#include "core/engine/CopiaRetificacao.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "core/rules/Mensagens.h"
#include "reports/RelatorioOrvela.h"
#include "support/PastaTemporaria.h"
#include "support/VistosRoteiro.h"
#include "ui/DialogoProgresso.h"
#include "ui/ServicoDialogos.h"
#include "ui/udmOrvela.h"
#include "wizards/ufmAnalis00.h"
#include "wizards/ufmAnalis01.h"
#include "wizards/ufmAnalis02.h"
#include "wizards/ufmAnalisRegras.h"
#include "wizards/ufmImport00.h"
#include "wizards/ufmTransmite.h"

using namespace orvela;
using namespace orvela::teste;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps "\r\n" line ends byte for byte, so sizes and offsets match the file on disk. A
// file that cannot be opened yields an empty string, because the stream buffer reports end of file
// at once.
std::string leTudo(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One query's rows, as text joined by "|".
std::string consulta(Store& store, const std::string& sql)
{
    // Every column is read as text and followed by "|", and every row ends in "\n". A count of
    // zero therefore reads "0|\n", and a row holding 2 and 4 reads "2|4|\n". Whole results can
    // then be compared as one string.
    SQLite::Statement st(store.db(), sql);
    std::string s;
    while (st.executeStep()) {
        for (int i = 0; i < st.getColumnCount(); ++i)
            s += st.getColumn(i).getString() + "|";
        s += "\n";
    }
    return s;
}

// Builds a message's text from its code through Mensagens, so the tests compare shown messages
// with the catalogue rather than with copied literals.
QString texto(Store& store, const char* codigo)
{
    DialogosFixos d;
    return QString::fromStdString(Mensagens(store, d).texto(codigo));
}

// Clicks Next instead of calling next(), so the page's own checks and the label shown on the
// button (such as "&Gravar") take part exactly as for a user.
void avanca(TfmAnalis& w)
{
    QTest::mouseClick(w.button(QWizard::NextButton), Qt::LeftButton);
}

// The volumes of the transmission folder, by name.
std::vector<fs::path> volumesEm(const fs::path& pasta)
{
    // A missing folder gives an empty list instead of letting directory_iterator throw. Sorting by
    // path puts volume 01 before volume 02, so the list can be compared directly with the order in
    // which the volumes were generated.
    std::vector<fs::path> v;
    if (fs::exists(pasta))
        for (const auto& e : fs::directory_iterator(pasta))
            if (e.path().extension() == ".dec")
                v.push_back(e.path());
    std::sort(v.begin(), v.end());
    return v;
}

// What a last page says of the volumes written: the folder, then one file a line.
QString textoPasta(const std::vector<fs::path>& volumes)
{
    // Picks the singular or plural caption by count. The folder is taken from the first volume
    // only, and at() throws on an empty list, so callers must pass at least one volume.
    QString t = (volumes.size() == 1 ? QStringLiteral("Arquivo gravado na pasta %1:")
                                     : QStringLiteral("Arquivos gravados na pasta %1:"))
                    .arg(QString::fromStdString(volumes.at(0).parent_path().string()));
    for (const auto& v : volumes)
        t += QStringLiteral("\n    ") + QString::fromStdString(v.filename().string());
    return t;
}

// A declaration of the sample builder written as one file; `estraga` spoils
// the source store before it is written.
fs::path arquivoDeclaracao(PastaTemporaria& pasta, int estabelecimentos, long vinculos,
                           const std::function<void(Store&)>& estraga = {}, std::uintmax_t capacidade = 0)
{
    // The source store lives in the origin folder's program area, apart from the store under test.
    // Only a single written volume is accepted; any other count returns an empty path, which each
    // test rejects with QVERIFY. capacidade is handed unchanged to geraVolumes.
    Store fonte(pasta.programa());
    declaracaoLimpa(fonte, estabelecimentos, vinculos);
    if (estraga)
        estraga(fonte);
    auto v = geraVolumes(fonte, pasta.caminho() / "volumes", capacidade);
    return v.size() != 1 ? fs::path() : v.front();
}

// Presses "&Cancelar" of the progress window once it shows the run whose
// caption is `texto`.
class CancelaNaEtapa : public QObject {
public:
    // A zero-interval timer fires each time the event loop is idle, including inside the progress
    // window's modal loop. It clicks Cancel only when a visible DialogoProgresso shows exactly
    // `texto`; an empty `texto` matches a progress with an empty caption. cancelou limits this to
    // one click and tells the test that the stop happened. The timer is a child of this object, so
    // it stops when the object is destroyed.
    CancelaNaEtapa(QWidget* dono, const QString& texto)
    {
        auto* t = new QTimer(this);
        t->setInterval(0);
        connect(t, &QTimer::timeout, this, [this, dono, texto] {
            auto* p = dono->findChild<DialogoProgresso*>();
            if (cancelou || !p || !p->isVisible() || p->lbTexto->text() != texto)
                return;
            QTest::mouseClick(p->bbCancelar, Qt::LeftButton);
            cancelou = true;
        });
        t->start();
    }
    bool cancelou = false;
};

// A rectifying declaration of the first bond of the sample's first
// establishment, delivered under `crea`, as one file.
fs::path arquivoRetificacao(PastaTemporaria& pasta, const std::string& crea)
{
    // Builds a two-bond sample and picks the bond whose sequence number is "000001". Its fields
    // are copied into the VinculoEscolhido that copiaRetificacao needs.
    Store fonte(pasta.programa());
    declaracaoLimpa(fonte, 1, 2);
    const auto v =
        seleciona(fonte, Esquema::instancia().tabela("BD8Vinc"), "NuSequencialRegistro = ?", {"000001"});
    const Registro& r = v.at(0);
    const VinculoEscolhido escolhido{r["CoPisPasepEmpregado"],
                                     r["DaAdmissaoEmpregado"],
                                     r["NoEmpregado"],
                                     r["NuSequencialRegistro"],
                                     r["InInscrEstabelecimento"],
                                     r["CoCgcVinculado"],
                                     r["DaDesligamentoEmpregado"],
                                     r["CoCbo"]};
    // Any result other than "0000" ends the helper with an empty path, before anything is
    // generated.
    if (copiaRetificacao(fonte, {{"2009", cnpj(0), "01", {escolhido}}}) != "0000")
        return {};
    DialogosRoteirizados d;
    GeracaoDeclaracao g(fonte, d);
    // The generation is marked as rectifying and as made from copies, and it carries the CREA
    // under which the corrected delivery is recorded. The date of generation is fixed here, not
    // taken from the clock.
    ParametrosGeracao p;
    p.destino = DestinoVolumes{pasta.caminho() / "volumes", 'C', false, 0};
    p.opcoes.dataGeracao = "15012010";
    p.opcoes.retificacao = true;
    p.opcoes.deCopias = true;
    p.opcoes.crea = crea;
    const auto res = g.executa(p);
    // As in arquivoDeclaracao, only a single volume counts as success.
    return res.volumes.size() == 1 ? res.volumes.front().caminho : fs::path();
}

// The summary of the written file as a person reads it: previewed (pictured
// when ORVELA_CAPTURAS names a folder) and saved as a PDF, whose text gives
// the lines with the date and the time of the writing.
QStringList textoDoResumo(TfmAnalis& w, ServicoDialogosRoteiro& roteiro, PastaTemporaria& pasta)
{
    // The viewer hook is set only around the preview click and cleared right after it, so no later
    // preview is captured. The wait until the window is active, plus 100 ms, lets the dialog paint
    // before it is grabbed.
    RelatorioOrvela::defineVisualizador([](QPrintPreviewDialog& d) {
        const QString dir = qEnvironmentVariable("ORVELA_CAPTURAS");
        if (dir.isEmpty())
            return;
        QTest::qWaitForWindowActive(&d);
        QTest::qWait(100);
        d.grab().save(dir + "/analisador-resumo.png");
    });
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("sbVisualizarResumo")), Qt::LeftButton);
    RelatorioOrvela::defineVisualizador({});

    const QString pdf = QString::fromStdString((pasta.caminho() / "Resumo.pdf").string());
    // Answers the coming save dialog in advance with the PDF path.
    roteiro.arquivo(pdf);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("sbSalvarResumo")), Qt::LeftButton);
    QProcess texto;
    // With "-", pdftotext writes the text to standard output, and -layout keeps each label and its
    // value on one line.
    texto.start("pdftotext", {"-layout", pdf, "-"});
    // If the tool cannot start or does not finish within the default wait, a single explanatory
    // line is returned, so the caller's QCOMPARE fails and shows it.
    if (!texto.waitForFinished())
        return {"pdftotext (poppler-utils) não rodou"};
    QStringList achadas;
    // Each match is a label plus the non-blank token after it. simplified() turns "Hora:
    // 14:35:07" into "Hora: 14:35:07".
    static const QRegularExpression linha("(Data da gravação:|Hora:)\\s*\\S*");
    for (auto it = linha.globalMatch(QString::fromUtf8(texto.readAllStandardOutput())); it.hasNext();)
        achadas << it.next().captured(0).simplified();
    return achadas;
}

}  // namespace

class TstAnalisador : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and every data row, so a clock fixed by one test does not
    // carry over to the next.
    void cleanup() { relogio::libera(); }

    void arquivoLimpoEhRegravadoSemTocarNaBase()
    {
        // The summary's "Hora: 14:35:07" comes from this fixed clock. Its date, 15/01/2010, comes
        // from the file's record 0, not from this clock's 20/03/2010.
        relogio::fixa({2010, 3, 20, 14, 35, 7});
        PastaTemporaria origem, alvo;
        const fs::path arquivo = arquivoDeclaracao(origem, 2, 3);
        QVERIFY(!arquivo.empty());
        // The program folder must exist before Store opens the database inside it.
        alvo.programa().garante();
        Store store(alvo.programa());
        ServicoDialogosRoteiro roteiro;
        QString crea = QStringLiteral("(nenhum)");
        {
            TfmAnalis w(store, {});
            w.defineCreaAtual([&](const QString& c) { crea = c; });
            w.show();
            QCOMPARE(w.windowTitle(), QStringLiteral("Assistente para Analisar um arquivo TUKA"));
            // The file dialog opened by bbLocalizar is answered in advance with the built file.
            roteiro.arquivo(QString::fromStdString(arquivo.string()));
            QTest::mouseClick(w.bbLocalizar, Qt::LeftButton);
            avanca(w);
            QCOMPARE(w.currentId(), int(TfmAnalis::Pg01));
            QCOMPARE(w.windowTitle(),
                     QStringLiteral("Assistente para Analisar um arquivo TUKA %1").arg(AnoBase));
            auto* p = w.pagina01;
            QVERIFY(!p->bbErros->isVisible());
            QVERIFY(!p->bbCorrigir->isVisible());
            QVERIFY(p->cbDrive->isVisible());
            // Not a rectifying file: no CREA to type.
            QVERIFY(!p->edCrea->isVisible());
            QCOMPARE(w.button(QWizard::NextButton)->text(), QStringLiteral("&Gravar"));
            QVERIFY(w.button(QWizard::NextButton)->isEnabled());

            // No drive chosen: "0600", nothing written.
            avanca(w);
            // Pressing Next with no drive chosen shows only message "0600", keeps the wizard on
            // Pg01 and moves the focus to the drive box.
            QCOMPARE(vistos(roteiro), QStringList{texto(store, "0600")});
            QCOMPARE(w.currentId(), int(TfmAnalis::Pg01));
            QCOMPARE(w.focusWidget(), p->cbDrive);
            QVERIFY(volumesEm(alvo.programa().transmite()).empty());

            // Key_Down moves the box from no selection to its first entry, "Drive C:".
            QTest::keyClick(p->cbDrive, Qt::Key_Down);
            QCOMPARE(p->cbDrive->currentText(), QStringLiteral("Drive C:"));
            avanca(w);
            QCOMPARE(w.currentId(), int(TfmAnalis::Pg02));
            QVERIFY(w.findChild<QLabel*>(QStringLiteral("lbSucesso"))->isVisible());
            QVERIFY(w.findChild<QPushButton*>(QStringLiteral("sbVisualizarResumo"))->isVisible());
            QVERIFY(!w.button(QWizard::BackButton)->isVisible());

            const auto volumes = volumesEm(alvo.programa().transmite());
            QCOMPARE(volumes.size(), std::size_t(1));
            // A file that is not rectifying is written with the "G" ending; the rectifying test
            // expects "R" in the same place.
            QCOMPARE(volumes[0].filename().string(), "Tuka2009_" + cnpj(0) + "0101G.dec");
            QVERIFY(verificaVolume(volumes[0]));
            // The page says where the volume went.
            auto* pastaVolumes = w.findChild<QLabel*>(QStringLiteral("lbPastaVolumes"));
            QVERIFY(pastaVolumes->isVisible());
            QCOMPARE(pastaVolumes->text(), textoPasta(volumes));
            // Records 1 and 2 as the file had them; records 0 and 9 are the program's own.
            const std::string antes = leTudo(arquivo), depois = leTudo(volumes[0]);
            QCOMPARE(depois.size(), antes.size());
            QCOMPARE(depois.substr(552, antes.size() - 2 * 552), antes.substr(552, antes.size() - 2 * 552));
            // The non-rectifying file's empty CREA is now the program's.
            QCOMPARE(crea, QString());

            // Its summary tells when the written file was made: the date its
            // record 0 carries and the time of the writing.
            QCOMPARE(textoDoResumo(w, roteiro, origem),
                     QStringList({"Data da gravação: 15/01/2010", "Hora: 14:35:07"}));

            // Transmitir sets the wizard's transmitir flag and closes it as accepted.
            QTest::mouseClick(w.pagina02->bbTransmitir, Qt::LeftButton);
            QVERIFY(w.transmitir);
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        // Analysing and rewriting does not load anything into the program's own declaration
        // tables.
        QCOMPARE(consulta(store, "SELECT count(*) FROM BD8Emp"), "0|\n");
        QCOMPARE(consulta(store, "SELECT count(*) FROM BD8Vinc"), "0|\n");
        // The file's tables went with the wizard.
        for (const char* t : {"te8Emp", "te8Vinc", "te8Resp", "te8errwa"})
            QVERIFY2(!store.existeTabela(Esquema::instancia().tabela(t)), t);
    }

    void arquivoComErrosEhRecusadoECorrigidoNoOrvela()
    {
        PastaTemporaria origem, alvo;
        const fs::path arquivo = arquivoDeclaracao(origem, 2, 2, [](Store& s) {
            // Spoils the second bond so that the analysis finds errors in the file.
            s.db().exec("UPDATE BD8Vinc SET CoTipoRaca = '5' WHERE NuSequencialRegistro = '000002'");
        });
        QVERIFY(!arquivo.empty());
        alvo.programa().garante();
        Store store(alvo.programa());
        ServicoDialogosRoteiro roteiro;
        // The file is passed in at construction, so Pg00 opens with the field already filled in.
        TfmAnalis w(store, {.arquivo = QString::fromStdString(arquivo.string())});
        w.show();
        QCOMPARE(w.edArquivo->text(), QString::fromStdString(arquivo.string()));
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmAnalis::Pg01));
        auto* p = w.pagina01;
        QVERIFY(p->bbErros->isVisible() && p->bbErros->isEnabled());
        QVERIFY(p->bbCorrigir->isVisible());
        QVERIFY(!p->cbDrive->isVisible());
        QVERIFY(!w.button(QWizard::NextButton)->isEnabled());
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("lbErros"))->isVisible());
        // At least one row of te8errwa is marked as an error.
        QVERIFY(consulta(store, "SELECT count(*) FROM te8errwa WHERE errwar = 'err'") != "0|\n");
        QVERIFY(volumesEm(alvo.programa().transmite()).empty());

        // "C&orrigir no Orvela": the rules, then the import over the loaded copies, all chosen.
        bool viuRegras = false;
        int marcados = -1;
        // bbCorrigir opens TfmAnalisRegras and then TfmImport modally, so this timer answers them
        // from inside the click. It confirms the rules, counts the checked establishments and
        // presses Next on the establishments page, and presses Finish on the last page. Each tick
        // acts on one window and returns.
        QTimer passo;
        passo.setInterval(10);
        connect(&passo, &QTimer::timeout, [&] {
            for (QWidget* j : QApplication::topLevelWidgets()) {
                if (!j->isVisible())
                    continue;
                if (auto* r = qobject_cast<TfmAnalisRegras*>(j)) {
                    viuRegras = true;
                    QCOMPARE(r->windowTitle(), QStringLiteral("Acertando o arquivo através do ORVELA"));
                    QTest::mouseClick(r->findChild<QPushButton*>(QStringLiteral("bbConfirma")),
                                      Qt::LeftButton);
                    return;
                }
                if (auto* i = qobject_cast<TfmImport*>(j)) {
                    if (i->currentId() == TfmImport::PaginaEstabelecimentos) {
                        marcados = 0;
                        for (int k = 0; k < i->clbEstabelecimentos->count(); ++k)
                            marcados += i->clbEstabelecimentos->item(k)->checkState() == Qt::Checked;
                        QVERIFY(i->rbSelecionarTodos->isChecked());
                        QTest::mouseClick(i->button(QWizard::NextButton), Qt::LeftButton);
                    } else if (i->currentId() == TfmImport::PaginaConcluida) {
                        QTest::mouseClick(i->button(QWizard::FinishButton), Qt::LeftButton);
                    }
                    return;
                }
            }
        });
        passo.start();
        // The click returns only after the whole chain has closed; the timer is stopped
        // afterwards.
        QTest::mouseClick(p->bbCorrigir, Qt::LeftButton);
        passo.stop();
        QVERIFY(viuRegras);
        QCOMPARE(marcados, 2);
        QVERIFY(w.corrigido);
        QVERIFY(!w.isVisible());
        // The two imported establishments have bond counts that add up to 4, which matches the 4
        // bond rows.
        QCOMPARE(consulta(store, "SELECT count(*), sum(NuVinculosEstabelecimento) FROM BD8Emp"), "2|4|\n");
        QCOMPARE(consulta(store, "SELECT count(*) FROM BD8Vinc"), "4|\n");
    }

    // A stop in any long step returns to a safe page and leaves the store and
    // the transmission folder as they were.
    void paradaVoltaAUmaPaginaSegura_data()
    {
        // The caption matched by CancelaNaEtapa, which is empty for the structure run.
        QTest::addColumn<QString>("etapa");  // the caption of the run's progress
        QTest::addColumn<bool>("daTransmissao");
        QTest::addColumn<QString>("mensagem");
        // Page expected after the stop; -1 means the wizard closed as rejected.
        QTest::addColumn<int>("pagina");  // -1: the wizard closed
        const QString consistencia = QStringLiteral("Consistência interrompida pelo usuário");
        // Stopping the structure run shows only the confirmation question, with no message after
        // it.
        QTest::newRow("estrutura") << QString() << false << QString() << int(TfmAnalis::Pg00);
        QTest::newRow("consistencia")
            << QStringLiteral("Verificando Informações ...") << false << consistencia << int(TfmAnalis::Pg00);
        // Opened from the transmission window, a stop during the consistency check closes the
        // wizard instead of going back to Pg00.
        QTest::newRow("consistencia da transmissao")
            << QStringLiteral("Verificando Informações ...") << true << consistencia << -1;
        QTest::newRow("gravacao")
            << QStringLiteral("Gravando declaração.") << false
            << QStringLiteral("A gravação do arquivo \"TUKA%1\" interrompida pelo usuário!").arg(AnoBase)
            << int(TfmAnalis::Pg01);
    }
    void paradaVoltaAUmaPaginaSegura()
    {
        QFETCH(QString, etapa);
        QFETCH(bool, daTransmissao);
        QFETCH(QString, mensagem);
        QFETCH(int, pagina);
        PastaTemporaria origem, alvo;
        const fs::path arquivo = arquivoDeclaracao(origem, 2, 40);
        QVERIFY(!arquivo.empty());
        alvo.programa().garante();
        Store store(alvo.programa());
        // The store already holds a declaration, so the test can show that a stopped run leaves
        // that data untouched.
        declaracaoLimpa(store, 1, 2);  // something already there
        // Snapshots ordered by rowid make any added, removed or changed row break the comparisons
        // at the end.
        const std::string emp = consulta(store, "SELECT * FROM BD8Emp ORDER BY rowid");
        const std::string vinc = consulta(store, "SELECT * FROM BD8Vinc ORDER BY rowid");
        ServicoDialogosRoteiro roteiro;
        TfmAnalis w(store,
                    {.daTransmissao = daTransmissao, .arquivo = QString::fromStdString(arquivo.string())});
        w.show();
        // For the writing row, the wizard first reaches Pg01 and picks a drive, so the next Next
        // starts the writing.
        if (pagina == TfmAnalis::Pg01) {
            avanca(w);
            QCOMPARE(w.currentId(), int(TfmAnalis::Pg01));
            w.pagina01->cbDrive->setCurrentIndex(0);
        }
        // The confirmation question is answered "Sim" in advance, so the stop goes through.
        roteiro.responde(Resposta::Sim);  // "Deseja interromper?"
        // Created right before the Next that starts the long run, so it watches only that run.
        CancelaNaEtapa cancela(&w, etapa);
        avanca(w);
        QVERIFY(cancela.cancelou);
        if (pagina < 0)
            QVERIFY(!w.isVisible() && w.result() == QDialog::Rejected);
        else
            QCOMPARE(w.currentId(), pagina);
        const QStringList vistas = vistos(roteiro);
        QStringList esperadas{QStringLiteral("Deseja interromper?")};
        if (!mensagem.isEmpty())
            esperadas << mensagem;
        QCOMPARE(vistas, esperadas);
        // Going back to Pg00 clears the file field.
        if (pagina == TfmAnalis::Pg00)
            QVERIFY(w.edArquivo->text().isEmpty());
        QVERIFY(volumesEm(alvo.programa().transmite()).empty());
        QCOMPARE(consulta(store, "SELECT * FROM BD8Emp ORDER BY rowid"), emp);
        QCOMPARE(consulta(store, "SELECT * FROM BD8Vinc ORDER BY rowid"), vinc);
    }

    // A rectifying file asks for the CREA of the delivery it corrects: a code
    // its rules refuse is shown and nothing is written; a good one is written
    // into record 0 and becomes the program's current code.
    void retificadoraPedeOCreaAntesDeGravar()
    {
        PastaTemporaria origem, alvo;
        // The file records "590123456789" as the CREA of the delivery it corrects.
        const fs::path arquivo = arquivoRetificacao(origem, "590123456789");
        QVERIFY(!arquivo.empty());
        alvo.programa().garante();
        Store store(alvo.programa());
        ServicoDialogosRoteiro roteiro;
        QString crea = QStringLiteral("(nenhum)");
        TfmAnalis w(store, {.arquivo = QString::fromStdString(arquivo.string())});
        w.defineCreaAtual([&](const QString& c) { crea = c; });
        w.show();
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmAnalis::Pg01));
        auto* p = w.pagina01;
        // On failure, the messages shown so far are printed, since a refused file would leave Next
        // disabled.
        QVERIFY2(w.button(QWizard::NextButton)->isEnabled(), qPrintable(vistos(roteiro).join(" / ")));
        QVERIFY(p->edCrea->isVisible());
        QCOMPARE(p->edCrea->maxLength(), 12);
        QTest::keyClick(p->cbDrive, Qt::Key_Down);
        const struct {
            const char* digitado;
            const char* codigo;
        } recusados[] = {{"", "0040"}, {"12345", "0040"}, {"000000000000", "3734"}, {"510123456789", "3734"}};
        for (const auto& c : recusados) {
            // keyClicks appends to the field, so it is cleared before each attempt.
            p->edCrea->clear();
            QTest::keyClicks(p->edCrea, QString::fromLatin1(c.digitado));
            avanca(w);
            // Each refused code shows only its message, keeps Pg01 with focus on edCrea, writes no
            // volume, and leaves the callback's value untouched.
            QCOMPARE(vistos(roteiro), QStringList{texto(store, c.codigo)});
            QCOMPARE(w.currentId(), int(TfmAnalis::Pg01));
            QCOMPARE(w.focusWidget(), p->edCrea);
            QVERIFY(volumesEm(alvo.programa().transmite()).empty());
            QCOMPARE(crea, QStringLiteral("(nenhum)"));
        }
        p->edCrea->clear();
        QTest::keyClicks(p->edCrea, QStringLiteral("390987654321"));
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmAnalis::Pg02));
        const auto volumes = volumesEm(alvo.programa().transmite());
        QCOMPARE(volumes.size(), std::size_t(1));
        QCOMPARE(volumes[0].filename().string(), "Tuka2009_" + cnpj(0) + "0101R.dec");
        // Only record 0 is examined: its first 550 bytes, without the line end.
        const std::string registro0 = leTudo(volumes[0]).substr(0, 550);
        QCOMPARE(registro0.substr(222, 1), std::string("1"));
        // The CREA typed here, not the one the file was delivered under, is the one written at
        // offset 371.
        QCOMPARE(registro0.substr(371, 12), std::string("390987654321"));
        QCOMPARE(crea, QStringLiteral("390987654321"));
    }

    void falhaDeEstruturaMostraORelatorioEVolta()
    {
        PastaTemporaria alvo;
        alvo.programa().garante();
        Store store(alvo.programa());
        ServicoDialogosRoteiro roteiro;
        TfmAnalis w(store, {});
        w.show();
        // ORVELA_TEST_FIXTURES is a macro that gives the folder of the test fixtures.
        w.edArquivo->setText(QStringLiteral(ORVELA_TEST_FIXTURES "/estrutura/falha-1901.txt"));
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmAnalis::PgFalha));
        QVERIFY(w.bbRelatorioEstrutura->isVisible());
        QCOMPARE(w.button(QWizard::FinishButton)->text(), QStringLiteral("&Fechar"));
        QVERIFY(w.button(QWizard::BackButton)->isVisible());
        QVERIFY(!w.button(QWizard::NextButton)->isVisible());
        QTest::mouseClick(w.button(QWizard::BackButton), Qt::LeftButton);
        QCOMPARE(w.currentId(), int(TfmAnalis::Pg00));

        // A missing file stays on the file page.
        w.edArquivo->setText(QString::fromStdString((alvo.caminho() / "nao-existe.dec").string()));
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmAnalis::Pg00));
        // Only the first message shown is checked.
        QCOMPARE(vistos(roteiro).value(0), QString::fromUtf8(kArquivoInexistente));
    }

    // The total of record 9 decides, before anything is read, which of the
    // two modes takes the file.
    void totalDeVinculosEscolheOModo()
    {
        PastaTemporaria alvo;
        alvo.programa().garante();
        Store store(alvo.programa());
        const fs::path arquivo = alvo.caminho() / "Tuka2009.txt";
        // The two cases sit on either side of 50,000. 50001 is refused in the analysis mode, and
        // 49999 is refused in the partition mode; both stay on Pg00.
        struct Caso {
            long long vinculos;
            bool particao;
            const char* mensagem;
        } casos[] = {
            {50001, false,
             "Esta declaração possui mais de 50.000 registros. Utilize a função \"Particionar "
             "Arquivo\" do menu Utilitários."},
            {49999, true,
             "Esta declaração não necessita ser particionada. Utilize a função Analisador para "
             "validar e transmitir a declaração."},
        };
        for (const auto& c : casos) {
            // The file holds only a record 9 carrying the total. The temporary stream is flushed
            // and closed at the end of this statement, before the wizard reads the file.
            std::ofstream(arquivo, std::ios::binary) << registro9(c.vinculos) << "\r\n";
            // A new recorder and wizard for each case keep each list of messages to this case
            // alone.
            ServicoDialogosRoteiro roteiro;
            TfmAnalis w(store, {.particao = c.particao});
            w.show();
            w.edArquivo->setText(QString::fromStdString(arquivo.string()));
            avanca(w);
            QCOMPARE(w.currentId(), int(TfmAnalis::Pg00));
            QCOMPARE(vistos(roteiro), QStringList{QString::fromUtf8(c.mensagem)});
        }
    }

    void particaoGravaVolumesP()
    {
        PastaTemporaria origem, alvo;
        // The capacity passed here makes the 50,000-bond sample come out as a single source file,
        // which arquivoDeclaracao requires.
        const fs::path arquivo = arquivoDeclaracao(origem, 1, 50000, {}, 200'000'000);
        QVERIFY(!arquivo.empty());
        alvo.programa().garante();
        Store store(alvo.programa());
        ServicoDialogosRoteiro roteiro;
        QString crea = QStringLiteral("(nenhum)");
        TfmAnalis w(store, {.particao = true});
        w.defineCreaAtual([&](const QString& c) { crea = c; });
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Assistente para Particionar Arquivo"));
        QVERIFY(!w.findChild<QLabel*>(QStringLiteral("lbVerificacao")));
        w.edArquivo->setText(QString::fromStdString(arquivo.string()));
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmAnalis::Pg01));
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Assistente para Particionar um Arquivo TUKA %1").arg(AnoBase));
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("lbParticao"))->isVisible());
        QVERIFY(!w.pagina01->cbDrive->isVisible());
        QVERIFY(!w.pagina01->edCrea->isVisible());
        // Enter, as a person presses it, writes: the focus is not left on "< &Voltar".
        QCOMPARE(w.focusWidget(), w.button(QWizard::NextButton));
        QTest::keyClick(w.focusWidget(), Qt::Key_Return);
        QCOMPARE(w.currentId(), int(TfmAnalis::Pg02));
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("lbParticionado"))->isVisible());
        QVERIFY(!w.pagina02->bbTransmitir->isVisible());

        const auto volumes = volumesEm(alvo.programa().transmite());
        QCOMPARE(volumes.size(), std::size_t(2));
        long long vinculos = 0;
        // The source file's CREA is read at the same offset that is checked in each volume below.
        const std::string creaOriginal = leTudo(arquivo).substr(371, 12);
        for (const auto& v : volumes) {
            const std::string s = leTudo(v);
            // The first record of each volume carries " P" at offset 396.
            QCOMPARE(s.substr(396, 2), std::string(" P"));
            // The file's own CREA stays in force.
            QCOMPARE(s.substr(371, 12), creaOriginal);
            // Volumes are made of whole 552-byte lines. Records whose byte 22 is '2' are counted
            // across both volumes; a total of exactly 50,000 means no bond was lost or written
            // twice.
            QVERIFY(s.size() % 552 == 0);
            for (std::size_t i = 0; i < s.size(); i += 552)
                vinculos += s[i + 22] == '2';
        }
        QCOMPARE(vinculos, 50000LL);
        // The last page names the folder and both files.
        QLabel* pastaVolumes = nullptr;
        // pagina02 can hold several labels with this name; the last visible one is the one
        // checked.
        for (auto* l : w.pagina02->findChildren<QLabel*>(QStringLiteral("lbPastaVolumes")))
            if (l->isVisible())
                pastaVolumes = l;
        QVERIFY(pastaVolumes);
        QCOMPARE(pastaVolumes->text(), textoPasta(volumes));
        const QStringList vistas = vistos(roteiro);
        QCOMPARE(vistas.size(), 1);
        QVERIFY2(vistas[0].startsWith(
                     QStringLiteral("A declaração foi particionada em 2 arquivos, que se encontram "
                                    "em ")),
                 qPrintable(vistas[0]));
        // The callback must have been called. An empty CREA is expected only when the file's own
        // code is twelve zeros; otherwise the value given must equal the file's code.
        QCOMPARE(crea.isEmpty() ? QStringLiteral("000000000000") : crea,
                 QString::fromStdString(creaOriginal));
    }

    // The main window's commands: "Analisador" takes the file given on the
    // command line and, written, leaves its CREA as the program's and the
    // transmission to follow; "Particionar" opens the partition mode.
    void comandosDaJanelaPrincipal()
    {
        PastaTemporaria origem, alvo;
        const fs::path arquivo = arquivoDeclaracao(origem, 1, 2);
        QVERIFY(!arquivo.empty());
        alvo.programa().garante();
        // TdmOrvela takes ownership of the store opened on the target program folder.
        TdmOrvela dm{std::make_unique<Store>(alvo.programa())};
        TfmORVELA janela{dm};
        registraComandosAnalisador(janela);
        // A CREA is set before the command so the test can see the written file's empty CREA
        // replace it.
        janela.valores().CodigoCrea = QStringLiteral("590123456789");
        // The wizard started by "Analisador" opens with this file.
        janela.valores().ArquivoAbertura = QString::fromStdString(arquivo.string());
        ServicoDialogosRoteiro roteiro;
        QStringList visto;
        QTimer passo;
        passo.setInterval(10);
        // Drives whichever TfmAnalis is visible. In partition mode it records the title and
        // rejects. On Pg00 it records the file field and goes on; on Pg01 it picks the first drive
        // and goes on; on Pg02 it transmits.
        connect(&passo, &QTimer::timeout, [&] {
            for (QWidget* j : QApplication::topLevelWidgets()) {
                auto* a = qobject_cast<TfmAnalis*>(j);
                if (!a || !a->isVisible())
                    continue;
                if (a->particao()) {
                    visto << a->windowTitle();
                    a->reject();
                } else if (a->currentId() == TfmAnalis::Pg00) {
                    visto << a->edArquivo->text();
                    avanca(*a);
                } else if (a->currentId() == TfmAnalis::Pg01) {
                    a->pagina01->cbDrive->setCurrentIndex(0);
                    avanca(*a);
                } else if (a->currentId() == TfmAnalis::Pg02) {
                    QTest::mouseClick(a->pagina02->bbTransmitir, Qt::LeftButton);
                }
                return;
            }
        });
        passo.start();
        janela.executaComando(QStringLiteral("Analisador"));
        QCOMPARE(visto, QStringList{QString::fromStdString(arquivo.string())});
        // The file's empty CREA replaced the preset "590123456789".
        QCOMPARE(janela.valores().CodigoCrea, QString());
        // Choosing Transmitir leaves the main window's transmission field shown.
        QVERIFY(janela.findChild<QLineEdit*>(QStringLiteral("edTransmitir"))->isVisibleTo(&janela));
        QCOMPARE(volumesEm(alvo.programa().transmite()).size(), std::size_t(1));

        visto.clear();
        janela.executaComando(QStringLiteral("Particionar"));
        passo.stop();
        QCOMPARE(visto, QStringList{QStringLiteral("Assistente para Particionar Arquivo")});
    }

    // From the transmission window: the volume is fixed, the way back and
    // "&Transmitir" are gone; an analysed volume asks first.
    void abertoDaJanelaDeTransmissao()
    {
        PastaTemporaria pasta;
        pasta.programa().garante();
        Store store(pasta.programa());
        declaracaoLimpa(store, 1, 2);
        // The volume is generated straight into the transmission folder, so the transmission
        // window lists it.
        const auto gerados = geraVolumes(store, pasta.programa().transmite());
        QCOMPARE(gerados.size(), std::size_t(1));
        ServicoDialogosRoteiro roteiro;
        TfmTransmite t(pasta.programa(), TfmTransmite::Modo::Transmissao);
        std::vector<fs::path> analisados;
        // The transmission window calls this for the chosen volume; the wizard runs in
        // transmission mode with that window as its parent.
        t.defineAnalise([&](const fs::path& v) {
            analisados.push_back(v);
            TfmAnalis a(store, {.daTransmissao = true, .arquivo = QString::fromStdString(v.string())}, &t);
            a.show();
            QVERIFY(!a.edArquivo->isVisible());
            QVERIFY(!a.bbLocalizar->isVisible());
            QVERIFY(!a.button(QWizard::BackButton)->isVisible());
            avanca(a);
            QCOMPARE(a.currentId(), int(TfmAnalis::Pg01));
            a.pagina01->cbDrive->setCurrentIndex(0);
            avanca(a);
            QCOMPARE(a.currentId(), int(TfmAnalis::Pg02));
            QVERIFY(!a.pagina02->bbTransmitir->isVisible());
        });
        t.show();
        auto* sb = t.findChild<QPushButton*>(QStringLiteral("sbAnalisar"));
        // Analysing is disabled until a volume is selected.
        QVERIFY(!sb->isEnabled());
        auto* lv = t.findChild<QTreeWidget*>(QStringLiteral("lvArquivos"));
        QCOMPARE(lv->topLevelItemCount(), 1);
        lv->topLevelItem(0)->setSelected(true);
        QVERIFY(sb->isEnabled());
        // "Não" to "já foi analisado": nothing runs.
        roteiro.responde(Resposta::Nao);
        QTest::mouseClick(sb, Qt::LeftButton);
        QCOMPARE(vistos(roteiro),
                 QStringList{
                     QStringLiteral("O Arquivo selecionado já foi analisado. Deseja executar mesmo assim?")});
        QVERIFY(analisados.empty());
        QVERIFY(sb->isEnabled());
        roteiro.responde(Resposta::Sim);
        QTest::mouseClick(sb, Qt::LeftButton);
        // The analysed path is the generated volume itself.
        QCOMPARE(analisados, gerados);
        // The folder was listed again: the volume is still the only one, and it is analysed.
        QCOMPARE(lv->topLevelItemCount(), 1);
    }

    // Volume 02 of a partition, analysed from the transmission window, is
    // written back as volume 02: volume 01 stays as it was.
    void volumeDeParticaoEhRegravadoSobSeuNome()
    {
        PastaTemporaria pasta;
        pasta.programa().garante();
        Store store(pasta.programa());
        declaracaoLimpa(store, 2, 150);
        std::vector<fs::path> conjunto;
        {
            DialogosRoteirizados d;
            GeracaoDeclaracao g(store, d);
            ParametrosGeracao p;
            // The capacity, the size of 200 lines of 552 bytes, splits this sample into two
            // volumes, as checked below.
            p.destino = DestinoVolumes{pasta.programa().transmite(), 'C', false, 200 * 552};
            p.opcoes.particao = true;
            p.opcoes.dataGeracao = "15012010";
            for (const auto& v : g.executa(p).volumes)
                conjunto.push_back(v.caminho);
        }
        QCOMPARE(conjunto.size(), std::size_t(2));
        // Volume 01's bytes are kept so the test can show that rewriting volume 02 leaves them
        // unchanged.
        const std::string volume01 = leTudo(conjunto[0]);
        const std::string nome02 = conjunto[1].filename().string();

        ServicoDialogosRoteiro roteiro;
        TfmTransmite t(pasta.programa(), TfmTransmite::Modo::Transmissao);
        t.defineAnalise([&](const fs::path& v) {
            TfmAnalis a(store, {.daTransmissao = true, .arquivo = QString::fromStdString(v.string())}, &t);
            a.show();
            avanca(a);
            QCOMPARE(a.currentId(), int(TfmAnalis::Pg01));
            a.pagina01->cbDrive->setCurrentIndex(0);
            // Answers "Sim" in advance to the question about writing over the existing file.
            roteiro.responde(Resposta::Sim);
            avanca(a);
            QCOMPARE(a.currentId(), int(TfmAnalis::Pg02));
        });
        t.show();
        auto* lv = t.findChild<QTreeWidget*>(QStringLiteral("lvArquivos"));
        QCOMPARE(lv->topLevelItemCount(), 2);
        // Only the item whose tooltip names volume 02 is selected; every other item is deselected.
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            lv->topLevelItem(i)->setSelected(
                lv->topLevelItem(i)->toolTip(0).contains(QString::fromStdString(nome02)));
        QTest::mouseClick(t.findChild<QPushButton*>(QStringLiteral("sbAnalisar")), Qt::LeftButton);

        // The only question shown is the overwrite question for volume 02 on drive C.
        QCOMPARE(vistos(roteiro),
                 QStringList{QStringLiteral("Existe um arquivo de nome \"%1\" no drive C: .\n"
                                            "Autoriza gravar sobre?")
                                 .arg(QString::fromStdString(nome02))});
        // The folder still holds exactly the same two files under the same names.
        QCOMPARE(volumesEm(pasta.programa().transmite()), conjunto);
        QVERIFY(leTudo(conjunto[0]) == volume01);
        QVERIFY(verificaVolume(conjunto[1]));
        QCOMPARE(lv->topLevelItemCount(), 2);
    }
};

// QTEST_MAIN builds the application object and runs every private slot in order. The moc include
// supplies the Q_OBJECT code for a class declared in this .cpp file.
QTEST_MAIN(TstAnalisador)
#include "tst_analisador.moc"
