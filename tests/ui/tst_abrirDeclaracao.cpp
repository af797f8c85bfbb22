// "Abrir..." from the main window, through the real windows the program
// builds at start-up: establishment list, establishment form, bond list and
// bond form, and back again.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "app/Inicializacao.h"
#include "app/NavegadorPrincipal.h"
#include "app/ufmORVELA.h"
#include "app/ugMultInst.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "core/store/OperacoesVinculo.h"
#include "core/store/Responsavel.h"
#include "forms/ufmConEmpreg.h"
#include "forms/ufmConEstab.h"
#include "forms/ufmDadosEmpreg.h"
#include "forms/ufmDadosEstab.h"
#include "support/EstabelecimentoExemplo.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"
#include "ui/udmOrvela.h"

using namespace orvela;

namespace {

// The test walks through this establishment; its year, inscription and prefix also key both bonds
// built by vinculo().
const ChaveEstabelecimento kEstab{"2009", "11222333000181", "00"};
// A second establishment fills the list with two rows, and the end checks that it is left
// unchanged.
const ChaveEstabelecimento kOutro{"2009", "12345678000195", "00"};

// A complete establishment with employees, as the establishment form accepts it.
Registro estabelecimento(const ChaveEstabelecimento& chave, const char* razao)
{
    Registro r = teste::estabelecimentoCompleto(chave, razao);
    // Two bonds and no foreigners, matching the two Brazilian bonds inserted; the end checks these
    // counts survive the save.
    r["CoCgcVinculado"] = "00000000000000";
    r["NuVinculosEstabelecimento"] = "000002";
    r["NuEstrangeirosEstabelec"] = "00000";
    return r;
}

// A complete bond of a Brazilian employee, paid every month of the year.
Registro vinculo(const char* pis, const char* nome, const char* cpf)
{
    // Every bond is built under kEstab's key, so both belong to the establishment that the walk
    // opens.
    Registro r = registroVinculo({kEstab.anoBase, kEstab.inscricao, kEstab.prefixo, pis, "15032005", nome, "",
                                  "00000000000000", "1", "0000", "411005"});
    r["DaNascimentoEmpregado"] = "10051980";
    r["CoTipoRaca"] = "2";
    r["InDeficienteFisico"] = "2";
    r["CoDeficienteFisico"] = "0";
    r["InSexo"] = "2";
    r["CoNacionalidade"] = "10";
    r["AnChegadaEmpregado"] = "0000";
    r["CoInstrucao"] = "07";
    r["NuCartTrabEmpregado"] = "01234567";
    r["SeCartTrabEmpregado"] = "00123";
    r["CoCpfEmpregado"] = cpf;
    r["CoTipoAdmissao"] = "2";
    r["VaSalContratualEmpregado"] = "000150000";
    r["HoSemanaisEmpregado"] = "44";
    r["CoTipoSalarioContratual"] = "1";
    r["CoVinculo"] = "10";
    r["InAlvaraEmpregado"] = "2";
    r["CoCausaDesligamento"] = "00";
    r["CoMunicipioTrabalho"] = "3550308";
    r["NoMunicipioTrabalho"] = "São Paulo";
    r["SgUfTrabalho"] = "SP";
    r["InSindicalizadoVinculo"] = "2";
    // All twelve months get pay 000150000 and hours 000; the end checks that January keeps its
    // value.
    for (const char* m : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto",
                          "Setembro", "Outubro", "Novembro", "Dezembro"}) {
        r["Va" + std::string(m) + "Empregado"] = "000150000";
        r["HoTrabalhadas" + std::string(m)] = "000";
    }
    // The 13th salary is paid in two halves, in months 11 and 12: 75000 + 75000 = 150000, the
    // monthly pay.
    r["Me13AdiantamentoEmpregado"] = "11";
    r["Va13AdiantamentoEmpregado"] = "000075000";
    r["Me13ParcelaFinalEmpregado"] = "12";
    r["Va13ParcelaFinalEmpregado"] = "000075000";
    return r;
}

