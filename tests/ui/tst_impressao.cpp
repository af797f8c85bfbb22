/*
 * Exercises the print wizard and the report runner against one store that is filled once for the
 * whole test case. Each test opens a fresh wizard through assistente(), which starts on page 2 or
 * on page 3, and reaches the selection page through paginaUm(). A scripted dialog service records
 * each message and its type, answers confirmations, and can report that no printer is installed.
 * Static hooks on RelatorioOrvela replace the print preview dialog and the printer setup dialog,
 * so tests can inspect a running preview or send printing to a PDF file. cleanup() resets the
 * preview hook after every test.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "core/engine/DeclaracaoTeste.h"
#include "reports/RelatorioOrvela.h"
#include "reports/ufmRelatorio.h"
#include "reports/ufmRelatorio01.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"

using namespace orvela;

namespace {

// Keeps only the message texts, in the order shown; tests read r.vistos directly when they also
// need each message's type.
QStringList vistos(const ServicoDialogosRoteiro& r)
{
    QStringList l;
    for (const auto& v : r.vistos)
        l << v.texto;
    return l;
}

// A widget missing under the given object name ends the whole run through qFatal, so a renamed
// widget fails loudly instead of leading to a null dereference.
template <typename T>
T* filho(QWidget* w, const char* nome)
{
    auto* f = w->findChild<T*>(nome);
    if (!f)
        qFatal("sem %s", nome);
    return f;
}

// Clicks on the text of a list line, as the user does.
void clicaLinha(QListWidget* l, int linha)
{
    // The click point lies a quarter of the line's width right of its centre; for a 200-pixel line
    // centred at x 100 that is x 150, on the item's text, and the tests expect this click to
    // toggle the line's check state.
    const QRect r = l->visualItemRect(l->item(linha));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center() + QPoint(r.width() / 4, 0));
}

}  // namespace

class TesteImpressao : public QObject {
    Q_OBJECT

    teste::PastaTemporaria pasta_;
    // The store is opened on pasta_ in initTestCase and is shared by every test, so rows added
    // there are visible everywhere.
    std::unique_ptr<Store> store_;
    // A member rather than a local, because the configuration holds only a pointer to it and the
    // wizard may write through that pointer until it is destroyed.
    QString recibo_;

    // Each call resets the receipt to the same number and hands the wizard its address; an
    // inactive window only produces a warning, although tests that check focus rely on activation.
    std::unique_ptr<TfmRelatorio> assistente(bool pagina3 = false, bool semDeclaracao = false)
    {
        TfmRelatorio::Configuracao c;
        c.ano = "2009";
        c.comecaNaPagina3 = pagina3;
        c.semDeclaracao = semDeclaracao;
        recibo_ = "590123456789";
        c.codigoRecibo = &recibo_;
        auto w = std::make_unique<TfmRelatorio>(*store_, std::move(c));
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("janela não ativada");
        return w;
    }

    // From page 2 to page 1 with the given order.
    TfmRelatorio01* paginaUm(TfmRelatorio& w, const char* ordem = "rbPis")
    {
        // The first next() lands on the page with the order buttons, which must be set before the
        // second next() reaches the selection page; qobject_cast gives null if that page is not a
        // TfmRelatorio01.
        w.next();
        filho<QRadioButton>(w.currentPage(), ordem)->setChecked(true);
        w.next();
        return qobject_cast<TfmRelatorio01*>(w.currentPage());
    }

private slots:
    // Runs once before all tests: two establishments with three links each, plus two employees
    // with no PIS in the establishment built from cnpj(0).
    void initTestCase()
    {
        store_ = std::make_unique<Store>(pasta_.programa());
        teste::declaracaoLimpa(*store_, 2, 3);
        // An employee without PIS, twice on the same day: the name tells them apart.
        const auto& esq = Esquema::instancia();
        auto e = teste::estabelecimentoLimpo(esq.tabela("BD8Emp"), teste::cnpj(0), "01", 5);
        for (const char* nome : {"Zelia Sem Pis", "Yara Sem Pis"}) {
            auto v = teste::vinculoLimpo(esq.tabela("BD8Vinc"), e, 90);
            // Eleven zeros stand for a missing PIS, so the two employees tie on PIS and differ
            // only by name.
            v["CoPisPasepEmpregado"] = "00000000000";
            v["NoEmpregado"] = nome;
            insere(*store_, v);
        }
    }

    // Runs after every test, so a preview lambda that captures a test's locals never outlives
    // them.
    void cleanup() { RelatorioOrvela::defineVisualizador({}); }

    void pagina3SemDeclaracaoSoOfereceOProtocolo()
    {
        ServicoDialogosRoteiro r;
        auto w = assistente(true, true);
        QCOMPARE(w->windowTitle(), QString("Assistente de Impressão"));
        auto* decl = filho<QRadioButton>(w.get(), "rbDeclaracao");
        // Without a declaration the declaration option is disabled and unchecked, and the protocol
        // option is chosen in its place.
        QVERIFY(!decl->isEnabled());
        QVERIFY(!decl->isChecked());
        QVERIFY(filho<QRadioButton>(w.get(), "rbProtocolo")->isChecked());

        auto w2 = assistente(true, false);
        QVERIFY(filho<QRadioButton>(w2.get(), "rbDeclaracao")->isChecked());
        w2->next();
        QCOMPARE(w2->currentId(), int(TfmRelatorio::Pagina02));
        QCOMPARE(w2->windowTitle(), QString("Assistente para Imprimir Declaração"));
    }

    void cancelarApagaORecibo()
    {
        auto w = assistente();
        w->next();
        // reject() acts as the wizard's cancel, and through the stored pointer it must leave
        // recibo_ empty.
        w->reject();
        QVERIFY(recibo_.isEmpty());
    }

    void nadaMarcadoRecusa()
    {
        ServicoDialogosRoteiro r;
        auto w = assistente();
        auto* p1 = paginaUm(*w);
        QTest::mouseClick(filho<QPushButton>(p1, "bbVisualizar"), Qt::LeftButton);
        // Visualizar with no establishment marked is refused before any report runs.
        QCOMPARE(vistos(r), QStringList{"É necessário selecionar uma empresa antes de imprimir"});

        auto* empresas = filho<QListWidget>(p1, "lbEmpresas");
        QCOMPARE(empresas->count(), 2);
        clicaLinha(empresas, 0);
        QCOMPARE(empresas->item(0)->checkState(), Qt::Checked);
        filho<QRadioButton>(p1, "rbParcial")->click();
        QTest::mouseClick(filho<QPushButton>(p1, "bbVisualizar"), Qt::LeftButton);
        // With an establishment marked but Parcial chosen and no employee picked, the second
        // refusal is the last message recorded.
        QCOMPARE(vistos(r).last(), QString("É necessário selecionar um empregado antes de imprimir"));
    }

    void parcialComDoisMarcadosVoltaAoTotal()
    {
        ServicoDialogosRoteiro r;
        auto w = assistente();
        auto* p1 = paginaUm(*w);
        auto* empresas = filho<QListWidget>(p1, "lbEmpresas");
        clicaLinha(empresas, 0);
        empresas->setCurrentRow(1);
        QTest::keyClick(empresas, Qt::Key_Return);  // Enter toggles the current line
        QCOMPARE(empresas->item(1)->checkState(), Qt::Checked);
        filho<QRadioButton>(p1, "rbParcial")->click();
        // Choosing Parcial with two establishments marked is refused, the choice falls back to
        // Total, and no employees are listed.
        QCOMPARE(vistos(r), QStringList{"Não pode imprimir mais de um estabelecimento parcial por vez."});
        QVERIFY(filho<QRadioButton>(p1, "rbTotal")->isChecked());
        QCOMPARE(filho<QListWidget>(p1, "lbEmpregados")->count(), 0);
    }

    void parcialSemPisEscolheTambemPeloNome()
    {
        ServicoDialogosRoteiro r;
        auto w = assistente();
        auto* p1 = paginaUm(*w, "rbNome");
        auto* empresas = filho<QListWidget>(p1, "lbEmpresas");
        clicaLinha(empresas, 0);
        filho<QRadioButton>(p1, "rbParcial")->click();
        auto* empregados = filho<QListWidget>(p1, "lbEmpregados");
        // Five lines: the establishment's three links plus the two employees without PIS added in
        // initTestCase.
        QCOMPARE(empregados->count(), 5);
        // The employee list takes focus as soon as Parcial fills it.
        QVERIFY(empregados->hasFocus());
        // By name: "Joao ..." first, then "Yara Sem Pis", "Zelia Sem Pis".
        QVERIFY(empregados->item(3)->text().startsWith("Yara Sem Pis"));
        // A missing PIS is still shown in the formatted 000.00000.00.0 layout, followed by the
        // date.
        QVERIFY(empregados->item(3)->text().contains("000.00000.00.0  01/02/2005"));
        filho<QRadioButton>(p1, "rbDesc")->click();
        QVERIFY(empregados->item(0)->text().startsWith("Zelia Sem Pis"));
        clicaLinha(empregados, 1);  // Yara
        // selecao() reports what is marked together with the order and its direction.
        const auto sel = p1->selecao();
        QCOMPARE(int(sel.empregados.size()), 1);
        QCOMPARE(QString::fromStdString(sel.empregados[0].nome), QString("Yara Sem Pis"));
        QVERIFY(sel.decrescente);
        QCOMPARE(int(sel.ordem), int(OrdemDeclaracao::Nome));
    }

    void visualizacaoSemImpressora()
    {
        ServicoDialogosRoteiro r;
        // With impressora set to false the dialog service reports that no printer is installed.
        r.impressora = false;
        auto w = assistente();
        auto* p1 = paginaUm(*w);
        clicaLinha(filho<QListWidget>(p1, "lbEmpresas"), 1);
        auto* bb = filho<QPushButton>(p1, "bbVisualizar");
        bool visto = false;
        // The hook receives the preview dialog in place of showing it, so these checks run while
        // the report is still in progress, when Visualizar is disabled.
        RelatorioOrvela::defineVisualizador([&](QPrintPreviewDialog& d) {
            visto = true;
            QCOMPARE(d.windowTitle(), QString("Visualização do Relatório"));
            QVERIFY(d.windowState() & Qt::WindowMaximized);
            QVERIFY(!bb->isEnabled());  // busy while the report runs
            // Looking up the translated "Print" label keeps the check valid under any Qt
            // translation; exactly one such action must exist, and it must be disabled.
            const QString imprimir = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            int achadas = 0;
            for (QAction* a : d.findChildren<QAction*>())
                if (a->text() == imprimir) {
                    ++achadas;
                    QVERIFY(!a->isEnabled());
                }
            QCOMPARE(achadas, 1);
        });
        QTest::mouseClick(bb, Qt::LeftButton);
        QVERIFY(visto);
        // The button is enabled again once the preview returns, and a single warning explains why
        // printing is off.
        QVERIFY(bb->isEnabled());
        QCOMPARE(vistos(r), QStringList{"Não é possível imprimir: não há impressoras instaladas."});
        QCOMPARE(int(r.vistos[0].tipo), int(TipoDialogo::Aviso));
        QVERIFY(!RelatorioOrvela::impressaoNaVisualizacao());

        // Straight to the printer: an error, nothing printed, and the button stays off.
        bool configurou = false;
        // The setup hook records whether it was called; with no printer it must never be reached.
        RelatorioOrvela::defineConfiguracaoImpressora([&](QPrinter&, QWidget*) { return configurou = true; });
        auto* imp = filho<QPushButton>(p1, "bbImprimir");
        QTest::mouseClick(imp, Qt::LeftButton);
        QVERIFY(!configurou);
        QCOMPARE(int(r.vistos.back().tipo), int(TipoDialogo::Erro));
        QCOMPARE(r.vistos.back().texto, QString("Não é possível imprimir: não há impressoras instaladas."));
        // After a direct print attempt without a printer, the Imprimir button remains disabled.
        QVERIFY(!imp->isEnabled());
        RelatorioOrvela::defineConfiguracaoImpressora({});
    }

    void impressaoLevaOReciboDoArquivoConsultado()
    {
        ServicoDialogosRoteiro r;
        teste::PastaTemporaria destino;
        const QString pdf = QString::fromStdString((destino.caminho() / "impresso.pdf").string());
        // The setup hook sends the output to a PDF file and accepts the setup, so a real print run
        // produces a file that can be read back.
        RelatorioOrvela::defineConfiguracaoImpressora([&](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        });
        auto w = assistente();
        auto* p1 = paginaUm(*w);
        clicaLinha(filho<QListWidget>(p1, "lbEmpresas"), 0);
        auto* imp = filho<QPushButton>(p1, "bbImprimir");
        QTest::mouseClick(imp, Qt::LeftButton);
        // Reset right after the click, because the lambda captures the local path.
        RelatorioOrvela::defineConfiguracaoImpressora({});
        QVERIFY(r.vistos.empty());
        QVERIFY(imp->isEnabled());
        QProcess texto;
        // pdftotext writes the extracted text to standard output when given "-", and this test
        // needs poppler-utils installed.
        texto.start("pdftotext", {pdf, "-"});
        QVERIFY2(texto.waitForFinished(), "pdftotext (poppler-utils) não rodou");
        const QString t = QString::fromUtf8(texto.readAllStandardOutput());
        // The receipt number that assistente() supplied must appear in the printed text.
        QVERIFY2(t.contains("Recibo: 590123456789"), qPrintable(t));
        QVERIFY(t.contains("Relatório Completo do Estabelecimento"));
    }

    void reacoesSemImpressoraPorRelatorio()
    {
        // How each report reacts to a missing printer: only Cartela uses the shorter text, and
        // Cartela and rptErros warn while the other two raise errors.
        struct {
            const char* nome;
            TipoDialogo tipo;
            const char* texto;
        } casos[] = {
            {"rptProtocolo", TipoDialogo::Erro, "Não é possível imprimir: não há impressoras instaladas."},
            {"rptEtiqueta", TipoDialogo::Erro, "Não é possível imprimir: não há impressoras instaladas."},
            {"Cartela", TipoDialogo::Aviso, "Não há impressoras instaladas."},
            {"rptErros", TipoDialogo::Aviso, "Não é possível imprimir: não há impressoras instaladas."},
        };
        // An empty preview hook keeps each report from opening a blocking preview window.
        RelatorioOrvela::defineVisualizador([](QPrintPreviewDialog&) {});
        for (const auto& c : casos) {
            // A fresh service for each case, so each report must record exactly one message.
            ServicoDialogosRoteiro r;
            r.impressora = false;
            QVERIFY(RelatorioOrvela::executa(*store_, c.nome, {}, DestinoRelatorio::Visualizacao));
            QCOMPARE(r.vistos.size(), size_t(1));
            QCOMPARE(r.vistos[0].texto, QString(c.texto));
            QCOMPARE(int(r.vistos[0].tipo), int(c.tipo));
        }
    }

    void pdfSemDialogo()
    {
        ServicoDialogosRoteiro r;
        r.impressora = false;  // a file needs no printer
        teste::PastaTemporaria destino;
        const QString arquivo = QString::fromStdString((destino.caminho() / "Resumo_x.pdf").string());
        QVERIFY(RelatorioOrvela::executa(*store_, "rptProtocolo", {{"AnoBase", "2009"}},
                                         DestinoRelatorio::ArquivoPdf, {.arquivoPdf = arquivo}));
        QCOMPARE(vistos(r), QStringList{"Documento salvo com sucesso."});
        QVERIFY(QFile::exists(arquivo));

        // A folder that cannot be written: an error, never the success message.
        ServicoDialogosRoteiro r2;
        // A path under /proc cannot be created, so the run returns false and shows exactly one
        // message, an error.
        QVERIFY(!RelatorioOrvela::executa(*store_, "rptProtocolo", {}, DestinoRelatorio::ArquivoPdf,
                                          {.arquivoPdf = "/proc/nao/pode.pdf"}));
        QCOMPARE(r2.vistos.size(), size_t(1));
        QCOMPARE(int(r2.vistos[0].tipo), int(TipoDialogo::Erro));
    }

    // 850 x 450 on screens wider than 1024 pixels; the laid-out size on
    // smaller ones, never beyond the screen; centred when shown.
    void tamanhoECentro()
    {
        struct Caso {
            QSize tela, esperado;
        } casos[] = {{{1280, 1024}, {850, 450}},
                     {{1025, 768}, {850, 450}},
                     {{1024, 768}, {780, 450}},
                     {{800, 600}, {780, 450}}};
        // The 1025 and 1024 cases fix the switch at widths above 1024; at 640 × 480 the result,
        // 624 × 432, is smaller than the screen in both directions, so tamanhoPara shrinks the
        // laid-out size to fit.
        for (const auto& c : casos)
            QCOMPARE(AssistenteOrvela::tamanhoPara(TfmRelatorio::tamanhoParaTela(c.tela), c.tela),
                     c.esperado);
        QCOMPARE(AssistenteOrvela::tamanhoPara(TfmRelatorio::tamanhoParaTela({640, 480}), {640, 480}),
                 QSize(624, 432));

        ServicoDialogosRoteiro r;
        auto w = assistente(true);
        const QRect tela = w->screen()->availableGeometry();
        // The base size comes from the full screen geometry, while the limit and the centring use
        // the available area.
        QCOMPARE(w->size(), AssistenteOrvela::tamanhoPara(
                                TfmRelatorio::tamanhoParaTela(w->screen()->geometry().size()), tela.size()));
        // A Manhattan distance of up to 2 pixels from the screen centre allows for rounding when
        // the window is centred.
        QVERIFY((w->geometry().center() - tela.center()).manhattanLength() <= 2);
        // Every page beside the program's wizard picture.
        auto* figura = w->findChild<QLabel*>("imFiguraLateral");
        QVERIFY(figura && figura->isVisible());
        QCOMPARE(figura->pixmap().size(), QSize(110, 300));
    }

    // "&Cancelar" of the progress window stops a PDF once the user confirms:
    // no file, no success message.
    void pdfInterrompidoNaoDeixaArquivo()
    {
        ServicoDialogosRoteiro r;
        r.responde(Resposta::Sim);
        teste::PastaTemporaria destino;
        const QString arquivo = QString::fromStdString((destino.caminho() / "Resumo_y.pdf").string());
        // With no context object the callback runs even though no widget is passed; it finds the
        // progress window among the top-level widgets by its object name.
        QTimer::singleShot(0, [] {
            for (auto* w : QApplication::topLevelWidgets())
                if (w->objectName() == "fmProgresso" && w->isVisible())
                    QTest::mouseClick(filho<QPushButton>(w, "bbCancelar"), Qt::LeftButton);
        });
        // An interrupted run returns false; only the confirmation is recorded, with no success
        // message, and no file is left behind.
        QVERIFY(!RelatorioOrvela::executa(*store_, "rptProtocolo", {{"AnoBase", "2009"}},
                                          DestinoRelatorio::ArquivoPdf, {.arquivoPdf = arquivo}));
        QCOMPARE(vistos(r), QStringList{"Deseja interromper?"});
        QVERIFY(!QFile::exists(arquivo));
    }

    // With ORVELA_CAPTURAS=DIR, pictures of the four pages and of the preview
    // at 800x600 go to DIR, to be looked at by a person.
    void capturas()
    {
        // Without the variable the test is skipped, so normal runs never write pictures.
        const QString dir = qEnvironmentVariable("ORVELA_CAPTURAS");
        if (dir.isEmpty())
            QSKIP("ORVELA_CAPTURAS não definida");
        ServicoDialogosRoteiro r;
        auto w = assistente(true);
        auto foto = [&](QWidget* x, const char* nome) { QVERIFY(x->grab().save(dir + "/" + nome + ".png")); };
        foto(w.get(), "pagina3");
        w->next();
        foto(w.get(), "pagina2");
        w->next();
        foto(w.get(), "pagina0");
        w->next();
        auto* p1 = qobject_cast<TfmRelatorio01*>(w->currentPage());
        clicaLinha(filho<QListWidget>(p1, "lbEmpresas"), 0);
        filho<QRadioButton>(p1, "rbParcial")->click();
        clicaLinha(filho<QListWidget>(p1, "lbEmpregados"), 1);
        foto(w.get(), "pagina1");
        RelatorioOrvela::defineVisualizador([&](QPrintPreviewDialog& d) {
            d.resize(800, 600);
            // The short wait lets the preview lay out and render its pages before the picture is
            // taken.
            QTest::qWait(300);
            foto(&d, "visualizacao");
        });
        // Total is chosen before Visualizar, so the preview shows the full report.
        filho<QRadioButton>(p1, "rbTotal")->click();
        QTest::mouseClick(filho<QPushButton>(p1, "bbVisualizar"), Qt::LeftButton);
    }

    void muitosEmpregadosListaOLimiteEAvisa()
    {
        teste::PastaTemporaria outra;
        Store s(outra.programa());
        // With 8500 links in one establishment, the employee list stops at kLimiteLista and a
        // warning is shown.
        teste::declaracaoLimpa(s, 1, 8500);
        ServicoDialogosRoteiro r;
        TfmRelatorio::Configuracao c;
        c.ano = "2009";
        // No receipt pointer is set here, so this wizard has no receipt to fill or clear.
        c.comecaNaPagina3 = false;
        TfmRelatorio w(s, std::move(c));
        w.show();
        auto* p1 = paginaUm(w);
        clicaLinha(filho<QListWidget>(p1, "lbEmpresas"), 0);
        filho<QRadioButton>(p1, "rbParcial")->click();
        QCOMPARE(filho<QListWidget>(p1, "lbEmpregados")->count(), TfmRelatorio01::kLimiteLista);
        QCOMPARE(vistos(r), QStringList{"Pode ocorrer problemas na visualização dos dados na tela,\n"
                                        "devido a quantidade de empregados cadastrados."});
    }
};

// QTEST_MAIN supplies main() with a QApplication, and the moc include is needed because Q_OBJECT
// sits in this .cpp file.
QTEST_MAIN(TesteImpressao)
#include "tst_impressao.moc"
