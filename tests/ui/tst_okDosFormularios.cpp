// OK of the bond and establishment forms against the record check they share
// with the declaration check: the same stored record with one fault is given
// to the record check and opened in its form with OK pressed. Unless the row
// names a difference (checks that are the form's alone, or that it lets pass
// on OK), the form refuses with the record check's first error, the focus on
// that finding's field, and the store left as it was.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "amostras/AmostraDeclaracao.h"
#include "core/common/Dialogos.h"
#include "core/rules/AnoReferencia.h"
#include "core/rules/ConfiguracaoNomes.h"
#include "core/rules/CriticaRegistroEstabelecimento.h"
#include "core/rules/CriticaRegistroVinculo.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Referencias.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "core/store/OperacoesVinculo.h"
#include "forms/ufmDadosEmpreg.h"
#include "forms/ufmDadosEstab.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"
#include "ui/VinculoCampos.h"

using namespace orvela;

namespace {

const ChaveEstabelecimento kChave{"2009", "11222333000181", "00"};

struct Base {
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};

    Base()
    {
        Registro e = amostra::estabelecimentoCompleto(kChave, "COMERCIO EXEMPLO LTDA");
        e["NuVinculosEstabelecimento"] = "000001";
        // As the form shows it from the municipality and saves it.
        e["SgUf"] = "SP";
        e["NoMunicEstabelecimento"] = "São Paulo";
        insere(store, e);
        insere(store, amostra::vinculoLimpo(Esquema::instancia().tabela("BD8Vinc"), e, 1));
    }
    Registro estabelecimento() { return *buscaEstabelecimento(store, kChave); }
    Registro vinculo() { return seleciona(store, Esquema::instancia().tabela("BD8Vinc")).at(0); }

    // The first error of the record check, as "code column"; empty when none.
    QString primeiroErroDaCritica(bool vinculo)
    {
        const Registro e = estabelecimento();
        const Referencias ref(store);
        const ContextoCriticas ctx{ref, kChave.anoBase, false,
                                   [&ref](std::string_view sg) { return ref.codigoUf(sg); }};
        std::vector<Achado> achados;
        if (vinculo)
            achados = CriticaRegistroVinculo(ctx, ConfiguracaoNomes::padrao())
                          .achados(e, this->vinculo(),
                                   AnoReferencia(kChave.anoBase, e["InEncerramentoAtividade"],
                                                 e["DaEncerramentoAtividade"]));
        else
            achados = CriticaRegistroEstabelecimento(ctx).achados(e);
        for (const Achado& a : achados)
            if (a.erro())
                return QString::fromStdString(a.codigo + " " + a.campo);
        return {};
    }
    // Whether the record check warns `codigo` for the bond (or the establishment).
    bool avisoDaCritica(bool vinculo, const std::string& codigo)
    {
        const Registro e = estabelecimento();
        const Referencias ref(store);
        const ContextoCriticas ctx{ref, kChave.anoBase, false,
                                   [&ref](std::string_view sg) { return ref.codigoUf(sg); }};
        const auto achados = vinculo
                                 ? CriticaRegistroVinculo(ctx, ConfiguracaoNomes::padrao())
                                       .achados(e, this->vinculo(),
                                                AnoReferencia(kChave.anoBase, e["InEncerramentoAtividade"],
                                                              e["DaEncerramentoAtividade"]))
                                 : CriticaRegistroEstabelecimento(ctx).achados(e);
        for (const Achado& a : achados)
            if (!a.erro() && a.codigo == codigo)
                return true;
        return false;
    }
    // The code of the message table whose text is `t` (several codes share
    // a text: the lowest).
    QString codigoDoTexto(const QString& t)
    {
        SQLite::Statement st(store.db(), "SELECT NuMensagem FROM tb8MSG WHERE TxMensagem = ? ORDER BY 1");
        st.bind(1, t.toStdString());
        return st.executeStep() ? QString::fromStdString(st.getColumn(0).getString()) : QStringLiteral("?");
    }
    QString texto(const QString& codigo)
    {
        DialogosFixos d;
        return QString::fromStdString(Mensagens(store, d).texto(codigo.toStdString()));
    }
    QString primeiroVisto() const
    {
        return roteiro.vistos.empty() ? QString() : roteiro.vistos.front().texto;
    }
};

