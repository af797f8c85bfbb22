#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include <QToolButton>
#include <QTreeWidget>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesVinculo.h"
#include "forms/ufmConEmpreg.h"
#include "forms/ufmConEstab.h"
#include "forms/ufmDadosEmpreg.h"
#include "forms/ufmTb8Consultas.h"
#include "support/NavegadorTeste.h"
#include "support/PastaTemporaria.h"
#include "ui/CampoDescricao.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/PerguntaPadraoNao.h"
#include "ui/ServicoDialogos.h"
#include "ui/udmOrvela.h"

using namespace orvela;

namespace {

const ChaveEstabelecimento kEstab{"2009", "12345678000195", "00"};

// Runs `f` once the next modal loop is running.
void depois(std::function<void()> f)
{
    QTimer::singleShot(0, std::move(f));
}

// Messages with only an OK button answer themselves; the queued answers go
// to the questions alone, so a script names just the answers the user gives.
class RoteiroPerguntas : public ServicoDialogosRoteiro {
public:
    Resposta mostra(TipoDialogo tipo, std::string_view texto, Botoes botoes) override
    {
        padroes.push_back(padraoDaPergunta());
        if (botoes == Botoes::Ok) {
            vistos.push_back({tipo, QString::fromUtf8(texto.data(), qsizetype(texto.size())), botoes});
            tomaAtivacao();
            return Resposta::Ok;
        }
        return ServicoDialogosRoteiro::mostra(tipo, texto, botoes);
    }
    // When set, a message takes the activation away from the form, as a real
    // message box does; the window manager gives it back later (the test does).
    bool tomaJanela = false;
    // The default button each message asked for, in the order shown.
    std::vector<Resposta> padroes;

private:
    void tomaAtivacao()
    {
        if (!tomaJanela)
            return;
        auto* caixa = new QWidget;
        caixa->setAttribute(Qt::WA_DeleteOnClose);
        caixa->show();
        QApplication::setActiveWindow(caixa);
        QTimer::singleShot(0, caixa, &QWidget::close);
    }

public:
    QStringList perguntas() const
    {
        QStringList l;
        for (const auto& v : vistos)
            if (v.botoes != Botoes::Ok)
                l << v.texto;
        return l;
    }
};

}  // namespace

