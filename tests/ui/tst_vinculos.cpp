#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/ServicoDialogos.h"
#include "core/rules/Mensagens.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesVinculo.h"
#include "forms/ufmConEmpreg.h"
#include "forms/ufmConEstab.h"
#include "forms/ufmDadosEmpreg.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

const ChaveEstabelecimento kEstab{"2009", "12345678000195", "00"};

// Runs `f` once the next modal loop is running.
void depois(std::function<void()> f)
{
    QTimer::singleShot(0, std::move(f));
}

}  // namespace

class TesteVinculos : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<teste::PastaTemporaria> pasta;
    std::unique_ptr<Store> store;
    std::unique_ptr<ServicoDialogosRoteiro> dialogos;

    ContextoEstabelecimento contexto()
    {
        ContextoEstabelecimento c;
        c.anoBase = kEstab.anoBase;
        c.inscricao = kEstab.inscricao;
        c.prefixo = kEstab.prefixo;
        c.razaoSocial = "COMERCIO EXEMPLO LTDA";
        c.tipoInscricao = "1";
        c.ceiVinculado = "00000000000000";
        return c;
    }
    std::string contagem(const char* campo)
    {
        return (*buscaEstabelecimento(*store, kEstab))[campo];
    }
    long long vinculos() { return contaLinhas(*store, Esquema::instancia().tabela("BD8Vinc")); }
    QString textoDe(const char* codigo) { return QString::fromStdString(Mensagens(*store, *dialogos).texto(codigo)); }
    QString vistos()
    {
        QStringList l;
        for (const auto& v : dialogos->vistos)
            l << v.texto;
        QWidget* foco = QApplication::focusWidget();
        return l.join(QStringLiteral(" | ")) + QStringLiteral(" [foco: ") + (foco ? foco->objectName() : QString()) +
               QStringLiteral("]");
    }
    // Every field a plain bond of a Brazilian employee needs, as a user leaves them.
    void preenche(TfmDadosEmpreg& f, const QString& pis, const QString& nacionalidade = QStringLiteral("10"))
    {
        f.dePisPasep->setText(pis);
        f.deNomeEmpregado->setText(QStringLiteral("MARIA DA SILVA"));
        f.deNascimento->setText(QStringLiteral("10051980"));
        f.deRaca->setText(QStringLiteral("2"));
        f.rbDeficienteNao->setChecked(true);
        f.cbSexo->setCurrentIndex(1);
        f.deNacionalidade->setText(nacionalidade);
        if (nacionalidade != QLatin1String("10")) {
            f.deAnoChegada->setReadOnly(false);
            f.deAnoChegada->setText(QStringLiteral("1995"));
        }
        f.deInstrucao->setText(QStringLiteral("07"));
        f.deCarteiraTrab->setText(QStringLiteral("1234567"));
        f.deCarteiraTrabSerie->setText(QStringLiteral("00123"));
        f.deCPF->setText(QStringLiteral("12345678909"));
        f.deAdmissao->setText(QStringLiteral("15032005"));
        f.deTipoAdmissao->setText(QStringLiteral("2"));
        f.edSalario->setText(QStringLiteral("1.500,00"));
        f.deHoras->setText(QStringLiteral("44"));
        f.deTipoSalContratual->setText(QStringLiteral("1"));
        f.deCBO->setText(QStringLiteral("411005"));
        f.deVinculo->setText(QStringLiteral("10"));
        f.deMunicipioTrabalho->setText(QStringLiteral("3550308"));
        f.rbSindicalizadoNao->setChecked(true);
        for (auto* m : f.edMes)
            m->setText(QStringLiteral("1.500,00"));
        f.deMesAdiantamento->setText(QStringLiteral("11"));
        f.edAdiantamento->setText(QStringLiteral("750,00"));
        f.deMesParcelaFinal->setText(QStringLiteral("12"));
        f.edParcelaFinal->setText(QStringLiteral("750,00"));
    }
    void mostra(QWidget& w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    // Saves a new bond through the form; the dialog service answers "Sim" to any question.
    void gravaPeloFormulario(const QString& pis, const QString& nacionalidade = QStringLiteral("10"))
    {
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        preenche(f, pis, nacionalidade);
        QTest::mouseClick(f.bbOk, Qt::LeftButton);
        QVERIFY2(f.result() == QDialog::Accepted, qPrintable(vistos()));
    }

private slots:
    void init()
    {
        pasta = std::make_unique<teste::PastaTemporaria>();
        store = std::make_unique<Store>(pasta->programa());
        dialogos = std::make_unique<ServicoDialogosRoteiro>();
        Registro e = registroEstabelecimento(kEstab);
        e["InInscrEstabelecimento"] = "1";
        e["CoCgcVinculado"] = "00000000000000";
        e["NoRazaoEstabelecimento"] = "COMERCIO EXEMPLO LTDA";
        e["CoCnae"] = "47113";
        e["CoNaturezaJuridica"] = "2062";
        aplicaPadroesNovoEstabelecimento(e);
        insere(*store, e);
    }
    void cleanup()
    {
        dialogos.reset();
        store.reset();
        pasta.reset();
    }

    void pisComDigitoErradoParaNoPis()
    {
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        QCOMPARE(QApplication::focusWidget(), f.dePisPasep);
        QTest::keyClicks(f.dePisPasep, QStringLiteral("12345678910"));
        QTest::keyClick(f.dePisPasep, Qt::Key_Return);  // Enter moves on as Tab does
        QVERIFY(!dialogos->vistos.empty());
        QCOMPARE(dialogos->vistos.back().texto, textoDe("0150"));
        QCOMPARE(QApplication::focusWidget(), f.dePisPasep);
        // OK runs the same check first and writes nothing.
        QTest::mouseClick(f.bbOk, Qt::LeftButton);
        QCOMPARE(dialogos->vistos.back().texto, textoDe("0150"));
        QCOMPARE(vinculos(), 0);
    }

    void vinculoCompletoEhGravadoEContado()
    {
        QCOMPARE(contagem("NuVinculosEstabelecimento"), std::string("000000"));
        gravaPeloFormulario(QStringLiteral("12345678919"));
        QCOMPARE(vinculos(), 1);
        QCOMPARE(contagem("NuVinculosEstabelecimento"), std::string("000001"));
        QCOMPARE(contagem("NuEstrangeirosEstabelec"), std::string("00000"));
        auto r = seleciona(*store, Esquema::instancia().tabela("BD8Vinc")).at(0);
        QCOMPARE(r["VaJaneiroEmpregado"], std::string("000150000"));
        QCOMPARE(r["VaSalContratualEmpregado"], std::string("000150000"));
        QCOMPARE(r["VaGlobalSindical"], std::string("00000000"));
        QCOMPARE(r["NoMunicipioTrabalho"], std::string("São Paulo"));
        QCOMPARE(r["SgUfTrabalho"], std::string("SP"));
        QCOMPARE(r["InDeficienteFisico"], std::string("2"));
        QCOMPARE(r["CoDeficienteFisico"], std::string("0"));
        QCOMPARE(r["NuCartTrabEmpregado"], std::string("01234567"));
    }

    void vinculoDeEstrangeiroContaEstrangeiros()
    {
        gravaPeloFormulario(QStringLiteral("12345678919"));
        gravaPeloFormulario(QStringLiteral("20845673127"), QStringLiteral("20"));
        QCOMPARE(contagem("NuVinculosEstabelecimento"), std::string("000002"));
        QCOMPARE(contagem("NuEstrangeirosEstabelec"), std::string("00001"));
    }

    void mudarAdmissaoDeixaUmaLinhaSo()
    {
        gravaPeloFormulario(QStringLiteral("12345678919"));
        const ChaveVinculo chave = chaveVinculo(seleciona(*store, Esquema::instancia().tabela("BD8Vinc")).at(0));
        TfmDadosEmpreg f(*store);
        f.define(contexto(), chave);
        mostra(f);
        QVERIFY(!f.modoInclusao());
        QVERIFY(f.bbExcluir->isEnabled());
        QCOMPARE(f.deNomeEmpregado->text(), QStringLiteral("MARIA DA SILVA"));
        QCOMPARE(f.edMes[0]->text().trimmed(), QStringLiteral("1.500,00"));
        f.deAdmissao->setText(QStringLiteral("20042006"));
        QTest::mouseClick(f.bbOk, Qt::LeftButton);
        QVERIFY2(f.result() == QDialog::Accepted, qPrintable(vistos()));
        auto linhas = seleciona(*store, Esquema::instancia().tabela("BD8Vinc"));
        QCOMPARE(linhas.size(), size_t(1));
        QCOMPARE(linhas[0]["DaAdmissaoEmpregado"], std::string("20042006"));
        QCOMPARE(contagem("NuVinculosEstabelecimento"), std::string("000001"));
    }

    void pisNaoMudaEmAlteracaoEExclusaoReconta()
    {
        gravaPeloFormulario(QStringLiteral("12345678919"));
        const ChaveVinculo chave = chaveVinculo(seleciona(*store, Esquema::instancia().tabela("BD8Vinc")).at(0));
        TfmDadosEmpreg f(*store);
        f.define(contexto(), chave);
        mostra(f);
        f.dePisPasep->setFocus();
        f.dePisPasep->setText(QStringLiteral("20845673127"));
        QTest::keyClick(f.dePisPasep, Qt::Key_Tab);
        QVERIFY(dialogos->vistos.back().texto.startsWith(QStringLiteral("Você não pode alterar o código PIS/PASEP.")));
        QCOMPARE(f.dePisPasep->text().remove(QRegularExpression(QStringLiteral("\\D"))), QStringLiteral("12345678919"));
        dialogos->responde(Resposta::Sim);
        QTest::mouseClick(f.bbExcluir, Qt::LeftButton);
        QCOMPARE(vinculos(), 0);
        QCOMPARE(contagem("NuVinculosEstabelecimento"), std::string("000000"));
        QVERIFY(f.retornoEstabelecimento());
    }

    void listaAbreVinculoImportadoPelaChaveInteira()
    {
        Registro v = registroVinculo({"2009", kEstab.inscricao, "00", "12345678919", "15032005", "JOAO IMPORTADO",
                                      "000042", "00000000000000", "1", "0000", "411005"});
        v["CoNacionalidade"] = "10";
        insere(*store, v);
        Registro outro = v;
        outro["CoPisPasepEmpregado"] = "20000000005";
        outro["NoEmpregado"] = "ANA TESTE";
        outro["NuSequencialRegistro"] = "";
        insere(*store, outro);

        TfmConEmpreg lista(*store);
        bool abriu = false, filtrou = false;
        depois([&] {
            QCOMPARE(lista.modelo()->rowCount(), 2);
            QTest::keyClicks(lista.edNome, QStringLiteral("JO"));
            filtrou = lista.modelo()->rowCount() == 1;
            depois([&] {
                auto* f = lista.formulario();
                abriu = f->isVisible() && !f->modoInclusao() &&
                        f->deNomeEmpregado->text() == QLatin1String("JOAO IMPORTADO");
                dialogos->responde(Resposta::Sim);
                QTest::mouseClick(f->bbCancelar, Qt::LeftButton);
                depois([&] { QTest::mouseClick(lista.bbRetornar, Qt::LeftButton); });
            });
            lista.dbgEmpreg->selectRow(0);
            QTest::mouseClick(lista.bbExibir, Qt::LeftButton);
        });
        lista.abreVinculos(contexto(), false);
        QVERIFY(filtrou);
        QVERIFY(abriu);
        QVERIFY(!lista.isVisible());
    }

    void vinculoSemPisExcluidoPelaListaReconta()
    {
        Registro v = registroVinculo({"2009", kEstab.inscricao, "00", "", "15032005", "SEM PIS", "",
                                      "00000000000000", "1", "0000", "411005"});
        v["CoNacionalidade"] = "30";
        insere(*store, v);
        store->db().exec("UPDATE BD8Emp SET NuVinculosEstabelecimento = '000001', NuEstrangeirosEstabelec = '00001'");
        TfmConEmpreg lista(*store);
        depois([&] {
            dialogos->responde(Resposta::Sim);
            QTest::mouseClick(lista.bbExibir, Qt::LeftButton);
            QTest::mouseClick(lista.bbRetornar, Qt::LeftButton);
        });
        lista.abreVinculos(contexto(), false);
        QCOMPARE(dialogos->vistos.at(0).texto, QStringLiteral("Este empregado deve ser excluído. Deseja excluir ?"));
        QCOMPARE(vinculos(), 0);
        QCOMPARE(contagem("NuVinculosEstabelecimento"), std::string("000000"));
        QCOMPARE(contagem("NuEstrangeirosEstabelec"), std::string("00000"));
    }

    void listaDeEstabelecimentosCorrigeTipoEVinculosAcompanham()
    {
        store->db().exec("UPDATE BD8Emp SET InInscrEstabelecimento = '3'");
        Registro v = registroVinculo({"2009", kEstab.inscricao, "00", "12345678919", "15032005", "JOAO", "",
                                      "00000000000000", "3", "0000", "411005"});
        insere(*store, v);
        TfmConEstab lista(*store);
        std::optional<ChaveEstabelecimento> aberto;
        TfmConEstab::defineAbertura([&](const ChaveEstabelecimento& c) { aberto = c; });
        depois([&] {
            QCOMPARE(lista.modelo()->rowCount(), 1);
            QCOMPARE(lista.modelo()->index(0, 0).data().toString(), QStringLiteral("34567.80001-95"));
            QTest::mouseClick(lista.bbExibir, Qt::LeftButton);
            depois([&] { QTest::mouseClick(lista.bbRetornarAbrir, Qt::LeftButton); });
        });
        lista.executa();
        TfmConEstab::defineAbertura({});
        QVERIFY(aberto);
        QCOMPARE(aberto->inscricao, kEstab.inscricao);
        QCOMPARE(contagem("InInscrEstabelecimento"), std::string("1"));
        auto linhas = seleciona(*store, Esquema::instancia().tabela("BD8Vinc"));
        QCOMPARE(linhas.at(0)["InInscrEstabelecimento"], std::string("1"));
        // Formatted now that the type is right.
        QCOMPARE(lista.modelo()->index(0, 0).data().toString(), QStringLiteral("12.345.678/0001-95"));
    }

    void exclusaoVerificaOperacaoDoEstabelecimentoEscolhido()
    {
        Registro outro = registroEstabelecimento({"2009", "11222333000181", "00"});
        outro["InInscrEstabelecimento"] = "1";
        outro["NoRazaoEstabelecimento"] = "OUTRA EMPRESA";
        outro["InOpcaoAberta"] = "1";
        insere(*store, outro);
        store->db().exec("UPDATE BD8Emp SET InOpcaoAberta = '3' WHERE CoCgcCeiEstabelecimento = '12345678000195'");
        // The bonds of the first establishment were the last ones opened.
        contextoEstabelecimento() = contexto();

        TfmConEstab lista(*store);
        lista.defineModo(TfmConEstab::Modo::Excluir);
        std::optional<ChaveEstabelecimento> entregue;
        TfmConEstab::defineExclusao([&](const ChaveEstabelecimento& c) { entregue = c; });
        depois([&] {
            QVERIFY(lista.bbExcluir->isVisible());
            QVERIFY(!lista.bbExibir->isVisible());
            lista.dbgEstab->selectRow(0);  // 11222333000181 comes first in key order
            QTest::mouseClick(lista.bbExcluir, Qt::LeftButton);
            depois([&] { QTest::mouseClick(lista.bbRetornarExcluir, Qt::LeftButton); });
        });
        lista.executa();
        TfmConEstab::defineExclusao({});
        QVERIFY(entregue);
        QCOMPARE(entregue->inscricao, std::string("11222333000181"));
        auto marca = [&](const char* insc) {
            return (*buscaEstabelecimento(*store, {"2009", insc, "00"}))["InOpcaoAberta"];
        };
        QCOMPARE(marca("11222333000181"), std::string());
        QCOMPARE(marca("12345678000195"), std::string("3"));
        QVERIFY(vistos().contains(QStringLiteral("11.222.333/0001-81")) || vistos().contains("OUTRA EMPRESA"));
    }

    void teclasOcultasAbremAssistenteEFecham()
    {
        TfmConEstab lista(*store);
        int chamado = 0;
        TfmConEstab::defineAssistente(TfmConEstab::Assistente::ExclusaoMultipla, [&] { ++chamado; });
        depois([&] {
            QTest::keyClick(lista.dbgEstab, Qt::Key_F3, Qt::AltModifier);  // no wizard yet: nothing
            QVERIFY(lista.isVisible());
            QTest::keyClick(lista.dbgEstab, Qt::Key_F4, Qt::AltModifier);
        });
        lista.executa();
        TfmConEstab::defineAssistente(TfmConEstab::Assistente::ExclusaoMultipla, {});
        QCOMPARE(chamado, 1);
        QVERIFY(!lista.isVisible());
    }
};

QTEST_MAIN(TesteVinculos)
#include "tst_vinculos.moc"
