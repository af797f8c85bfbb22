// The establishment form as a person types it: questions asked only when
// they are news, refusals that leave the focus where the answer is given,
// and radio groups that answer the keyboard.
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "app/AplicacaoOrvela.h"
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

const char* kCnpj = "11222333000181";
const ChaveEstabelecimento kChave{"2009", kCnpj, "00"};
// Valid CNPJs of other companies (check digits worked out by hand).
const char* kEntidade = "11444777000161";
const char* kOutraEntidade = "33000167000101";

const QString kPerguntaSindical = QStringLiteral(
    "Este campo deve ser preenchido obrigatoriamente como CNPJ da entidade sindical patronal. Confirma?");
const QString kPerguntaOutras = QStringLiteral(
    "Este campo deve ser preenchido obrigatoriamente com o CNPJ da entidade sindical patronal. Confirma?");

struct Base {
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};

    QString texto(const char* codigo)
    {
        DialogosFixos d;
        return QString::fromStdString(Mensagens(store, d).texto(codigo));
    }
    QStringList vistos() const
    {
        QStringList l;
        for (const auto& v : roteiro.vistos)
            l << v.texto;
        return l;
    }
    int quantas(const QString& t) const { return int(vistos().count(t)); }
};

void mostra(QWidget* w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

Registro estabelecimento()
{
    return teste::estabelecimentoCompleto(kChave, "COMERCIO EXEMPLO LTDA");
}

void paginaDe(QTabWidget* paginas, QWidget* w)
{
    for (int i = 0; i < paginas->count(); ++i)
        if (paginas->widget(i)->isAncestorOf(w))
            paginas->setCurrentIndex(i);
}

// Gives `w` the focus as Tab would. Leaving some controls moves the
// focus on by itself (a group's exit sends it to the field the answer opens):
// then the second attempt, from there, reaches `w`.
void foca(QWidget* w)
{
    for (int i = 0; i < 3 && !w->hasFocus(); ++i)
        w->setFocus(Qt::TabFocusReason);
    QVERIFY2(w->hasFocus(), qPrintable(w->objectName()));
}

QString foco()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(nenhum)");
}

}  // namespace

class TesteEstabelecimentoTeclado : public QObject {
    Q_OBJECT

private slots:
    void entidadeSoPerguntadaComCnpjNovo_data();
    void entidadeSoPerguntadaComCnpjNovo();
    void grupoSemRespostaRecusadoComFocoNoGrupo_data();
    void grupoSemRespostaRecusadoComFocoNoGrupo();
    void setasEscolhemEmGrupoVazio_data();
    void setasEscolhemEmGrupoVazio();
    void setasEscolhemNoFormularioDoVinculo();
    void paginasInteirasEm800Por600();
};

// The union-entity question comes once for each CNPJ the user confirms;
// typing on after the answer reaches the next field, not a new question.
void TesteEstabelecimentoTeclado::entidadeSoPerguntadaComCnpjNovo_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("pergunta");
    QTest::newRow("sindical") << "deSindical"
                              << "deValorSindical" << kPerguntaSindical;
    QTest::newRow("assistencial") << "deAssistencial"
                                  << "deValorAssistencial" << kPerguntaOutras;
}

