/*
 * Drives the new-declaration dialog and the lookup dialogs with simulated keys and clicks on an
 * offscreen Qt platform. Each test checks focus moves, field formatting, the messages recorded by
 * a scripted dialog service and the rows written to a temporary store. The Janela fixture ties
 * together a temporary folder, a store on it and the dialog, and it keeps the key that the dialog
 * passes to its opening callback. Expected messages are looked up by code through the store's
 * message table, so the tests follow that table and not literal wording. Zero-delay timers act
 * inside modal loops: each fires once the loop is running and then works the open window.
 */
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/AplicacaoOrvela.h"
#include "app/Inicializacao.h"
#include "app/ufmORVELA.h"
#include "app/ugMultInst.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "core/store/Responsavel.h"
#include "forms/ufmDadosEstab.h"
#include "forms/ufmNovaDecl.h"
#include "forms/ufmTb8Consultas.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"
#include "ui/udmOrvela.h"
#include "ui/ugHtmlHelpAPI.h"

using namespace orvela;

namespace {

// The 14-digit inscription used by most tests; the dialog accepts it and shows it masked as
// 11.222.333/0001-81.
const char* kCnpj = "11222333000181";

// Resolves a message code through Mensagens with a fixed dialog service, so expected texts come
// from the same table the dialog reads.
QString texto(Store& store, const char* codigo)
{
    DialogosFixos d;
    return QString::fromStdString(Mensagens(store, d).texto(codigo));
}

// Texts of the messages the scripted service recorded, in the order they appeared; an empty list
// means no message box was raised.
QStringList vistos(const ServicoDialogosRoteiro& r)
{
    QStringList l;
    for (const auto& v : r.vistos)
        l << v.texto;
    return l;
}

// Focusing with TabFocusReason first makes the field behave as if reached by Tab, and typing key
// by key lets per-key handling run, such as the upper-casing checked where "matriz" becomes
// "MATRIZ".
void digita(QLineEdit* e, const QString& t)
{
    e->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(e, t);
}

// Leaves the focused control with Tab, as the user does.
void tab()
{
    // Sends Tab to whatever widget holds the focus, so the leaving field's exit check runs just as
    // it would for a user.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// Builds a full 2009 establishment row for kCnpj under the given prefix. The defaults are applied
// first and activity, legal nature, address and municipality are set afterwards, so these four
// override the defaults; the copy test later looks for exactly these values.
Registro estabelecimento(const char* prefixo, const char* nome)
{
    Registro r = registroEstabelecimento({"2009", kCnpj, prefixo});
    r["InInscrEstabelecimento"] = "1";
    r["InTukaNegEstabelecimento"] = "0";
    r["NoRazaoEstabelecimento"] = nome;
    aplicaPadroesNovoEstabelecimento(r);
    r["CoCnae2"] = "4711302";
    r["CoNaturezaJuridica"] = "2062";
    r["EdEstabelecimento"] = "RUA DAS FLORES";
    r["CoMunicipio"] = "3550308";
    return r;
}

// A valid 12-digit CEI (check digit computed here).
std::string cei12()
{
    // With the 11-digit base plus the digit from DigitoCei, the result has 12 digits; the dialog
    // stores it left-padded with "00" to 14.
    std::string base = "12345678901";
    return base + DigitoCei(base);
}

// Members are initialised in declaration order: the store needs the folder and the dialog needs
// the store, so this order must stay.
struct Janela {
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};
    TfmNovaDecl dlg{store};
    // Stays empty until the dialog finishes successfully and calls the opening callback; tests
    // read it as the sign that Ok went through.
    std::optional<ChaveEstabelecimento> aberta;
    Janela()
    {
        // The callback captures this, so a copied Janela would still write into the original
        // object's field.
        dlg.defineAbertura([this](const ChaveEstabelecimento& c) { aberta = c; });
    }
    void mostra()
    {
        dlg.show();
        dlg.activateWindow();
        // QVERIFY returns from mostra only, so a failed wait is logged as a failure but the
        // calling test goes on.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
    }
    void identifica(QRadioButton* tipo, const QString& inscricao, const QString& prefixo)
    {
        // Choosing the type, then leaving each field with Tab, runs the inscription and prefix
        // exit checks; messages such as 1000 and 1001 are raised here.
        QTest::mouseClick(tipo, Qt::LeftButton);
        digita(dlg.edInscricao, inscricao);
        tab();
        digita(dlg.edPrefixo, prefixo);
        tab();
    }
    std::optional<Registro> linha(const char* insc, const char* prefixo)
    {
        // Looks the row up under year 2009; nullopt when it is absent.
        return buscaEstabelecimento(store, {"2009", insc, prefixo});
    }
};

}  // namespace

