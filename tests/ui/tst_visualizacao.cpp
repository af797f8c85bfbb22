// The report preview as a person uses it: where it opens, the keys that move
// and zoom it, the hints that name them, saving from it, and the file chooser
// that saving opens.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <functional>

#include "app/AplicacaoOrvela.h"
#include "reports/RelatorioOrvela.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"

using namespace orvela;

namespace {

// Holds the open preview dialog, the QPrintPreviewWidget found inside it and that widget's
// QGraphicsView; the pointers belong to the dialog and are only meant for use inside the callback
// given to comVisualizacao.
struct Previa {
    QPrintPreviewDialog* dialogo;
    QPrintPreviewWidget* paginas;
    QGraphicsView* vista;
    // The tests judge which part of the pages is shown by comparing this scroll bar's value with
    // its minimum and maximum.
    QScrollBar* rolagem() const { return vista->verticalScrollBar(); }
};

// The file layout: several pages, and no declaration needed.
const relatorios::Parametros kCartela = {
    {"Versao", "2009.01.01"}, {"AnoBase", "2009"}, {"TipoRelatorio", "Descrição do arquivo TUKA2009"}};

// Opens the preview as the program does and hands it over once it is shown,
// active and laid out.
void comVisualizacao(Store& store, const std::function<void(Previa&)>& f)
{
    // Set by the viewer hook and checked after executa returns, so a report that never reached the
    // preview fails the test instead of passing with no checks run.
    bool aberta = false;
    RelatorioOrvela::defineVisualizador([&](QPrintPreviewDialog& d) {
        aberta = true;
        // A failing QVERIFY here only returns from this lambda, so f is skipped while executa
        // still goes on.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::qWait(50);  // the queued work of the first layout
        // vista stays null until it is looked up under the preview widget, which must be found
        // first.
        Previa p{&d, d.findChild<QPrintPreviewWidget*>(), nullptr};
        QVERIFY(p.paginas);
        p.vista = p.paginas->findChild<QGraphicsView*>();
        QVERIFY(p.vista);
        f(p);
    });
    // DestinoRelatorio::Visualizacao is the destination that leads into the hook installed above.
    QVERIFY(RelatorioOrvela::executa(store, "Cartela", kCartela, DestinoRelatorio::Visualizacao));
    // Installs an empty function in place of the hook once the report is done.
    RelatorioOrvela::defineVisualizador({});
    QVERIFY(aberta);
}

// Keys go where the keyboard's focus is, as a person's do.
void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    // Stops the step when no widget has the focus, since there is nothing to send the key to.
    QWidget* foco = QApplication::focusWidget();
    QVERIFY(foco);
    QTest::keyClick(foco, k, m);
    // The short wait lets the queued scrolling and repaint work run before the step reads the
    // scroll bar, page or zoom.
    QTest::qWait(20);
}

// Saves a picture only when ORVELA_CAPTURAS names a folder, as NAME.png inside it; with the
// variable unset or empty it does nothing.
void foto(QWidget* w, const char* nome)
{
    const QString dir = qEnvironmentVariable("ORVELA_CAPTURAS");
    if (!dir.isEmpty())
        QVERIFY(w->grab().save(dir + "/" + nome + ".png"));
}

// Every text a person can read in the widget and its children, item views included.
QStringList textos(QWidget* w)
{
    QStringList l;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // Hidden children are skipped, so only what is on screen counts; empty tooltips still go
        // into the list as empty strings.
        if (!c->isVisible())
            continue;
        l << c->toolTip();
        if (auto* r = qobject_cast<QLabel*>(c))
            l << r->text();
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            l << b->text();
        // Only non-editable combos contribute their items.
        if (auto* cb = qobject_cast<QComboBox*>(c); cb && !cb->isEditable())
            for (int i = 0; i < cb->count(); ++i)
                l << cb->itemText(i);
        // For item views, each column's header and each row directly under the root index are
        // read; nested rows below those are not visited.
        if (auto* v = qobject_cast<QAbstractItemView*>(c)) {
            auto* m = v->model();
            for (int col = 0; col < m->columnCount(v->rootIndex()); ++col) {
                l << m->headerData(col, Qt::Horizontal).toString();
                for (int lin = 0; lin < m->rowCount(v->rootIndex()); ++lin)
                    l << m->index(lin, col, v->rootIndex()).data().toString();
            }
        }
    }
    // Actions are taken whether or not they are visible, unlike the widgets above.
    for (QAction* a : w->findChildren<QAction*>())
        l << a->text();
    return l;
}

}  // namespace

class TstVisualizacao : public QObject {
    Q_OBJECT

