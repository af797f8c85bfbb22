// Exit checks of the bond and establishment forms, typed the way a person
// does: focus on the field, keys, Tab; then the message shown and where the
// focus ended up.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "core/rules/Mensagens.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "forms/ufmDadosEmpreg.h"
#include "forms/ufmDadosEstab.h"
#include "support/EstabelecimentoExemplo.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"

using namespace orvela;

namespace {

// Key of the one establishment every test here inserts and opens; contexto() copies the same base
// year, inscription and prefix, so the bond form belongs to this establishment.
const ChaveEstabelecimento kChave{"2009", "11222333000181", "00"};

// Per-test fixture whose members are built in declaration order: the dialog script first, then the
// temporary folder, then the store opened inside it, and only then does the constructor insert the
// sample establishment. Messages the forms show are read back from roteiro.vistos.
struct Base {
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};
    Base() { insere(store, teste::estabelecimentoCompleto(kChave, "COMERCIO EXEMPLO LTDA")); }

    // Resolves a message code to its text through Mensagens with a fixed dialog service, so
    // expected texts come from the same source as the shown ones. An empty code gives an empty
    // string, which is what visto() returns when nothing was shown.
    QString texto(const QString& codigo)
    {
        if (codigo.isEmpty())
            return {};
        DialogosFixos d;
        return QString::fromStdString(Mensagens(store, d).texto(codigo.toStdString()));
    }
    // Joins every recorded text in order with " | ", so a comparison with one expected text also
    // fails when a second message appeared; for example, texts A then B give "A | B".
    QString visto() const
    {
        QStringList l;
        for (const auto& v : roteiro.vistos)
            l << v.texto;
        return l.join(QStringLiteral(" | "));
    }
};

// The window must be active before the focus and Tab checks mean anything. A failing QVERIFY
// returns from this helper only, and the failure is still recorded for the test.
void mostra(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Gives an empty name instead of dereferencing null when no widget has the focus.
QString nomeDoFoco()
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

// Brings the page of `e` forward, puts the focus in it, replaces its text by
// typing and leaves it with Tab.
void digitaESai(QTabWidget* paginas, QLineEdit* e, const QString& t)
{
    // Brings forward the page that contains the field, since a field on a hidden page cannot take
    // the focus; a field on no page leaves the current page as it is.
    for (int i = 0; i < paginas->count(); ++i)
        if (paginas->widget(i)->isAncestorOf(e))
            paginas->setCurrentIndex(i);
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    // Clearing with a keystroke rather than setText lets the field's edit and mask handling run as
    // it would for a person.
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, t);
    // Tab is what fires the field's exit check.
    QTest::keyClick(e, Qt::Key_Tab);
    QTest::qWait(10);  // checks that move the focus on do it from the event loop
}

// Context the bond form is defined with, built from kChave and the name inserted by Base.
ContextoEstabelecimento contexto()
{
    ContextoEstabelecimento c;
    c.anoBase = kChave.anoBase;
    c.inscricao = kChave.inscricao;
    c.prefixo = kChave.prefixo;
    c.razaoSocial = "COMERCIO EXEMPLO LTDA";
    c.tipoInscricao = "1";
    c.ceiVinculado = "00000000000000";
    return c;
}

}  // namespace

class TesteCriticasSaida : public QObject {
    Q_OBJECT

private slots:
    void vinculo_data();
    void vinculo();
    void telefoneDoEstabelecimento_data();
    void telefoneDoEstabelecimento();
};

// Each row types one value into one bond field and gives the expected message code and focus.
// Every refusal row expects the focus to stay in the field typed, and "horas válidas" expects no
// message and the focus to move on.
void TesteCriticasSaida::vinculo_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem");  // empty: none
    QTest::addColumn<QString>("foco");      // empty: anywhere but the field

    QTest::newRow("horas acima de 44") << "deHoras"
                                       << "45"
                                       << "0250"
                                       << "deHoras";
    QTest::newRow("horas zero") << "deHoras"
                                << "0"
                                << "0251"
                                << "deHoras";
    QTest::newRow("horas válidas") << "deHoras"
                                   << "44"
                                   << ""
                                   << "";
    QTest::newRow("raça fora da tabela") << "deRaca"
                                         << "5"
                                         << "0481"
                                         << "deRaca";
    QTest::newRow("nacionalidade fora da tabela") << "deNacionalidade"
                                                  << "99"
                                                  << "0181"
                                                  << "deNacionalidade";
    QTest::newRow("instrução fora da tabela") << "deInstrucao"
                                              << "99"
                                              << "0201"
                                              << "deInstrucao";
    QTest::newRow("admissão em 1910") << "deAdmissao"
                                      << "01011910"
                                      << "0390"
                                      << "deAdmissao";
    QTest::newRow("tipo de admissão fora da tabela") << "deTipoAdmissao"
                                                     << "5"
                                                     << "0220"
                                                     << "deTipoAdmissao";
    QTest::newRow("tipo de salário fora da tabela") << "deTipoSalContratual"
                                                    << "9"
                                                    << "0240"
                                                    << "deTipoSalContratual";
    QTest::newRow("CBO fora da tabela") << "deCBO"
                                        << "999999"
                                        << "0260"
                                        << "deCBO";
    QTest::newRow("vínculo fora da tabela") << "deVinculo"
                                            << "99"
                                            << "0270"
                                            << "deVinculo";
    QTest::newRow("município de trabalho fora da tabela") << "deMunicipioTrabalho"
                                                          << "9999999"
                                                          << "0090"
                                                          << "deMunicipioTrabalho";
}