void mostra(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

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

// What the form's OK did: "code column" of the refusal (the column whose
// control took the focus), or empty when it saved.
QString desfecho(QDialog& f, Base& b, bool gravou)
{
    if (gravou)
        return {};
    auto* campos = f.findChild<VinculoCampos*>();
    QWidget* foco = QApplication::focusWidget();
    QString coluna = QStringLiteral("?");
    for (const auto& l : campos->linhas())
        if (l.coluna && foco && campos->controleDoAchado(l.coluna) == foco) {
            coluna = QString::fromLatin1(l.coluna);
            break;
        }
    // The code whose text the form showed.
    const QString visto = b.primeiroVisto();
    return QStringLiteral("%1 %2").arg(b.codigoDoTexto(visto), coluna);
}

}  // namespace

class TesteOkDosFormularios : public QObject {
    Q_OBJECT

private slots:
    void vinculo_data();
    void vinculo();
    void estabelecimento_data();
    void estabelecimento();
    void conselhoSimples_data();
    void conselhoSimples();
    void somaRescisoria_data();
    void somaRescisoria();
};

// Columns: the fault; the record check's first error ("code column", empty
// for none); what the form's OK does when it is not the same ("=": the same).
void TesteOkDosFormularios::vinculo_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("critica");
    QTest::addColumn<QString>("formulario");

    QTest::newRow("sem defeito") << ""
                                 << ""
                                 << "=";
    // Checked as the fields are left, and again on OK.
    QTest::newRow("horas semanais acima de 44") << "UPDATE BD8Vinc SET HoSemanaisEmpregado = '45'"
                                                << "0250 HoSemanaisEmpregado"
                                                << "=";
    QTest::newRow("município de trabalho desconhecido")
        << "UPDATE BD8Vinc SET CoMunicipioTrabalho = '9999999'"
        << "0090 CoMunicipioTrabalho"
        << "=";
    QTest::newRow("PIS inválido") << "UPDATE BD8Vinc SET CoPisPasepEmpregado = '12345678910'"
                                  << "0150 CoPisPasepEmpregado"
                                  << "=";
    QTest::newRow("horas extras sem remuneração no mês")
        << "UPDATE BD8Vinc SET VaMarcoEmpregado = '000000000', HoTrabalhadasMarco = '010'"
        << "3677 HoTrabalhadasMarco"
        << "=";
    QTest::newRow("caractere de controle no uso da empresa")
        << "UPDATE BD8Vinc SET TxUsoEmpregado = 'A' || char(1)"
        << "0020 TxUsoEmpregado"
        << "=";
    QTest::newRow("data de desligamento sem causa") << "UPDATE BD8Vinc SET DaDesligamentoEmpregado = '1506'"
                                                    << "0293 DaDesligamentoEmpregado"
                                                    << "=";
    // Differences the forms intend. Prior notice belongs only to the causes
    // that allow it: the form shows it as 0,00, greyed, for any other cause,
    // so OK saves the bond mended.
    QTest::newRow("aviso prévio sem causa que o permita")
        << "UPDATE BD8Vinc SET VaAvisoPrevioEmpregado = '000010000'"
        << "0335 CoCausaDesligamento"
        << "";
    // A zero salary where the bond type requires one: the form sends the user
    // to the salary, the record check lists it under the salary type.
    QTest::newRow("salário exigido pelo tipo de vínculo")
        << "UPDATE BD8Vinc SET VaSalContratualEmpregado = '000000000'"
        << "0232 CoTipoSalarioContratual"
        << "0232 VaSalContratualEmpregado";
    // An elective office stops only when the field is left: OK lets it pass.
    QTest::newRow("cargo eletivo") << "UPDATE BD8Vinc SET CoCbo = '111105'"
                                   << "3645 CoCbo"
                                   << "";
    // A month above the ceiling is shown on OK and the save goes on.
    QTest::newRow("mês acima do teto") << "UPDATE BD8Vinc SET VaMarcoEmpregado = '999999999'"
                                       << "0313 VaMarcoEmpregado"
                                       << "";
}