// Which of the four windows are shown and hidden, in order.
class Janelas : public QObject {
public:
    // Each entry is "+" or "-" followed by the window's object name, in the order the events
    // arrive.
    QStringList passos;
    // Installing the filter on the application lets it see the Show and Hide events of every
    // object, and the destructor removes it, so recording starts with the object and stops with
    // it.
    Janelas() { qApp->installEventFilter(this); }
    ~Janelas() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        // Only top-level windows with these four object names are recorded, so child widgets and
        // other windows never add steps.
        static const QStringList nomes{"fmConEstab", "fmDadosEstab", "fmConEmpreg", "fmDadosEmpreg"};
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && alvo->isWidgetType() &&
            static_cast<QWidget*>(alvo)->isWindow() && nomes.contains(alvo->objectName()))
            passos << (e->type() == QEvent::Show ? "+" : "-") + alvo->objectName();
        // Returning false lets every event go on to its target, so the filter only watches and
        // never changes how the windows behave.
        return false;
    }
};

// Returns the first top-level widget with that object name that is visible, or null, so it doubles
// as a "window is on screen" predicate.
QWidget* janelaVisivel(const char* nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nome) && w->isVisible())
            return w;
    return nullptr;
}

}  // namespace

class TesteAbrirDeclaracao : public QObject {
    Q_OBJECT

private:
    // Runs `passo` inside whatever modal loop is running once `pronto` holds;
    // gives up (and records it) after two seconds.
    void quando(std::function<bool()> pronto, std::function<void()> passo, const char* nome)
    {
        // Both the counter and the function live in shared pointers because the lambda is copied
        // into each timer and must outlive this call; the function reaches itself through its own
        // pointer to reschedule.
        auto tentativas = std::make_shared<int>(0);
        auto tenta = std::make_shared<std::function<void()>>();
        *tenta = [=, this] {
            if (pronto()) {
                passo();
                return;
            }
            // 200 tries spaced 10 ms apart give about two seconds; after that the name is added to
            // falhas and the step is never run, which can leave a modal loop open until vigia
            // closes it.
            if (++*tentativas > 200) {
                falhas << QString::fromLatin1(nome);
                return;
            }
            // Single-shot timers are served by whatever event loop is running, including a
            // window's modal loop, so the step runs inside the window it drives.
            QTimer::singleShot(10, *tenta);
        };
        // The first check waits for the event loop, which the test only enters at
        // abrir->trigger(), so each step has about two seconds from the start of the walk.
        QTimer::singleShot(0, *tenta);
    }
    QStringList falhas;

private slots:
    void abrirPercorreListasEGravaAlteracao()
    {
        // Its vistos list is checked at the end; any message the program shows during the walk
        // makes the test fail with that message's text.
        ServicoDialogosRoteiro dialogos;
        teste::PastaTemporaria pasta;
        {
            // This Store lives only in the block, so it is destroyed before the program starts on
            // the same folder.
            Store store(pasta.programa());
            Registro resp(Esquema::instancia().tabela("BD8Resp"));
            resp["InDicas"] = "1";
            gravaPrimeiroResponsavel(store, resp);
            insere(store, estabelecimento(kEstab, "COMERCIO EXEMPLO LTDA"));
            insere(store, estabelecimento(kOutro, "OUTRA EMPRESA SA"));
            insere(store, vinculo("12345678919", "MARIA DA SILVA", "12345678909"));
            insere(store, vinculo("20845673127", "JOSE DE SOUZA", "11144477735"));
        }
        const QString caminho = QString::fromStdString(pasta.caminho().string());
        InstanciaUnica instancia(caminho);
        auto inicio = iniciaPrograma(instancia, caminho);
        QVERIFY(inicio.programa);
        TfmORVELA& principal = *inicio.programa->principal;
        Store& store = inicio.programa->dmOrvela->store();
        principal.setProperty("semInicioRegras", true);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        QAction* abrir = principal.acao(QStringLiteral("Abrir"));
        // The command must be enabled before the walk and, at the end, still enabled after it.
        QVERIFY(abrir->isEnabled());

        auto* listaEstab = &principal.navegador().listaEstabelecimentos();
        auto* listaVinc = &principal.navegador().listaVinculos();
        QVERIFY(listaEstab && listaVinc);
        Janelas janelas;
        QString titulo;
        // It starts at -1 so that, if step 3 never runs, the comparison with 2 at the end fails.
        int linhasVinculos = -1;
        QString nomeNaLista;

        // 1. The establishment list: choose the second establishment of the grid.
        quando([] { return janelaVisivel("fmConEstab"); },
               [&] {
                   QCOMPARE(listaEstab->modelo()->rowCount(), 2);
                   int linha = -1;
                   // The row is found by inscription rather than by position, so the order the
                   // grid sorts in does not matter.
                   for (int i = 0; i < 2; ++i)
                       if (listaEstab->modelo()->linha(i)->inscricao == kEstab.inscricao)
                           linha = i;
                   QVERIFY(linha >= 0);
                   listaEstab->dbgEstab->selectRow(linha);
                   QTest::mouseClick(listaEstab->bbExibir, Qt::LeftButton);
               },
               "lista de estabelecimentos");
        // 2. The establishment form: go on to its bonds.
        quando([] { return janelaVisivel("fmDadosEstab"); },
               [&] {
                   auto* form = static_cast<TfmDadosEstab*>(janelaVisivel("fmDadosEstab"));
                   QCOMPARE(form->deRazao->text(), QStringLiteral("COMERCIO EXEMPLO LTDA"));
                   QTest::mouseClick(form->BtOk, Qt::LeftButton);
               },
               "formulário do estabelecimento");
        // 3. The bond list of that establishment: open José's bond with Enter on the grid.
        quando([] { return janelaVisivel("fmConEmpreg"); },
               [&] {
                   // The row count is kept for the end, where it must be 2, the two bonds inserted
                   // for kEstab.
                   linhasVinculos = listaVinc->modelo()->rowCount();
                   // If no row is named "JOSE DE SOUZA", nothing is selected and the name check in
                   // step 4 fails.
                   for (int i = 0; i < linhasVinculos; ++i)
                       if (listaVinc->modelo()->linha(i)->nome == "JOSE DE SOUZA")
                           listaVinc->dbgEmpreg->selectRow(i);
                   listaVinc->dbgEmpreg->setFocus();
                   QTest::keyClick(listaVinc->dbgEmpreg, Qt::Key_Return);
               },
               "lista de vínculos");
        // 4. The bond form: a new contractual salary, typed as the user does, then OK.
        quando([] { return janelaVisivel("fmDadosEmpreg"); },
               [&] {
                   auto* form = listaVinc->formulario();
                   titulo = form->windowTitle();
                   QVERIFY(!form->modoInclusao());
                   QCOMPARE(form->deNomeEmpregado->text(), QStringLiteral("JOSE DE SOUZA"));
                   // Focusing with a Tab reason and selecting all makes the typed text replace the
                   // old salary, as it would for a user tabbing in.
                   form->edSalario->setFocus(Qt::TabFocusReason);
                   form->edSalario->selectAll();
                   QTest::keyClicks(form->edSalario, QStringLiteral("2.345,67"));
                   // Tab leaves the field before OK is clicked; the end expects "2.345,67" stored
                   // as "000234567", nine digits with no separators.
                   QTest::keyClick(form->edSalario, Qt::Key_Tab);
                   QTest::mouseClick(form->bbOk, Qt::LeftButton);
               },
               "formulário do vínculo");
        // 5. Back in the bond list (the form closed): Esc returns to the establishment list.
        quando([] { return !janelaVisivel("fmDadosEmpreg") && janelaVisivel("fmConEmpreg"); },
               [&] {
                   // Column 1 of the current row is read so the end can check that the list came
                   // back positioned on José's row.
                   const QModelIndex i = listaVinc->dbgEmpreg->currentIndex();
                   nomeNaLista = listaVinc->modelo()->index(i.row(), 1).data().toString();
                   QTest::keyClick(listaVinc->dbgEmpreg, Qt::Key_Escape);
               },
               "volta à lista de vínculos");
        // 6. The establishment list again: Esc leaves it.
        quando([] { return !janelaVisivel("fmConEmpreg") && janelaVisivel("fmConEstab"); },
               [&] { QTest::keyClick(listaEstab->dbgEstab, Qt::Key_Escape); },
               "volta à lista de estabelecimentos");

        // A step that failed leaves a loop running: unwind everything so the test ends.
        QTimer vigia;
        vigia.setSingleShot(true);
        // The handler rejects any open form and closes both lists, so the nested loops end and
        // trigger() returns even when a step never ran.
        connect(&vigia, &QTimer::timeout, this, [&] {
            falhas << QStringLiteral("tempo esgotado");
            if (auto* f = janelaVisivel("fmDadosEmpreg"))
                static_cast<QDialog*>(f)->done(QDialog::Rejected);
            if (auto* f = janelaVisivel("fmDadosEstab"))
                static_cast<QDialog*>(f)->done(QDialog::Rejected);
            listaVinc->fecha();
            listaEstab->fecha();
        });
        // Twenty seconds is far above the roughly two seconds each step may wait.
        vigia.start(20000);
        // All six steps run from inside this call, in the loops of the windows it opens.
        abrir->trigger();
        // Stopped at once so the handler cannot fire after the walk, when its captured locals are
        // about to go away.
        vigia.stop();

        // Each step that timed out, and a "tempo esgotado" from vigia, are listed in the failure
        // message.
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(", ")));
        QStringList mensagens;
        for (const auto& v : dialogos.vistos)
            mensagens << v.texto;
        QVERIFY2(dialogos.vistos.empty(), qPrintable(mensagens.join(" | ")));
        // Every window came and went in order; none is left open.
        QCOMPARE(janelas.passos,
                 (QStringList{"+fmConEstab", "-fmConEstab", "+fmDadosEstab", "-fmDadosEstab", "+fmConEmpreg",
                              "-fmConEmpreg", "+fmDadosEmpreg", "-fmDadosEmpreg", "+fmConEmpreg",
                              "-fmConEmpreg", "+fmConEstab", "-fmConEstab"}));
        QVERIFY(!listaEstab->isVisible() && !listaVinc->isVisible() && !listaVinc->formulario()->isVisible());
        QVERIFY(!listaEstab->emExecucao() && !listaVinc->emExecucao());
        QCOMPARE(linhasVinculos, 2);
        QCOMPARE(nomeNaLista, QStringLiteral("JOSE DE SOUZA"));  // the list came back on the bond just opened
        QCOMPARE(titulo, QStringLiteral("COMERCIO EXEMPLO LTDA - CNPJ: 11.222.333/0001-81 | Prefixo: 00 - "
                                        "Informações Referentes ao Empregado / Servidor"));

        // The store: José's salary changed, Maria untouched, counts and the open-operation marker right.
        auto linhas = seleciona(store, Esquema::instancia().tabela("BD8Vinc"));
        // Saving the form must update José's row in place, not add a third row.
        QCOMPARE(linhas.size(), size_t(2));
        for (const auto& r : linhas) {
            if (r["NoEmpregado"] == "JOSE DE SOUZA")
                QCOMPARE(r["VaSalContratualEmpregado"], std::string("000234567"));
            else
                QCOMPARE(r["VaSalContratualEmpregado"], std::string("000150000"));
            // Every row keeps its monthly pay, so the save did not touch the other fields of the
            // bond.
            QCOMPARE(r["VaJaneiroEmpregado"], std::string("000150000"));
        }
        auto estab = buscaEstabelecimento(store, kEstab);
        QCOMPARE((*estab)["NuVinculosEstabelecimento"], std::string("000002"));
        QCOMPARE((*estab)["NuEstrangeirosEstabelec"], std::string("00000"));
        // An empty InOpcaoAberta means the open-operation marker was cleared when the walk ended.
        QCOMPARE((*estab)["InOpcaoAberta"], std::string());
        QCOMPARE((*buscaEstabelecimento(store, kOutro))["NoRazaoEstabelecimento"],
                 std::string("OUTRA EMPRESA SA"));
        // Command control ran after the command.
        QVERIFY(abrir->isEnabled());
        QCOMPARE(principal.valores().SemDeclaracao, 0);
    }
};

// QTEST_MAIN builds the QApplication that qApp in Janelas refers to, then runs each private slot.
QTEST_MAIN(TesteAbrirDeclaracao)
#include "tst_abrirDeclaracao.moc"