void TesteCriticasSaida::vinculo()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);

    // A fresh Base per row, so messages and stored data from one row never reach the next.
    Base b;
    TfmDadosEmpreg f(b.store);
    f.define(contexto(), std::nullopt);
    mostra(f);
    // A valid PIS first, as the form starts there.
    QCOMPARE(QApplication::focusWidget(), f.dePisPasep);
    // The PIS must pass its own check, so vistos is still empty before the field under test is
    // typed.
    QTest::keyClicks(f.dePisPasep, QStringLiteral("12345678919"));
    QTest::keyClick(f.dePisPasep, Qt::Key_Tab);
    QVERIFY2(b.roteiro.vistos.empty(), qPrintable(b.visto()));
    // The fields the contract checks lean on, as a person has filled them by now.
    f.deNascimento->setText(QStringLiteral("10051980"));
    f.deInstrucao->setText(QStringLiteral("07"));
    f.deAdmissao->setText(QStringLiteral("15032005"));

    // The field is looked up by the object name in the row; a missing name stops the row and
    // reports that name.
    auto* e = f.findChild<QLineEdit*>(campo);
    QVERIFY2(e, qPrintable(campo));
    digitaESai(f.pcEmpregado, e, digitado);
    QCOMPARE(b.visto(), b.texto(mensagem));
    // An empty expected focus means the check let the user go, so the focus only has to be
    // somewhere other than the field.
    if (foco.isEmpty())
        QVERIFY2(nomeDoFoco() != campo, qPrintable(nomeDoFoco()));
    else
        QCOMPARE(nomeDoFoco(), foco);
    // A refusal keeps what was typed (masks add their literals).
    QCOMPARE(QString(e->text()).remove(QRegularExpression(QStringLiteral("[^0-9]"))), digitado);
}

// Each row gives the area code and telephone, then the message and focus after leaving the
// telephone, then the message and focus after OK. In "DDD sem telefone", leaving the empty
// telephone shows nothing and moves on to deEmail, and OK refuses afterwards on deTelefone.
void TesteCriticasSaida::telefoneDoEstabelecimento_data()
{
    QTest::addColumn<QString>("ddd");
    QTest::addColumn<QString>("telefone");
    QTest::addColumn<QString>("saida");  // leaving the telephone; empty: none
    QTest::addColumn<QString>("focoSaida");
    QTest::addColumn<QString>("ok");  // OK checks the area code first
    QTest::addColumn<QString>("focoOk");

    QTest::newRow("telefone de sete dígitos") << "11"
                                              << "3222333"
                                              << "3101"
                                              << "deTelefone"
                                              << "3101"
                                              << "deTelefone";
    QTest::newRow("telefone sem DDD") << ""
                                      << "32223333"
                                      << "3101"
                                      << "deDDD"
                                      << "3674"
                                      << "deDDD";
    QTest::newRow("DDD sem telefone") << "11"
                                      << ""
                                      << ""
                                      << "deEmail"
                                      << "3674"
                                      << "deTelefone";
}

void TesteCriticasSaida::telefoneDoEstabelecimento()
{
    QFETCH(QString, ddd);
    QFETCH(QString, telefone);
    QFETCH(QString, saida);
    QFETCH(QString, focoSaida);
    QFETCH(QString, ok);
    QFETCH(QString, focoOk);

    Base b;
    // Snapshot of the stored record, compared after OK to show that a refused OK wrote neither
    // phone field.
    const Registro antes = *buscaEstabelecimento(b.store, kChave);
    TfmDadosEstab dlg(b.store);
    dlg.define(kChave, false);
    mostra(dlg);
    // Messages raised while the form opened are dropped, so only the typing steps below are
    // counted.
    b.roteiro.vistos.clear();

    // An empty field is not checked on the way out, only on OK.
    digitaESai(dlg.pcInformacoes, dlg.deDDD, ddd);
    QVERIFY2(b.roteiro.vistos.empty(), qPrintable(b.visto()));
    // Even an empty area code passes on exit, and the focus goes on to the telephone.
    QCOMPARE(nomeDoFoco(), QStringLiteral("deTelefone"));
    digitaESai(dlg.pcInformacoes, dlg.deTelefone, telefone);
    QCOMPARE(b.visto(), b.texto(saida));
    QCOMPARE(nomeDoFoco(), focoSaida);
    // The refused telephone keeps its typed digits.
    QCOMPARE(dlg.deTelefone->text(), telefone);

    b.roteiro.vistos.clear();
    QTest::mouseClick(dlg.BtOk, Qt::LeftButton);
    QCOMPARE(b.visto(), b.texto(ok));
    QCOMPARE(nomeDoFoco(), focoOk);
    // The dialog stays open after the refusal.
    QVERIFY(dlg.isVisible());
    const Registro depois = *buscaEstabelecimento(b.store, kChave);
    QCOMPARE(depois["NuDDD"], antes["NuDDD"]);
    QCOMPARE(depois["NuTelefone"], antes["NuTelefone"]);
}

// Builds main with an application object and runs each private slot, with every _data slot feeding
// the slot of the same name row by row.
QTEST_MAIN(TesteCriticasSaida)
#include "tst_criticasSaida.moc"