class TesteNovaDecl : public QObject {
    Q_OBJECT

private slots:
    void inscricaoPrefixoENomeCriamALinhaComPadroes();
    void chaveExistenteDa1000ENadaGrava();
    void outroPrefixoOferece1001ECopiaConformeResposta();
    void ceiDe12DigitosEPrefixoVazio();
    void semEmpregadosRespeitaDicaEHabilitaAtividade();
    void cancelarNaoCriticaNemGrava();
    void okSemNadaDigitadoDizOQueFalta();
    void enterEscEF1();
    void novaPeloMenuChegaAoEstabelecimento();
    void consultaMunicipioGruposEscolhaEPesquisa();
    void consultaOcupacoesSoQuartoNivel();
    void consultasSimplesEscolhemEMesesFecham();
};

// The dialog opens with no type chosen and the focus on the CNPJ option, and the linked-CEI field
// stays disabled until a CNPJ is identified.
void TesteNovaDecl::inscricaoPrefixoENomeCriamALinhaComPadroes()
{
    ServicoDialogosRoteiro roteiro;
    Janela j;
    j.mostra();
    QCOMPARE(j.dlg.windowTitle(), QStringLiteral("Orvela - Nova Declaração"));
    QVERIFY(j.dlg.rbCnpj->hasFocus());
    QVERIFY(!j.dlg.rbCnpj->isChecked() && !j.dlg.rbCei->isChecked());
    QVERIFY(!j.dlg.edCeiVinculado->isEnabled());

    j.identifica(j.dlg.rbCnpj, kCnpj, "01");
    QCOMPARE(j.dlg.edInscricao->text(), QStringLiteral("11.222.333/0001-81"));
    QVERIFY(j.dlg.edCeiVinculado->isEnabled());
    // The name is typed in lower case and is stored upper-cased.
    digita(j.dlg.edRazao, "comercio exemplo ltda");
    tab();
    // Leaving the name writes the advice beside the buttons (no box takes the
    // keyboard) and goes on to the company-use text, which gets what is typed next.
    QCOMPARE(vistos(roteiro), QStringList{});
    // Message 3625 goes to the label beside the buttons, not to the scripted service, which is why
    // the recorded list is empty.
    QCOMPARE(j.dlg.lbAviso->text(), texto(j.store, "3625"));
    QVERIFY(j.dlg.lbAviso->isVisible());
    QVERIFY(j.dlg.edUso->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("matriz"));
    QCOMPARE(j.dlg.edUso->text(), QStringLiteral("MATRIZ"));
    QTest::mouseClick(j.dlg.bbOk, Qt::LeftButton);

    QVERIFY(j.aberta);
    QCOMPARE(j.aberta->prefixo, std::string("01"));
    auto r = j.linha(kCnpj, "01");
    QVERIFY(r);
    QCOMPARE((*r)["NoRazaoEstabelecimento"], std::string("COMERCIO EXEMPLO LTDA"));
    QCOMPARE((*r)["InInscrEstabelecimento"], std::string("1"));
    QCOMPARE((*r)["InTukaNegEstabelecimento"], std::string("0"));
    // A new row gets zero-filled codes rather than empty strings: 14 zeros for the linked CNPJ, 6
    // for the bond count and 7 for the municipality.
    QCOMPARE((*r)["CoCgcVinculado"], std::string("00000000000000"));
    QCOMPARE((*r)["NuVinculosEstabelecimento"], std::string("000000"));
    QCOMPARE((*r)["CoMunicipio"], std::string("0000000"));
    QCOMPARE((*r)["InEncerramentoAtividade"], std::string("2"));
    QCOMPARE((*r)["InOpcaoAberta"], std::string("0"));
    QCOMPARE((*r)["InAtividadeAnoBase"], std::string("1"));
    QCOMPARE((*r)["TxUsoEstabelecimento"], std::string("MATRIZ"));
    // Nothing was raised through the service in the whole flow, Ok included.
    QCOMPARE(int(roteiro.vistos.size()), 0);
    QVERIFY(!j.dlg.isVisible());
}

