// Every code field with a lookup opens it from the keyboard: F2 in the field
// opens the lookup of its own table, in the three entry forms, and the
// buttons beside the fields are named for screen readers.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include "app/AplicacaoOrvela.h"
#include "core/store/AcessoTabela.h"
#include "forms/ufmConsultaReferencia.h"
#include "forms/ufmDadosEmpreg.h"
#include "forms/ufmDadosEstab.h"
#include "forms/ufmDadosResp.h"
#include "support/EstabelecimentoExemplo.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"

using namespace orvela;

namespace {

const ChaveEstabelecimento kChave{"2009", "11222333000181", "00"};

// A code field, the dialog and table its key opens, and its button's accessible name.
struct Caso {
    const char* campo;
    const char* dialogo;
    const char* tabela;  // "" for the fixed list of months
    const char* botao;
    const char* nome;
};

// Brings the page that holds `w` forward, in every page set above it.
void mostraPaginaDe(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* paginas = qobject_cast<QTabWidget*>(p))
            for (int i = 0; i < paginas->count(); ++i)
                if (paginas->widget(i)->isAncestorOf(w))
                    paginas->setCurrentIndex(i);
}

// Puts the cursor in each field, presses F2 and checks what opened; the
// lookup is closed without a choice, which leaves the field as it was.
void confere(QWidget& form, const std::vector<Caso>& casos, const std::function<void()>& prepara = {})
{
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    if (prepara)
        prepara();
    for (const Caso& c : casos) {
        auto* campo = form.findChild<QLineEdit*>(QLatin1String(c.campo));
        QVERIFY2(campo, c.campo);
        QVERIFY2(!campo->isReadOnly() && campo->isEnabled(), c.campo);
        QVERIFY2(form.findChild<QAbstractButton*>(QLatin1String(c.botao))->isEnabled(), c.botao);
        mostraPaginaDe(campo);
        campo->setFocus(Qt::TabFocusReason);
        const QString antes = campo->text();
        QString aberto = QStringLiteral("(nada)"), tabela;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<TfmConsultaReferencia*>(QApplication::activeModalWidget())) {
                aberto = d->objectName();
                tabela = d->tabela();
                d->close();
            }
        });
        QTest::keyClick(campo, Qt::Key_F2);
        QCOMPARE(aberto, QString::fromLatin1(c.dialogo));
        QCOMPARE(tabela, QString::fromLatin1(c.tabela));
        QCOMPARE(campo->text(), antes);
        // Said in the field's hint, and the button beside it has a name.
        QVERIFY2(campo->toolTip().contains(QStringLiteral("F2: procurar ")), qPrintable(campo->toolTip()));
        QCOMPARE(campo->statusTip(), QStringLiteral("F2: procurar ") + QString::fromUtf8(c.nome));
        auto* botao = form.findChild<QAbstractButton*>(QLatin1String(c.botao));
        QVERIFY2(botao, c.botao);
        QCOMPARE(botao->accessibleName(), QStringLiteral("Procurar ") + QString::fromUtf8(c.nome));
        QCOMPARE(botao->focusPolicy(), Qt::NoFocus);
    }
}

}  // namespace

class TesteConsultaPorTecla : public QObject {
    Q_OBJECT

private slots:
    void responsavel()
    {
        ServicoDialogosRoteiro roteiro;
        teste::PastaTemporaria pasta;
        Store store(pasta.programa());
        TfmDadosResp f(store);
        confere(f, {{"deCodMunicipio", "frmT8Munic", "tb8MUNIC", "bbCodMunicipio", "município"}});
    }

    void estabelecimento()
    {
        ServicoDialogosRoteiro roteiro;
        teste::PastaTemporaria pasta;
        Store store(pasta.programa());
        insere(store, teste::estabelecimentoCompleto(kChave, "COMERCIO EXEMPLO LTDA"));
        TfmDadosEstab f(store);
        f.define(kChave, false);
        confere(f, {{"deMunicipio", "frmT8Munic", "tb8MUNIC", "sbCodMunicipio", "município"},
                    {"deCNAE", "fmTb8Cnae", "tb8Cnae", "sbCNAE", "atividade econômica (CNAE)"},
                    {"deNatJuridica", "fmTb8NatJu", "tb8NATJU", "sbNatJuridica", "natureza jurídica"}});
    }