void TesteEstabelecimentoTeclado::entidadeSoPerguntadaComCnpjNovo()
{
    QFETCH(QString, cnpj);
    QFETCH(QString, valor);
    QFETCH(QString, pergunta);
    Base b;
    insere(b.store, estabelecimento());
    TfmDadosEstab dlg(b.store);
    dlg.define(kChave, false);
    mostra(&dlg);
    auto* campo = dlg.findChild<QLineEdit*>(cnpj);
    auto* campoValor = dlg.findChild<QLineEdit*>(valor);
    paginaDe(dlg.pcInformacoes, campo);
    foca(campo);
    QTest::keyClicks(campo, QString::fromLatin1(kEntidade));
    QTest::keyClick(campo, Qt::Key_Tab);
    QCOMPARE(b.vistos(), QStringList{pergunta});
    QCOMPARE(foco(), valor);
    QTest::keyClicks(QApplication::focusWidget(), "150");
    QCOMPARE(campoValor->text(), QStringLiteral("150"));

    // Back to the CNPJ and on again, twice: nothing more is asked and the typing lands.
    for (int vez = 0; vez < 2; ++vez) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(foco(), cnpj);
        QTest::keyClick(campo, Qt::Key_Tab);
        QCOMPARE(foco(), valor);
        QTest::keyClicks(QApplication::focusWidget(), "2");
        QCOMPARE(campoValor->text(), QStringLiteral("2"));
    }
    QCOMPARE(b.quantas(pergunta), 1);

    // Another CNPJ is news; "Não" sends the user back to it, and leaving it
    // unchanged after a "Não" asks again rather than passing it silently.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    campo->selectAll();
    QTest::keyClicks(campo, QString::fromLatin1(kOutraEntidade));
    b.roteiro.responde(Resposta::Nao);
    QTest::keyClick(campo, Qt::Key_Tab);
    QCOMPARE(b.quantas(pergunta), 2);
    QCOMPARE(foco(), cnpj);
    QTest::keyClick(campo, Qt::Key_Tab);
    QCOMPARE(b.quantas(pergunta), 3);
    QCOMPARE(foco(), valor);
}

// OK with a yes/no question unanswered: the message, then the focus on the
// question's first item, where the keyboard can answer it.
void TesteEstabelecimentoTeclado::grupoSemRespostaRecusadoComFocoNoGrupo_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("item");
    QTest::newRow("filiada a sindicato") << "InSindicalizada"
                                         << "3721"
                                         << "rbSindicatoSim";
    QTest::newRow("PAT") << "InParticipaPAT"
                         << "3608"
                         << "rbPatSim";
}

void TesteEstabelecimentoTeclado::grupoSemRespostaRecusadoComFocoNoGrupo()
{
    QFETCH(QString, coluna);
    QFETCH(QString, codigo);
    QFETCH(QString, item);
    Base b;
    Registro r = estabelecimento();
    r[coluna.toStdString()] = "";
    insere(b.store, r);
    TfmDadosEstab dlg(b.store);
    dlg.define(kChave, false);
    mostra(&dlg);
    QTest::mouseClick(dlg.BtOk, Qt::LeftButton);
    QCOMPARE(b.vistos(), QStringList{b.texto(codigo.toLatin1().constData())});
    QTRY_COMPARE(foco(), item);
    auto* primeiro = dlg.findChild<QRadioButton*>(item);
    QVERIFY(dlg.pcInformacoes->currentWidget()->isAncestorOf(primeiro));
    QTest::keyClick(primeiro, Qt::Key_Space);
    QVERIFY(primeiro->isChecked());
    QVERIFY(dlg.isVisible());
}

// A group with nothing chosen: entering it chooses nothing, an arrow chooses
// the item it moves to (the focused one at the end of the group), Space the
// focused one. The form reacts as to a click.
void TesteEstabelecimentoTeclado::setasEscolhemEmGrupoVazio_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("escolhido");
    QTest::newRow("porte, para baixo") << "InPorte"
                                       << "rbPorte1" << int(Qt::Key_Down) << "rbPorte2";
    QTest::newRow("porte, para cima no primeiro") << "InPorte"
                                                  << "rbPorte1" << int(Qt::Key_Up) << "rbPorte1";
    QTest::newRow("porte, espaço") << "InPorte"
                                   << "rbPorte1" << int(Qt::Key_Space) << "rbPorte1";
    QTest::newRow("PAT, para a direita") << "InParticipaPAT"
                                         << "rbPatSim" << int(Qt::Key_Right) << "rbPatNao";
    QTest::newRow("centralizada, para a esquerda")
        << "InCentralizada"
        << "rbCentralizadaNao" << int(Qt::Key_Left) << "rbCentralizadaSim";
}

