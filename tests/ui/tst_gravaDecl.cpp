/*
 * Drives the TfmGravaDecl wizard as a person would, by mouse clicks, Tab and typed keys, to write
 * or rectify a declaration. Each test builds a temporary program folder, a Store filled by
 * declaracaoLimpa and a ServicoDialogosRoteiro that records the dialogs shown and plays scripted
 * answers and file names. The usual path runs Pg00, Pg02 (choosing establishments), Pg01
 * (responsible party), Pg03 (consistency and date) and Pg04; rectification starts with PgRetif01
 * and PgRetif02. Checks cover refusals that keep the page and focus, the volume file written and
 * the tables filled.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <fstream>

#include "core/declfile/VolumesTransmissao.h"
#include "core/declfile/ugHashCompara.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/engine/Transmissao.h"
#include "core/rules/Mensagens.h"
#include "core/store/AcessoTabela.h"
#include "reports/RelatorioOrvela.h"
#include "support/PastaTemporaria.h"
#include "support/VistosRoteiro.h"
#include "ui/ServicoDialogos.h"
#include "wizards/ufmGravaDecl.h"

using namespace orvela;
using namespace orvela::teste;
namespace fs = std::filesystem;

namespace {

// Builds the message text for a code so it can be compared with what the scripted dialogs
// recorded.
QString texto(Store& store, const char* codigo)
{
    DialogosFixos d;
    return QString::fromStdString(Mensagens(store, d).texto(codigo));
}

// Tab to a check box and press Space, as a person does.
void marca(QWidget* caixa)
{
    // TabFocusReason makes the focus arrive as if Tab had reached the box, so focus handlers run
    // as they would for a user.
    caixa->setFocus(Qt::TabFocusReason);
    QTest::keyClick(caixa, Qt::Key_Space);
}

// Clicks line `linha` of a check list (not its box), which marks it.
void marcaLinha(QListWidget* l, int linha)
{
    // The point is 10 pixels inside the row's right edge at its vertical centre, away from the
    // check box itself.
    const QRect r = l->visualItemRect(l->item(linha));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 10, r.center().y()));
    // Fails at once when the click did not mark the row, so later steps never run on a wrong
    // selection.
    QCOMPARE(l->item(linha)->checkState(), Qt::Checked);
}

// Clicks the real Next button, so the page's own validation runs just as for a user.
void avanca(TfmGravaDecl& w)
{
    QTest::mouseClick(w.button(QWizard::NextButton), Qt::LeftButton);
}

// Tab into a field, clear it and type, as a person does.
void digita(QLineEdit* campo, const QString& texto)
{
    // selectAll then Backspace clears the field; on a masked field that leaves the blanks, so the
    // cursor is sent back to 0 before typing, e.g. 15032010 becomes 15/03/2010.
    campo->setFocus(Qt::TabFocusReason);
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    campo->setCursorPosition(0);
    QTest::keyClicks(campo, texto);
}

// Reads a column of the first stored responsible-party row; at(0) throws when that table has no
// rows.
QString doResponsavel(Store& store, const char* campo)
{
    return QString::fromStdString(seleciona(store, Esquema::instancia().tabela("BD8Resp")).at(0)[campo]);
}

}  // namespace

class TstGravaDecl : public QObject {
    Q_OBJECT

private slots:
    // Two establishments of two bonds; the second is written.
    void gravaOEstabelecimentoEscolhido()
    {
        // Each test owns its folder and store, so nothing written here reaches another test.
        PastaTemporaria pasta;
        pasta.programa().garante();
        Store store(pasta.programa());
        // Two establishments of two bonds each.
        declaracaoLimpa(store, 2, 2);
        // Created before the wizard, so every dialog the wizard shows goes through this script.
        ServicoDialogosRoteiro roteiro;

        TfmGravaDecl w(store);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The first Next skips Pg01 and goes to the establishment choice on Pg02.
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg00));
        QCOMPARE(w.button(QWizard::NextButton)->text(), QStringLiteral("&Avançar >"));
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg02));

        // Nothing chosen: refused.
        avanca(w);
        // Each check of vistos sees only the dialogs shown since the previous one; here the single
        // refusal for an empty choice.
        QCOMPARE(vistos(roteiro), QStringList{texto(store, "1301")});
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg02));

        auto* lista = w.findChild<QListWidget*>(QStringLiteral("clbEmpresas"));
        QCOMPARE(lista->count(), 2);
        QVERIFY(lista->item(1)->text().contains(QStringLiteral("  01  ")));
        // A click on the line (not on its box) marks it.
        const QRect r = lista->visualItemRect(lista->item(1));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 10, r.center().y()));
        QCOMPARE(lista->item(1)->checkState(), Qt::Checked);
        // Only the clicked row is marked, so only the second establishment is written.
        QCOMPARE(lista->item(0)->checkState(), Qt::Unchecked);
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg01));
        // Pg01 shows the responsible party already stored.
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("deNomeResp"))->text(),
                 QStringLiteral("Maria da Silva"));

        // The consistency run, then the date.
        avanca(w);
        // An empty list here means the consistency run raised no dialog.
        QCOMPARE(vistos(roteiro), QStringList());
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg03));
        QVERIFY(w.button(QWizard::NextButton)->isEnabled());
        auto* data = w.findChild<QLineEdit*>(QStringLiteral("edData"));
        // The progress window has closed: the window manager gives the wizard back its activation.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // QTRY_VERIFY processes events until the date field receives the focus.
        QTRY_VERIFY(data->hasFocus());
        // The date is checked as the cursor leaves it, and again on "&Avançar >".
        QTest::keyClicks(data, QStringLiteral("31122009"));
        QTest::keyClick(data, Qt::Key_Tab);
        QCOMPARE(vistos(roteiro), QStringList{texto(store, "0420")});
        QVERIFY(data->hasFocus());
        avanca(w);
        QCOMPARE(vistos(roteiro), QStringList{texto(store, "0420")});
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg03));
        QVERIFY(data->hasFocus());
        // A second wrong date, 32/01/2010, gives a different message from the first.
        digita(data, QStringLiteral("32012010"));
        QTest::keyClick(data, Qt::Key_Tab);
        QCOMPARE(vistos(roteiro), QStringList{texto(store, "0421")});
        QVERIFY(data->hasFocus());
        digita(data, QStringLiteral("15032010"));
        QCOMPARE(data->text(), QStringLiteral("15/03/2010"));
        QTest::keyClick(data, Qt::Key_Tab);
        QCOMPARE(vistos(roteiro), QStringList());
        // With a valid date Tab moves on to cbDrive.
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("cbDrive"))->hasFocus());
        avanca(w);
        QCOMPARE(vistos(roteiro), QStringList());
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg04));

        // The volume name joins the base year, the chosen establishment's CNPJ and a suffix; here
        // it ends in G, while the rectification test expects R.
        const fs::path volume = pasta.programa().transmite() / ("Tuka2009_" + cnpj(1) + "0101G.dec");
        QVERIFY(fs::exists(volume));
        QVERIFY(verificaVolume(volume));
        // The last page says in which folder the volume is, and its name.
        auto* pastaVolumes = w.findChild<QLabel*>(QStringLiteral("lbPastaVolumes"));
        QVERIFY(pastaVolumes->isVisible());
        QCOMPARE(pastaVolumes->text(), QStringLiteral("Arquivo gravado na pasta %1:\n    %2")
                                           .arg(QString::fromStdString(pasta.programa().transmite().string()),
                                                QString::fromStdString(volume.filename().string())));
        QCOMPARE(w.geracao.volumes.size(), std::size_t(1));
        // One establishment gives registros1 = 1 and its two bonds give registros2 = 2.
        QCOMPARE(w.geracao.volumes[0].registros1, 1L);
        QCOMPARE(w.geracao.volumes[0].registros2, 2L);
        const auto proId = seleciona(store, Esquema::instancia().tabela("te8ProID"));
        QCOMPARE(proId.size(), std::size_t(1));
        // The generation date is stored in DDMMYYYY order, the digits as typed.
        QCOMPARE(QString::fromStdString(proId[0]["DaGeracao"]), QStringLiteral("15032010"));
        QCOMPARE(seleciona(store, Esquema::instancia().tabela("te8ProES")).size(), std::size_t(1));

        // The summary saved as a PDF; a second save onto the same file asks first, and "Não" keeps it.
        auto* salvar = w.findChild<QPushButton*>(QStringLiteral("sbSalvarResumo"));
        const fs::path pdf = pasta.caminho() / "resumo.pdf";
        // Scripts the path the save dialog returns for the next save.
        roteiro.arquivo(QString::fromStdString(pdf.string()));
        QTest::mouseClick(salvar, Qt::LeftButton);
        QCOMPARE(vistos(roteiro), QStringList{QStringLiteral("Documento salvo com sucesso.")});
        // Four zero bytes; a file shorter than four bytes fails the comparison below.
        std::string cabeca(4, '\0');
        std::ifstream(pdf, std::ios::binary).read(cabeca.data(), 4);
        QCOMPARE(QString::fromStdString(cabeca), QStringLiteral("%PDF"));
        // Kept to prove that the refused overwrite left the file untouched.
        const auto quando = fs::last_write_time(pdf);
        roteiro.arquivo(QString::fromStdString(pdf.string()));
        // The answer to the overwrite question, given before the click that asks it.
        roteiro.responde(Resposta::Nao);
        QTest::mouseClick(salvar, Qt::LeftButton);
        QCOMPARE(vistos(roteiro),
                 QStringList{QStringLiteral("Já existe um arquivo de nome \"resumo.pdf\" no caminho "
                                            "especificado.\nAutoriza gravar sobre?")});
        QVERIFY(fs::last_write_time(pdf) == quando);
        QVERIFY(salvar->isEnabled());
        // Transmit sets the transmitir flag and closes the wizard as accepted.
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("sbTransmitir")), Qt::LeftButton);
        QVERIFY(w.transmitir);
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void erroDeConsistenciaImpedeAGravacao()
    {
        PastaTemporaria pasta;
        pasta.programa().garante();
        Store store(pasta.programa());
        declaracaoLimpa(store, 1, 2);
        // Makes one bond fail the consistency run, which the next lines show by the disabled Next
        // and the empty output folder.
        store.db().exec("UPDATE BD8Vinc SET CoTipoRaca = '5' WHERE NuSequencialRegistro = '000002'");
        ServicoDialogosRoteiro roteiro;

        TfmGravaDecl w(store);
        w.show();
        avanca(w);
        auto* lista = w.findChild<QListWidget*>(QStringLiteral("clbEmpresas"));
        // cbTodas marks every establishment; with only one, row 0.
        marca(w.findChild<QWidget*>(QStringLiteral("cbTodas")));
        QCOMPARE(lista->item(0)->checkState(), Qt::Checked);
        avanca(w);
        // Pg02 to Pg01, then Pg01 to Pg03, where the run takes place.
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg03));
        // Panel 2 of pnPaineis is the one shown after this failing run.
        QCOMPARE(w.findChild<QStackedWidget*>(QStringLiteral("pnPaineis"))->currentIndex(), 2);
        QVERIFY(!w.button(QWizard::NextButton)->isEnabled());
        QVERIFY(fs::is_empty(pasta.programa().transmite()));

        // The errors report opens in the preview; the warnings one only when the run found warnings too.
        int previas = 0;
        // Replaces the report preview with a callback that counts openings, so no modal preview
        // blocks the test.
        RelatorioOrvela::defineVisualizador([&](QPrintPreviewDialog& d) {
            ++previas;
            QCOMPARE(d.windowTitle(), QStringLiteral("Visualização do Relatório"));
        });
        auto* erros = w.findChild<QPushButton*>(QStringLiteral("sbRelatorioErros"));
        QTest::mouseClick(erros, Qt::LeftButton);
        QCOMPARE(previas, 1);
        QVERIFY(erros->isEnabled());
        bool haAvisos = false;
        // The warnings button should be enabled exactly when the run stored a row marked war.
        for (const auto& linha : seleciona(store, Esquema::instancia().tabela("te8errwa")))
            haAvisos = haAvisos || linha["errwar"] == "war";
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("sbRelatorioAvisosErros"))->isEnabled(), haAvisos);
        // Restores the default preview so later tests are not affected by the counter.
        RelatorioOrvela::defineVisualizador({});
    }

    // Rectification of two bonds of the first establishment (all but the
    // middle one) and one of the second.
    void retificaOsVinculosEscolhidos()
    {
        PastaTemporaria pasta;
        pasta.programa().garante();
        Store store(pasta.programa());
        declaracaoLimpa(store, 2, 3);
        ServicoDialogosRoteiro roteiro;

        // The third argument opens the rectification version of the wizard.
        TfmGravaDecl w(store, nullptr, true);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Assistente para Retificação de Declaração"));
        QCOMPARE(w.currentId(), int(TfmGravaDecl::PgRetif01));
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmGravaDecl::PgRetif02));
        avanca(w);
        QCOMPARE(vistos(roteiro), QStringList{texto(store, "1301")});

        auto* empresas = w.findChild<QListWidget*>(QStringLiteral("clbEmpresas"));
        auto* vinculos = w.findChild<QListWidget*>(QStringLiteral("clbVinculos"));
        // Unlike marcaLinha it does not check the result, since a click on a marked row unmarks
        // it.
        auto clica = [](QListWidget* l, int linha) {
            const QRect r = l->visualItemRect(l->item(linha));
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 10, r.center().y()));
        };
        // Marking the first establishment loads its three bonds into the bond list.
        clica(empresas, 0);
        QCOMPARE(vinculos->count(), 3);
        // An establishment with bonds and none chosen is refused; what the
        // user chose stays, and the bond list takes the cursor.
        avanca(w);
        QCOMPARE(vistos(roteiro), QStringList{texto(store, "1304")});
        QCOMPARE(w.currentId(), int(TfmGravaDecl::PgRetif02));
        QCOMPARE(empresas->item(0)->checkState(), Qt::Checked);
        QCOMPARE(vinculos->count(), 3);
        QVERIFY(vinculos->hasFocus());
        QVERIFY(vinculos->currentItem());

        // cbTodos marks all three bonds, and the click on row 1 unmarks it, leaving rows 0 and 2.
        marca(w.findChild<QWidget*>(QStringLiteral("cbTodos")));
        clica(vinculos, 1);
        QCOMPARE(vinculos->item(1)->checkState(), Qt::Unchecked);
        QCOMPARE(vinculos->item(2)->checkState(), Qt::Checked);
        // Marking the second establishment shows its own three bonds and raises no dialog.
        clica(empresas, 1);
        QCOMPARE(vistos(roteiro), QStringList());
        QCOMPARE(vinculos->count(), 3);
        clica(vinculos, 0);
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg01));
        // The selection keeps 2 bonds of the first establishment and 1 of the second.
        QCOMPARE(w.selecaoRetificacao.size(), std::size_t(2));
        QCOMPARE(w.selecaoRetificacao[0].vinculos.size(), std::size_t(2));
        QCOMPARE(w.selecaoRetificacao[1].vinculos.size(), std::size_t(1));

        avanca(w);
        QCOMPARE(vistos(roteiro), QStringList());
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg03));
        // The 2 + 1 chosen bonds are copied to te8Vinc.
        QCOMPARE(seleciona(store, Esquema::instancia().tabela("te8Vinc")).size(), std::size_t(3));
        auto* data = w.findChild<QLineEdit*>(QStringLiteral("edData"));
        data->setFocus(Qt::TabFocusReason);
        // The date field is empty, so typing from position 0 fills it without clearing.
        data->setCursorPosition(0);
        QTest::keyClicks(data, QStringLiteral("15032010"));
        // Without the receipt code of the delivery being corrected: refused.
        avanca(w);
        QCOMPARE(vistos(roteiro).size(), 1);
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg03));
        // The receipt-code field shows only on rectification.
        auto* crea = w.findChild<QLineEdit*>(QStringLiteral("edCrea"));
        QVERIFY(crea->isVisible());
        QTest::keyClicks(crea, QStringLiteral("590123456789"));
        avanca(w);
        QCOMPARE(vistos(roteiro), QStringList());
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg04));

        // The rectification volume takes the first chosen establishment's CNPJ and ends in R.
        const fs::path volume = pasta.programa().transmite() / ("Tuka2009_" + cnpj(0) + "0101R.dec");
        QVERIFY(fs::exists(volume));
        QVERIFY(verificaVolume(volume));
        // Two establishments and the three chosen bonds.
        QCOMPARE(w.geracao.volumes.at(0).registros1, 2L);
        QCOMPARE(w.geracao.volumes.at(0).registros2, 3L);
        std::ifstream in(volume, std::ios::binary);
        // The first record is read as 550 bytes; the checks look at byte 222 and the eight bytes
        // after it.
        std::string r0(550, ' ');
        in.read(r0.data(), 550);
        QCOMPARE(r0[222], '1');
        // The stored rectification date is all zeros: the file carries the generation date.
        QCOMPARE(QString::fromStdString(r0.substr(223, 8)), QStringLiteral("15032010"));
    }

    // A rectification of establishments that this program folder delivered:
    // the receipt's CREA is offered, a short one is refused naming the field
    // and its twelve digits, and one that no delivery has is warned about,
    // never refused.
    void creaDaEntregaConhecida()
    {
        PastaTemporaria pasta;
        pasta.programa().garante();
        Store store(pasta.programa());
        declaracaoLimpa(store, 2, 2);
        // Writes one volume with both establishments before the wizard opens.
        const auto gravados = geraVolumes(store, pasta.programa().transmite());
        QCOMPARE(gravados.size(), std::size_t(1));
        {
            ::setenv("ORVELA_TUKANET", ORVELA_TUKANET_PATH, 1);
            DialogosRoteirizados d;
            Transmissao t(pasta.programa(), d);
            const auto lista = listaVolumes(pasta.programa().transmite(), "2009");
            QCOMPARE(lista.volumes.size(), std::size_t(1));
            // Transmitting the volume gives this folder a delivery with a known receipt.
            QCOMPARE(int(t.transmite(lista.volumes[0], false)), int(ResultadoEntrega::Transmitida));
            ::unsetenv("ORVELA_TUKANET");
        }
        const QString entregue = QString::fromStdString(codigoRecibo(gravados[0]));
        QCOMPARE(entregue.size(), 12);
        ServicoDialogosRoteiro roteiro;

        TfmGravaDecl w(store, nullptr, true);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        avanca(w);
        auto* empresas = w.findChild<QListWidget*>(QStringLiteral("clbEmpresas"));
        auto* vinculos = w.findChild<QListWidget*>(QStringLiteral("clbVinculos"));
        // Marks the second establishment and then its first bond.
        marcaLinha(empresas, 1);
        marcaLinha(vinculos, 0);
        avanca(w);
        avanca(w);
        QCOMPARE(vistos(roteiro), QStringList());
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg03));
        // The progress window has closed: the window manager gives the wizard back its activation.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* crea = w.findChild<QLineEdit*>(QStringLiteral("edCrea"));
        // The receipt of that delivery is offered in the field, and the label names the volume
        // file it came from.
        QCOMPARE(crea->text(), entregue);
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("lbCreaOferecido"))
                    ->text()
                    .contains(QString::fromStdString(gravados[0].filename().string())));
        auto* data = w.findChild<QLineEdit*>(QStringLiteral("edData"));
        digita(data, QStringLiteral("15032010"));

        // Too few digits: the field and the twelve digits it needs; the cursor goes back.
        digita(crea, QStringLiteral("59012345"));
        avanca(w);
        QCOMPARE(vistos(roteiro),
                 QStringList{QStringLiteral("Número do Recibo da Declaração Retificada (CREA): o número do "
                                            "recibo tem 12 dígitos e foram informados 8. Informe os 12 "
                                            "dígitos, como estão no recibo de entrega.")});
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg03));
        QVERIFY(crea->hasFocus());

        // A valid number no delivery of this folder has, met first on "&Avançar >":
        // asked, and "Não" goes back to it.
        const QString aviso = QStringLiteral(
            "O número do recibo (CREA) %1 não é o de nenhuma entrega do ano-base 2009 feita por este "
            "programa. Recibo conhecido:\n%2 (%3)\nConfira o número no recibo de entrega da declaração que "
            "está sendo retificada.");
        const QString volume = QString::fromStdString(gravados[0].filename().string());
        digita(crea, QStringLiteral("590987654321"));
        // Scripts the answer to the question that the unknown number triggers on Next.
        roteiro.responde(Resposta::Nao);
        avanca(w);
        QCOMPARE(vistos(roteiro), QStringList{aviso.arg(QStringLiteral("590987654321"), entregue, volume) +
                                              QStringLiteral("\nGravar a retificação com este número mesmo "
                                                             "assim?")});
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg03));
        QVERIFY(crea->hasFocus());

        // Leaving the field for another one with another such number: a warning, and the cursor goes on.
        digita(crea, QStringLiteral("590123456789"));
        // Leaving the field with a valid but unknown number gives a warning only, with no
        // question, and the focus moves on.
        QTest::keyClick(crea, Qt::Key_Backtab);
        QCOMPARE(roteiro.vistos.size(), std::size_t(1));
        QCOMPARE(roteiro.vistos[0].tipo, TipoDialogo::Aviso);
        QCOMPARE(vistos(roteiro), QStringList{aviso.arg(QStringLiteral("590123456789"), entregue, volume)});
        QVERIFY(!crea->hasFocus());
        // Not a refusal: written with the number typed, without asking again.
        avanca(w);
        QCOMPARE(vistos(roteiro), QStringList());
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg04));
        std::ifstream in(w.geracao.volumes.at(0).caminho, std::ios::binary);
        std::string r0(550, ' ');
        in.read(r0.data(), 550);
        // Bytes 371 to 382 of the first record carry the 12-digit receipt typed.
        QCOMPARE(QString::fromStdString(r0.substr(371, 12)), QStringLiteral("590123456789"));
    }

    // The responsible party is edited on the page itself, with the
    // responsible-party window's checks, and stored on "&Avançar >".
    void paginaDoResponsavelCriticaEGrava()
    {
        PastaTemporaria pasta;
        pasta.programa().garante();
        Store store(pasta.programa());
        declaracaoLimpa(store, 1, 1);
        ServicoDialogosRoteiro roteiro;

        TfmGravaDecl w(store);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        avanca(w);
        marca(w.findChild<QWidget*>(QStringLiteral("cbTodas")));
        avanca(w);
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg01));
        auto campo = [&w](const char* nome) { return w.findChild<QLineEdit*>(QLatin1String(nome)); };
        // The stored number without its zeros; the chosen type has the focus.
        QCOMPARE(campo("deNumero")->text(), QStringLiteral("120"));
        // The type option already chosen takes the focus when the page opens.
        QTRY_VERIFY(w.findChild<QWidget*>(QStringLiteral("rbCnpj"))->hasFocus());

        // A CPF with wrong check digits: refused on leaving, focus back, nothing stored.
        auto* cpf = campo("deCpfResponsavel");
        // 12345678900 fails the check digits; the stored CPF stays 12345678909.
        digita(cpf, QStringLiteral("12345678900"));
        QTest::keyClick(cpf, Qt::Key_Tab);
        QCOMPARE(vistos(roteiro), QStringList{texto(store, "0210")});
        QVERIFY(cpf->hasFocus());
        avanca(w);
        QCOMPARE(vistos(roteiro), QStringList{texto(store, "0210")});
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg01));
        QVERIFY(cpf->hasFocus());
        QCOMPARE(doResponsavel(store, "CoCpfResponsavel"), QStringLiteral("12345678909"));

        // A blank area code is refused by "&Avançar >", with the focus on it.
        digita(cpf, QStringLiteral("52998224725"));
        // Clearing the area code passes on leaving and is refused only by Next.
        digita(campo("deDDD"), QString());
        avanca(w);
        QCOMPARE(vistos(roteiro), QStringList{texto(store, "3674")});
        QVERIFY(campo("deDDD")->hasFocus());
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg01));

        digita(campo("deDDD"), QStringLiteral("11"));
        // The name is stored in upper case, and the number zero-padded to six digits: 12 becomes
        // 000012.
        digita(campo("deNomeResp"), QStringLiteral("jose de souza"));
        digita(campo("deNumero"), QStringLiteral("12"));
        avanca(w);
        QCOMPARE(vistos(roteiro), QStringList());
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg03));
        QCOMPARE(doResponsavel(store, "CoCpfResponsavel"), QStringLiteral("52998224725"));
        QCOMPARE(doResponsavel(store, "NoResponsavelDeclaracao"), QStringLiteral("JOSE DE SOUZA"));
        QCOMPARE(doResponsavel(store, "NuLogradouroRespArquivo"), QStringLiteral("000012"));
        QCOMPARE(doResponsavel(store, "NuFoneDDD"), QStringLiteral("11"));
    }

    // No garante and no declaracaoLimpa: the folder holds no establishment, so the first Next
    // gives 1700 and stays on Pg00.
    void semEstabelecimentoNoAno()
    {
        PastaTemporaria pasta;
        Store store(pasta.programa());
        ServicoDialogosRoteiro roteiro;
        TfmGravaDecl w(store);
        w.show();
        avanca(w);
        QCOMPARE(vistos(roteiro), QStringList{texto(store, "1700")});
        QCOMPARE(w.currentId(), int(TfmGravaDecl::Pg00));
    }
};

// Supplies main and runs every private slot of TstGravaDecl.
QTEST_MAIN(TstGravaDecl)
#include "tst_gravaDecl.moc"