void TesteOkDosFormularios::vinculo()
{
    QFETCH(QString, sql);
    QFETCH(QString, critica);
    QFETCH(QString, formulario);

    Base b;
    if (!sql.isEmpty())
        b.store.db().exec(sql.toStdString());
    QCOMPARE(b.primeiroErroDaCritica(true), critica);
    const Registro antes = b.vinculo();

    TfmDadosEmpreg f(b.store);
    f.define(contexto(), chaveVinculo(antes));
    mostra(f);
    b.roteiro.vistos.clear();
    QTest::mouseClick(f.bbOk, Qt::LeftButton);
    const bool gravou = f.result() == QDialog::Accepted;
    QCOMPARE(desfecho(f, b, gravou), formulario == QLatin1String("=") ? critica : formulario);
    if (!gravou) {
        QVERIFY(f.isVisible());
        QCOMPARE(b.vinculo().valores(), antes.valores());
    }
}

void TesteOkDosFormularios::estabelecimento_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("critica");
    QTest::addColumn<QString>("formulario");

    QTest::newRow("sem defeito") << ""
                                 << ""
                                 << "=";
    QTest::newRow("e-mail sem domínio") << "UPDATE BD8Emp SET TxEmailEstabelecimento = 'contato@'"
                                        << "3627 TxEmailEstabelecimento"
                                        << "=";
    QTest::newRow("caractere de controle no logradouro")
        << "UPDATE BD8Emp SET EdEstabelecimento = 'RUA' || char(9) || 'DAS FLORES'"
        << "0020 EdEstabelecimento"
        << "=";
    QTest::newRow("caractere de controle no uso da empresa")
        << "UPDATE BD8Emp SET TxUsoEstabelecimento = 'A' || char(1)"
        << "0020 TxUsoEstabelecimento"
        << "=";
    // The form checks municipality, CEP and state together and names the
    // state first; the record check names the municipality first.
    QTest::newRow("CEP de outro estado") << "UPDATE BD8Emp SET CoCepEstabelecimento = '20040020'"
                                         << "0082 CoCepEstabelecimento"
                                         << "0083 CoCepEstabelecimento";
    QTest::newRow("natureza jurídica desconhecida") << "UPDATE BD8Emp SET CoNaturezaJuridica = '9999'"
                                                    << "0371 CoNaturezaJuridica"
                                                    << "=";
}

void TesteOkDosFormularios::estabelecimento()
{
    QFETCH(QString, sql);
    QFETCH(QString, critica);
    QFETCH(QString, formulario);

    Base b;
    if (!sql.isEmpty())
        b.store.db().exec(sql.toStdString());
    QCOMPARE(b.primeiroErroDaCritica(false), critica);
    const Registro antes = b.estabelecimento();

    TfmDadosEstab f(b.store);
    f.define(kChave, false);
    mostra(f);
    b.roteiro.vistos.clear();
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
    const bool gravou = f.saida() == TfmDadosEstab::Saida::Gravada;
    QCOMPARE(desfecho(f, b, gravou), formulario == QLatin1String("=") ? critica : formulario);
    if (!gravou) {
        QCOMPARE(f.saida(), TfmDadosEstab::Saida::Nenhuma);
        Registro depois = b.estabelecimento();
        // The form marks the row as being edited while it is open.
        depois["InOpcaoAberta"] = antes["InOpcaoAberta"];
        QCOMPARE(depois.valores(), antes.valores());
    }
}