void TesteNovaDecl::chaveExistenteDa1000ENadaGrava()
{
    ServicoDialogosRoteiro roteiro;
    Janela j;
    // A row with the same year, inscription and prefix already exists, so leaving the prefix must
    // raise 1000 and hand the focus back to the prefix.
    insere(j.store, estabelecimento("01", "JA DECLARADO"));
    j.mostra();
    j.identifica(j.dlg.rbCnpj, kCnpj, "01");
    QCOMPARE(vistos(roteiro), QStringList{texto(j.store, "1000")});
    QVERIFY(j.dlg.edPrefixo->hasFocus());

    // Ok with the same key refuses it too.
    j.dlg.edRazao->setText("OUTRO NOME");
    QTest::mouseClick(j.dlg.bbOk, Qt::LeftButton);
    // Ok re-runs the key check and repeats 1000; no callback fires, the count stays 1 and the
    // stored name is unchanged.
    QCOMPARE(roteiro.vistos.back().texto, texto(j.store, "1000"));
    QVERIFY(!j.aberta);
    QCOMPARE(contaEstabelecimentos(j.store), 1);
    QCOMPARE((*j.linha(kCnpj, "01"))["NoRazaoEstabelecimento"], std::string("JA DECLARADO"));
}

void TesteNovaDecl::outroPrefixoOferece1001ECopiaConformeResposta()
{
    // Both answers run on fresh fixtures, so the first pass leaves nothing behind for the second.
    for (Resposta resposta : {Resposta::Nao, Resposta::Sim}) {
        ServicoDialogosRoteiro roteiro;
        Janela j;
        insere(j.store, estabelecimento("00", "COMERCIO EXEMPLO LTDA"));
        j.mostra();
        // The answer is queued before the question: leaving prefix 07 while prefix 00 exists for
        // the same inscription asks 1001.
        roteiro.responde(resposta);
        j.identifica(j.dlg.rbCnpj, kCnpj, "07");
        QCOMPARE(roteiro.vistos.at(0).texto, texto(j.store, "1001"));
        QCOMPARE(j.dlg.edRazao->text(), QStringLiteral("COMERCIO EXEMPLO LTDA"));
        // All checks pass: the window finishes as Ok does.
        QTRY_VERIFY2(j.aberta, qPrintable(vistos(roteiro).join('|')));
        auto r = j.linha(kCnpj, "07");
        QVERIFY(r);
        QCOMPARE((*r)["NoRazaoEstabelecimento"], std::string("COMERCIO EXEMPLO LTDA"));
        QCOMPARE((*r)["CoCnae2"], std::string("4711302"));
        QCOMPARE((*r)["CoNaturezaJuridica"], std::string("2062"));
        const bool sim = resposta == Resposta::Sim;
        // Name, activity and legal nature are copied either way; address and municipality are
        // copied only with Sim, and with Nao they stay empty and zero-filled.
        QCOMPARE((*r)["EdEstabelecimento"], std::string(sim ? "RUA DAS FLORES" : ""));
        QCOMPARE((*r)["CoMunicipio"], std::string(sim ? "3550308" : "0000000"));
        QCOMPARE((*r)["NuVinculosEstabelecimento"], std::string("000000"));
    }
}

void TesteNovaDecl::ceiDe12DigitosEPrefixoVazio()
{
    const QString cei = QString::fromStdString(cei12());
    // Both the 12-digit CEI and the same number with "00" in front must end up as the same
    // 14-digit stored inscription.
    for (const QString& digitado : {cei, QStringLiteral("00") + cei}) {
        ServicoDialogosRoteiro roteiro;
        Janela j;
        j.mostra();
        j.identifica(j.dlg.rbCei, digitado, "");
        // An empty prefix becomes "00" when it is left.
        QCOMPARE(j.dlg.edPrefixo->text(), QStringLiteral("00"));
        QVERIFY(!j.dlg.edCeiVinculado->isEnabled());
        j.dlg.edRazao->setText("OBRA DA ESQUINA");
        QTest::mouseClick(j.dlg.bbOk, Qt::LeftButton);
        QVERIFY2(j.aberta, qPrintable(vistos(roteiro).join('|')));
        QCOMPARE(j.aberta->inscricao, "00" + cei12());
        QCOMPARE(j.aberta->prefixo, std::string("00"));
        // A CEI inscription is stored with type "3", where a CNPJ gets "1".
        QCOMPARE((*j.linha(j.aberta->inscricao.c_str(), "00"))["InInscrEstabelecimento"], std::string("3"));
    }
}