    void vinculo()
    {
        ServicoDialogosRoteiro roteiro;
        teste::PastaTemporaria pasta;
        Store store(pasta.programa());
        insere(store, teste::estabelecimentoCompleto(kChave, "COMERCIO EXEMPLO LTDA"));
        ContextoEstabelecimento c;
        c.anoBase = kChave.anoBase;
        c.inscricao = kChave.inscricao;
        c.prefixo = kChave.prefixo;
        c.razaoSocial = "COMERCIO EXEMPLO LTDA";
        c.tipoInscricao = "1";
        c.ceiVinculado = "00000000000000";
        TfmDadosEmpreg f(store);
        f.define(c, std::nullopt);
        confere(f,
                {{"deDeficiente", "fmTb8Deficiente", "tbDefi", "sbDeficiente", "tipo de deficiência"},
                 {"deRaca", "fmTb8Raca", "Tb8raca", "sbRaca", "raça/cor"},
                 {"deNacionalidade", "fmTb8Nacio", "tb8NACIO", "sbNacionalidade", "nacionalidade"},
                 {"deInstrucao", "fmTb8Instr", "tb8INSTR", "sbInstrucao", "grau de instrução"},
                 {"deTipoAdmissao", "fmTp8adm", "tb8TPADM", "sbTipoAdmissao", "tipo de admissão"},
                 {"deTipoSalContratual", "fmTb8TpSal", "tb8TPSAL", "sbTipoSalContratual",
                  "tipo de salário contratual"},
                 {"deCBO", "fmTb8CBO", "tb8cbo", "sbCBO", "ocupação (CBO)"},
                 {"deVinculo", "fmTb8Vinc", "tb8vinc", "sbVinculo", "tipo de vínculo"},
                 {"deCodDeslig", "fmTb8Desl", "tb8DESL", "sbCodDeslig", "causa do desligamento"},
                 {"deMunicipioTrabalho", "frmT8Munic", "tb8MUNIC", "sbMunicipioTrabalho",
                  "município de trabalho"},
                 {"dePrimCod", "fmTb8Afast", "tb8Afast", "sbPrimCod", "motivo do afastamento"},
                 {"deTerCod", "fmTb8Afast", "tb8Afast", "sbTerCod", "motivo do afastamento"},
                 {"deMesAdiantamento", "fmMesesAno", "", "sbMesAdiantamento", "mês do adiantamento"},
                 {"deMesParcelaFinal", "fmMesesAno", "", "sbMesParcelaFinal", "mês da parcela final"}},
                [&f] {
                    // The disability type is typed only after "Sim" to the disability question.
                    // As a person reaches the question: the fields before it filled in.
                    f.dePisPasep->setText(QStringLiteral("12345678919"));
                    f.deNomeEmpregado->setText(QStringLiteral("MARIA DA SILVA"));
                    f.deNascimento->setText(QStringLiteral("10051980"));
                    f.deRaca->setText(QStringLiteral("2"));
                    f.deRaca->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(f.deRaca, Qt::Key_Tab);
                    QTRY_VERIFY2(f.rbDeficienteSim->hasFocus() || f.rbDeficienteNao->hasFocus(),
                                 qPrintable(QApplication::focusWidget()->objectName()));
                    QTest::keyClick(f.rbDeficienteSim, Qt::Key_Space);
                    QVERIFY(f.rbDeficienteSim->isChecked());
                    QTest::keyClick(f.rbDeficienteSim, Qt::Key_Tab);
                    QTRY_VERIFY(f.deDeficiente->hasFocus());
                });
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoOrvela app(argc, argv);
    carregaTraducoes(app);
    TesteConsultaPorTecla t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_consultaPorTecla.moc"
