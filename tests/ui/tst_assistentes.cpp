/*
 * Drives the program's wizards through their widgets: AssistenteOrvela's Portuguese button texts
 * and the size it picks for a screen, DialogoProgresso's stop requests, and TfmVerifica from a
 * year with no establishment, through the selection page and a cancelled run, to the result page
 * and its error report. ServicoDialogosRoteiro records each dialog shown in `vistos` and gives
 * scripted answers set with `responde`, so the tests read what the user would have been told.
 * Zero-delay timers act inside runs and modal loops that block the test's own call. Stores live in
 * temporary folders, filled by duasEmpresas with two establishments, one with a municipality code
 * that does not exist.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/Inicializacao.h"
#include "app/ufmORVELA.h"
#include "app/ugMultInst.h"
#include "core/rules/Mensagens.h"
#include "core/store/AcessoTabela.h"
#include "reports/RelatorioOrvela.h"
#include "support/EstabelecimentoExemplo.h"
#include "support/PastaTemporaria.h"
#include "ui/AssistenteOrvela.h"
#include "ui/DialogoProgresso.h"
#include "ui/ServicoDialogos.h"
#include "wizards/ufmVerifica.h"

using namespace orvela;

namespace {

const ChaveEstabelecimento kPrimeira{"2009", "11222333000181", "00"};
const ChaveEstabelecimento kSegunda{"2009", "12345678000195", "00"};

// Two establishments of the base year, listed in inscription order; the
// second has a municipality that does not exist, so checking it finds at
// least one error.
void duasEmpresas(Store& store)
{
    Registro segunda = teste::estabelecimentoCompleto(kSegunda, "BETA SERVICOS");
    // A municipality code that does not exist, the source of the expected error.
    segunda["CoMunicipio"] = "9999999";
    insere(store, segunda);
    insere(store, teste::estabelecimentoCompleto(kPrimeira, "ALFA COMERCIO"));
}

bool viu(const ServicoDialogosRoteiro& s, const QString& texto)
{
    for (const auto& v : s.vistos)
        if (v.texto == texto)
            return true;
    return false;
}

// Presses "&Cancelar" of the progress window as soon as the run shows it.
void cancelaAoComecar(QWidget& assistente)
{
    // The timer fires once the run, with its progress window already shown, lets events through; a
    // zero delay is enough because the click that starts the run returns only when the run ends.
    QTimer::singleShot(0, &assistente, [&assistente] {
        auto* p = assistente.findChild<DialogoProgresso*>();
        QVERIFY(p && p->isVisible());
        p->bbCancelar->click();
    });
}

}  // namespace

class TesteAssistentes : public QObject {
    Q_OBJECT

private slots:
    void botoesEmPortuguesETamanhoQueCabe();
    void progressoPedeParadaUmaVezPorClique();
    void verificacaoSemEstabelecimentoNaoAvanca();
    void verificacaoExigeSelecaoEVerificaSoAsMarcadas();
    void cancelarDuranteAVerificacaoPerguntaEVolta();
    void verificarDoMenuLevaAoRelatorioDeErros();
};

void TesteAssistentes::botoesEmPortuguesETamanhoQueCabe()
{
    AssistenteOrvela a;
    a.addPage(new QWizardPage);
    a.addPage(new QWizardPage);
    a.show();
    QCOMPARE(a.button(QWizard::BackButton)->text(), QStringLiteral("< &Voltar"));
    QCOMPARE(a.button(QWizard::NextButton)->text(), QStringLiteral("&Avançar >"));
    QCOMPARE(a.button(QWizard::FinishButton)->text(), QStringLiteral("&Concluir"));
    QCOMPARE(a.button(QWizard::CancelButton)->text(), QStringLiteral("&Cancelar"));

    // Whatever it was laid out for, the window leaves room for its frame on the screen.
    const struct {
        QSize desenhado, tela;
    } casos[] = {{{640, 440}, {800, 600}},
                 {{850, 450}, {800, 600}},
                 {{850, 700}, {800, 600}},
                 {{640, 440}, {1920, 1080}},
                 {{640, 440}, {640, 480}}};
    // Worked cases: 640x440 on 800x600 fits (656 ≤ 800, 488 ≤ 600) and is kept; 850 wide on 800
    // must shrink to at most 784; 640x440 on 640x480 fits neither way (656 > 640, 488 > 480) and
    // must shrink in both.
    for (const auto& c : casos) {
        const QSize t = AssistenteOrvela::tamanhoPara(c.desenhado, c.tela);
        // Never larger than the layout, always 16 pixels of width and 48 of height short of the
        // screen, and unchanged whenever the layout already fits.
        QVERIFY(t.width() <= c.desenhado.width() && t.height() <= c.desenhado.height());
        QVERIFY(t.width() + 16 <= c.tela.width() && t.height() + 48 <= c.tela.height());
        if (c.desenhado.width() + 16 <= c.tela.width() && c.desenhado.height() + 48 <= c.tela.height())
            QCOMPARE(t, c.desenhado);
    }
}

void TesteAssistentes::progressoPedeParadaUmaVezPorClique()
{
    DialogoProgresso p;
    // Three billion is beyond the int range of QProgressBar, so half of it must land on half the
    // bar's maximum.
    p.inicia(3'000'000'000LL, "Gravando declaração.");
    QVERIFY(p.isVisible());
    QCOMPARE(p.lbTexto->text(), QStringLiteral("Gravando declaração."));
    p.avanca(1'500'000'000LL);
    // A total beyond what the bar holds is scaled, not wrapped.
    QCOMPARE(p.pbProgresso->value(), p.pbProgresso->maximum() / 2);
    QVERIFY(!p.pararSolicitado());

    // pararSolicitado reports a press once and then clears it, which lets a run ask for
    // confirmation and carry on after a refusal.
    p.bbCancelar->click();
    QVERIFY(p.pararSolicitado());
    // Answered "Não" by the run: it goes on until the next press.
    QVERIFY(!p.pararSolicitado());
    // Escape counts as a press of &Cancelar instead of closing the dialog.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&p, &esc);
    QVERIFY(p.pararSolicitado());
    QVERIFY(p.isVisible());  // the window stays until the run ends
    p.termina();
    QVERIFY(!p.isVisible());
}

void TesteAssistentes::verificacaoSemEstabelecimentoNaoAvanca()
{
    teste::PastaTemporaria pasta;
    Store store(pasta.programa());
    // Only an establishment of 2010 exists, so base year 2009 has none: message 1700 is shown once
    // and Next stays disabled.
    Registro doAnoSeguinte = teste::estabelecimentoCompleto({"2010", kPrimeira.inscricao, "00"}, "ALFA");
    insere(store, doAnoSeguinte);
    ServicoDialogosRoteiro dialogos;
    TfmVerifica v(store);
    v.show();
    QCOMPARE(v.windowTitle(), QStringLiteral("Assistente para Verificar Inconsistências das Declarações"));
    QCOMPARE(v.lbAnoBase->text(), QStringLiteral("Declaração Ano-Base 2009"));
    QCOMPARE(dialogos.vistos.size(), size_t(1));
    QCOMPARE(dialogos.vistos[0].texto, QString::fromStdString(Mensagens(store, dialogos).texto("1700")));
    QVERIFY(!v.button(QWizard::NextButton)->isEnabled());
}

void TesteAssistentes::verificacaoExigeSelecaoEVerificaSoAsMarcadas()
{
    teste::PastaTemporaria pasta;
    Store store(pasta.programa());
    duasEmpresas(store);
    ServicoDialogosRoteiro dialogos;
    TfmVerifica v(store);
    v.show();
    // With establishments present, opening the wizard shows no dialog.
    QVERIFY(dialogos.vistos.empty());
    v.button(QWizard::NextButton)->click();
    QCOMPARE(v.currentId(), int(TfmVerifica::PaginaSelecao));
    QCOMPARE(v.lbEstabelecimentos->count(), 2);
    // Each line is the formatted CNPJ, the prefix and the name, separated by two spaces.
    QCOMPARE(v.lbEstabelecimentos->item(0)->text(), QStringLiteral("11.222.333/0001-81  00  ALFA COMERCIO"));

    // Every line checked by the box, then every line unchecked: nothing to check.
    const QString nenhuma = QString::fromStdString(Mensagens(store, dialogos).texto("1301"));
    // Checking and then unchecking the box leaves every line unchecked, so Next shows message 1301
    // and stays on the selection page.
    v.cbTodas->setChecked(true);
    v.cbTodas->setChecked(false);
    v.button(QWizard::NextButton)->click();
    QCOMPARE(v.currentId(), int(TfmVerifica::PaginaSelecao));
    QVERIFY(viu(dialogos, nenhuma));

    // Only the second line: the findings are about that establishment alone.
    v.lbEstabelecimentos->item(1)->setCheckState(Qt::Checked);
    v.button(QWizard::NextButton)->click();
    QCOMPARE(v.currentId(), int(TfmVerifica::PaginaResultado));
    // Findings are read from the te8errwa table; every row must carry the second inscription, and
    // at least one must be an error.
    const auto achados = seleciona(store, Esquema::instancia().tabela("te8errwa"));
    QVERIFY(!achados.empty());
    bool erros = false, avisos = false;
    for (const auto& r : achados) {
        QCOMPARE(QString::fromStdString(r["inscricao"]), QString::fromStdString(kSegunda.inscricao));
        erros = erros || r["errwar"] == "err";
        avisos = avisos || r["errwar"] == "war";
    }
    QVERIFY(erros);
    // The outcome depends on whether warnings came along with the errors, so both outcomes are
    // accepted.
    QVERIFY(v.resultado() == (avisos ? ResultadoVerificacao::ErrosEAvisos : ResultadoVerificacao::SoErros));
    QVERIFY(v.lbResultado->text().startsWith(QStringLiteral("Houveram erros nas declarações selecionadas.")));
    // No report yet: the button is there, switched off, and says so.
    QVERIFY(v.bbErros->isVisible());
    QVERIFY(!v.bbErros->isEnabled());
    QCOMPARE(v.bbErros->toolTip(), QStringLiteral("Disponível em breve"));
    QVERIFY(!v.button(QWizard::BackButton)->isVisible());
    QCOMPARE(v.button(QWizard::FinishButton)->text(), QStringLiteral("&Fechar"));

    // With a report to open, the button opens the error report.
    int pedidos = 0;
    // Adds 1 per error report and 100 per any other report, so a total of 1 means exactly one
    // error report was asked for.
    v.defineRelatorio([&](bool deErros) { pedidos += deErros ? 1 : 100; });
    // restart returns to the first page, so the line must be checked again before the second run.
    v.restart();
    v.button(QWizard::NextButton)->click();
    v.lbEstabelecimentos->item(1)->setCheckState(Qt::Checked);
    v.button(QWizard::NextButton)->click();
    QCOMPARE(v.currentId(), int(TfmVerifica::PaginaResultado));
    QVERIFY(v.bbErros->isEnabled());
    v.bbErros->click();
    QCOMPARE(pedidos, 1);
}

void TesteAssistentes::cancelarDuranteAVerificacaoPerguntaEVolta()
{
    teste::PastaTemporaria pasta;
    Store store(pasta.programa());
    duasEmpresas(store);
    ServicoDialogosRoteiro dialogos;
    TfmVerifica v(store);
    v.show();
    v.button(QWizard::NextButton)->click();
    v.cbTodas->setChecked(true);

    // Confirmed: the run stops, the user is told and the page stays.
    dialogos.responde(Resposta::Sim);
    cancelaAoComecar(v);
    v.button(QWizard::NextButton)->click();
    QVERIFY(viu(dialogos, QStringLiteral("Deseja interromper?")));
    QCOMPARE(dialogos.vistos.back().texto, QStringLiteral("Consistência interrompida pelo usuário"));
    QCOMPARE(v.currentId(), int(TfmVerifica::PaginaSelecao));
    QVERIFY(v.findChild<DialogoProgresso*>() == nullptr);

    // Not confirmed: the run goes on to its outcome.
    dialogos.vistos.clear();
    // Nao refuses the stop, so the press is dropped and the run finishes.
    dialogos.responde(Resposta::Nao);
    cancelaAoComecar(v);
    v.button(QWizard::NextButton)->click();
    QVERIFY(viu(dialogos, QStringLiteral("Deseja interromper?")));
    QVERIFY(!viu(dialogos, QStringLiteral("Consistência interrompida pelo usuário")));
    QCOMPARE(v.currentId(), int(TfmVerifica::PaginaResultado));
}

// The command of the main window: the wizard over it, and the error report
// of the run in the preview.
void TesteAssistentes::verificarDoMenuLevaAoRelatorioDeErros()
{
    teste::PastaTemporaria pasta;
    {
        Store store(pasta.programa());
        duasEmpresas(store);
    }
    ServicoDialogosRoteiro dialogos;
    const QString caminho = QString::fromStdString(pasta.caminho().string());
    InstanciaUnica instancia(caminho);
    auto inicio = iniciaPrograma(instancia, caminho);
    QVERIFY(inicio.programa);
    TfmORVELA& principal = *inicio.programa->principal;
    principal.setProperty("semInicioRegras", true);
    principal.show();

    int previas = 0;
    // The preview is replaced by a counter so no window opens; it is reset to an empty function
    // after the run.
    RelatorioOrvela::defineVisualizador([&](QPrintPreviewDialog&) { ++previas; });
    bool percorreu = false;
    // trigger runs the wizard modally over the main window, so this timer fires inside that loop
    // and finds the wizard as the active modal widget; Finish ends the loop.
    QTimer::singleShot(0, &principal, [&] {
        auto* v = qobject_cast<TfmVerifica*>(QApplication::activeModalWidget());
        QVERIFY(v);
        QCOMPARE(v->parentWidget(), &principal);
        v->button(QWizard::NextButton)->click();
        v->lbEstabelecimentos->item(1)->setCheckState(Qt::Checked);
        v->button(QWizard::NextButton)->click();
        QCOMPARE(v->currentId(), int(TfmVerifica::PaginaResultado));
        QVERIFY(v->bbErros->isEnabled());
        v->bbErros->click();
        percorreu = true;
        v->button(QWizard::FinishButton)->click();
    });
    // Returns only after the wizard closes, which is why percorreu and previas can be checked
    // right after.
    principal.acao(QStringLiteral("Verificar"))->trigger();
    RelatorioOrvela::defineVisualizador({});
    QVERIFY(percorreu);
    QCOMPARE(previas, 1);
}

QTEST_MAIN(TesteAssistentes)
#include "tst_assistentes.moc"