class TesteVinculos : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<teste::PastaTemporaria> pasta;
    std::unique_ptr<Store> store;
    std::unique_ptr<RoteiroPerguntas> dialogos;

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
    std::string contagem(const char* campo) { return (*buscaEstabelecimento(*store, kEstab))[campo]; }
    long long vinculos() { return contaLinhas(*store, Esquema::instancia().tabela("BD8Vinc")); }
    QString textoDe(const char* codigo)
    {
        return QString::fromStdString(Mensagens(*store, *dialogos).texto(codigo));
    }
    QString vistos()
    {
        QStringList l;
        for (const auto& v : dialogos->vistos)
            l << v.texto;
        QWidget* foco = QApplication::focusWidget();
        return l.join(QStringLiteral(" | ")) + QStringLiteral(" [foco: ") +
               (foco ? foco->objectName() : QString()) + QStringLiteral("]");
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
        preencheContrato(f, QStringLiteral("15032005"));
    }
    // Everything after the personal data.
    void preencheContrato(TfmDadosEmpreg& f, const QString& admissao)
    {
        f.deAdmissao->setText(admissao);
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
    void gravaPeloFormulario(const QString& pis, const QString& nacionalidade = QStringLiteral("10"),
                             const std::function<void(TfmDadosEmpreg&)>& ajusta = {})
    {
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        preenche(f, pis, nacionalidade);
        if (ajusta)
            ajusta(f);
        QTest::mouseClick(f.bbOk, Qt::LeftButton);
        QVERIFY2(f.result() == QDialog::Accepted, qPrintable(vistos()));
    }
    std::vector<Registro> linhasVinculos()
    {
        return seleciona(*store, Esquema::instancia().tabela("BD8Vinc"));
    }
    // Types into a field as the user does and leaves it with Tab.
    void digitaESai(TfmDadosEmpreg& f, QLineEdit* e, const QString& t)
    {
        f.pcEmpregado->setCurrentWidget(f.pcEmpregado->widget(paginaDe(f, e)));
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        QTest::qWait(10);  // checks that move the focus on do it from the event loop
    }
    // Overwrites columns of the stored bonds ("Campo=valor;Campo=valor").
    void ajustaVinculos(const QString& ajustes)
    {
        for (const QString& par : ajustes.split(';', Qt::SkipEmptyParts)) {
            const QStringList cv = par.split('=');
            SQLite::Statement st(store->db(), "UPDATE BD8Vinc SET " + cv[0].toStdString() + " = ?");
            st.bind(1, cv.value(1).toStdString());
            st.exec();
        }
    }
    // Whether the user can change what a control holds.
    static bool editavel(QWidget* w)
    {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return !e->isReadOnly() && e->isEnabled();
        return w->isEnabled();
    }
    // Opens the (only) stored bond in a fresh form.
    std::unique_ptr<TfmDadosEmpreg> abreGravado(QWidget* pai = nullptr)
    {
        auto f = std::make_unique<TfmDadosEmpreg>(*store, pai);
        f->define(contexto(), chaveVinculo(linhasVinculos().at(0)));
        mostra(*f);
        return f;
    }
    // Opens the list of `lista` and clicks item `item`, as with the mouse.
    static void escolheComClique(QComboBox* lista, int item)
    {
        lista->showPopup();
        QAbstractItemView* v = lista->view();
        QTRY_VERIFY(v->isVisible());
        QTest::qWait(QApplication::doubleClickInterval() + 50);  // a release this early is ignored
        const QModelIndex i = v->model()->index(item, 0);
        v->setCurrentIndex(i);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
        QTRY_VERIFY(!v->isVisible());
    }
    static int paginaDe(TfmDadosEmpreg& f, QWidget* w)
    {
        for (int i = 0; i < f.pcEmpregado->count(); ++i)
            if (f.pcEmpregado->widget(i)->isAncestorOf(w))
                return i;
        return -1;
    }

private slots:
    void init()
    {
        pasta = std::make_unique<teste::PastaTemporaria>();
        store = std::make_unique<Store>(pasta->programa());
        dialogos = std::make_unique<RoteiroPerguntas>();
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

    void codigoApagadoApagaDescricao()
    {
        gravaPeloFormulario(QStringLiteral("12345678919"));
        auto f = abreGravado();
        const std::pair<QLineEdit*, QLineEdit*> pares[] = {{f->deNacionalidade, f->edTxNacionalidade},
                                                           {f->deRaca, f->edTxRaca}};
        for (auto [codigo, descricao] : pares) {
            QVERIFY2(!descricao->text().isEmpty(), qPrintable(codigo->objectName()));
            f->pcEmpregado->setCurrentWidget(f->pcEmpregado->widget(paginaDe(*f, codigo)));
            codigo->setFocus(Qt::TabFocusReason);
            codigo->selectAll();
            QTest::keyClick(codigo, Qt::Key_Delete);
            QVERIFY2(descricao->text().isEmpty(), qPrintable(codigo->objectName()));
        }
    }

    void racaEmBrancoAoSairAvisaSemIconeDeErro()
    {
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        preenche(f, QStringLiteral("12345678919"));
        f.deRaca->setFocus(Qt::TabFocusReason);
        dialogos->vistos.clear();
        f.deRaca->selectAll();
        QTest::keyClick(f.deRaca, Qt::Key_Delete);
        QTest::keyClick(f.deRaca, Qt::Key_Tab);
        QTest::qWait(10);
        QVERIFY2(!dialogos->vistos.empty(), qPrintable(vistos()));
        QCOMPARE(dialogos->vistos[0].texto, textoDe("0480"));
        // The table files it as an error, but it stops nothing here.
        QCOMPARE(dialogos->vistos[0].tipo, TipoDialogo::Informacao);
        QVERIFY2(QApplication::focusWidget() != f.deRaca, qPrintable(vistos()));
    }

    void perguntasDoDesligamentoSoRepetemComEntradasNovas()
    {
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        preenche(f, QStringLiteral("12345678919"));
        for (int i = 0; i < 3; ++i)
            dialogos->responde(Resposta::Nao);
        const QString pergunta = QStringLiteral("O Aviso Prévio foi indenizado?");
        auto conta = [&](const QString& texto) {
            return int(std::count_if(dialogos->vistos.begin(), dialogos->vistos.end(),
                                     [&](const auto& v) { return v.texto == texto; }));
        };
        digitaESai(f, f.deCodDeslig, QStringLiteral("11"));
        digitaESai(f, f.deDataDeslig, QStringLiteral("1510"));
        QCOMPARE(conta(pergunta), 1);
        QCOMPARE(conta(textoDe("3758")), 1);
        QVERIFY(f.edAvisoPrevio->isReadOnly());

        // Moving around the pages and through the cause and the date again asks nothing new,
        // and the "Não" still holds.
        for (int i = 0; i < f.pcEmpregado->count(); ++i)
            f.pcEmpregado->setCurrentIndex(i);
        digitaESai(f, f.deCodDeslig, QStringLiteral("11"));
        digitaESai(f, f.deDataDeslig, QStringLiteral("1510"));
        QCOMPARE(conta(pergunta), 1);
        QCOMPARE(conta(textoDe("3758")), 1);
        QVERIFY(f.edAvisoPrevio->isReadOnly());

        // Another date is a new question.
        digitaESai(f, f.deDataDeslig, QStringLiteral("1610"));
        QCOMPARE(conta(pergunta), 2);
        QCOMPARE(conta(textoDe("3758")), 2);
    }

    void consultasCompartilhadasAbremSobreOFormulario()
    {
        QWidget principal;
        auto* consultas = new ConsultasReferencia(*store, &principal);
        principal.show();
        auto f = std::make_unique<TfmDadosEmpreg>(*store, &principal);
        f->define(contexto(), std::nullopt);
        mostra(*f);
        const std::pair<const char*, QDialog*> casos[] = {{"sbRaca", consultas->raca()},
                                                          {"sbCBO", consultas->cbo()},
                                                          {"sbMunicipioTrabalho", consultas->municipio()}};
        for (auto [botao, consulta] : casos) {
            QWidget* aberta = nullptr;
            QWidget* pai = nullptr;
            depois([&] {
                aberta = QApplication::activeModalWidget();
                pai = aberta ? aberta->parentWidget() : nullptr;
                if (aberta)
                    aberta->close();
            });
            auto* b = f->findChild<QAbstractButton*>(QString::fromLatin1(botao));
            QVERIFY2(b, botao);
            f->pcEmpregado->setCurrentWidget(f->pcEmpregado->widget(paginaDe(*f, b)));
            b->click();
            QCOMPARE(aberta, static_cast<QWidget*>(consulta));
            QCOMPARE(pai, static_cast<QWidget*>(f.get()));
            // Given back to the main window, which keeps it for the next form.
            QCOMPARE(consulta->parentWidget(), &principal);
        }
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
        const ChaveVinculo chave =
            chaveVinculo(seleciona(*store, Esquema::instancia().tabela("BD8Vinc")).at(0));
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
        const ChaveVinculo chave =
            chaveVinculo(seleciona(*store, Esquema::instancia().tabela("BD8Vinc")).at(0));
        TfmDadosEmpreg f(*store);
        f.define(contexto(), chave);
        mostra(f);
        f.dePisPasep->setFocus();
        f.dePisPasep->setText(QStringLiteral("20845673127"));
        QTest::keyClick(f.dePisPasep, Qt::Key_Tab);
        QVERIFY(dialogos->vistos.back().texto.startsWith(
            QStringLiteral("Você não pode alterar o código PIS/PASEP.")));
        QCOMPARE(f.dePisPasep->text().remove(QRegularExpression(QStringLiteral("\\D"))),
                 QStringLiteral("12345678919"));
        dialogos->responde(Resposta::Sim);
        QTest::mouseClick(f.bbExcluir, Qt::LeftButton);
        QCOMPARE(vinculos(), 0);
        QCOMPARE(contagem("NuVinculosEstabelecimento"), std::string("000000"));
        QVERIFY(f.retornoEstabelecimento());
    }

    void listaAbreVinculoImportadoPelaChaveInteira()
    {
        Registro v = registroVinculo({"2009", kEstab.inscricao, "00", "12345678919", "15032005",
                                      "JOAO IMPORTADO", "000042", "00000000000000", "1", "0000", "411005"});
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
        store->db().exec(
            "UPDATE BD8Emp SET NuVinculosEstabelecimento = '000001', NuEstrangeirosEstabelec = '00001'");
        TfmConEmpreg lista(*store);
        depois([&] {
            dialogos->responde(Resposta::Sim);
            QTest::mouseClick(lista.bbExibir, Qt::LeftButton);
            QTest::mouseClick(lista.bbRetornar, Qt::LeftButton);
        });
        lista.abreVinculos(contexto(), false);
        // The question names the bond it deletes, and Enter answers "Não".
        QCOMPARE(dialogos->vistos.at(0).texto,
                 QStringLiteral("Empregado/servidor SEM PIS, sem PIS/PASEP, admitido em 15/03/2005.\n\n"
                                "Este empregado deve ser excluído. Deseja excluir ?"));
        QCOMPARE(dialogos->padroes.at(0), Resposta::Nao);
        QCOMPARE(vinculos(), 0);
        QCOMPARE(contagem("NuVinculosEstabelecimento"), std::string("000000"));
        QCOMPARE(contagem("NuEstrangeirosEstabelec"), std::string("00000"));
    }

    void listaDeEstabelecimentosCorrigeTipoEVinculosAcompanham()
    {
        store->db().exec(
            "UPDATE BD8Emp SET InInscrEstabelecimento = '3', NuVinculosEstabelecimento = '000012'");
        Registro v = registroVinculo({"2009", kEstab.inscricao, "00", "12345678919", "15032005", "JOAO", "",
                                      "00000000000000", "3", "0000", "411005"});
        insere(*store, v);
        teste::NavegadorTeste navegador;
        TfmConEstab lista(*store, navegador);
        depois([&] {
            QCOMPARE(lista.modelo()->rowCount(), 1);
            QCOMPARE(lista.modelo()->index(0, 0).data().toString(), QStringLiteral("34567.80001-95"));
            // The bond count as a number; the name whole on hover.
            QCOMPARE(lista.modelo()->index(0, 4).data().toString(), QStringLiteral("12"));
            QCOMPARE(lista.modelo()->index(0, 2).data(Qt::ToolTipRole).toString(),
                     QStringLiteral("COMERCIO EXEMPLO LTDA"));
            QTest::mouseClick(lista.bbExibir, Qt::LeftButton);
            depois([&] { QTest::mouseClick(lista.bbRetornarAbrir, Qt::LeftButton); });
        });
        lista.executa();
        QVERIFY(navegador.estabelecimentoAberto);
        QCOMPARE(navegador.estabelecimentoAberto->inscricao, kEstab.inscricao);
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
        store->db().exec(
            "UPDATE BD8Emp SET InOpcaoAberta = '3' WHERE CoCgcCeiEstabelecimento = '12345678000195'");
        teste::NavegadorTeste navegador;
        TfmConEstab lista(*store, navegador);
        lista.defineModo(TfmConEstab::Modo::Excluir);
        depois([&] {
            QVERIFY(lista.bbExcluir->isVisible());
            QVERIFY(!lista.bbExibir->isVisible());
            lista.dbgEstab->selectRow(0);  // 11222333000181 comes first in key order
            QTest::mouseClick(lista.bbExcluir, Qt::LeftButton);
            depois([&] { QTest::mouseClick(lista.bbRetornarExcluir, Qt::LeftButton); });
        });
        lista.executa();
        QVERIFY(navegador.excluido);
        QCOMPARE(navegador.excluido->inscricao, std::string("11222333000181"));
        auto marca = [&](const char* insc) {
            return (*buscaEstabelecimento(*store, {"2009", insc, "00"}))["InOpcaoAberta"];
        };
        QCOMPARE(marca("11222333000181"), std::string());
        QCOMPARE(marca("12345678000195"), std::string("3"));
        QVERIFY(vistos().contains(QStringLiteral("11.222.333/0001-81")) ||
                vistos().contains("OUTRA EMPRESA"));
    }

    void teclasOcultasAbremAssistenteEFecham()
    {
        teste::NavegadorTeste navegador;
        navegador.disponiveis = {Navegador::Assistente::ExclusaoMultipla};
        TfmConEstab lista(*store, navegador);
        depois([&] {
            QTest::keyClick(lista.dbgEstab, Qt::Key_F3, Qt::AltModifier);  // no wizard yet: nothing
            QVERIFY(lista.isVisible());
            QTest::keyClick(lista.dbgEstab, Qt::Key_F4, Qt::AltModifier);
        });
        lista.executa();
        QCOMPARE(navegador.abertos,
                 std::vector<Navegador::Assistente>{Navegador::Assistente::ExclusaoMultipla});
        QVERIFY(!lista.isVisible());
    }

    // "Não" to copying the personal data of a PIS already declared: the bond
    // list comes back looking for that PIS.
    void pisJaDeclaradoVoltaAListaFiltrada()
    {
        gravaPeloFormulario(QStringLiteral("12345678919"));
        gravaPeloFormulario(QStringLiteral("20845673127"));
        TfmConEmpreg lista(*store);
        int antes = -1, depoisDoNao = -1;
        QString pisNaBusca;
        bool formularioFechou = false;
        depois([&] {
            antes = lista.modelo()->rowCount();
            depois([&] {
                auto* f = lista.formulario();
                QApplication::setActiveWindow(f);
                QTest::qWaitForWindowActive(f);
                dialogos->responde(Resposta::Nao);
                QTest::keyClicks(f->dePisPasep, QStringLiteral("12345678919"));
                QTest::keyClick(f->dePisPasep, Qt::Key_Tab);
                depois([&] {
                    formularioFechou = !lista.formulario()->isVisible();
                    if (!formularioFechou)
                        lista.formulario()->done(QDialog::Rejected);  // so a failure cannot hang the test
                    pisNaBusca = ConvencoesFormulario::digitos(lista.mePis);
                    depoisDoNao = lista.modelo()->rowCount();
                    depois([&] { QTest::mouseClick(lista.bbRetornar, Qt::LeftButton); });
                });
            });
            QTest::mouseClick(lista.bbNovo, Qt::LeftButton);
        });
        lista.abreVinculos(contexto(), false);
        QCOMPARE(dialogos->perguntas(), QStringList{textoDe("1050")});
        QVERIFY(formularioFechou);
        QCOMPARE(antes, 2);
        QCOMPARE(pisNaBusca, QStringLiteral("12345678919"));
        QCOMPARE(depoisDoNao, 1);
        QCOMPARE(vinculos(), 2);
    }

    // Typing the next record page by page: a page does not bring back the field
    // the previous record last used on it.
    void paginaComecaNoPrimeiroCampoNoRegistroSeguinte()
    {
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        const int remuneracoes = 5;
        QCOMPARE(f.pcEmpregado->tabText(remuneracoes), QStringLiteral("Remunerações Mensais"));
        // The form holds the focus on an empty PIS: give it one first.
        QTest::keyClicks(f.dePisPasep, QStringLiteral("12345678919"));
        f.pcEmpregado->setCurrentIndex(remuneracoes);
        f.edMes[10]->setFocus();
        QTRY_VERIFY(f.edMes[10]->hasFocus());
        f.pcEmpregado->setCurrentIndex(0);
        f.define(contexto(), std::nullopt);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), f.dePisPasep);
        QTest::keyClicks(f.dePisPasep, QStringLiteral("20000000005"));
        f.pcEmpregado->setCurrentIndex(remuneracoes);
        QTRY_VERIFY(f.pcEmpregado->currentWidget()->isAncestorOf(QApplication::focusWidget()));
        QVERIFY2(!f.edMes[10]->hasFocus(), "novembro");
    }

    // Designed for an 800 x 600 screen: the seven pages are all reachable
    // without scrolling the page bar, under their own captions, and the list
    // headers are not cut.
    void cabeEm800Por600()
    {
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        // The whole window, frame included, on the free area; every button inside it.
        const QRect livre = f.screen()->availableGeometry();
        QTRY_VERIFY(livre.contains(f.frameGeometry()));
        // On an 800 x 600 screen the window manager's title bar and borders take about 30 pixels.
        QVERIFY2(
            f.minimumSizeHint().height() <= 570 && f.minimumSizeHint().width() <= 796,
            qPrintable(
                QStringLiteral("%1x%2").arg(f.minimumSizeHint().width()).arg(f.minimumSizeHint().height())));
        for (QWidget* b : {f.bbOk, f.bbCancelar, f.bbExcluir, f.bbAjuda})
            QVERIFY2(f.rect().contains(QRect(b->mapTo(&f, QPoint(0, 0)), b->size())),
                     qPrintable(b->objectName()));
        QTabBar* barra = f.pcEmpregado->tabBar();
        QCOMPARE(barra->count(), 7);
        for (int i = 0; i < barra->count(); ++i)
            QVERIFY2(barra->rect().contains(barra->tabRect(i)), qPrintable(barra->tabText(i)));
        QCOMPARE(barra->tabText(0), QStringLiteral("Dados Pessoais do Empregado/Servidor"));
        QCOMPARE(barra->tabText(6), QStringLiteral("Verbas Pagas na Rescisão"));

        TfmConEmpreg lista(*store);
        teste::NavegadorTeste navegador;
        TfmConEstab estabs(*store, navegador);
        for (QTableView* grade : {lista.dbgEmpreg, estabs.dbgEstab}) {
            grade->window()->show();
            // The lists too leave room for the window manager's frame on 800 x 600.
            const QSize minimo = grade->window()->minimumSizeHint();
            QVERIFY2(minimo.height() <= 570 && minimo.width() <= 796,
                     qPrintable(QStringLiteral("%1: %2x%3")
                                    .arg(grade->window()->objectName())
                                    .arg(minimo.width())
                                    .arg(minimo.height())));
            QHeaderView* cab = grade->horizontalHeader();
            // Every column side by side, with no sideways scrolling.
            grade->window()->resize(grade->window()->size().boundedTo(QSize(796, 570)));
            QTRY_VERIFY2(cab->length() <= grade->viewport()->width(),
                         qPrintable(QStringLiteral("%1: %2 > %3")
                                        .arg(grade->objectName())
                                        .arg(cab->length())
                                        .arg(grade->viewport()->width())));
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                QVERIFY2(cab->sectionSize(c) >= cab->sectionSizeHint(c),
                         qPrintable(grade->model()->headerData(c, Qt::Horizontal).toString()));
        }
    }

    // Where the form moves the focus by itself, the digits typed next land in
    // the field it moved to.
    void digitosDepoisDoFocoDoPrograma_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("digitos");
        QTest::newRow("sexo-escolhido") << "sexo"
                                        << "deNacionalidade"
                                        << "10";
        QTest::newRow("estrangeiro") << "nacionalidade"
                                     << "deAnoChegada"
                                     << "1995";
        QTest::newRow("consulta-de-instrucao") << "instrucao"
                                               << "deCarteiraTrab"
                                               << "7654321";
        QTest::newRow("pagina-do-contrato") << "pagina"
                                            << "deAdmissao"
                                            << "15032005";
        QTest::newRow("causa-do-desligamento") << "causa"
                                               << "deDataDeslig"
                                               << "1510";
    }
    void digitosDepoisDoFocoDoPrograma()
    {
        QFETCH(QString, acao);
        QFETCH(QString, alvo);
        QFETCH(QString, digitos);
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        preenche(f, QStringLiteral("12345678919"));
        auto* campo = f.findChild<QLineEdit*>(alvo);
        QVERIFY(campo);
        campo->setText(QString());  // as the form loads a blank field: the cursor past the blanks
        if (acao == QLatin1String("sexo")) {
            f.cbSexo->setFocus(Qt::TabFocusReason);
            escolheComClique(f.cbSexo, 0);
        } else if (acao == QLatin1String("nacionalidade")) {
            digitaESai(f, f.deNacionalidade, QStringLiteral("20"));
        } else if (acao == QLatin1String("instrucao")) {
            f.deInstrucao->setFocus(Qt::TabFocusReason);
            depois([] {
                auto* d = QApplication::activeModalWidget();
                auto* arvore = d ? d->findChild<QTreeWidget*>() : nullptr;
                if (!arvore)
                    return;
                arvore->setCurrentItem(arvore->topLevelItem(arvore->topLevelItemCount() - 1));
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("bbSelecionar")), Qt::LeftButton);
            });
            QTest::mouseClick(f.findChild<QToolButton*>(QStringLiteral("sbInstrucao")), Qt::LeftButton);
            QApplication::setActiveWindow(&f);  // the window manager's part once the lookup is gone
        } else if (acao == QLatin1String("pagina")) {
            f.deUsoEmpregado->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.deUsoEmpregado, Qt::Key_Tab);
        } else {
            digitaESai(f, f.deCodDeslig, QStringLiteral("31"));
        }
        QTRY_COMPARE(QApplication::focusWidget(), campo);
        QTest::keyClicks(campo, digitos);
        QCOMPARE(ConvencoesFormulario::digitos(campo), digitos);
    }

    // The sex chosen with the keyboard keeps the focus on the list: the next
    // Tab goes to the nationality, where the digits typed land.
    void sexoPeloTecladoNaoPulaANacionalidade_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<int>("item");
        QTest::newRow("digito") << "2" << 1;
        QTest::newRow("seta") << "baixo" << 0;
        QTest::newRow("lista-aberta-e-enter") << "lista" << 1;
    }
    void sexoPeloTecladoNaoPulaANacionalidade()
    {
        QFETCH(QString, teclas);
        QFETCH(int, item);
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        preenche(f, QStringLiteral("12345678919"));
        f.cbSexo->setCurrentIndex(-1);
        f.deNacionalidade->clear();
        f.cbSexo->setFocus(Qt::TabFocusReason);
        if (teclas == QLatin1String("baixo")) {
            QTest::keyClick(f.cbSexo, Qt::Key_Down);
        } else if (teclas == QLatin1String("lista")) {
            // Enter chooses in the open list; it does not also move on as Enter does in the form.
            f.cbSexo->showPopup();
            QAbstractItemView* v = f.cbSexo->view();
            QTRY_VERIFY(v->isVisible());
            v->setCurrentIndex(v->model()->index(1, 0));
            QTest::keyClick(v, Qt::Key_Return);
            QTRY_VERIFY(!v->isVisible());
            QApplication::setActiveWindow(&f);
            QVERIFY(QTest::qWaitForWindowActive(&f));
        } else {
            QTest::keyClicks(f.cbSexo, teclas);
        }
        QTest::qWait(20);
        QCOMPARE(f.cbSexo->currentIndex(), item);
        QTRY_COMPARE(f.focusWidget(), f.cbSexo);
        if (teclas == QLatin1String("lista"))
            return;  // offscreen gives the window no focus back once its list closed; the Tab is as above
        QTest::keyClick(f.cbSexo, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), f.deNacionalidade);
        QTest::keyClicks(f.deNacionalidade, QStringLiteral("10"));
        QCOMPARE(ConvencoesFormulario::digitos(f.deNacionalidade), QStringLiteral("10"));
    }

    // A value an exit check refused is selected when the focus comes back to
    // it, also when the message took the window's activation away: the digits
    // typed next replace it instead of vanishing behind the full mask.
    void valorRecusadoSubstituidoAoDigitar_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("errado");
        QTest::addColumn<QString>("certo");
        QTest::addColumn<QString>("codigo");
        // PIS 1234567891-?: weights 3,2,9,8,7,6,5,4,3,2 give 233; 233 mod 11 = 2; digit 11 - 2 = 9.
        QTest::newRow("pis") << "dePisPasep"
                             << "12345678910"
                             << "12345678919"
                             << "0150";
        // CPF 123456789-??: 210 mod 11 = 1 gives 0; then 255 mod 11 = 2 gives 9.
        QTest::newRow("cpf") << "deCPF"
                             << "12345678900"
                             << "12345678909"
                             << "0210";
    }
    void valorRecusadoSubstituidoAoDigitar()
    {
        QFETCH(QString, campo);
        QFETCH(QString, errado);
        QFETCH(QString, certo);
        QFETCH(QString, codigo);
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        preenche(f, QStringLiteral("12345678919"));
        auto* e = f.findChild<QLineEdit*>(campo);
        QVERIFY(e);
        dialogos->tomaJanela = true;
        dialogos->vistos.clear();
        e->clear();
        e->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(e, errado);
        QTest::keyClick(e, Qt::Key_Tab);
        QVERIFY2(!dialogos->vistos.empty(), qPrintable(vistos()));
        QTest::qWait(10);
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTRY_COMPARE(QApplication::focusWidget(), e);
        QTest::qWait(10);
        QCOMPARE(dialogos->vistos.front().texto, textoDe(codigo.toLatin1().constData()));
        QTest::keyClicks(e, certo);
        QCOMPARE(ConvencoesFormulario::digitos(e), certo);
        // Accepted now: Tab moves on.
        QTest::keyClick(e, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != e);
    }

    // A refused birth date, Enter, then Alt+C and "Não" to the question: the
    // user is back in the date, so Ctrl+A and Backspace clear the date, not the name.
    void recusaSeguidaDeCancelarVoltaAoCampoRecusado()
    {
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        QTRY_COMPARE(QApplication::focusWidget(), f.dePisPasep);
        auto digitaETecla = [](const QString& t, Qt::Key tecla) {
            QTest::keyClicks(QApplication::focusWidget(), t);
            QTest::keyClick(QApplication::focusWidget(), tecla);
            QTest::qWait(10);
        };
        digitaETecla(QStringLiteral("12345678919"), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), f.deNomeEmpregado);
        digitaETecla(QStringLiteral("MARIA DA SILVA"), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), f.deNascimento);
        dialogos->vistos.clear();
        digitaETecla(QStringLiteral("31131980"), Qt::Key_Return);
        QVERIFY2(!dialogos->vistos.empty(), "a data errada passou");
        QTRY_COMPARE(QApplication::focusWidget(), f.deNascimento);

        dialogos->vistos.clear();
        dialogos->responde(Resposta::Nao);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!dialogos->vistos.empty());
        QCOMPARE(dialogos->vistos.front().texto,
                 QStringLiteral("As informações não salvas serão perdidas. Deseja sair ?"));
        QVERIFY(f.isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), f.deNascimento);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(f.deNomeEmpregado->text(), QStringLiteral("MARIA DA SILVA"));
        QCOMPARE(ConvencoesFormulario::digitos(f.deNascimento), QString());
    }

    // The base-year note after the first absence cause is written beside the
    // buttons, not in a box: the start date typed next lands in its field.
    void notaDoAnoBaseNaoComeADataDoAfastamento()
    {
        gravaPeloFormulario(QStringLiteral("12345678919"));
        TfmDadosEmpreg f(*store);
        f.define(contexto(), chaveVinculo(linhasVinculos().at(0)));
        mostra(f);
        dialogos->vistos.clear();
        f.pcEmpregado->setCurrentWidget(f.pcEmpregado->widget(paginaDe(f, f.deCodAfast[0])));
        f.deCodAfast[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.deCodAfast[0], QStringLiteral("40"));
        QTest::keyClick(f.deCodAfast[0], Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0102"));
        QTest::qWait(10);
        QVERIFY2(dialogos->vistos.empty(), qPrintable(vistos()));
        QCOMPARE(QApplication::focusWidget(), f.deInicioAfast[0]);
        QCOMPARE(ConvencoesFormulario::digitos(f.deInicioAfast[0]), QStringLiteral("0102"));
        QVERIFY(f.lbAviso->text().startsWith(QStringLiteral("As informações referem-se ao ano-base 2009.")));
        QVERIFY(f.lbAviso->isVisible());
        // The next bond starts without it.
        f.define(contexto(), std::nullopt);
        QCOMPARE(f.lbAviso->text(), QString());
    }

    // At 800x600 a long description shows its beginning and "…" inside the
    // window, and the whole of it on hover.
    void descricaoLongaNaoECortada()
    {
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        f.resize(800, 600);
        mostra(f);
        f.pcEmpregado->setCurrentIndex(paginaDe(f, f.deVinculo));
        const QString longa = QStringLiteral(
            "Trabalhador urbano vinculado a empregador pessoa jurídica por contrato de "
            "trabalho regido pela CLT, por prazo indeterminado, e mais um tanto de texto ao fim");
        for (const char* nome : {"edTxVinculo", "edTxDeslig", "deNomeMunicipioTrabalho"}) {
            auto* campo = dynamic_cast<CampoDescricao*>(f.findChild<QLineEdit*>(nome));
            QVERIFY2(campo, nome);
            campo->setText(longa);
            QVERIFY2(f.rect().contains(QRect(campo->mapTo(&f, QPoint(0, 0)), campo->size())), nome);
            const QString visivel = campo->textoVisivel();
            QVERIFY2(visivel.endsWith(QChar(0x2026)), qPrintable(visivel));
            QVERIFY(longa.startsWith(visivel.chopped(1)));
            QVERIFY(campo->fontMetrics().horizontalAdvance(visivel) < campo->width());
            QCOMPARE(campo->text(), longa);
            QCOMPARE(campo->toolTip(), longa);
        }
        // A short one is shown as it is.
        f.edTxVinculo->setText(QStringLiteral("CLT"));
        QCOMPARE(dynamic_cast<CampoDescricao*>(f.edTxVinculo)->textoVisivel(), QStringLiteral("CLT"));
    }

    // One click on a tab shows that page, under its own caption, with the
    // focus on it, for a new bond with only its PIS and for a bond filled in.
    void umCliquePorPagina_data()
    {
        QTest::addColumn<bool>("preenchido");
        QTest::newRow("vazio") << false;
        QTest::newRow("preenchido") << true;
    }
    void umCliquePorPagina()
    {
        QFETCH(bool, preenchido);
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        if (preenchido)
            preenche(f, QStringLiteral("12345678919"));
        else
            f.dePisPasep->setText(
                QStringLiteral("12345678919"));  // only the PIS: the rest is checked when typed
        QTabBar* barra = f.pcEmpregado->tabBar();
        for (int i : {1, 2, 3, 4, 5, 0, 6, 2}) {
            if (!barra->isTabEnabled(i))
                continue;
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
            QTest::qWait(10);
            QCOMPARE(f.pcEmpregado->currentIndex(), i);
            QCOMPARE(barra->currentIndex(), i);
            QVERIFY2(f.pcEmpregado->currentWidget()->isVisible(), qPrintable(barra->tabText(i)));
            // The focus on the page shown, not on a page-end stop that would move on.
            QVERIFY2(f.pcEmpregado->currentWidget()->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(vistos()));
        }
        QVERIFY2(dialogos->vistos.empty(), qPrintable(vistos()));
    }

    // The same walk with the keyboard: Ctrl+PageDown goes to the next page and
    // Ctrl+PageUp back, from whichever field of the page has the focus.
    void umaTeclaPorPagina()
    {
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        preenche(f, QStringLiteral("12345678919"));
        QTabBar* barra = f.pcEmpregado->tabBar();
        f.pcEmpregado->setCurrentIndex(0);
        QTRY_VERIFY(f.pcEmpregado->currentWidget()->isAncestorOf(QApplication::focusWidget()));
        auto proxima = [&](int de, int passo) {
            int i = de;
            do
                i = (i + passo + barra->count()) % barra->count();
            while (!barra->isTabEnabled(i));
            return i;
        };
        for (int passo : {1, 1, 1, 1, 1, 1, -1, -1, -1}) {
            const int esperada = proxima(f.pcEmpregado->currentIndex(), passo);
            QWidget* foco = QApplication::focusWidget();
            QVERIFY(foco);
            QTest::keyClick(foco, passo > 0 ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::ControlModifier);
            QTRY_COMPARE(f.pcEmpregado->currentIndex(), esperada);
            QTRY_VERIFY2(f.pcEmpregado->currentWidget()->isAncestorOf(QApplication::focusWidget()),
                         qPrintable(barra->tabText(esperada)));
        }
        QVERIFY2(dialogos->vistos.empty(), qPrintable(vistos()));
    }

    // "Sim" to a disability (or to union membership) opens a field; one click on
    // "Não" takes it back, and the bond is saved as "Não".
    void simDesfeitoComUmClique_data()
    {
        QTest::addColumn<QString>("sim");
        QTest::addColumn<QString>("nao");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::newRow("deficiencia") << "rbDeficienteSim"
                                     << "rbDeficienteNao"
                                     << "deDeficiente"
                                     << "InDeficienteFisico"
                                     << "2";
        QTest::newRow("sindicalizado") << "rbSindicalizadoSim"
                                       << "rbSindicalizadoNao"
                                       << "deCNPJPrimeiroAssociativa"
                                       << "InSindicalizadoVinculo"
                                       << "2";
    }
    void simDesfeitoComUmClique()
    {
        QFETCH(QString, sim);
        QFETCH(QString, nao);
        QFETCH(QString, campo);
        QFETCH(QString, coluna);
        QFETCH(QString, valor);
        TfmDadosEmpreg f(*store);
        f.define(contexto(), std::nullopt);
        mostra(f);
        preenche(f, QStringLiteral("12345678919"));
        auto* rbSim = f.findChild<QRadioButton*>(sim);
        auto* rbNao = f.findChild<QRadioButton*>(nao);
        auto* e = f.findChild<QLineEdit*>(campo);
        f.pcEmpregado->setCurrentIndex(paginaDe(f, rbSim));
        rbSim->setFocus(Qt::TabFocusReason);
        const QPoint marca(6, rbSim->height() / 2);  // on the round mark
        QTest::mouseClick(rbSim, Qt::LeftButton, {}, marca);
        QVERIFY(rbSim->isChecked());
        QTest::keyClick(rbSim, Qt::Key_Tab);
        QTRY_VERIFY2(e->hasFocus(), qPrintable(vistos()));
        QTest::mouseClick(rbNao, Qt::LeftButton, {}, marca);
        QVERIFY2(dialogos->vistos.empty(), qPrintable(vistos()));
        QVERIFY(rbNao->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(!e->hasFocus());
        QVERIFY2(!editavel(e), qPrintable(vistos()));
        QTest::mouseClick(f.bbOk, Qt::LeftButton);
        QVERIFY2(f.result() == QDialog::Accepted, qPrintable(vistos()));
        QCOMPARE(QString::fromStdString(std::string(Apara(linhasVinculos().at(0)[coluna.toStdString()]))),
                 valor);
    }

    // Every question the bond form and the bond list ask, answered each way,
    // and what is left in the store (and where the user is) afterwards.
    void perguntas_data()
    {
        QTest::addColumn<QString>("cenario");
        QTest::addColumn<QList<int>>("respostas");
        QTest::addColumn<QString>("pergunta");  // the first question asked (a message code or the text)
        QTest::addColumn<QString>("foco");      // right after the answers; empty: not checked
        QTest::addColumn<bool>("aberto");       // the window is still open at the end
        QTest::addColumn<int>("vinculos");
        QTest::addColumn<QString>("campo");  // every bond left has this value in this column
        QTest::addColumn<QString>("valor");
        const int S = int(Resposta::Sim), N = int(Resposta::Nao);
        const QString excluir = QStringLiteral("Empregado/servidor MARIA DA SILVA, PIS/PASEP 123.45678.91.9, "
                                               "admitido em 15/03/2005.\n\nDeseja excluir o vínculo?");
        const QString sair = QStringLiteral("As informações não salvas serão perdidas. Deseja sair ?");
        const QString alvara = QStringLiteral("Existe alvará autorizando menor de 16 anos de idade ?");
        const QString aviso = QStringLiteral("O Aviso Prévio foi indenizado?");
        const QString menor = QStringLiteral("Atenção: O valor da remuneração declarada é menor do que o "
                                             "valor do salário contratual informado. "
                                             "Confirma?");
        const QString entidade = QStringLiteral("Este campo deve ser preenchido obrigatoriamente com o CNPJ "
                                                "da entidade sindical laboral. Confirma?");
        const QString semPis =
            QStringLiteral("Empregado/servidor SEM PIS, sem PIS/PASEP, admitido em "
                           "15/03/2005.\n\nEste empregado deve ser excluído. Deseja excluir ?");
        auto linha = [](const char* nome, QList<int> r, QString p, QString foco, bool aberto, int n,
                        QString campo = {}, QString valor = {}) {
            QTest::newRow(nome) << QString::fromLatin1(nome) << r << p << foco << aberto << n << campo
                                << valor;
        };
        linha("excluir-sim", {S}, excluir, {}, false, 0);
        linha("excluir-nao", {N}, excluir, "deNomeEmpregado", true, 1);
        linha("cancelar-sim", {S}, sair, {}, false, 1, "VaSalContratualEmpregado", "000150000");
        // "Não" leaves the user where they were: the field after the salary just left.
        linha("cancelar-nao", {N}, sair, "deHoras", true, 1, "VaSalContratualEmpregado", "000150000");
        linha("cancelar-sem-pis", {}, {}, {}, false, 0);
        // A bond shown and left as it was: Cancel closes with no question.
        linha("cancelar-sem-alteracao", {}, {}, {}, false, 1, "VaSalContratualEmpregado", "000150000");
        // The personal data of a PIS already declared this year.
        linha("pis-repetido-sim", {S}, "1050", "deCPF", false, 2, "DaNascimentoEmpregado", "20061975");
        linha("pis-repetido-nao", {N}, "1050", {}, false, 1);
        // A minor admitted without a permit (3532: "Não" keeps the bond without one).
        linha("alvara-sim", {S}, alvara, {}, false, 1, "InAlvaraEmpregado", "1");
        linha("alvara-nao-sim", {N, S}, alvara, {}, false, 1, "InAlvaraEmpregado", "1");
        linha("alvara-nao-nao-exclui", {N, N, S}, alvara, {}, false, 0);
        linha("alvara-nao-nao-mantem", {N, N, N}, alvara, {}, true, 1, "InAlvaraEmpregado", "2");
        // Dismissal with cause 11: the prior notice only when it was paid.
        linha("aviso-sim", {S}, aviso, "edAvisoPrevio", false, 1, "VaAvisoPrevioEmpregado", "000050000");
        linha("aviso-nao", {N}, aviso, "deMunicipioTrabalho", false, 1, "VaAvisoPrevioEmpregado",
              "000000000");
        // Said paid but left at 0,00: "Informe o Aviso Prévio Indenizado." and the question again.
        linha("aviso-sim-sem-valor", {S, N}, aviso, "deMunicipioTrabalho", false, 1, "VaAvisoPrevioEmpregado",
              "000000000");
        // Questions that only decide where the user goes on; nothing is written until OK.
        linha("remuneracao-menor-sim", {S}, menor, "deHorasJaneiro", true, 1, "VaJaneiroEmpregado",
              "000150000");
        linha("remuneracao-menor-nao", {N}, menor, "edJaneiro", true, 1, "VaJaneiroEmpregado", "000150000");
        linha("horas-extras-sim", {S}, "3699", "edFevereiro", true, 1, "HoTrabalhadasJaneiro", "000");
        linha("horas-extras-nao", {N}, "3699", "deHorasJaneiro", true, 1, "HoTrabalhadasJaneiro", "000");
        linha("entidade-sindical-sim", {S}, entidade, "deValorSindical", true, 1, "CoCNPJSindical", "");
        linha("entidade-sindical-nao", {N}, entidade, "deCNPJSindical", true, 1, "CoCNPJSindical", "");
        // The bond list: a listed bond without PIS.
        linha("lista-sem-pis-sim", {S}, semPis, {}, false, 0);
        linha("lista-sem-pis-nao", {N}, semPis, {}, false, 1, "NoEmpregado", "SEM PIS");
    }

    void perguntas()
    {
        QFETCH(QString, cenario);
        QFETCH(QList<int>, respostas);
        QFETCH(QString, pergunta);
        QFETCH(QString, foco);
        QFETCH(bool, aberto);
        QFETCH(int, vinculos);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        auto responde = [&] {
            dialogos->vistos.clear();
            for (int r : respostas)
                dialogos->responde(Resposta(r));
        };

        if (cenario.startsWith(QLatin1String("lista-"))) {
            Registro v = registroVinculo({"2009", kEstab.inscricao, "00", "", "15032005", "SEM PIS", "",
                                          "00000000000000", "1", "0000", "411005"});
            insere(*store, v);
            TfmConEmpreg lista(*store);
            responde();
            depois([&] {
                QTest::mouseClick(lista.bbExibir, Qt::LeftButton);
                QTest::mouseClick(lista.bbRetornar, Qt::LeftButton);
            });
            lista.abreVinculos(contexto(), false);
        } else {
            // The bond the scenario works on, saved through the form.
            if (cenario.startsWith(QLatin1String("alvara-"))) {
                // Born in 1994, admitted in March 2009 (aged 14): paid from March on.
                gravaPeloFormulario(QStringLiteral("12345678919"), QStringLiteral("10"),
                                    [](TfmDadosEmpreg& f) {
                                        f.deNascimento->setText(QStringLiteral("10051994"));
                                        f.deAdmissao->setText(QStringLiteral("15032009"));
                                        f.edMes[0]->setText(QStringLiteral("0,00"));
                                        f.edMes[1]->setText(QStringLiteral("0,00"));
                                    });
                store->db().exec("UPDATE BD8Vinc SET InAlvaraEmpregado = '2'");
            } else if (cenario != QLatin1String("cancelar-sem-pis")) {
                gravaPeloFormulario(QStringLiteral("12345678919"));
            }
            if (cenario.startsWith(QLatin1String("pis-repetido")))
                store->db().exec("UPDATE BD8Vinc SET DaNascimentoEmpregado = '20061975'");
            QCOMPARE(int(linhasVinculos().size()), cenario == QLatin1String("cancelar-sem-pis") ? 0 : 1);

            const bool novo =
                cenario.startsWith(QLatin1String("pis-repetido")) || cenario.endsWith("sem-pis");
            TfmDadosEmpreg f(*store);
            f.define(contexto(), novo ? std::nullopt : std::optional(chaveVinculo(linhasVinculos().at(0))));
            mostra(f);
            responde();
            if (cenario.startsWith(QLatin1String("excluir"))) {
                f.pcEmpregado->setCurrentIndex(2);
                QTest::mouseClick(f.bbExcluir, Qt::LeftButton);
            } else if (cenario.startsWith(QLatin1String("cancelar"))) {
                if (!novo && cenario != QLatin1String("cancelar-sem-alteracao"))
                    digitaESai(f, f.edSalario, QStringLiteral("2.000,00"));
                else if (!novo)  // pages looked at, fields entered and left, nothing typed
                    for (QLineEdit* e : {f.deNascimento, f.edSalario})
                        if (e->isEnabled() && !e->isReadOnly()) {
                            f.pcEmpregado->setCurrentWidget(f.pcEmpregado->widget(paginaDe(f, e)));
                            e->setFocus(Qt::TabFocusReason);
                            QTest::keyClick(e, Qt::Key_Tab);
                        }
                QTest::mouseClick(f.bbCancelar, Qt::LeftButton);
            } else if (cenario.startsWith(QLatin1String("pis-repetido"))) {
                digitaESai(f, f.dePisPasep, QStringLiteral("12345678919"));
            } else if (cenario.startsWith(QLatin1String("alvara"))) {
                QTest::mouseClick(f.bbOk, Qt::LeftButton);
            } else if (cenario.startsWith(QLatin1String("aviso"))) {
                digitaESai(f, f.deCodDeslig, QStringLiteral("11"));
                QCOMPARE(QApplication::focusWidget(), f.deDataDeslig);
                digitaESai(f, f.deDataDeslig, QStringLiteral("1510"));
                if (cenario == QLatin1String("aviso-sim-sem-valor")) {
                    QCOMPARE(QApplication::focusWidget(), f.edAvisoPrevio);
                    QTest::keyClick(f.edAvisoPrevio, Qt::Key_Tab);
                    QTest::qWait(10);
                    QCOMPARE(dialogos->vistos.at(dialogos->vistos.size() - 2).texto,
                             QStringLiteral("Informe o Aviso Prévio Indenizado."));
                }
            } else if (cenario.startsWith(QLatin1String("remuneracao"))) {
                digitaESai(f, f.edMes[0], QStringLiteral("900,00"));
            } else if (cenario.startsWith(QLatin1String("horas"))) {
                digitaESai(f, f.deHorasMes[0], QStringLiteral("120"));
            } else if (cenario.startsWith(QLatin1String("entidade"))) {
                digitaESai(f, f.deCNPJSindical, QStringLiteral("11444777000161"));
            }
            QTest::qWait(10);

            QWidget* atual = QApplication::focusWidget();
            if (!foco.isEmpty()) {
                QVERIFY2(atual && atual->objectName() == foco, qPrintable(vistos()));
                QCOMPARE(f.pcEmpregado->currentIndex(), paginaDe(f, atual));
            }
            // Going on after the answer.
            if (cenario == QLatin1String("pis-repetido-sim")) {
                QCOMPARE(f.deNomeEmpregado->text(), QStringLiteral("MARIA DA SILVA"));
                preencheContrato(f, QStringLiteral("01022006"));
                QTest::mouseClick(f.bbOk, Qt::LeftButton);
            } else if (cenario == QLatin1String("pis-repetido-nao")) {
                QCOMPARE(f.pisParaLista(), QStringLiteral("12345678919"));
            } else if (cenario == QLatin1String("aviso-sim")) {
                QVERIFY(!f.edAvisoPrevio->isReadOnly());
                QTest::keyClicks(f.edAvisoPrevio, QStringLiteral("500,00"));
                QTest::mouseClick(f.bbOk, Qt::LeftButton);
            } else if (cenario == QLatin1String("aviso-nao") ||
                       cenario == QLatin1String("aviso-sim-sem-valor")) {
                QVERIFY(f.edAvisoPrevio->isReadOnly());
                QCOMPARE(f.edAvisoPrevio->text().trimmed(), QStringLiteral("0,00"));
                QTest::mouseClick(f.bbOk, Qt::LeftButton);
            }
            QCOMPARE(f.isVisible(), aberto);
        }

        const QStringList feitas = dialogos->perguntas();
        if (pergunta.isEmpty()) {
            QVERIFY2(dialogos->vistos.empty(), qPrintable(vistos()));
        } else {
            QVERIFY2(!feitas.isEmpty(), qPrintable(vistos()));
            QCOMPARE(feitas.first(), pergunta.size() == 4 ? textoDe(qPrintable(pergunta)) : pergunta);
            QCOMPARE(feitas.size(), respostas.size());
        }
        const auto linhas = linhasVinculos();
        QVERIFY2(int(linhas.size()) == vinculos, qPrintable(vistos()));
        if (!campo.isEmpty())
            for (const auto& r : linhas)
                QCOMPARE(QString::fromStdString(r[campo.toStdString()]), valor);
        // The establishment's counts follow the bonds whatever the way out.
        if (!cenario.startsWith(QLatin1String("lista-")))
            QCOMPARE(contagem("NuVinculosEstabelecimento"), CompletaZeros(std::to_string(vinculos), 6));
    }

    // Which controls a stored bond opens with enabled, row by row.
    void habilitacaoAoMostrar_data()
    {
        QTest::addColumn<QString>("ajustes");
        QTest::addColumn<QString>("controle");
        QTest::addColumn<bool>("habilitado");
        const QString menor = QStringLiteral("DaNascimentoEmpregado=10051994");
        const QString causa11 = QStringLiteral("CoCausaDesligamento=11;DaDesligamentoEmpregado=1510");
        const QString causa12 = QStringLiteral("CoCausaDesligamento=12;DaDesligamentoEmpregado=1510");
        const QString causa22 = QStringLiteral("CoCausaDesligamento=22;DaDesligamentoEmpregado=1510");
        const QString filiado =
            QStringLiteral("InSindicalizadoVinculo=1;CoCNPJPrimAssociativa=11444777000161");
        QTest::newRow("brasileiro: ano de chegada") << ""
                                                    << "deAnoChegada" << false;
        QTest::newRow("estrangeiro: ano de chegada") << "CoNacionalidade=20;AnChegadaEmpregado=1995"
                                                     << "deAnoChegada" << true;
        QTest::newRow("sem deficiência: tipo") << ""
                                               << "deDeficiente" << false;
        QTest::newRow("sem deficiência: consulta") << ""
                                                   << "sbDeficiente" << false;
        QTest::newRow("com deficiência: tipo") << "InDeficienteFisico=1;CoDeficienteFisico=1"
                                               << "deDeficiente" << true;
        QTest::newRow("com deficiência: consulta") << "InDeficienteFisico=1;CoDeficienteFisico=1"
                                                   << "sbDeficiente" << true;
        QTest::newRow("adulto: alvará") << ""
                                        << "gbAlvara" << false;
        QTest::newRow("menor: alvará") << menor << "gbAlvara" << true;
        QTest::newRow("menor aprendiz: alvará") << menor + ";CoVinculo=55"
                                                << "gbAlvara" << false;
        QTest::newRow("sem desligamento: data") << ""
                                                << "deDataDeslig" << false;
        QTest::newRow("sem desligamento: aviso prévio") << ""
                                                        << "edAvisoPrevio" << false;
        QTest::newRow("sem desligamento: verbas rescisórias") << ""
                                                              << "tsRescisao" << false;
        QTest::newRow("causa 11: data") << causa11 << "deDataDeslig" << true;
        QTest::newRow("causa 11: aviso prévio") << causa11 << "edAvisoPrevio" << true;
        QTest::newRow("causa 11: verbas rescisórias") << causa11 << "tsRescisao" << true;
        QTest::newRow("causa 12: aviso prévio") << causa12 << "edAvisoPrevio" << false;
        QTest::newRow("causa 22: verbas rescisórias") << causa22 << "tsRescisao" << false;
        QTest::newRow("causa 71: data") << "CoCausaDesligamento=71"
                                        << "deDataDeslig" << false;
        QTest::newRow("não filiado: associativa") << ""
                                                  << "deCNPJPrimeiroAssociativa" << false;
        QTest::newRow("não filiado: valor associativo") << ""
                                                        << "deValorSegundoAssociativa" << false;
        QTest::newRow("filiado: associativa") << filiado << "deCNPJPrimeiroAssociativa" << true;
        QTest::newRow("filiado: segunda associativa") << filiado << "deCNPJSegundoAssociativa" << true;
    }

    void habilitacaoAoMostrar()
    {
        QFETCH(QString, ajustes);
        QFETCH(QString, controle);
        QFETCH(bool, habilitado);
        gravaPeloFormulario(QStringLiteral("12345678919"));
        ajustaVinculos(ajustes);
        auto f = abreGravado();
        auto* w = f->findChild<QWidget*>(controle);
        QVERIFY2(w, qPrintable(controle));
        QCOMPARE(editavel(w), habilitado);
        if (controle == QLatin1String("tsRescisao"))
            QCOMPARE(f->pcEmpregado->isTabEnabled(paginaDe(*f, w)), habilitado);
        if (controle == QLatin1String("gbAlvara") && !habilitado && !ajustes.contains("CoVinculo=55"))
            QVERIFY(f->rbAlvaraNao->isChecked());  // an adult's permit is "Não"
    }

    // What leaving a field enables and where the focus goes on.
    void habilitacaoAoSair_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");  // typed, or "clique" for a radio item
        QTest::addColumn<QString>("controle");
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<QString>("foco");
        QTest::newRow("nacionalidade 10") << "deNacionalidade"
                                          << "10"
                                          << "deAnoChegada" << false << "deInstrucao";
        QTest::newRow("nacionalidade 20") << "deNacionalidade"
                                          << "20"
                                          << "deAnoChegada" << true << "deAnoChegada";
        QTest::newRow("deficiente sim") << "rbDeficienteSim"
                                        << "clique"
                                        << "deDeficiente" << true << "deDeficiente";
        QTest::newRow("deficiente não") << "rbDeficienteNao"
                                        << "clique"
                                        << "deDeficiente" << false << "cbSexo";
        QTest::newRow("causa 11: data") << "deCodDeslig"
                                        << "11"
                                        << "deDataDeslig" << true << "deDataDeslig";
        QTest::newRow("causa 11: verbas") << "deCodDeslig"
                                          << "11"
                                          << "tsRescisao" << true << "deDataDeslig";
        QTest::newRow("causa 12: aviso") << "deCodDeslig"
                                         << "12"
                                         << "edAvisoPrevio" << false << "deDataDeslig";
        QTest::newRow("causa 22: verbas") << "deCodDeslig"
                                          << "22"
                                          << "tsRescisao" << false << "deDataDeslig";
        QTest::newRow("causa 78: data") << "deCodDeslig"
                                        << "78"
                                        << "deDataDeslig" << false << "deMunicipioTrabalho";
        QTest::newRow("causa 78: verbas") << "deCodDeslig"
                                          << "78"
                                          << "tsRescisao" << false << "deMunicipioTrabalho";
        // From a bond dismissed with cause 12 on 15/10.
        QTest::newRow("causa 00: verbas") << "deCodDeslig"
                                          << "00"
                                          << "tsRescisao" << false << "deMunicipioTrabalho";
        QTest::newRow("causa 00: data") << "deCodDeslig"
                                        << "00"
                                        << "deDataDeslig" << false << "deMunicipioTrabalho";
        QTest::newRow("filiado sim") << "rbSindicalizadoSim"
                                     << "clique"
                                     << "deCNPJSegundoAssociativa" << true << "deCNPJPrimeiroAssociativa";
        QTest::newRow("filiado não") << "rbSindicalizadoNao"
                                     << "clique"
                                     << "devalorPrimeiroAssociativa" << false << "deCNPJAssistencial";
    }

    void habilitacaoAoSair()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, controle);
        QFETCH(bool, habilitado);
        QFETCH(QString, foco);
        gravaPeloFormulario(QStringLiteral("12345678919"));
        // Start from the opposite state, so the change is the field's doing.
        if (campo == QLatin1String("rbSindicalizadoNao"))
            ajustaVinculos("InSindicalizadoVinculo=1;CoCNPJPrimAssociativa=11444777000161");
        if (campo == QLatin1String("rbDeficienteNao"))
            ajustaVinculos("InDeficienteFisico=1;CoDeficienteFisico=1");
        if (campo == QLatin1String("deCodDeslig") && texto == QLatin1String("00"))
            ajustaVinculos("CoCausaDesligamento=12;DaDesligamentoEmpregado=1510");
        if (campo == QLatin1String("deNacionalidade") && texto == QLatin1String("10"))
            ajustaVinculos("CoNacionalidade=20;AnChegadaEmpregado=1995");
        auto f = abreGravado();
        auto* w = f->findChild<QWidget*>(controle);
        QVERIFY(w);
        auto* origem = f->findChild<QWidget*>(campo);
        QVERIFY(origem);
        dialogos->vistos.clear();
        if (texto == QLatin1String("clique")) {
            f->pcEmpregado->setCurrentIndex(paginaDe(*f, origem));
            origem->setFocus(Qt::TabFocusReason);
            // On the round mark: the item is wider than its caption.
            QTest::mouseClick(origem, Qt::LeftButton, {}, QPoint(6, origem->height() / 2));
            QVERIFY(static_cast<QRadioButton*>(origem)->isChecked());
            QTest::keyClick(origem, Qt::Key_Tab);
            QTest::qWait(10);
        } else {
            digitaESai(*f, static_cast<QLineEdit*>(origem), texto);
        }
        QCOMPARE(editavel(w), habilitado);
        QWidget* atual = QApplication::focusWidget();
        QVERIFY2(atual && atual->objectName() == foco, qPrintable(vistos()));
        if (texto == QLatin1String("10"))
            QVERIFY(f->deAnoChegada->text().isEmpty());
        if (texto == QLatin1String("00") || texto == QLatin1String("78"))
            QVERIFY(ConvencoesFormulario::digitos(f->deDataDeslig).isEmpty());
        if (campo == QLatin1String("rbSindicalizadoNao")) {
            QVERIFY(ConvencoesFormulario::digitos(f->deCNPJPrimeiroAssociativa).isEmpty());
            QCOMPARE(f->devalorPrimeiroAssociativa->text(), QStringLiteral("0,00"));
        }
    }

    // The bond type is checked when left for the dismissal cause, its next
    // field; the dismissal date is not checked when the user goes back to the cause.
    void tipoDeVinculoCriticadoAoIrParaACausa()
    {
        gravaPeloFormulario(QStringLiteral("12345678919"));
        ajustaVinculos("CoCausaDesligamento=12;DaDesligamentoEmpregado=1510");
        auto f = abreGravado();
        dialogos->vistos.clear();
        digitaESai(*f, f->deVinculo, QStringLiteral("99"));
        QVERIFY2(!dialogos->vistos.empty(), "o tipo de vínculo não foi criticado");
        QCOMPARE(QApplication::focusWidget(), f->deVinculo);
        f->deVinculo->selectAll();
        QTest::keyClicks(f->deVinculo, QStringLiteral("10"));
        QTest::keyClick(f->deVinculo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->deCodDeslig);

        f->deDataDeslig->setFocus(Qt::TabFocusReason);
        f->deDataDeslig->selectAll();
        QTest::keyClicks(f->deDataDeslig, QStringLiteral("3202"));
        dialogos->vistos.clear();
        QTest::keyClick(f->deDataDeslig, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f->deCodDeslig);
        QVERIFY2(dialogos->vistos.empty(), qPrintable(vistos()));
        // Forward, the same date is refused.
        f->deDataDeslig->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->deDataDeslig, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->deDataDeslig);
        QVERIFY2(!dialogos->vistos.empty(), "a data de desligamento não foi criticada");
    }

    // The activity and legal-nature advice on leaving the bond type: three
    // times each in a run of the program, counted apart, then never again.
    // The run's counters are the data-entry module the main window holds.
    void avisosDoTipoDeVinculoTresVezesPorExecucao()
    {
        store->db().exec("UPDATE BD8Emp SET CoCnae2 = '8411600', CoNaturezaJuridica = '2062'");
        gravaPeloFormulario(QStringLiteral("12345678919"));
        QWidget principal;
        auto& dm = *new TdmEntradaDados(&principal);
        const QString cnae = textoDe("3507"), natureza = textoDe("3519");
        auto saiDoTipo = [&] {
            auto f = abreGravado(&principal);
            dialogos->vistos.clear();
            digitaESai(*f, f->deVinculo, QStringLiteral("10"));
            QStringList l;
            for (const auto& v : dialogos->vistos)
                l << v.texto;
            return l;
        };
        for (int vez = 1; vez <= 4; ++vez) {
            const QStringList vistosAgora = saiDoTipo();
            QCOMPARE(vistosAgora.contains(cnae), vez <= 3);
            QVERIFY(!vistosAgora.contains(natureza));
        }
        QCOMPARE(dm.contadorAvisoCnae, 0);
        QCOMPARE(dm.contadorAvisoNatureza, 1);
        // A public legal nature still has its three showings.
        store->db().exec("UPDATE BD8Emp SET CoNaturezaJuridica = '1031'");
        for (int vez = 1; vez <= 4; ++vez) {
            const QStringList vistosAgora = saiDoTipo();
            QCOMPARE(vistosAgora.contains(natureza), vez <= 3);
            QVERIFY(!vistosAgora.contains(cnae));
        }
        QCOMPARE(dm.contadorAvisoNatureza, 0);
        // A statutory bond type is no advice at all and leaves a new run's counters alone.
        QWidget outroPrincipal;
        auto& novaExecucao = *new TdmEntradaDados(&outroPrincipal);
        auto f = abreGravado(&outroPrincipal);
        digitaESai(*f, f->deVinculo, QStringLiteral("30"));
        QCOMPARE(novaExecucao.contadorAvisoCnae, 1);
        QCOMPARE(novaExecucao.contadorAvisoNatureza, 1);
        QCOMPARE(dm.contadorAvisoNatureza, 0);
    }
};

QTEST_MAIN(TesteVinculos)
#include "tst_vinculos.moc"