void TesteNovaDecl::semEmpregadosRespeitaDicaEHabilitaAtividade()
{
    ServicoDialogosRoteiro roteiro;
    Janela j;
    // The stored setting InDicasSemEmpregados "1" suppresses the no-employees hint, so this click
    // opens no modal window.
    Registro resp(Esquema::instancia().tabela("BD8Resp"));
    resp["InDicasSemEmpregados"] = "1";
    gravaPrimeiroResponsavel(j.store, resp);
    j.mostra();
    QVERIFY(!j.dlg.gbAtividade->isEnabled());
    QTest::mouseClick(j.dlg.rbSemEmpregados, Qt::LeftButton);
    // The activity group is enabled only while the no-employees option is chosen.
    QVERIFY(j.dlg.gbAtividade->isEnabled());
    QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &j.dlg);
    QTest::mouseClick(j.dlg.rbComEmpregados, Qt::LeftButton);
    QVERIFY(!j.dlg.gbAtividade->isEnabled());

    // Without the setting the hint is shown; ticking its box keeps it away next time.
    resp["InDicasSemEmpregados"] = "0";
    gravaPrimeiroResponsavel(j.store, resp);
    bool mostrou = false;
    // The hint opens over its caller, wherever that window stands.
    const QRect tela = j.dlg.screen()->availableGeometry();
    // Moving the dialog near the top-left corner means the centre check below shows that the hint
    // follows its caller and not the screen centre.
    j.dlg.move(tela.left() + 10, tela.top() + 20);
    QPoint centroDica;
    // Fires inside the hint's modal loop started by the click below; it ticks "don't show" and
    // confirms.
    QTimer::singleShot(0, [&] {
        auto* dica = QApplication::activeModalWidget();
        QVERIFY(dica && dica->objectName() == QStringLiteral("fmSemEmpregados"));
        mostrou = true;
        centroDica = dica->frameGeometry().center();
        dica->findChild<QAbstractButton*>("cbNaoMostrar")->click();
        dica->findChild<QAbstractButton*>("bbOk")->click();
    });
    QTest::mouseClick(j.dlg.rbSemEmpregados, Qt::LeftButton);
    QVERIFY(mostrou);
    // A few pixels of Manhattan distance are allowed between the two centres; the message prints
    // both points on failure.
    QVERIFY2((centroDica - j.dlg.frameGeometry().center()).manhattanLength() <= 6,
             qPrintable(QStringLiteral("%1,%2 %3,%4")
                            .arg(centroDica.x())
                            .arg(centroDica.y())
                            .arg(j.dlg.frameGeometry().center().x())
                            .arg(j.dlg.frameGeometry().center().y())));
    QVERIFY(j.dlg.gbAtividade->isEnabled());
    // Ticking the box wrote "1" back into the stored responsible record.
    QCOMPARE((*lePrimeiroResponsavel(j.store))["InDicasSemEmpregados"], std::string("1"));
}

void TesteNovaDecl::okSemNadaDigitadoDizOQueFalta()
{
    ServicoDialogosRoteiro roteiro;
    Janela j;
    j.mostra();
    // No type chosen: that is what is missing, not a number valid as both CNPJ and CEI.
    QTest::mouseClick(j.dlg.bbOk, Qt::LeftButton);
    // Message 0132 is raised first, and the focus goes to the type option that is missing.
    QCOMPARE(vistos(roteiro), QStringList{texto(j.store, "0132")});
    QVERIFY(j.dlg.rbCnpj->hasFocus());
    // A type but no number.
    QTest::mouseClick(j.dlg.rbCei, Qt::LeftButton);
    QTest::mouseClick(j.dlg.bbOk, Qt::LeftButton);
    // With a type but no number, 0055 follows and the focus moves to the inscription; the dialog
    // stays open and nothing is saved.
    QCOMPARE(vistos(roteiro), (QStringList{texto(j.store, "0132"), texto(j.store, "0055")}));
    QVERIFY(j.dlg.edInscricao->hasFocus());
    QVERIFY(j.dlg.isVisible());
    QCOMPARE(contaEstabelecimentos(j.store), 0);
}

