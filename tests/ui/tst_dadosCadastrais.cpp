/*
 * Drives the responsible-party dialog and the establishment dialog against a store in a temporary
 * folder. Each test builds a fresh Base, seeds records with the helpers below, shows a form and
 * types or clicks as a user would. It then checks the message texts recorded by the dialog script,
 * where the focus lands, which controls are enabled, and what the store holds. Expected texts are
 * resolved from codes through Mensagens, except the unsaved-data question, which is compared word
 * for word. main forces the offscreen platform before the application object exists and loads
 * translations before running the tests.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/AplicacaoOrvela.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "core/store/Responsavel.h"
#include "forms/ufmDadosEstab.h"
#include "forms/ufmDadosResp.h"
#include "support/EstabelecimentoExemplo.h"
#include "support/NavegadorTeste.h"
#include "support/PastaTemporaria.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/ServicoDialogos.h"

using namespace orvela;

namespace {

// Used both as the establishment's inscription and as the responsible party's CNPJ.
const char* kCnpj = "11222333000181";
const ChaveEstabelecimento kChave{"2009", kCnpj, "00"};

// Same lookup as the fixture text helper elsewhere, but it takes a C string and has no empty-code
// case.
QString texto(Store& store, const char* codigo)
{
    DialogosFixos d;
    return QString::fromStdString(Mensagens(store, d).texto(codigo));
}

// Returns a list instead of a joined string, so comparing it with a one-element list fails on any
// extra message and shows each one.
QStringList vistos(const ServicoDialogosRoteiro& r)
{
    QStringList l;
    for (const auto& v : r.vistos)
        l << v.texto;
    return l;
}

// The window is activated through the widget itself; a failing QVERIFY returns from this helper
// only.
void mostra(QWidget* w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Types over the selected text without pressing Tab, so the exit check runs only when the test
// tabs away, clicks elsewhere or presses a button. Unlike a page-aware helper, it does not bring
// the field's page forward.
void digita(QLineEdit* e, const QString& t)
{
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClicks(e, t);
}

// A complete, valid responsible record.
Registro responsavel()
{
    // Numeric fields are held as zero-padded strings, such as the street number "000012", which
    // the form shows as "12".
    Registro r(Esquema::instancia().tabela("BD8Resp"));
    r["InInscrResponsavel"] = "1";
    r["CoCgcCeiResponsavel"] = kCnpj;
    r["NoResponsavelArquivo"] = "ESCRITORIO CONTABIL EXEMPLO";
    r["EdLogradouroRespArquivo"] = "RUA DIREITA";
    r["NuLogradouroRespArquivo"] = "000012";
    r["NoBairroRespArquivo"] = "CENTRO";
    r["CoCepRespArquivo"] = "01001000";
    r["CoMunicipioRespArquivo"] = "3550308";
    r["NuFoneDDD"] = "11";
    r["NuFoneAssinante"] = "32223333";
    r["TxEMailRespArquivo"] = "contato@exemplo.com.br";
    r["CoCpfResponsavel"] = "12345678909";
    r["NoResponsavelDeclaracao"] = "MARIA DA SILVA";
    r["DaNascimentoRespArquivo"] = "15031970";
    r["InDicas"] = "1";
    return r;
}

// A complete, valid establishment with employees.
Registro estabelecimento()
{
    return teste::estabelecimentoCompleto(kChave, "COMERCIO EXEMPLO LTDA");
}

Registro vinculo(const char* pis)
{
    Registro r(Esquema::instancia().tabela("BD8Vinc"));
    r["AnBase"] = "2009";
    r["CoCgcCeiEstabelecimento"] = kCnpj;
    r["NuPrefixoEstabelecimento"] = "00";
    r["InInscrEstabelecimento"] = "1";
    r["CoPisPasepEmpregado"] = pis;
    r["DaAdmissaoEmpregado"] = "01022009";
    r["NoEmpregado"] = "FULANO DE TAL";
    r["CoCbo"] = "411005";
    r["CoNacionalidade"] = "10";
    r["CoCgcVinculado"] = "00000000000000";
    return r;
}

// Unlike a fixture that seeds data itself, this Base inserts nothing, so each test stores exactly
// what it needs.
struct Base {
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};
};

}  // namespace

class TesteDadosCadastrais : public QObject {
    Q_OBJECT

private slots:
    void responsavelCompletoGravaENumeroVoltaSemZeros();
    void telefoneDeSeteDigitosParaEm3101();
    void cancelarResponsavelSaiSemMensagemNemGravar();
    void responsavelCnpjCurtoEConsultaFechadaSemEscolha();
    void numeroNaoNumericoGuardadoAparecePorExtenso();
    void estabelecimentoGravaContagensELimpaMarca();
    void cepForaDaUfDoMunicipioRecusadoNoCep();
    void paginaNaoMudaComCampoErrado();
    void simDesfeitoComUmClique_data();
    void simDesfeitoComUmClique();
    void valoresSindicaisComVirgula();
    void associativaSegueFiliacaoAoReabrir_data();
    void associativaSegueFiliacaoAoReabrir();
    void semEmpregadosComVinculosPergunta1005();
    void cancelarNovoExcluiLinha();
    void cancelarSemAlteracaoFechaSemPerguntar();
    void estabelecimentoInexistenteSoCancela();
};

void TesteDadosCadastrais::responsavelCompletoGravaENumeroVoltaSemZeros()
{
    Base b;
    {
        TfmDadosResp dlg(b.store);
        mostra(&dlg);
        const auto& c = dlg.controles();
        // An empty store starts a new record: type the whole record.
        QVERIFY(c.tipoCnpj->hasFocus());
        QTest::mouseClick(c.tipoCnpj, Qt::LeftButton);
        // Fourteen digits followed by Tab are shown with the CNPJ mask, and the type text is
        // filled from the inscription.
        digita(c.mdInscricao, kCnpj);
        QTest::keyClick(c.mdInscricao, Qt::Key_Tab);
        QCOMPARE(c.mdInscricao->text(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(c.edTipodeInscricao->text(), QStringLiteral("CNPJ"));
        const Registro r = responsavel();
        c.deNome->setText(QString::fromStdString(r["NoResponsavelArquivo"]));
        c.deLogradouro->setText("RUA DIREITA");
        // Typed as "12", stored as "000012" and shown again as "12" by the second dialog.
        c.deNumero->setText("12");
        c.deBairro->setText("CENTRO");
        c.deCep->setText("01001000");
        // Only the municipality code is typed; the saved name and state are filled from it.
        c.deCodMunicipio->setText("3550308");
        c.deDDD->setText("11");
        c.deTelefone->setText("32223333");
        c.deEmail->setText("contato@exemplo.com.br");
        c.deCpfResponsavel->setText("12345678909");
        c.deNomeResp->setText("MARIA DA SILVA");
        c.deDataNascResp->setText("15031991");  // 18 in the base year: accepted
        QTest::mouseClick(dlg.bbOk, Qt::LeftButton);
        QVERIFY2(b.roteiro.vistos.empty(), qPrintable(vistos(b.roteiro).join('|')));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    auto r = lePrimeiroResponsavel(b.store);
    QVERIFY(r);
    QCOMPARE((*r)["CoCgcCeiResponsavel"], std::string(kCnpj));
    QCOMPARE((*r)["NuLogradouroRespArquivo"], std::string("000012"));
    QCOMPARE((*r)["NoMunicipioRespArquivo"], std::string("São Paulo"));
    QCOMPARE((*r)["SgUfRespArquivo"], std::string("SP"));
    QCOMPARE((*r)["CoCpfResponsavel"], std::string("12345678909"));
    QCOMPARE((*r)["DaNascimentoRespArquivo"], std::string("15031991"));

    // A second dialog on the same store opens the saved record, with the CPF shown masked and the
    // focus on the inscription type.
    TfmDadosResp outra(b.store);
    mostra(&outra);
    QCOMPARE(outra.controles().deNumero->text(), QStringLiteral("12"));
    QVERIFY(outra.controles().tipoCnpj->isChecked() && outra.controles().tipoCnpj->hasFocus());
    QCOMPARE(outra.controles().deCpfResponsavel->text(), QStringLiteral("123.456.789-09"));

    // 17 in the base year is refused on Ok, with the focus on the date.
    outra.controles().deDataNascResp->setText("16031992");
    QTest::mouseClick(outra.bbOk, Qt::LeftButton);
    QCOMPARE(vistos(b.roteiro), QStringList{texto(b.store, "0179")});
    QVERIFY(outra.controles().deDataNascResp->hasFocus());
}

void TesteDadosCadastrais::telefoneDeSeteDigitosParaEm3101()
{
    Base b;
    gravaPrimeiroResponsavel(b.store, responsavel());
    TfmDadosResp dlg(b.store);
    mostra(&dlg);
    const auto& c = dlg.controles();
    // Seven digits, together with an edited e-mail, show that a refused OK stores no field at all.
    c.deTelefone->setText("3222333");
    c.deEmail->setText("OUTRO@EXEMPLO.COM.BR");
    QTest::mouseClick(dlg.bbOk, Qt::LeftButton);
    QCOMPARE(vistos(b.roteiro), QStringList{texto(b.store, "3101")});
    QVERIFY(c.deTelefone->hasFocus());
    QVERIFY(dlg.isVisible());
    QCOMPARE((*lePrimeiroResponsavel(b.store))["TxEMailRespArquivo"], std::string("contato@exemplo.com.br"));

    // An area code that does not belong to the municipality's state is advice only.
    b.roteiro.vistos.clear();
    c.deTelefone->setText("32223333");
    // The message appears, but the focus still moves on to the telephone, so advice does not hold
    // the user in the area code.
    digita(c.deDDD, "21");
    QTest::keyClick(c.deDDD, Qt::Key_Tab);
    QCOMPARE(vistos(b.roteiro), QStringList{texto(b.store, "0402")});
    QVERIFY(c.deTelefone->hasFocus());
}

void TesteDadosCadastrais::cancelarResponsavelSaiSemMensagemNemGravar()
{
    Base b;
    gravaPrimeiroResponsavel(b.store, responsavel());
    TfmDadosResp dlg(b.store);
    mostra(&dlg);
    const auto& c = dlg.controles();
    digita(c.deCep, "99");  // an incomplete CEP, then straight to Cancel
    // Cancel takes the click without the CEP exit check raising a message, and the stored CEP is
    // unchanged.
    QTest::mouseClick(dlg.bbCancelar, Qt::LeftButton);
    QVERIFY(b.roteiro.vistos.empty());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE((*lePrimeiroResponsavel(b.store))["CoCepRespArquivo"], std::string("01001000"));

    // Esc does the same.
    mostra(&dlg);
    digita(c.deNome, "X");
    QTest::keyClick(c.deNome, Qt::Key_Escape);
    // Esc closes even after the name was edited, and no question or message is shown.
    QVERIFY(!dlg.isVisible());
    QVERIFY(b.roteiro.vistos.empty());
}

void TesteDadosCadastrais::responsavelCnpjCurtoEConsultaFechadaSemEscolha()
{
    Base b;
    gravaPrimeiroResponsavel(b.store, responsavel());
    TfmDadosResp dlg(b.store);
    mostra(&dlg);
    const auto& c = dlg.controles();
    // 13 digits of a CNPJ that is valid once zero-padded: 1003.
    std::string cnpj = "012223330001";
    // Two check digits turn the 12-digit base into a valid 14-digit CNPJ with a leading zero.
    // substr(1) then drops that zero, so 13 digits are typed.
    cnpj += DigitoCnpj(cnpj);
    cnpj += DigitoCnpj(cnpj);
    QVERIFY(ValidaCnpj(cnpj));
    digita(c.mdInscricao, QString::fromStdString(cnpj.substr(1)));
    QTest::keyClick(c.mdInscricao, Qt::Key_Tab);
    QCOMPARE(vistos(b.roteiro), QStringList{texto(b.store, "1003")});
    QVERIFY(c.mdInscricao->hasFocus());
    // A refused inscription leaves the type text empty.
    QVERIFY(c.edTipodeInscricao->text().isEmpty());

    // A valid CPF with the type "CNPJ": classification passes, type agreement does not.
    b.roteiro.vistos.clear();
    digita(c.mdInscricao, "12345678909");
    QTest::keyClick(c.mdInscricao, Qt::Key_Tab);
    QCOMPARE(vistos(b.roteiro), QStringList{texto(b.store, "0131")});
    // A type mismatch sends the focus to the type radio, not back to the inscription.
    QVERIFY(c.tipoCnpj->hasFocus());

    // Closing the municipality lookup without a choice changes nothing.
    b.roteiro.vistos.clear();
    c.deCodMunicipio->setText("3304557");
    // Queued before the click: the lookup opens modally inside click(), the event loop then runs
    // this timer, and it closes whatever modal widget is active, so click() returns. When no modal
    // widget is open, it does nothing.
    QTimer::singleShot(0, [] {
        if (auto* consulta = QApplication::activeModalWidget())
            consulta->close();
    });
    dlg.bbCodMunicipio->click();
    QCOMPARE(ConvencoesFormulario::digitos(c.deCodMunicipio), QStringLiteral("3304557"));
    QVERIFY(b.roteiro.vistos.empty());
}

void TesteDadosCadastrais::numeroNaoNumericoGuardadoAparecePorExtenso()
{
    Base b;
    Registro r = responsavel();
    // A stored street number that is not all digits is shown as is instead of being stripped of
    // zeros, refused on OK, and left unchanged in the store.
    r["NuLogradouroRespArquivo"] = "12A";
    gravaPrimeiroResponsavel(b.store, r);
    TfmDadosResp dlg(b.store);
    mostra(&dlg);
    QCOMPARE(dlg.controles().deNumero->text(), QStringLiteral("12A"));
    QTest::mouseClick(dlg.bbOk, Qt::LeftButton);
    QCOMPARE(vistos(b.roteiro), QStringList{texto(b.store, "0040")});
    QVERIFY(dlg.controles().deNumero->hasFocus());
    QCOMPARE((*lePrimeiroResponsavel(b.store))["NuLogradouroRespArquivo"], std::string("12A"));
}

void TesteDadosCadastrais::estabelecimentoGravaContagensELimpaMarca()
{
    Base b;
    Registro r = estabelecimento();
    // Marks the establishment with an interrupted operation, which opening the form reports and
    // the later save clears.
    r["InOpcaoAberta"] = "1";
    insere(b.store, r);
    insere(b.store, vinculo("12056412547"));
    teste::NavegadorTeste navegador;
    // Lets the test see that OK went on to the bonds: the navigator records the bond context and
    // clears this flag.
    navegador.primeiroVinculo = true;
    TfmDadosEstab dlg(b.store, nullptr, &navegador);
    dlg.define(kChave, false);
    mostra(&dlg);
    // Opened from the list, an interrupted operation is reported (0501) and cleared.
    QCOMPARE(b.roteiro.vistos.size(), size_t(1));
    // endsWith is used because the shown text carries more before the message itself.
    QVERIFY(b.roteiro.vistos[0].texto.endsWith(texto(b.store, "0501")));
    QCOMPARE(dlg.edTotalEmpreg->text(), QStringLiteral("1"));
    // The seeded street number is shown without zeros and saved again as "000100".
    QCOMPARE(dlg.deNumero->text(), QStringLiteral("100"));
    QCOMPARE(dlg.mdInscricao->text(), QStringLiteral("11.222.333/0001-81"));
    QVERIFY(dlg.deLogradouro->hasFocus());

    // A linked CEI typed now is written to the bonds of the establishment as well.
    b.roteiro.vistos.clear();
    const std::string base = "12345678901";
    // An 11-digit base plus its check digit makes a valid CEI, so leaving the field raises
    // nothing.
    const QString cei = QString::fromStdString(base + DigitoCei(base));
    digita(dlg.meCeiVinc, cei);
    QTest::keyClick(dlg.meCeiVinc, Qt::Key_Tab);
    QVERIFY2(b.roteiro.vistos.empty(), qPrintable(vistos(b.roteiro).join('|')));
    // A successful OK hands over to the bonds of this establishment through the navigator.
    QTest::mouseClick(dlg.BtOk, Qt::LeftButton);
    QVERIFY2(navegador.vinculos, qPrintable(vistos(b.roteiro).join('|')));
    QCOMPARE(navegador.vinculos->razaoSocial, std::string("COMERCIO EXEMPLO LTDA"));
    QVERIFY(!navegador.primeiroVinculo);
    QCOMPARE(dlg.vinculosAbertos()->inscricao, kChave.inscricao);

    auto gravado = buscaEstabelecimento(b.store, kChave);
    QCOMPARE((*gravado)["NuVinculosEstabelecimento"], std::string("000001"));
    QCOMPARE((*gravado)["NuEnderecoEstabelecimento"], std::string("000100"));
    // The CEI is stored with two leading zeros on the establishment and, as the last lines check,
    // on its bond as well.
    QCOMPARE((*gravado)["CoCgcVinculado"], "00" + cei.toStdString());
    // The interrupted-operation mark is cleared by the save.
    QCOMPARE((*gravado)["InOpcaoAberta"], std::string(""));
    QCOMPARE((*gravado)["VaGlobalSindical"], std::string("000000000"));
    auto vinculos = seleciona(b.store, Esquema::instancia().tabela("BD8Vinc"));
    QCOMPARE(vinculos.at(0)["CoCgcVinculado"], "00" + cei.toStdString());
}

void TesteDadosCadastrais::cepForaDaUfDoMunicipioRecusadoNoCep()
{
    Base b;
    insere(b.store, estabelecimento());
    teste::NavegadorTeste navegador;
    TfmDadosEstab dlg(b.store, nullptr, &navegador);
    dlg.define(kChave, false);
    mostra(&dlg);
    // The test starts on page 4 to show that a refusal brings page 0 forward.
    dlg.pcInformacoes->setCurrentIndex(4);
    dlg.deCEP->setText("20040020");  // a CEP of another state
    QTest::mouseClick(dlg.BtOk, Qt::LeftButton);
    QCOMPARE(vistos(b.roteiro), QStringList{texto(b.store, "0083")});
    QCOMPARE(dlg.pcInformacoes->currentIndex(), 0);
    QVERIFY(dlg.deCEP->hasFocus());
    QVERIFY(dlg.isVisible());
    // The refused OK leaves the stored CEP as seeded and never opens the bonds.
    QCOMPARE((*buscaEstabelecimento(b.store, kChave))["CoCepEstabelecimento"], std::string("01001000"));
    QVERIFY(!navegador.vinculos);
}

void TesteDadosCadastrais::paginaNaoMudaComCampoErrado()
{
    Base b;
    insere(b.store, estabelecimento());
    TfmDadosEstab dlg(b.store);
    dlg.define(kChave, false);
    mostra(&dlg);
    // Typed without Tab, so it is the tab click that runs the e-mail exit check.
    digita(dlg.deEmail, "sem arroba");
    QTabBar* barra = dlg.pcInformacoes->tabBar();
    // Leaving a wrong field blocks the page change and keeps the focus in it.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    QCOMPARE(vistos(b.roteiro), QStringList{texto(b.store, "3627")});
    QCOMPARE(dlg.pcInformacoes->currentIndex(), 0);
    QVERIFY(dlg.deEmail->hasFocus());
    digita(dlg.deEmail, "loja@exemplo.com.br");
    // Once the e-mail is valid, the same click changes the page and adds no message (the count
    // stays at 1).
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    QCOMPARE(dlg.pcInformacoes->currentIndex(), 1);
    QCOMPARE(b.roteiro.vistos.size(), size_t(1));
}

// A "Sim" that opened a field is undone by one click on "Não", whatever the
// field holds: the field's check does not hold the user there.
void TesteDadosCadastrais::simDesfeitoComUmClique_data()
{
    QTest::addColumn<QString>("sim");
    QTest::addColumn<QString>("nao");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    // The field is left exactly as Sim opened it, with nothing typed.
    QTest::newRow("pat") << "rbPatSim"
                         << "rbPatNao"
                         << "dePATVincMaior5"
                         << "";
    QTest::newRow("centralizada") << "rbCentralizadaSim"
                                  << "rbCentralizadaNao"
                                  << "dbeCNPJCentralizada"
                                  << "123";
    QTest::newRow("filiada-a-sindicato") << "rbSindicatoSim"
                                         << "rbSindicatoNao"
                                         << "deAssociativa"
                                         << "123";
}

void TesteDadosCadastrais::simDesfeitoComUmClique()
{
    QFETCH(QString, sim);
    QFETCH(QString, nao);
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    Base b;
    insere(b.store, estabelecimento());
    TfmDadosEstab dlg(b.store);
    dlg.define(kChave, false);
    mostra(&dlg);
    auto* rbSim = dlg.findChild<QRadioButton*>(sim);
    auto* rbNao = dlg.findChild<QRadioButton*>(nao);
    auto* e = dlg.findChild<QLineEdit*>(campo);
    // The loop brings forward the page that holds rbSim, so the clicks and Tab reach it.
    dlg.pcInformacoes->setCurrentWidget(dlg.pcInformacoes->widget(0));
    for (int i = 0; i < dlg.pcInformacoes->count(); ++i)
        if (dlg.pcInformacoes->widget(i)->isAncestorOf(rbSim))
            dlg.pcInformacoes->setCurrentIndex(i);
    rbSim->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(rbSim, Qt::LeftButton);
    QTest::keyClick(rbSim, Qt::Key_Tab);
    // QTRY waits because the focus moves on from the event loop.
    QTRY_VERIFY(e->hasFocus());
    QTest::keyClicks(e, digitado);
    // Clicking Não while the focus is in a field holding "123" raises no message.
    QTest::mouseClick(rbNao, Qt::LeftButton);
    QCOMPARE(vistos(b.roteiro), QStringList());
    QVERIFY(rbNao->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(!e->hasFocus());
    // Once closed, the field is disabled or read-only, and no digits are left in it.
    QVERIFY(!e->isEnabled() || e->isReadOnly());
    QVERIFY(e->text().remove(QRegularExpression("[^0-9]")).isEmpty());
}

void TesteDadosCadastrais::valoresSindicaisComVirgula()
{
    Base b;
    insere(b.store, estabelecimento());
    TfmDadosEstab dlg(b.store);
    dlg.define(kChave, false);
    mostra(&dlg);
    dlg.pcInformacoes->setCurrentIndex(4);
    // The seeded union value is shown with a decimal comma and two places.
    QCOMPARE(dlg.deValorSindical->text(), QStringLiteral("0,00"));
    // Leaving the centralised answer ("Não") goes on to the union CNPJ.
    dlg.findChild<QRadioButton*>("rbCentralizadaNao")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(dlg.deSindical->hasFocus());
    QTest::keyClick(dlg.deSindical, Qt::Key_Tab);
    QVERIFY(dlg.deValorSindical->hasFocus());
    // Entering selects the whole value; a value without the entity's CNPJ is refused with
    // the focus on the CNPJ.
    QTest::keyClicks(dlg.deValorSindical, "1234,5");
    QTest::keyClick(dlg.deValorSindical, Qt::Key_Tab);
    // "1234,5" is shown as "1.234,50". Because the entity CNPJ is empty, the value is refused and
    // the focus goes to the CNPJ.
    QCOMPARE(dlg.deValorSindical->text(), QStringLiteral("1.234,50"));
    QCOMPARE(vistos(b.roteiro), QStringList{texto(b.store, "3744")});
    QVERIFY(dlg.deSindical->hasFocus());
    b.roteiro.vistos.clear();
    // An out-of-range value gives only 0315, not 3744 as well, and keeps the focus in the value.
    digita(dlg.deValorSindical, "10000000");
    QTest::keyClick(dlg.deValorSindical, Qt::Key_Tab);
    QCOMPARE(vistos(b.roteiro), QStringList{texto(b.store, "0315")});
    QVERIFY(dlg.deValorSindical->hasFocus());
}

void TesteDadosCadastrais::associativaSegueFiliacaoAoReabrir_data()
{
    QTest::addColumn<QString>("filiada");
    QTest::addColumn<bool>("editavel");
    // Only the "2" answer makes both fields read-only and unfocusable; "1" and no answer leave
    // them editable.
    QTest::newRow("não filiada") << "2" << false;
    QTest::newRow("filiada") << "1" << true;
    QTest::newRow("sem resposta") << "" << true;
}

void TesteDadosCadastrais::associativaSegueFiliacaoAoReabrir()
{
    QFETCH(QString, filiada);
    QFETCH(bool, editavel);
    Base b;
    Registro r = estabelecimento();
    r["InSindicalizada"] = filiada.toStdString();
    r["CoCNPJAssociativa"] = "";
    insere(b.store, r);
    TfmDadosEstab dlg(b.store);
    dlg.define(kChave, false);
    mostra(&dlg);
    for (QLineEdit* e : {dlg.deAssociativa, dlg.deValorAssociativa}) {
        QCOMPARE(!e->isReadOnly(), editavel);
        QCOMPARE(e->focusPolicy() != Qt::NoFocus, editavel);
    }
}

void TesteDadosCadastrais::semEmpregadosComVinculosPergunta1005()
{
    // Each answer gets its own fresh Base, so the Não run's kept bond does not reach the Sim run.
    for (Resposta resposta : {Resposta::Nao, Resposta::Sim}) {
        Base b;
        // A responsible record with only this flag set is enough for the no-employees hint to be
        // shown when the radio is clicked.
        Registro resp(Esquema::instancia().tabela("BD8Resp"));
        resp["InDicasSemEmpregados"] = "1";
        gravaPrimeiroResponsavel(b.store, resp);
        insere(b.store, estabelecimento());
        insere(b.store, vinculo("12056412547"));
        TfmDadosEstab dlg(b.store);
        dlg.define(kChave, false);
        mostra(&dlg);
        QTest::mouseClick(dlg.rbSemEmpregados, Qt::LeftButton);
        QCOMPARE(vistos(b.roteiro), QStringList{texto(b.store, "1007")});
        QVERIFY(!dlg.BtVinculos->isEnabled());
        dlg.deDataBase->setText("00");
        b.roteiro.vistos.clear();
        // Queues the answer to the next question, which OK raises.
        b.roteiro.responde(resposta);
        QTest::mouseClick(dlg.BtOk, Qt::LeftButton);
        QCOMPARE(vistos(b.roteiro).value(0), texto(b.store, "1005"));
        const auto r = buscaEstabelecimento(b.store, kChave);
        // Sim closes the form, stores the flag "1" with a zero count and deletes the bond; Não
        // keeps the form open, the flag "0" and the bond.
        if (resposta == Resposta::Sim) {
            QVERIFY(!dlg.isVisible());
            QCOMPARE((*r)["InTukaNegEstabelecimento"], std::string("1"));
            QCOMPARE((*r)["NuVinculosEstabelecimento"], std::string("000000"));
            QCOMPARE(contaVinculos(b.store, kChave).total, 0);
        } else {
            QVERIFY(dlg.isVisible());
            QCOMPARE((*r)["InTukaNegEstabelecimento"], std::string("0"));
            QCOMPARE(contaVinculos(b.store, kChave).total, 1);
        }
    }
}

// An establishment shown and left as it was closes on Cancel without the
// question about unsaved data; once something is typed, the question comes.
void TesteDadosCadastrais::cancelarSemAlteracaoFechaSemPerguntar()
{
    Base b;
    insere(b.store, estabelecimento());
    TfmDadosEstab dlg(b.store);
    dlg.define(kChave, false);
    mostra(&dlg);
    // Fields entered and left without typing change nothing.
    dlg.deCEP->setFocus(Qt::TabFocusReason);
    // A field entered and left with Tab, without typing, does not count as a change.
    QTest::keyClick(dlg.deCEP, Qt::Key_Tab);
    QTest::qWait(10);
    b.roteiro.vistos.clear();
    QTest::mouseClick(dlg.BtCancelar, Qt::LeftButton);
    QCOMPARE(vistos(b.roteiro), QStringList{});
    QVERIFY(!dlg.isVisible());

    dlg.define(kChave, false);
    mostra(&dlg);
    b.roteiro.vistos.clear();
    // Queued for the unsaved-data question that the typed complement now causes.
    b.roteiro.responde(Resposta::Nao);
    digita(dlg.deComplemento, "SALA 2");
    QTest::mouseClick(dlg.BtCancelar, Qt::LeftButton);
    QCOMPARE(vistos(b.roteiro),
             QStringList{QStringLiteral("As informações não salvas serão perdidas. Deseja sair?")});
    QVERIFY(dlg.isVisible());
    // After Não, the focus is back in the field that was being typed.
    QVERIFY(dlg.deComplemento->hasFocus());
}

void TesteDadosCadastrais::cancelarNovoExcluiLinha()
{
    Base b;
    insere(b.store, estabelecimento());
    TfmDadosEstab dlg(b.store);
    // true defines the form as new, so cancelling it deletes the row, even though this row was
    // inserted before define.
    dlg.define(kChave, true);
    mostra(&dlg);
    // "Não" keeps the form open, the user back in the field they were typing in.
    b.roteiro.responde(Resposta::Nao);
    // A wrong CEP does not stop Cancel; the only message is the question.
    digita(dlg.deCEP, "2");  // a wrong value: Cancel still only asks its question
    QTest::mouseClick(dlg.BtCancelar, Qt::LeftButton);
    QCOMPARE(vistos(b.roteiro),
             QStringList{QStringLiteral("As informações não salvas serão perdidas. Deseja sair?")});
    QVERIFY(dlg.isVisible());
    QVERIFY(dlg.deCEP->hasFocus());
    // The second Cancel closes the form, and the establishment's row is then gone.
    QTest::mouseClick(dlg.BtCancelar, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QVERIFY(!buscaEstabelecimento(b.store, kChave));
}

void TesteDadosCadastrais::estabelecimentoInexistenteSoCancela()
{
    Base b;
    TfmDadosEstab dlg(b.store);
    dlg.define(kChave, false);
    mostra(&dlg);
    // With no stored record, opening shows 1006 and leaves only Cancel enabled. Cancelling then
    // leaves the store still empty.
    QCOMPARE(vistos(b.roteiro), QStringList{texto(b.store, "1006")});
    QVERIFY(!dlg.BtOk->isEnabled());
    QVERIFY(!dlg.BtVinculos->isEnabled());
    QVERIFY(!dlg.deRazao->isEnabled());
    QVERIFY(dlg.BtCancelar->isEnabled());
    QTest::mouseClick(dlg.BtCancelar, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(contaEstabelecimentos(b.store), 0);
}

int main(int argc, char** argv)
{
    // Must be set before the application object is built, because the platform is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoOrvela app(argc, argv);
    // Translations are loaded before any test runs, since texto() and the forms' texts depend on
    // them.
    carregaTraducoes(app);
    TesteDadosCadastrais t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_dadosCadastrais.moc"