void TesteEstabelecimentoTeclado::setasEscolhemEmGrupoVazio()
{
    QFETCH(QString, coluna);
    QFETCH(QString, inicio);
    QFETCH(int, tecla);
    QFETCH(QString, escolhido);
    Base b;
    Registro r = estabelecimento();
    r[coluna.toStdString()] = "";
    if (coluna == QLatin1String("InPorte"))
        r["InOptanteSimples"] = "";
    insere(b.store, r);
    TfmDadosEstab dlg(b.store);
    dlg.define(kChave, false);
    mostra(&dlg);
    auto* item = dlg.findChild<QRadioButton*>(inicio);
    paginaDe(dlg.pcInformacoes, item);
    foca(item);
    QButtonGroup* grupo = item->group();
    QVERIFY(!grupo->checkedButton());
    QTest::keyClick(item, Qt::Key(tecla));
    QVERIFY2(grupo->checkedButton(), "nada escolhido");
    QCOMPARE(grupo->checkedButton()->objectName(), escolhido);
    if (inicio == QLatin1String("rbPatSim"))
        QVERIFY(!dlg.paPAT->isEnabled());  // "Não" closes the PAT panel as a click does
    if (escolhido == QLatin1String("rbPorte2"))
        QVERIFY(dlg.gbSimples->isEnabled());
}

void TesteEstabelecimentoTeclado::setasEscolhemNoFormularioDoVinculo()
{
    Base b;
    insere(b.store, estabelecimento());
    ContextoEstabelecimento c;
    c.anoBase = kChave.anoBase;
    c.inscricao = kChave.inscricao;
    c.prefixo = kChave.prefixo;
    c.razaoSocial = "COMERCIO EXEMPLO LTDA";
    c.tipoInscricao = "1";
    c.ceiVinculado = "00000000000000";
    TfmDadosEmpreg f(b.store);
    f.define(c, std::nullopt);
    mostra(&f);
    f.dePisPasep->setText(QStringLiteral("12345678919"));
    QButtonGroup* grupo = f.rbDeficienteSim->group();
    QVERIFY(!grupo->checkedButton());
    foca(f.rbDeficienteSim);
    QTest::keyClick(f.rbDeficienteSim, Qt::Key_Right);
    QCOMPARE(grupo->checkedButton(), f.rbDeficienteNao);
}

// Designed for an 800 x 600 screen (less the window frame): every page shows
// whole without scrolling, and the longest activity name shows whole, wrapped.
void TesteEstabelecimentoTeclado::paginasInteirasEm800Por600()
{
    Base b;
    Registro r = estabelecimento();
    r["CoCnae2"] = "8720499";  // the longest activity name of the table
    insere(b.store, r);
    TfmDadosEstab dlg(b.store);
    dlg.define(kChave, false);
    mostra(&dlg);
    dlg.resize(800, 575);
    const QString nome = dlg.edTxCNAE->text();
    QVERIFY2(nome.size() > 170, qPrintable(nome));
    for (int i = 0; i < dlg.pcInformacoes->count(); ++i) {
        dlg.pcInformacoes->setCurrentIndex(i);
        QApplication::processEvents();
        auto* rolagem = qobject_cast<QScrollArea*>(dlg.pcInformacoes->widget(i));
        QVERIFY(rolagem);
        QVERIFY2(rolagem->verticalScrollBar()->maximum() == 0 &&
                     rolagem->horizontalScrollBar()->maximum() == 0,
                 qPrintable(dlg.pcInformacoes->tabText(i)));
    }
    QVERIFY2(dlg.width() <= 800, qPrintable(QString::number(dlg.width())));  // nothing made it wider
    auto* texto = dlg.findChild<QLabel*>(QStringLiteral("edTxCNAETexto"));
    QVERIFY(texto);
    dlg.pcInformacoes->setCurrentIndex(1);
    QApplication::processEvents();
    QVERIFY(texto->isVisible());
    QCOMPARE(texto->text(), nome);
    QVERIFY(texto->height() >= texto->heightForWidth(texto->width()));
    QCOMPARE(dlg.edTxNatJuridica->toolTip(), dlg.edTxNatJuridica->text());
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoOrvela app(argc, argv);
    carregaTraducoes(app);
    TesteEstabelecimentoTeclado t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_estabelecimentoTeclado.moc"