void TesteNovaDecl::cancelarNaoCriticaNemGrava()
{
    ServicoDialogosRoteiro roteiro;
    Janela j;
    j.mostra();
    QTest::mouseClick(j.dlg.rbCnpj, Qt::LeftButton);
    digita(j.dlg.edInscricao, "1122233300018");  // a digit short
    // Cancel skips every check, even with a 13-digit CNPJ: no message, result Rejected, nothing
    // saved.
    QTest::mouseClick(j.dlg.bbCancelar, Qt::LeftButton);
    QVERIFY(roteiro.vistos.empty());
    QVERIFY(!j.dlg.isVisible());
    QCOMPARE(j.dlg.result(), int(QDialog::Rejected));
    QCOMPARE(contaEstabelecimentos(j.store), 0);

    // The same value left towards another field is refused: it disagrees with the
    // type, so the focus goes to the type.
    j.mostra();
    QTest::mouseClick(j.dlg.rbCnpj, Qt::LeftButton);
    digita(j.dlg.edInscricao, "1122233300018");
    // Clicking the name field leaves the inscription, so its exit check runs and raises 0134.
    QTest::mouseClick(j.dlg.edRazao, Qt::LeftButton);
    QCOMPARE(vistos(roteiro), QStringList{texto(j.store, "0134")});
    QVERIFY(j.dlg.rbCnpj->hasFocus());
    // A click on Ok that leaves a refused field shows that field's message only and does not act.
    digita(j.dlg.edPrefixo, "!");
    QTest::mouseClick(j.dlg.bbOk, Qt::LeftButton);
    // Only the prefix's own message 0060 is added; the inscription message is not repeated and Ok
    // does not proceed.
    QCOMPARE(vistos(roteiro), (QStringList{texto(j.store, "0134"), texto(j.store, "0060")}));
    QVERIFY(j.dlg.edPrefixo->hasFocus());
    QVERIFY(!j.aberta);
}

void TesteNovaDecl::enterEscEF1()
{
    ServicoDialogosRoteiro roteiro;
    Janela j;
    QList<QUrl> abertos;
    // The help opener is replaced with a recorder so F1 opens nothing, and the empty opener set at
    // the end keeps later tests from recording into this list.
    Ajuda::defineAbridor([&](const QUrl& u) { abertos << u; });
    j.mostra();
    QTest::mouseClick(j.dlg.rbCnpj, Qt::LeftButton);
    digita(j.dlg.edInscricao, kCnpj);
    // Return in the inscription moves on like Tab and applies the mask.
    QTest::keyClick(j.dlg.edInscricao, Qt::Key_Return);
    QVERIFY(j.dlg.edPrefixo->hasFocus());
    QCOMPARE(j.dlg.edInscricao->text(), QStringLiteral("11.222.333/0001-81"));

    defineContextoAjuda(j.dlg.edPrefixo, 29);
    QTest::keyClick(j.dlg.edPrefixo, Qt::Key_F1);
    QCOMPARE(abertos.size(), 1);
    // F1 with help context 29 on the prefix opens a single local page ending in TfmNovaDecl.html.
    QVERIFY(abertos[0].toLocalFile().endsWith(QStringLiteral("/TfmNovaDecl.html")));

    // Escape rejects the dialog without running any check.
    QTest::keyClick(j.dlg.edPrefixo, Qt::Key_Escape);
    QVERIFY(!j.dlg.isVisible());
    QCOMPARE(j.dlg.result(), int(QDialog::Rejected));
    QVERIFY(roteiro.vistos.empty());
    Ajuda::defineAbridor([](const QUrl&) {});
}