    teste::PastaTemporaria pasta_;
    // Built once in initTestCase on the program folder of pasta_ and shared by every test in this
    // class.
    std::unique_ptr<Store> store_;

private slots:
    void initTestCase() { store_ = std::make_unique<Store>(pasta_.programa()); }

    // The top of the first page, as wide as the window, and the keys go to the pages.
    void abreNoTopoDaPrimeiraPaginaNaLarguraDaJanela()
    {
        ServicoDialogosRoteiro r;
        comVisualizacao(*store_, [](Previa& p) {
            foto(p.dialogo, "visualizacao-aberta");
            // More than two pages keeps "page 2" (Ctrl+Page Down) and "last page" (Ctrl+End)
            // different checks in teclasMovemEAmpliam.
            QVERIFY(p.paginas->pageCount() > 2);
            QCOMPARE(p.paginas->zoomMode(), QPrintPreviewWidget::FitToWidth);
            // The toolbar action must agree with the widget's zoom mode, so both are checked.
            QVERIFY(p.dialogo->findChild<QAction*>("fitWidthAction")->isChecked());
            QCOMPARE(p.paginas->currentPage(), 1);
            // The value at the minimum is the top of the first page; the next check makes sure
            // there is room to scroll, or the movement checks later would prove nothing.
            QCOMPARE(p.rolagem()->value(), p.rolagem()->minimum());
            QVERIFY(p.rolagem()->maximum() > p.rolagem()->minimum());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p.vista));

            // A larger window keeps the view fitted and at the top.
            p.dialogo->showNormal();
            // Leaves the maximized or any other state first, so the resize to 700 by 500 takes
            // effect.
            p.dialogo->resize(700, 500);
            QTest::qWait(50);
            QCOMPARE(p.rolagem()->value(), p.rolagem()->minimum());
        });
    }

    // Each key moves the visible area or the zoom as a document viewer does.
    void teclasMovemEAmpliam()
    {
        ServicoDialogosRoteiro r;
        comVisualizacao(*store_, [](Previa& p) {
            // A step: its name for messages, the key and modifiers, and a check given the scroll
            // value and zoom factor read just before the key.
            struct Passo {
                const char* nome;
                Qt::Key tecla;
                Qt::KeyboardModifiers mod;
                std::function<bool(int antes, qreal zoomAntes)> confere;
            };
            auto* v = p.rolagem();
            auto* w = p.paginas;
            // Order matters, since each step starts where the previous one left off: Page Up must
            // return above where Page Down went, Home sets page 1 so that Ctrl+Page Down lands on
            // 2, Ctrl+mais is measured from the zoom Ctrl+menos left, and Ctrl+2 restores fit to
            // width after Ctrl+0.
            const Passo passos[] = {
                {"Page Down", Qt::Key_PageDown, {}, [&](int a, qreal) { return v->value() > a; }},
                {"Page Up", Qt::Key_PageUp, {}, [&](int a, qreal) { return v->value() < a; }},
                {"seta abaixo", Qt::Key_Down, {}, [&](int a, qreal) { return v->value() > a; }},
                {"seta acima", Qt::Key_Up, {}, [&](int a, qreal) { return v->value() < a; }},
                {"Ctrl+End", Qt::Key_End, Qt::ControlModifier,
                 [&](int, qreal) {
                     // Ctrl+End must both scroll to the bottom and make the last page current,
                     // e.g. page 3 of 3.
                     return v->value() == v->maximum() && w->currentPage() == w->pageCount();
                 }},
                {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier,
                 [&](int, qreal) { return v->value() == v->minimum() && w->currentPage() == 1; }},
                {"End", Qt::Key_End, {}, [&](int, qreal) { return v->value() == v->maximum(); }},
                {"Home", Qt::Key_Home, {}, [&](int, qreal) { return v->value() == v->minimum(); }},
                {"Ctrl+Page Down", Qt::Key_PageDown, Qt::ControlModifier,
                 [&](int, qreal) { return w->currentPage() == 2; }},
                {"Ctrl+Page Up", Qt::Key_PageUp, Qt::ControlModifier,
                 [&](int, qreal) { return w->currentPage() == 1; }},
                {"Ctrl+menos", Qt::Key_Minus, Qt::ControlModifier,
                 [&](int, qreal z) { return w->zoomFactor() < z; }},
                {"Ctrl+mais", Qt::Key_Plus, Qt::ControlModifier,
                 [&](int, qreal z) { return w->zoomFactor() > z; }},
                {"Ctrl+0", Qt::Key_0, Qt::ControlModifier,
                 [&](int, qreal) { return w->zoomMode() == QPrintPreviewWidget::FitInView; }},
                {"Ctrl+2", Qt::Key_2, Qt::ControlModifier,
                 [&](int, qreal) { return w->zoomMode() == QPrintPreviewWidget::FitToWidth; }},
            };
            for (const auto& passo : passos) {
                // Read before the key, so the check compares against the state the key started
                // from.
                const int antes = v->value();
                const qreal zoom = w->zoomFactor();
                tecla(passo.tecla, passo.mod);
                // On failure the message shows the scroll before and after with its range, the
                // current page and the zoom before and after.
                QVERIFY2(passo.confere(antes, zoom),
                         qPrintable(QStringLiteral("%1: rolagem %2 -> %3 (%4..%5), página %6, zoom %7 -> %8")
                                        .arg(passo.nome)
                                        .arg(antes)
                                        .arg(v->value())
                                        .arg(v->minimum())
                                        .arg(v->maximum())
                                        .arg(w->currentPage())
                                        .arg(zoom)
                                        .arg(w->zoomFactor())));
                // Pictures after Ctrl+End and Ctrl+Home show the last and first page, when
                // ORVELA_CAPTURAS is set.
                if (QByteArray(passo.nome) == "Ctrl+End")
                    foto(p.dialogo, "visualizacao-ctrl-end");
                if (QByteArray(passo.nome) == "Ctrl+Home")
                    foto(p.dialogo, "visualizacao-ctrl-home");
            }
            // The keys work with the focus on the pages, never stolen by the toolbar.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p.vista));
        });
    }

    // The hint of each toolbar button with a key names it.
    void dicasDosBotoesNomeiamAsTeclas()
    {
        ServicoDialogosRoteiro r;
        comVisualizacao(*store_, [](Previa& p) {
            // Keyed by the action's tooltip with the button's tooltip as value; only the keys are
            // checked, so the action tooltips must carry the key names.
            QMap<QString, QString> dicas;
            // Only the first toolbar found in the dialog is searched, and only buttons that have a
            // default action.
            for (auto* b : p.dialogo->findChild<QToolBar*>()->findChildren<QToolButton*>())
                if (b->defaultAction())
                    dicas[b->defaultAction()->toolTip()] = b->toolTip();
            const QString esperadas[] = {"Primeira página (Ctrl+Home)",
                                         "Página anterior (Ctrl+PgUp)",
                                         "Próxima página (Ctrl+PgDown)",
                                         "Última página (Ctrl+End)",
                                         "Ampliar (Ctrl++)",
                                         "Reduzir (Ctrl+-)",
                                         "Ajustar à largura (Ctrl+2)",
                                         "Página inteira (Ctrl+0)",
                                         "Imprimir (Ctrl+P)",
                                         "Salvar como PDF ou texto (Ctrl+S)"};
            for (const QString& e : esperadas)
                QVERIFY2(dicas.contains(e), qPrintable(e + " | " + QStringList(dicas.keys()).join(" | ")));
        });
    }

    // Saving from the preview: plain text for a ".txt" name, else PDF, and a
    // name with no extension gets ".pdf".
    void salvarComoPeloNome()
    {
        // Each case: the name typed in the chooser, the file expected on disk, and whether its
        // content must be text; the upper-case ".TXT" case shows the extension is matched without
        // regard to case.
        const struct {
            const char* digitado;
            const char* gravado;
            bool texto;
        } casos[] = {
            {"cartela", "cartela.pdf", false},
            {"escolhido.pdf", "escolhido.pdf", false},
            {"cartela-texto.txt", "cartela-texto.txt", true},
            {"MAIUSCULO.TXT", "MAIUSCULO.TXT", true},
        };
        // A folder of its own, so the file count at the end sees only what these saves wrote.
        teste::PastaTemporaria destino;
        const QDir dir(QString::fromStdString(destino.caminho().string()));
        for (const auto& c : casos) {
            ServicoDialogosRoteiro r;
            // The full path given here is what the save chooser is to answer with in this case.
            r.arquivo(dir.filePath(c.digitado));
            comVisualizacao(*store_, [](Previa&) { tecla(Qt::Key_S, Qt::ControlModifier); });
            // Exactly one message must have been shown, the success message.
            QCOMPARE(r.vistos.size(), size_t(1));
            QCOMPARE(r.vistos[0].texto, QString("Documento salvo com sucesso."));
            QFile f(dir.filePath(c.gravado));
            QVERIFY2(f.open(QIODevice::ReadOnly), c.gravado);
            const QByteArray b = f.readAll();
            // Text output starts with the TipoRelatorio value of kCartela and a newline; PDF
            // output starts with "%PDF-".
            if (c.texto)
                QVERIFY2(QString::fromUtf8(b).startsWith("Descrição do arquivo TUKA2009\n"), c.gravado);
            else
                QVERIFY2(b.startsWith("%PDF-"), c.gravado);
        }
        // One file per case: "cartela" must give only cartela.pdf, with no extra file under the
        // typed name.
        QCOMPARE(dir.entryList(QDir::Files).size(), int(std::size(casos)));
    }

    // The real file chooser, from Ctrl+S in the preview: it speaks Portuguese
    // (with Qt's pt_BR texts and the Brazilian locale, as the program starts),
    // and "Plain Text" chosen with a name typed without an extension writes
    // the report as text in "NAME.txt".
    void salvarNoSeletorDeArquivosSemIngles()
    {
        // Translations and the Brazilian locale are set before the chooser is built, so its labels
        // and dates follow them.
        carregaTraducoes(*qApp);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        teste::PastaTemporaria pasta;
        const QDir dir(QString::fromStdString(pasta.caminho().string()));
        // A folder and a file in the chooser's folder, so its list has names whose presence proves
        // it was read.
        QVERIFY(dir.mkdir("Relatorios"));
        {
            QFile f(dir.filePath("antigo.pdf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-\n");
        }
        QStringList vistos, mensagens;
        // Guards against handling the same chooser twice: the waits below run the event loop, so
        // the timer can fire again while the chooser is still the active modal widget.
        bool escolhendo = false;
        QTimer atende;
        atende.setInterval(50);
        // The chooser and the message boxes run their own loops inside Ctrl+S, so this timer polls
        // every 50 ms for whichever modal widget is active and answers it.
        connect(&atende, &QTimer::timeout, this, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<QFileDialog*>(m); d && !escolhendo) {
                escolhendo = true;
                d->setDirectory(dir);
                QTest::qWait(300);  // the folder is read in the background
                // The texts are taken before anything is typed, so they show the chooser as first
                // shown in the folder.
                vistos = textos(d);
                auto* tipos = d->findChild<QComboBox*>("fileTypeCombo");
                auto* nome = d->findChild<QLineEdit*>("fileNameEdit");
                QVERIFY(tipos && nome);
                // The second type, chosen with the keyboard.
                tipos->setFocus();
                // From the first file type, Down selects the second one, which must be plain text.
                QTest::keyClick(tipos, Qt::Key_Down);
                QCOMPARE(tipos->currentText(), QString("Plain Text (TXT) (*.txt)"));
                nome->setFocus();
                QTest::keyClicks(nome, "resumo");
                // Return accepts the dialog with the typed name "resumo" and the type chosen
                // above.
                QTest::keyClick(nome, Qt::Key_Return);
            } else if (auto* caixa = qobject_cast<QMessageBox*>(m)) {
                mensagens << caixa->text();
                // Every message box is accepted and its text kept, in order.
                caixa->accept();
            }
        });
        atende.start();
        comVisualizacao(*store_, [](Previa&) { tecla(Qt::Key_S, Qt::ControlModifier); });
        atende.stop();

        // (No printer where the tests run: the preview's warning comes first.)
        QVERIFY2(!mensagens.isEmpty() && mensagens.last() == "Documento salvo com sucesso.",
                 qPrintable(mensagens.join(" | ")));
        QFile f(dir.filePath("resumo.txt"));
        // On failure the message lists the files that were written instead.
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(dir.entryList(QDir::Files).join(" ")));
        QVERIFY(QString::fromUtf8(f.readAll()).startsWith("Descrição do arquivo TUKA2009\n"));

        const QString texto = vistos.join(" | ");
        QVERIFY2(texto.contains("Relatorios") && texto.contains("antigo.pdf"), qPrintable(texto));
        // Both the folder's entries and two Portuguese labels must be among the texts.
        QVERIFY2(texto.contains("Pasta") && texto.contains("Nome do arquivo"), qPrintable(texto));
        const QStringList ingles = {"Folder", "Look", "File", "Files",    "Save",    "Cancel",   "Name",
                                    "Size",   "Type", "Date", "Modified", "Back",    "Forward",  "Parent",
                                    "Detail", "List", "View", "Drive",    "Unknown", "document", "Jan",
                                    "Feb",    "Mar",  "Apr",  "May",      "Jun",     "Jul",      "Aug",
                                    "Sep",    "Oct",  "Nov",  "Dec"};
        // Splitting on every non-letter makes the check match whole words: "Tipo | Tamanho" gives
        // "Tipo" and "Tamanho", neither of which equals "Type" or "Size".
        const QStringList palavras = texto.split(QRegularExpression("[^\\p{L}]+"), Qt::SkipEmptyParts);
        for (const QString& p : ingles)
            QVERIFY2(!palavras.contains(p), qPrintable(p + " em: " + texto));
        // Dates as the program writes them.
        QVERIFY2(texto.contains(QRegularExpression("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d")), qPrintable(texto));
    }
};

QTEST_MAIN(TstVisualizacao)
#include "tst_visualizacao.moc"