// The union reminder 3687 when neither a union nor a centralising CNPJ is
// given: the form reminds businesses, individuals and international bodies
// outside the simplified regime; the record check warns everyone except
// public administration and non-profit entities in the simplified regime.
void TesteOkDosFormularios::conselhoSimples_data()
{
    QTest::addColumn<QString>("natureza");
    QTest::addColumn<QString>("simples");
    QTest::addColumn<bool>("formulario");
    QTest::addColumn<bool>("critica");

    QTest::newRow("empresa fora do Simples") << "2062"
                                             << "2" << true << true;
    QTest::newRow("empresa no Simples") << "2062"
                                        << "1" << false << true;
    QTest::newRow("pessoa física fora do Simples") << "4014"
                                                   << "2" << true << true;
    QTest::newRow("órgão público") << "1031"
                                   << "2" << false << true;
    QTest::newRow("órgão público no Simples") << "1031"
                                              << "1" << false << false;
    QTest::newRow("associação no Simples") << "3999"
                                           << "1" << false << false;
    QTest::newRow("associação fora do Simples") << "3999"
                                                << "2" << false << true;
}

void TesteOkDosFormularios::conselhoSimples()
{
    QFETCH(QString, natureza);
    QFETCH(QString, simples);
    QFETCH(bool, formulario);
    QFETCH(bool, critica);

    Base b;
    SQLite::Statement st(b.store.db(),
                         "UPDATE BD8Emp SET CoNaturezaJuridica = ?, InOptanteSimples = ?, InPorte = '1', "
                         "CoCNPJSindical = '', VaGlobalSindical = '00000000', CoCNPJCentralizada = ''");
    st.bind(1, natureza.toStdString());
    st.bind(2, simples.toStdString());
    st.exec();
    QCOMPARE(b.avisoDaCritica(false, "3687"), critica);

    TfmDadosEstab f(b.store);
    f.define(kChave, false);
    mostra(f);
    b.roteiro.vistos.clear();
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
    QCOMPARE(f.saida(), TfmDadosEstab::Saida::Gravada);
    bool mostrou = false;
    for (const auto& v : b.roteiro.vistos)
        mostrou = mostrou || v.texto == b.texto(QStringLiteral("3687"));
    QCOMPARE(mostrou, formulario);
}

// A dismissal with no termination pay: the bond form reminds of it when the
// dismissal date is left in a base-year declaration; the record check warns
// only when the establishment closed its activity in the base year.
void TesteOkDosFormularios::somaRescisoria_data()
{
    QTest::addColumn<QString>("encerramento");  // InEncerramentoAtividade, DaEncerramentoAtividade
    QTest::addColumn<bool>("formulario");
    QTest::addColumn<bool>("critica");

    QTest::newRow("estabelecimento em atividade") << "2 00000000" << true << false;
    QTest::newRow("encerrou no ano-base") << "1 31122009" << true << true;
}

void TesteOkDosFormularios::somaRescisoria()
{
    QFETCH(QString, encerramento);
    QFETCH(bool, formulario);
    QFETCH(bool, critica);

    Base b;
    const QStringList enc = encerramento.split(QLatin1Char(' '));
    SQLite::Statement st(b.store.db(),
                         "UPDATE BD8Emp SET InEncerramentoAtividade = ?, DaEncerramentoAtividade = ?");
    st.bind(1, enc[0].toStdString());
    st.bind(2, enc[1].toStdString());
    st.exec();
    b.store.db().exec("UPDATE BD8Vinc SET CoCausaDesligamento = '11', DaDesligamentoEmpregado = '1512'");
    QCOMPARE(b.avisoDaCritica(true, "3758"), critica);

    TfmDadosEmpreg f(b.store);
    ContextoEstabelecimento c = contexto();
    f.define(c, chaveVinculo(b.vinculo()));
    mostra(f);
    b.roteiro.vistos.clear();
    b.roteiro.responde(Resposta::Nao);  // the prior notice was not paid
    for (int i = 0; i < f.pcEmpregado->count(); ++i)
        if (f.pcEmpregado->widget(i)->isAncestorOf(f.deDataDeslig))
            f.pcEmpregado->setCurrentIndex(i);
    f.deDataDeslig->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.deDataDeslig, Qt::Key_Tab);
    QTest::qWait(10);
    bool mostrou = false;
    for (const auto& v : b.roteiro.vistos)
        mostrou = mostrou || v.texto == b.texto(QStringLiteral("3758"));
    QCOMPARE(mostrou, formulario);
}

QTEST_MAIN(TesteOkDosFormularios)
#include "tst_okDosFormularios.moc"