void TesteNovaDecl::novaPeloMenuChegaAoEstabelecimento()
{
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    const QString caminho = QString::fromStdString(pasta.caminho().string());
    // Starts the whole program on a temporary folder, so the main window, its actions and its
    // store are the real ones.
    InstanciaUnica instancia(caminho);
    auto inicio = iniciaPrograma(instancia, caminho);
    QVERIFY(inicio.programa);
    TfmORVELA& principal = *inicio.programa->principal;
    principal.setProperty("semInicioRegras", true);
    principal.show();
    Store& store = inicio.programa->dmOrvela->store();

    QString razaoNoEstabelecimento;
    bool linhaExistia = false;
    // Runs inside the new-declaration dialog's modal loop, which the trigger below opens.
    QTimer::singleShot(0, [&] {
        auto* nova = qobject_cast<TfmNovaDecl*>(QApplication::activeModalWidget());
        QVERIFY(nova);
        QVERIFY(QTest::qWaitForWindowActive(nova));
        QTest::mouseClick(nova->rbCnpj, Qt::LeftButton);
        digita(nova->edInscricao, kCnpj);
        // The prefix is left empty and becomes "00", the key read back further down.
        tab();
        nova->edRazao->setText("COMERCIO EXEMPLO LTDA");
        // Queued before Ok, so it fires inside the establishment form's modal loop that Ok opens.
        QTimer::singleShot(0, [&] {
            auto* estab = qobject_cast<TfmDadosEstab*>(QApplication::activeModalWidget());
            QVERIFY(estab);
            QVERIFY(QTest::qWaitForWindowActive(estab));
            razaoNoEstabelecimento = estab->deRazao->text();
            // The row already exists while the establishment form is open; cancelling it then
            // removes it.
            linhaExistia = buscaEstabelecimento(store, {"2009", kCnpj, "00"}).has_value();
            QTest::keyClick(estab->deLogradouro, Qt::Key_Escape);  // Cancel: "Sim" deletes the new row
        });
        QTest::mouseClick(nova->bbOk, Qt::LeftButton);
    });
    principal.acao("Nova")->trigger();
    QCOMPARE(razaoNoEstabelecimento, QStringLiteral("COMERCIO EXEMPLO LTDA"));
    QVERIFY(linhaExistia);
    QCOMPARE(roteiro.vistos.back().texto,
             QStringLiteral("As informações não salvas serão perdidas. Deseja sair?"));
    QCOMPARE(contaEstabelecimentos(store), 0);
    // With no establishment left, Abrir stays disabled.
    QVERIFY(!principal.acao("Abrir")->isEnabled());
}

