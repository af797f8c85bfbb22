/*
 * Drives the declaration-maintenance windows and wizards the way a user would and checks both what
 * they show and what they leave in the SQLite store. Each test builds a fresh store in a temporary
 * folder, usually through Declaracao: establishment A holds three bonds and B holds one. A
 * ServicoDialogosRoteiro is set up first, so message boxes and file choices take queued answers
 * and record what was shown. Assertions then read the store back with plain SQL. The last two
 * tests start the whole program and feed it window-system events, so they exercise the main
 * window's commands and the list's close handling rather than one form.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/Inicializacao.h"
#include "app/NavegadorPrincipal.h"
#include "app/ufmORVELA.h"
#include "app/ugMultInst.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "forms/ufmConEstab.h"
#include "support/EstabelecimentoExemplo.h"
#include "support/NavegadorTeste.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"
#include "ui/udmOrvela.h"
#include "wizards/ufmAltVinculo00.h"
#include "wizards/ufmBackup00.h"
#include "wizards/ufmCopEstab00.h"
#include "wizards/ufmExclMult00.h"
#include "wizards/ufmExcluir.h"
#include "wizards/ufmGeraIndice.h"
#include "wizards/ufmRestore00.h"

using namespace orvela;

namespace {

// kA and kB share year and inscription and differ only in prefix ("00" and "01"), so A and B are
// two branches of one CNPJ.
const char* kCnpj = "11222333000181";
const ChaveEstabelecimento kA{"2009", kCnpj, "00"};
const ChaveEstabelecimento kB{"2009", kCnpj, "01"};

// Gets a message's text by code through Mensagens on this store, so expectations stay in step with
// whatever text the windows themselves show for that code.
QString texto(Store& store, const char* codigo)
{
    DialogosFixos d;
    return QString::fromStdString(Mensagens(store, d).texto(codigo));
}

// Keeps only the text of each recorded dialog, in the order shown; the dialog type is checked
// separately where it matters.
QStringList vistos(const ServicoDialogosRoteiro& r)
{
    QStringList l;
    for (const auto& v : r.vistos)
        l << v.texto;
    return l;
}

// A small declaration: establishment A with three bonds (one foreign), B with one.
struct Declaracao {
    // Declared before store because members are built in declaration order, and the store opens a
    // path inside this folder.
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};

    // Result: A ("00") has ANA, BRUNO and CARLA, and B ("01") has ANA; the UPDATE below sets the
    // stored counts to match.
    Declaracao()
    {
        insere(store, teste::estabelecimentoCompleto(kA, "COMERCIO A"));
        insere(store, teste::estabelecimentoCompleto(kB, "COMERCIO B"));
        vinculo(kA, "12345678919", "ANA", "10");
        vinculo(kA, "10000000006", "BRUNO", "40");
        vinculo(kA, "10000000014", "CARLA", "10");
        vinculo(kB, "12345678919", "ANA", "10");
        // Inserting bonds does not adjust the establishment's count field here, so it is set by
        // hand: '000003' for A's three bonds and '000001' for B's one.
        store.db().exec(
            "UPDATE BD8Emp SET NuVinculosEstabelecimento = CASE NuPrefixoEstabelecimento WHEN '00' "
            "THEN '000003' ELSE '000001' END");
    }
    // Each bond gets the same admission date, CBO and bond code "20", with no dismissal;
    // InInscrEstabelecimento "1" marks a CNPJ holder, which the CEI transfer later turns to "3".
    void vinculo(const ChaveEstabelecimento& k, const char* pis, const char* nome, const char* nacionalidade)
    {
        Registro r(Esquema::instancia().tabela("BD8Vinc"));
        r["AnBase"] = k.anoBase;
        r["CoCgcCeiEstabelecimento"] = k.inscricao;
        r["NuPrefixoEstabelecimento"] = k.prefixo;
        r["InInscrEstabelecimento"] = "1";
        r["CoCgcVinculado"] = "00000000000000";
        r["CoPisPasepEmpregado"] = pis;
        r["DaAdmissaoEmpregado"] = "01022009";
        r["NoEmpregado"] = nome;
        r["CoCbo"] = "411005";
        r["DaDesligamentoEmpregado"] = "0000";
        r["CoNacionalidade"] = nacionalidade;
        r["CoVinculo"] = "20";
        insere(store, r);
    }
    // Both helpers read the first column of the first result row, so each query must return
    // exactly the one value being checked.
    long long conta(const std::string& sql) { return store.db().execAndGet(sql).getInt64(); }
    std::string valor(const std::string& sql) { return store.db().execAndGet(sql).getString(); }
};

// Waits until the window is exposed, so the clicks and focus checks that follow reach a window
// that is on screen.
void mostra(QWidget& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// Clicks the wizard's button as a user would, so the page's own validation runs, and a refusal
// keeps the wizard on its current page.
void avanca(QWizard& w)
{
    QTest::mouseClick(w.button(QWizard::NextButton), Qt::LeftButton);
}

void conclui(QWizard& w)
{
    QTest::mouseClick(w.button(QWizard::FinishButton), Qt::LeftButton);
}

// Picks the establishment line that starts the way the list shows `prefixo`.
void escolhe(QComboBox* lista, const QString& prefixo)
{
    // Matches the two characters at index 20 of each item against the prefix; if no line matches,
    // the test fails at once instead of going on with the wrong selection.
    for (int i = 0; i < lista->count(); ++i)
        if (lista->itemText(i).mid(20, 2) == prefixo) {
            lista->setFocus();
            lista->setCurrentIndex(i);
            return;
        }
    QFAIL("estabelecimento fora da lista");
}

// Clicks the centre of the row's rectangle in viewport coordinates, which is where a list widget
// takes mouse input.
void clicaLinha(QListWidget* l, int linha)
{
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(linha)).center());
}

}  // namespace

class TesteManutencao : public QObject {
    Q_OBJECT

private slots:
    void exclusaoMostraOEstabelecimentoEApagaSoComSim();
    void indexacaoRecriaOuAvisaQueReinstale();
    void copiaGravadaERestauradaPelasJanelas();
    void janelaDeCopiaNaoGravaSobreOutroArquivo();
    void exclusaoMultiplaApagaOsMarcados();
    void transferenciaCriaODestino();
    void transferenciaCriticaAoSairDosCampos();
    void alteracaoDeVinculoCriticaEAltera();
    void comandosDoProgramaAbremAsJanelas();
    void pedidoDeFecharDaListaEhAltF4();
};

// Opens the deletion window on A and checks its formatted fields (masked CNPJ, three bonds, no
// linked CEI), then shows that only a "yes" answer deletes anything.
void TesteManutencao::exclusaoMostraOEstabelecimentoEApagaSoComSim()
{
    ServicoDialogosRoteiro roteiro;
    Declaracao d;
    TfmExcluir janela(d.store, kA);
    mostra(janela);
    QCOMPARE(janela.windowTitle(), QStringLiteral("Exclusão de Estabelecimento"));
    QCOMPARE(janela.meInscricao->text(), QStringLiteral("11.222.333/0001-81"));
    QCOMPARE(janela.edTipo->text(), QStringLiteral("CNPJ"));
    QCOMPARE(janela.edVinculos->text(), QStringLiteral("3"));
    QCOMPARE(janela.edCeiVinculado->text(), QString());
    QCOMPARE(janela.paTuka->text(), QStringLiteral("TUKA com empregados"));
    QCOMPARE(janela.paAno->text(), QStringLiteral("Declaração Ano 2009"));
    QVERIFY(janela.bbExcluir->hasFocus());
    QVERIFY(janela.pbExclusao->isHidden());

    // With "no" queued, the click must leave all four bonds and keep the window open.
    roteiro.responde(Resposta::Nao);
    QTest::keyClick(janela.bbExcluir, Qt::Key_Space);
    QCOMPARE(d.conta("SELECT count(*) FROM BD8Vinc"), 4);
    QVERIFY(janela.isVisible());

    roteiro.responde(Resposta::Sim);
    QTest::keyClick(janela.bbExcluir, Qt::Key_Space);
    // Index 0 is the confirmation answered "no"; after it come the repeated confirmation and then
    // the success message.
    QCOMPARE(vistos(roteiro).mid(1),
             (QStringList{QStringLiteral("A exclusão remove da base do sistema todas as "
                                         "informações\nreferentes ao estabelecimento e seus "
                                         "empregados, se houver.\nVocê tem certeza que deseja "
                                         "excluir ?"),
                          QStringLiteral("Estabelecimento excluído com sucesso.")}));
    // Only B remains, and the one bond left in the store is B's (prefix "01"), so A's three bonds
    // went with it.
    QCOMPARE(d.conta("SELECT count(*) FROM BD8Emp"), 1);
    QCOMPARE(d.valor("SELECT group_concat(NuPrefixoEstabelecimento) FROM BD8Vinc"), std::string("01"));
    QVERIFY(!janela.isVisible());
}

// Two separate stores: the first has only a dropped index, which the window rebuilds; the second
// cannot be rebuilt, and the window advises reinstalling.
void TesteManutencao::indexacaoRecriaOuAvisaQueReinstale()
{
    {
        ServicoDialogosRoteiro roteiro;
        Declaracao d;
        // The quoted name holds a dot, so it must be quoted for SQLite to treat it as a single
        // identifier.
        d.store.db().exec("DROP INDEX main.\"BD8VINC.PX\"");
        TfmGeraIndice janela(d.store);
        mostra(janela);
        QVERIFY(janela.lbIndexando->isHidden() && janela.pbIndices->isHidden());
        QTest::mouseClick(janela.bbIniciar, Qt::LeftButton);
        QCOMPARE(vistos(roteiro), QStringList{QStringLiteral("Arquivos indexados com sucesso.")});
        QCOMPARE(roteiro.vistos[0].tipo, TipoDialogo::Aviso);
        QCOMPARE(janela.pbIndices->value(), 17);
        QCOMPARE(d.conta("SELECT count(*) FROM sqlite_master WHERE name = 'BD8VINC.PX'"), 1);
        QVERIFY(!janela.isVisible());
    }
    {
        ServicoDialogosRoteiro roteiro;
        Declaracao d;
        // Duplicating every BD8Emp row makes rebuilding the dropped index fail, and that failure
        // is what produces the reinstall message.
        d.store.db().exec("DROP INDEX main.\"BD8EMP.PX\"; INSERT INTO BD8Emp SELECT * FROM BD8Emp");
        TfmGeraIndice janela(d.store);
        mostra(janela);
        QTest::mouseClick(janela.bbIniciar, Qt::LeftButton);
        QCOMPARE(vistos(roteiro), QStringList{QStringLiteral(
                                      "Arquivos com problemas. Reinstale novamente o sistema ORVELA2009.")});
        QCOMPARE(janela.pbIndices->value(), 16);
        QVERIFY(!janela.isVisible());
    }
}

// Writes a backup through the save window, changes the data, then restores it through the restore
// window, checking that a "no" and a wrong extension both leave the data alone.
void TesteManutencao::copiaGravadaERestauradaPelasJanelas()
{
    ServicoDialogosRoteiro roteiro;
    Declaracao d;
    const QString arquivo = QString::fromStdString((d.pasta.caminho() / "Tuka2009_backup.bkp").string());
    {
        TfmBackup00 janela(d.store);
        mostra(janela);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Cópia de Segurança (Gravar)"));
        roteiro.arquivo(arquivo);
        QTest::mouseClick(janela.bbIniciar, Qt::LeftButton);
        QCOMPARE(vistos(roteiro), QStringList{QStringLiteral("Gravação da cópia bem sucedida.")});
        QVERIFY(std::filesystem::exists(arquivo.toStdString()));
        QVERIFY(!janela.isVisible());
    }
    // After this, only ANA's two bonds remain and every company name reads 'MUDOU', so a real
    // restore shows up in both counts.
    d.store.db().exec(
        "DELETE FROM BD8Vinc WHERE NoEmpregado <> 'ANA'; UPDATE BD8Emp SET NoRazaoEstabelecimento = "
        "'MUDOU'");
    {
        TfmRestore00 janela(d.store);
        mostra(janela);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Restaurar Cópia de Segurança "));
        roteiro.vistos.clear();
        // Declining the confirmation must leave the data as the DELETE left it, with two bonds and
        // the window still open.
        roteiro.responde(Resposta::Nao);
        QTest::mouseClick(janela.bbIniciar, Qt::LeftButton);
        QVERIFY(janela.isVisible());
        QCOMPARE(d.conta("SELECT count(*) FROM BD8Vinc"), 2);

        roteiro.responde(Resposta::Sim);
        roteiro.arquivo(arquivo);
        QTest::mouseClick(janela.bbIniciar, Qt::LeftButton);
        QCOMPARE(vistos(roteiro).last(), QStringLiteral("Restauração da cópia bem sucedida."));
        // Back to four bonds and no changed names: the file written above replaced the current
        // data.
        QCOMPARE(d.conta("SELECT count(*) FROM BD8Vinc"), 4);
        QCOMPARE(d.conta("SELECT count(*) FROM BD8Emp WHERE NoRazaoEstabelecimento = 'MUDOU'"), 0);
        QVERIFY(!janela.isVisible());
    }
    {
        TfmRestore00 janela(d.store);
        mostra(janela);
        roteiro.vistos.clear();
        roteiro.responde(Resposta::Sim);
        // A ".zip" name is refused before anything is read; the count of 2 below is the four bonds
        // minus ANA's two deleted just before, so nothing was restored.
        roteiro.arquivo(arquivo + QStringLiteral(".zip"));
        d.store.db().exec("DELETE FROM BD8Vinc WHERE NoEmpregado = 'ANA'");
        QTest::mouseClick(janela.bbIniciar, Qt::LeftButton);
        QCOMPARE(vistos(roteiro).last(), QStringLiteral("Extensao inválida de arquivo de backup."));
        QCOMPARE(d.conta("SELECT count(*) FROM BD8Vinc"), 2);
    }
}

// The backup window follows the command line's rules: a ".bkp" only, and
// not over a file its save dialog did not ask about (a name it completes).
void TesteManutencao::janelaDeCopiaNaoGravaSobreOutroArquivo()
{
    ServicoDialogosRoteiro roteiro;
    Declaracao d;
    const auto pasta = d.pasta.caminho();
    // Both files have known contents, so the checks at the end show neither was overwritten.
    std::ofstream(pasta / "x.dec") << "declaracao";
    std::ofstream(pasta / "c.BKP") << "copia antiga";
    const struct {
        const char* escolhido;
        const char* mensagem;
    } casos[] = {
        {"x.dec", "Extensao inválida de arquivo de backup."},
        {"c", "O arquivo já existe; a cópia não foi gravada."},
    };
    for (const auto& c : casos) {
        TfmBackup00 janela(d.store);
        mostra(janela);
        roteiro.vistos.clear();
        // "c" has no extension, so the window completes it to the existing "c.BKP"; "x.dec" is
        // refused for its extension.
        roteiro.arquivo(QString::fromStdString((pasta / c.escolhido).string()));
        QTest::mouseClick(janela.bbIniciar, Qt::LeftButton);
        QCOMPARE(vistos(roteiro).size(), 1);
        QVERIFY2(vistos(roteiro).first().startsWith(QString::fromUtf8(c.mensagem)),
                 qPrintable(vistos(roteiro).first()));
    }
    // The two files still hold exactly what was written above.
    std::ifstream dec(pasta / "x.dec"), bkp(pasta / "c.BKP");
    QCOMPARE(std::string(std::istreambuf_iterator<char>(dec), {}), std::string("declaracao"));
    QCOMPARE(std::string(std::istreambuf_iterator<char>(bkp), {}), std::string("copia antiga"));
}

// Walks the multiple-deletion wizard through its four pages, checking the refusals for no
// establishment and no marked bond, then deletes two of A's three bonds.
void TesteManutencao::exclusaoMultiplaApagaOsMarcados()
{
    ServicoDialogosRoteiro roteiro;
    Declaracao d;
    TfmExclMult00 w(d.store);
    mostra(w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Assistente para Exclusão de Múltiplos Empregados/Servidores"));
    avanca(w);
    QCOMPARE(w.currentId(), int(TfmExclMult00::Estabelecimento));
    QCOMPARE(w.pagina1->paAnoBase->text(), QStringLiteral("Informações do Ano-Base 2009"));
    avanca(w);  // nothing chosen
    QCOMPARE(vistos(roteiro), QStringList{texto(d.store, "1301")});
    QCOMPARE(w.currentId(), int(TfmExclMult00::Estabelecimento));

    // Selecting the row also gives the list focus, which the page appears to need before it moves
    // on.
    escolhe(w.pagina1->lista, QStringLiteral("00"));
    avanca(w);
    QCOMPARE(w.currentId(), int(TfmExclMult00::Ordem));
    QCOMPARE(w.pagina2->edInscricao->text(), QStringLiteral("11.222.333/0001-81"));
    QVERIFY(w.pagina2->rbPis->hasFocus() && w.pagina2->rbPis->isChecked());
    // The PIS order is selected by default; Down moves to the name order, which puts ANA first in
    // the list.
    QTest::keyClick(w.pagina2->rbPis, Qt::Key_Down);
    QVERIFY(w.pagina2->rbNome->isChecked());
    avanca(w);
    auto* lista = w.pagina3->clVinculos;
    QCOMPARE(lista->count(), 3);
    QVERIFY2(lista->item(0)->text().startsWith(QStringLiteral("ANA ")), qPrintable(lista->item(0)->text()));
    avanca(w);  // nothing checked
    QCOMPARE(vistos(roteiro).last(), texto(d.store, "1310"));
    // By name the rows are ANA, BRUNO, CARLA: clicking row 0 checks ANA, two Downs reach CARLA,
    // and Return checks her, so BRUNO stays unchecked.
    clicaLinha(lista, 0);
    QTest::keyClick(lista, Qt::Key_Down);  // moving checks nothing
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    avanca(w);
    QCOMPARE(w.currentId(), int(TfmExclMult00::Confirmacao));
    // The confirmation page counts the two marked bonds (ANA and CARLA).
    QCOMPARE(w.pagina4->lbTotal->text(), QStringLiteral("2"));
    conclui(w);
    QCOMPARE(vistos(roteiro).last(), QStringLiteral("2 Empregado(s) excluído(s) com sucesso."));
    QCOMPARE(d.valor("SELECT group_concat(NoEmpregado) FROM BD8Vinc WHERE NuPrefixoEstabelecimento = '00'"),
             std::string("BRUNO"));
    QCOMPARE(d.conta("SELECT count(*) FROM BD8Vinc"), 2);
    // A now holds only BRUNO: one bond, one foreigner (his nationality "40"), and an empty
    // InOpcaoAberta.
    QCOMPARE(
        d.valor("SELECT NuVinculosEstabelecimento || '|' || NuEstrangeirosEstabelec || '|' || InOpcaoAberta "
                "FROM BD8Emp WHERE NuPrefixoEstabelecimento = '00'"),
        std::string("000001|00001|"));
    QVERIFY(!w.isVisible());
}

// Moves two of A's bonds to a new CNPJ, first refusing a destination that already exists, then
// checks the counts on source and destination.
void TesteManutencao::transferenciaCriaODestino()
{
    ServicoDialogosRoteiro roteiro;
    Declaracao d;
    TfmCopEstab00 w(d.store);
    // Replaces the question about the inscription type, so the wizard gets "CNPJ" without opening
    // a dialog.
    w.perguntaTipoInscricao = [] { return QStringLiteral("CNPJ"); };
    mostra(w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Assistente - Transferir empregados para outra inscrição"));
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("imFiguraLateral"))->pixmap().isNull());
    avanca(w);
    escolhe(w.pagina1->lista, QStringLiteral("00"));
    // Enter moves on to "&Avançar>", and Enter there goes on.
    QTest::keyClick(w.pagina1->lista, Qt::Key_Return);
    QVERIFY(w.button(QWizard::NextButton)->hasFocus());
    QTest::keyClick(w.button(QWizard::NextButton), Qt::Key_Return);
    QCOMPARE(w.currentId(), int(TfmCopEstab00::Vinculos));
    QCOMPARE(w.pagina2->clVinculos->count(), 3);
    QTest::mouseClick(w.pagina2->bbTodos, Qt::LeftButton);
    clicaLinha(w.pagina2->clVinculos, 2);  // by PIS: ANA is last, and stays
    avanca(w);
    // Three bonds, all checked, minus ANA unchecked leaves 2 to move.
    QCOMPARE(w.pagina3->edTotal->text(), QStringLiteral("2"));
    QVERIFY(w.pagina3->mdCGCCEI->hasFocus());

    // The destination may not be an establishment of the store.
    QTest::keyClicks(w.pagina3->mdCGCCEI, QString::fromLatin1(kCnpj));
    QTest::keyClicks(w.pagina3->edPrefixo, QStringLiteral("01"));
    conclui(w);
    QCOMPARE(vistos(roteiro).last(), texto(d.store, "1308"));
    QCOMPARE(d.conta("SELECT count(*) FROM BD8Emp"), 2);

    // Enter moves on as Tab does: the inscription takes the mask of its type.
    w.pagina3->mdCGCCEI->clear();
    w.pagina3->edPrefixo->clear();
    w.pagina3->mdCGCCEI->setFocus();
    w.pagina3->mdCGCCEI->setCursorPosition(0);
    // The type follows from the digits as they are typed, before the field is left.
    QTest::keyClicks(w.pagina3->mdCGCCEI, QStringLiteral("11444777000161"));
    QCOMPARE(w.pagina3->edTipoCGCCEI->text(), QStringLiteral("CNPJ"));
    QTest::keyClick(w.pagina3->mdCGCCEI, Qt::Key_Return);
    QCOMPARE(w.pagina3->mdCGCCEI->text(), QStringLiteral("11.444.777/0001-61"));
    QVERIFY(w.pagina3->edPrefixo->hasFocus());
    QTest::keyClick(w.pagina3->edPrefixo, Qt::Key_Return);
    // QTRY because the empty prefix is filled after the Return has been handled, not during it.
    QTRY_COMPARE(w.pagina3->edPrefixo->text(), QStringLiteral("00"));
    QVERIFY(w.button(QWizard::FinishButton)->hasFocus());
    // Back into the inscription: the free digits again.
    w.pagina3->mdCGCCEI->setFocus(Qt::BacktabFocusReason);
    // While the field has focus it shows bare digits; the mask is applied only when focus leaves
    // it.
    QCOMPARE(w.pagina3->mdCGCCEI->text(), QStringLiteral("11444777000161"));
    conclui(w);
    QCOMPARE(vistos(roteiro).last(), texto(d.store, "1309"));
    // A drops from 3 bonds to 1 and loses its foreigner, B is unchanged, and the new establishment
    // gets 2 bonds with 1 foreigner (BRUNO moved with CARLA); all three carry indicator "1".
    QCOMPARE(
        d.valor("SELECT group_concat(AnBase || CoCgcCeiEstabelecimento || NuPrefixoEstabelecimento || '|' || "
                "NuVinculosEstabelecimento || '|' || NuEstrangeirosEstabelec || '|' || "
                "InInscrEstabelecimento, ' ') "
                "FROM (SELECT * FROM BD8Emp ORDER BY 2, 3)"),
        std::string("20091122233300018100|000001|00000|1 20091122233300018101|000001|00000|1 "
                    "20091144477700016100|000002|00001|1"));
    QCOMPARE(d.valor("SELECT group_concat(NoEmpregado) FROM (SELECT NoEmpregado FROM BD8Vinc WHERE "
                     "CoCgcCeiEstabelecimento = '11444777000161' ORDER BY 1)"),
             std::string("BRUNO,CARLA"));
    QVERIFY(!w.isVisible());
}

// Uses the CEI answer to the type question and checks the inscription when focus leaves the field:
// a short value is refused, and a full CEI is padded and masked.
void TesteManutencao::transferenciaCriticaAoSairDosCampos()
{
    ServicoDialogosRoteiro roteiro;
    Declaracao d;
    TfmCopEstab00 w(d.store);
    // CEI here makes the new establishment's indicator "3", as the queries at the end expect.
    w.perguntaTipoInscricao = [] { return QStringLiteral("CEI"); };
    mostra(w);
    avanca(w);
    escolhe(w.pagina1->lista, QStringLiteral("00"));
    avanca(w);
    QTest::mouseClick(w.pagina2->bbTodos, Qt::LeftButton);
    avanca(w);
    auto* insc = w.pagina3->mdCGCCEI;
    QVERIFY(insc->hasFocus());

    // Too short: the code is shown and the focus comes back.
    QTest::keyClicks(insc, QStringLiteral("123"));
    QTest::keyClick(insc, Qt::Key_Tab);
    // QTRY because the check runs after the Tab is handled; exactly one message is recorded for
    // the short value.
    QTRY_COMPARE(int(roteiro.vistos.size()), 1);
    QVERIFY(insc->hasFocus());

    // Twelve digits of a CEI get "00" in front and the type CEI.
    std::string cei = "12345678901";
    // Eleven base digits plus the check digit from DigitoCei make the twelve typed digits.
    cei += DigitoCei(cei);
    insc->clear();
    QTest::keyClicks(insc, QString::fromStdString(cei));
    QTest::keyClick(insc, Qt::Key_Tab);
    // The mask groups the eleven base digits, and substr(11) is the check digit after the slash.
    QTRY_COMPARE(insc->text(), QString::fromStdString("12-345-67.890-1/" + cei.substr(11)));
    QVERIFY(w.pagina3->edPrefixo->hasFocus());
    QCOMPARE(w.pagina3->edTipoCGCCEI->text(), QStringLiteral("CEI"));
    QCOMPARE(int(roteiro.vistos.size()), 1);

    // Leaving the prefix empty makes it "00"; "&Concluir" moves all three bonds.
    QTest::keyClick(w.pagina3->edPrefixo, Qt::Key_Tab);
    QTRY_COMPARE(w.pagina3->edPrefixo->text(), QStringLiteral("00"));
    conclui(w);
    QCOMPARE(vistos(roteiro).last(), texto(d.store, "1309"));
    // The stored inscription is "00" followed by the twelve digits; "000003" bonds followed by
    // indicator "3" gives "0000033".
    QCOMPARE(d.valor("SELECT NuVinculosEstabelecimento || InInscrEstabelecimento FROM BD8Emp WHERE "
                     "CoCgcCeiEstabelecimento = '00" +
                     cei + "' AND NuPrefixoEstabelecimento = '00'"),
             std::string("0000033"));
    QCOMPARE(d.conta("SELECT count(*) FROM BD8Vinc WHERE InInscrEstabelecimento = '3'"), 3);
    // Moving all three bonds leaves A with a count of zero, while A itself stays in the store.
    QCOMPARE(d.valor("SELECT NuVinculosEstabelecimento FROM BD8Emp WHERE CoCgcCeiEstabelecimento = '" +
                     std::string(kCnpj) + "' AND NuPrefixoEstabelecimento = '00'"),
             std::string("000000"));
}

// Changes the bond code of A's bonds through the wizard, showing that an empty code and a code
// meant only for CEI are both refused before anything is written.
void TesteManutencao::alteracaoDeVinculoCriticaEAltera()
{
    ServicoDialogosRoteiro roteiro;
    Declaracao d;
    TfmAltVinculo00 w(d.store);
    mostra(w);
    avanca(w);
    escolhe(w.pagina1->lista, QStringLiteral("00"));
    avanca(w);
    QCOMPARE(w.currentId(), int(TfmAltVinculo00::Vinculo));
    QCOMPARE(w.pagina2->edRazao->text(), QStringLiteral("COMERCIO B"));
    conclui(w);  // no code
    QCOMPARE(vistos(roteiro).last(), texto(d.store, "1306"));

    // 15 is a CEI's bond type: refused for this CNPJ.
    QTest::keyClicks(w.pagina2->llVinculo, QStringLiteral("15"));
    conclui(w);
    QCOMPARE(vistos(roteiro).last(), texto(d.store, "1307"));
    // The refused code left all four bonds at "20".
    QCOMPARE(d.conta("SELECT count(*) FROM BD8Vinc WHERE CoVinculo = '20'"), 4);

    w.pagina2->llVinculo->clearEditText();
    QTest::keyClicks(w.pagina2->llVinculo, QStringLiteral("10"));
    // Typing a known code fills its description at once.
    QVERIFY(w.pagina2->edDescricao->text().startsWith(QStringLiteral("Trabalhador urbano")));
    conclui(w);
    QCOMPARE(vistos(roteiro).last(), texto(d.store, "1305"));
    // In key order, A's three bonds now have code 10 and B's one bond keeps 20.
    QCOMPARE(
        d.valor(
            "SELECT group_concat(NuPrefixoEstabelecimento || CoVinculo) FROM (SELECT * FROM BD8Vinc ORDER "
            "BY 1, 2, 3, 4)"),
        std::string("0010,0010,0010,0120"));
    // No establishment is left with a non-empty InOpcaoAberta.
    QCOMPARE(d.conta("SELECT count(*) FROM BD8Emp WHERE InOpcaoAberta <> ''"), 0);
    QVERIFY(!w.isVisible());
}

// Starts the whole program on an empty temporary folder and drives two menu commands, each of
// which opens a modal window that a zero-delay timer operates from inside that window's event
// loop.
void TesteManutencao::comandosDoProgramaAbremAsJanelas()
{
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    const QString caminho = QString::fromStdString(pasta.caminho().string());
    // The single-instance guard is built on the same folder the program is started on.
    InstanciaUnica instancia(caminho);
    auto inicio = iniciaPrograma(instancia, caminho);
    QVERIFY(inicio.programa);
    TfmORVELA& principal = *inicio.programa->principal;
    // The property is set on the main window before it is shown; the test depends on it being in
    // place before any command is run.
    principal.setProperty("semInicioRegras", true);
    principal.show();
    Store& store = inicio.programa->dmOrvela->store();
    insere(store, teste::estabelecimentoCompleto(kA, "COMERCIO A"));
    // Command states are recomputed after the insert; without this, "Excluir" would still reflect
    // the empty store.
    principal.controlaComandos();
    QVERIFY(principal.acao("Excluir")->isEnabled());

    // "&Indexar Arquivos" opens the rebuild window.
    bool indexou = false;
    // trigger() blocks while the modal window runs, so the work has to be queued first; it runs
    // once the modal loop is already processing events.
    QTimer::singleShot(0, [&] {
        auto* janela = qobject_cast<TfmGeraIndice*>(QApplication::activeModalWidget());
        QVERIFY(janela);
        QTest::mouseClick(janela->bbIniciar, Qt::LeftButton);
        indexou = true;
    });
    principal.acao("Indexar")->trigger();
    QVERIFY(indexou);
    QCOMPARE(vistos(roteiro).last(), QStringLiteral("Arquivos indexados com sucesso."));

    // "&Excluir..." opens the list in delete mode, which hands the row to the deletion window.
    bool excluiu = false;
    // Two levels deep: this timer runs inside the list's loop, and the inner one inside the
    // deletion window that the list's delete button opens.
    QTimer::singleShot(0, [&] {
        auto* lista = &principal.navegador().listaEstabelecimentos();
        QVERIFY(lista && lista->isVisible());
        // Queued before the click because the click opens the deletion window modally and does not
        // return until that window closes.
        QTimer::singleShot(0, [&] {
            auto* janela = qobject_cast<TfmExcluir*>(QApplication::activeModalWidget());
            QVERIFY(janela);
            QCOMPARE(janela->edRazao->text(), QStringLiteral("COMERCIO A"));
            roteiro.responde(Resposta::Sim);
            QTest::mouseClick(janela->bbExcluir, Qt::LeftButton);
            excluiu = true;
            // The list may close by itself (no establishment left) and go with the program.
            QTimer::singleShot(0, lista,
                               [lista] { QTest::mouseClick(lista->bbRetornarExcluir, Qt::LeftButton); });
        });
        QTest::mouseClick(lista->bbExcluir, Qt::LeftButton);
    });
    principal.acao("Excluir")->trigger();
    QVERIFY(excluiu);
    QCOMPARE(vistos(roteiro).last(), QStringLiteral("Estabelecimento excluído com sucesso."));
    // Deleting the only establishment empties the store, and the command is disabled again at
    // once.
    QCOMPARE(contaEstabelecimentos(store), 0);
    QVERIFY(!principal.acao("Excluir")->isEnabled());
}

QTEST_MAIN(TesteManutencao)
// Under a window manager Alt+F4 never reaches the list: the manager asks the
// window to close. That request opens the multiple-deletion wizard, then the
// list closes; a close asked by the program itself does neither.
void TesteManutencao::pedidoDeFecharDaListaEhAltF4()
{
    // Runs the establishment list with a test navigator that offers only the multiple-deletion
    // wizard and records each wizard it is asked to open.
    ServicoDialogosRoteiro roteiro;
    Declaracao d;
    teste::NavegadorTeste navegador;
    navegador.disponiveis = {Navegador::Assistente::ExclusaoMultipla};
    TfmConEstab lista(d.store, navegador);
    bool visivelAposFecharDoPrograma = false;
    // The timer fires inside executa's loop, so both close attempts reach a list that is already
    // running.
    QTimer::singleShot(0, &lista, [&] {
        lista.close();
        // Gives any deferred reaction to the program's close() time to happen before the state is
        // recorded.
        QTest::qWait(20);
        visivelAposFecharDoPrograma = lista.isVisible() && navegador.abertos.empty();
        // As the window system delivers it: to the window, which passes it on.
        QCloseEvent pedido;
        // Marking the event spontaneous makes it look as if it came from the window system and not
        // from the program.
        QSpontaneKeyEvent::setSpontaneous(&pedido);
        QApplication::sendEvent(lista.windowHandle(), &pedido);
    });
    // Blocks until the list ends; by then the timer has sent both close requests.
    lista.executa();
    QVERIFY(visivelAposFecharDoPrograma);
    // Exactly one wizard, the multiple deletion, was opened, and only by the spontaneous request.
    QCOMPARE(navegador.abertos, std::vector<Navegador::Assistente>{Navegador::Assistente::ExclusaoMultipla});
    QVERIFY(!lista.isVisible());
}

#include "tst_manutencao.moc"