void TesteNovaDecl::consultaMunicipioGruposEscolhaEPesquisa()
{
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    Store store(pasta.programa());
    TfrmT8Munic dlg(store);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Relação de Unidades da Federação"));
    QTreeWidget* arvore = dlg.arvore();
    // The municipality tree lists 27 states at the top with more than 5000 nodes in all.
    QCOMPARE(arvore->topLevelItemCount(), 27);
    QVERIFY(dlg.quantidadeNos() > 5000);
    QTreeWidgetItem* sp = nullptr;
    // The state is found by its label prefix, with two spaces before the dash.
    for (int i = 0; i < arvore->topLevelItemCount(); ++i)
        if (arvore->topLevelItem(i)->text(0).startsWith("35  - "))
            sp = arvore->topLevelItem(i);
    QVERIFY(sp);

    // A state is not a choice: the dialog stays open; an entry gives its 7 characters.
    std::optional<QString> escolha;
    QTimer::singleShot(0, [&] {
        arvore->setCurrentItem(sp);
        // Return on a state expands it and keeps the dialog open, since a state is not a choice.
        QTest::keyClick(arvore, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QVERIFY(sp->isExpanded());
        dlg.caixaPesquisa()->setText(QStringLiteral("o paulo"));
        // The search starts from the current state node and lands on an entry whose first 7
        // characters are 3550308, without raising a message.
        QTest::keyClick(dlg.caixaPesquisa(), Qt::Key_Return);
        QVERIFY2(roteiro.vistos.empty(), qPrintable(vistos(roteiro).join('|')));
        QCOMPARE(arvore->currentItem()->text(0).left(7), QStringLiteral("3550308"));
        dlg.botaoSelecionar()->click();
    });
    // Runs the modal loop in which the timer above acts; the chosen code is kept as the last
    // choice.
    escolha = dlg.escolheMunicipio();
    QCOMPARE(escolha, std::optional<QString>(QStringLiteral("3550308")));
    QCOMPARE(dlg.ultimaEscolha(), QStringLiteral("3550308"));

    // Accents and case do not matter; what is left must still pass as a name.
    dlg.show();
    for (const char* procura : {"sao paulo", "SÃO PAULO", "São Paulo"}) {
        arvore->setCurrentItem(sp);  // from the state on
        dlg.caixaPesquisa()->setText(QString::fromUtf8(procura));
        // Each spelling is searched from the state node again, so each one is checked from the
        // same starting point.
        QVERIFY2(dlg.pesquisa(true), procura);
        QCOMPARE(arvore->currentItem()->text(0), QStringLiteral("3550308  - São Paulo"));
    }
    // Each refused search returns false and adds exactly one message: 0020 for the quoted text,
    // 0010 for both two-letter texts.
    for (auto [procura, codigo] : {std::pair{"\"são\"", "0020"}, {"ab", "0010"}, {"áb", "0010"}}) {
        dlg.caixaPesquisa()->setText(QString::fromUtf8(procura));
        const auto antes = roteiro.vistos.size();
        QVERIFY(!dlg.pesquisa(true));
        QCOMPARE(roteiro.vistos.size(), antes + 1);
        QCOMPARE(roteiro.vistos.back().texto, texto(store, codigo));
    }
    dlg.hide();

    // The same in the grouped activity list: the end is reported and the current node stays.
    TfmTb8Cnae cnae(store);
    cnae.show();
    QTreeWidgetItem* antes = cnae.arvore()->currentItem();
    cnae.caixaPesquisa()->setText(QStringLiteral("comercio de naves espaciais"));
    QVERIFY(!cnae.pesquisa(true));
    // A miss reports "Fim da Pesquisa" and leaves the current node where it was.
    QCOMPARE(roteiro.vistos.back().texto, QStringLiteral("Fim da Pesquisa"));
    QCOMPARE(cnae.arvore()->currentItem(), antes);
    cnae.caixaPesquisa()->setText(QStringLiteral("comércio VAREJISTA de mercadorias em geral"));
    QVERIFY(cnae.pesquisa(true));
    // A hit selects a child node and expands its parent so that it can be seen.
    QVERIFY(cnae.arvore()->currentItem()->parent());
    QVERIFY(cnae.arvore()->currentItem()->parent()->isExpanded());
    QTreeWidgetItem* achado = cnae.arvore()->currentItem();
    // Repeating the search walks through the matches until it fails; the last match stays current.
    while (cnae.pesquisa(true))
        achado = cnae.arvore()->currentItem();
    QCOMPARE(roteiro.vistos.back().texto, QStringLiteral("Fim da Pesquisa"));
    QCOMPARE(cnae.arvore()->currentItem(), achado);
    // Called with false, the search succeeds again and moves away from that last match.
    QVERIFY(cnae.pesquisa(false));
    QVERIFY(cnae.arvore()->currentItem() != achado);
    cnae.hide();

    // Closing without a choice gives nothing.
    QTimer::singleShot(0, [&] { dlg.reject(); });
    QVERIFY(!dlg.escolheMunicipio());
    QCOMPARE(dlg.ultimaEscolha(), QStringLiteral("3550308"));
}

void TesteNovaDecl::consultaOcupacoesSoQuartoNivel()
{
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    Store store(pasta.programa());
    TfmTb8CBO dlg(store);
    QTreeWidget* arvore = dlg.arvore();
    // A third-level node carries a 4-character code and has children.
    QTreeWidgetItem* familia = arvore->topLevelItem(0)->child(0)->child(0);
    QCOMPARE(familia->text(0).section(' ', 0, 0).size(), 4);
    QVERIFY(familia->childCount() > 0);
    std::optional<QString> escolha;
    QTimer::singleShot(0, [&] {
        arvore->setCurrentItem(familia);
        // Return on that node expands it without choosing, and Select on a top-level node also
        // leaves the dialog open.
        QTest::keyClick(arvore, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QVERIFY(familia->isExpanded());
        arvore->setCurrentItem(arvore->topLevelItem(0));
        dlg.botaoSelecionar()->click();
        QVERIFY(dlg.isVisible());
        arvore->setCurrentItem(familia->child(0));
        // A double-click on a child chooses it, and the result is the first 6 characters of its
        // label.
        emit arvore->itemDoubleClicked(familia->child(0), 0);
    });
    escolha = dlg.escolhe();
    QVERIFY(escolha);
    QCOMPARE(escolha->size(), 6);
    QCOMPARE(*escolha, familia->child(0)->text(0).left(6));
}

void TesteNovaDecl::consultasSimplesEscolhemEMesesFecham()
{
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    Store store(pasta.programa());
    struct Caso {
        TfmConsultaReferencia* dlg;
        const char* titulo;
        int caracteres;
    };
    TfmTb8NatJu natJu(store);
    TfmTb8Instr instr(store);
    TfmTp8adm adm(store);
    TfmTb8TpSal sal(store);
    TfmTb8Vinc vinc(store);
    TfmTb8Desl desl(store);
    TfmTb8Nacio nacio(store);
    TfmTb8Raca raca(store);
    TfmTb8Afast afast(store);
    TfmTb8Deficiente defi(store);
    TfmTb8Cnae cnae(store);
    // Each case pairs a dialog with its title and the width of its code; the choice is that many
    // leading characters of the label, trimmed.
    const Caso casos[] = {{&instr, "Relação de Grau de Instrução", 2},
                          {&adm, "Relação do Tipo de Admissão", 1},
                          {&sal, "Relação de Tipo de Salário", 1},
                          {&vinc, "Relação de Tipo de Vínculo Empregatício", 2},
                          {&desl, "Relação dos Tipos de Desligamento", 2},
                          {&nacio, "Relação de Nacionalidade", 2},
                          {&raca, "Relação de Raça/Cor", 2},
                          {&afast, "Relação de Códigos de Afastamento", 2},
                          {&defi, "Relação de Tipos de Deficiência", 1}};
    for (const auto& c : casos) {
        QCOMPARE(c.dlg->windowTitle(), QString::fromUtf8(c.titulo));
        QVERIFY(c.dlg->arvore()->topLevelItemCount() > 1);
        QTreeWidgetItem* item = c.dlg->arvore()->topLevelItem(1);
        // The timer fires inside escolhe's loop in this same iteration, so the captured references
        // still point at this case.
        QTimer::singleShot(0, [&] {
            c.dlg->arvore()->setCurrentItem(item);
            QTest::keyClick(c.dlg->arvore(), Qt::Key_Return);
        });
        auto escolha = c.dlg->escolhe();
        QVERIFY2(escolha, c.titulo);
        QCOMPARE(*escolha, item->text(0).left(c.caracteres).trimmed());
    }

    // Legal nature: a group is no choice; an entry gives its four digits.
    QTreeWidgetItem* grupo = natJu.arvore()->topLevelItem(0);
    QTimer::singleShot(0, [&] {
        // Select on a group leaves the dialog open; on an entry it closes and returns the entry's
        // first 4 characters.
        natJu.arvore()->setCurrentItem(grupo);
        natJu.botaoSelecionar()->click();
        QVERIFY(natJu.isVisible());
        natJu.arvore()->setCurrentItem(grupo->child(0));
        natJu.botaoSelecionar()->click();
    });
    QCOMPARE(natJu.escolhe(), std::optional<QString>(grupo->child(0)->text(0).left(4)));

    // Months close on any gesture, writing only for an entry.
    TfmMesesAno meses(store);
    // The mode chooses which field a month is written to; ParcelaFinal targets
    // Me13ParcelaFinalEmpregado.
    meses.defineModo(TfmMesesAno::Modo::ParcelaFinal);
    QCOMPARE(QString(meses.campoAlvo()), QStringLiteral("Me13ParcelaFinalEmpregado"));
    QCOMPARE(meses.arvore()->topLevelItemCount(), 12);
    QTimer::singleShot(0, [&] {
        // With no current item, Select still closes the list but gives nullopt.
        meses.arvore()->setCurrentItem(nullptr);
        meses.botaoSelecionar()->click();
    });
    QVERIFY(!meses.escolhe());
    QVERIFY(!meses.isVisible());
    QTimer::singleShot(0, [&] {
        // A click on the third row closes the list with month "03", zero-padded from row index 2.
        QTest::mouseClick(meses.arvore()->viewport(), Qt::LeftButton, {},
                          meses.arvore()->visualItemRect(meses.arvore()->topLevelItem(2)).center());
    });
    QCOMPARE(meses.escolhe(), std::optional<QString>(QStringLiteral("03")));
    // Motive 3 switches the leave lookup's target field to CoMotivoTercAfas.
    afast.defineAfastamento(3);
    QCOMPARE(QString(afast.campoAlvo()), QStringLiteral("CoMotivoTercAfas"));
}

int main(int argc, char** argv)
{
    // Set before the application object is built, because the platform plugin is chosen when it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoOrvela app(argc, argv);
    // Translations are loaded before any test, so window titles and texts match the translated
    // strings.
    carregaTraducoes(app);
    TesteNovaDecl t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_novaDecl.moc"
