// OK of the bond and establishment forms against the declaration check: a
// stored record with one fault, opened in its form and OK pressed, is refused
// with the error the declaration check reports first for that record, the
// focus on the field, and the store left as it was.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "amostras/AmostraDeclaracao.h"
#include "core/common/Dialogos.h"
#include "core/engine/ConsistenciaDeclaracao.h"
#include "core/rules/Mensagens.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "core/store/OperacoesVinculo.h"
#include "forms/ufmDadosEmpreg.h"
#include "forms/ufmDadosEstab.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"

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

    // The first error the declaration check writes for a record of `tipo`
    // ("1" establishment, "2" bond); empty when there is none.
    QString primeiroErroDaVerificacao(const char* tipo)
    {
        DialogosFixos d;
        ConsistenciaDeclaracao c(store, d);
        ParametrosConsistencia p;
        p.anoBase = kChave.anoBase;
        c.executa(p);
        SQLite::Statement st(store.db(),
                             "SELECT retorno FROM te8errwa WHERE errwar = 'err' AND tiporegistro = ? "
                             "ORDER BY Sequencial LIMIT 1");
        st.bind(1, tipo);
        return st.executeStep() ? QString::fromStdString(st.getColumn(0).getString()) : QString();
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

QString nomeDoFoco()
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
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

}  // namespace

class TesteOkDosFormularios : public QObject {
    Q_OBJECT

private slots:
    void vinculo_data();
    void vinculo();
    void estabelecimento_data();
    void estabelecimento();
};

void TesteOkDosFormularios::vinculo_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("foco");       // empty: the form saves
    QTest::addColumn<QString>("diferente");  // what the declaration check still reports when the form saves

    QTest::newRow("sem defeito") << ""
                                 << ""
                                 << "";
    // Checked as the fields are left, and again on OK.
    QTest::newRow("horas semanais acima de 44") << "UPDATE BD8Vinc SET HoSemanaisEmpregado = '45'"
                                                << "deHoras"
                                                << "";
    QTest::newRow("município de trabalho desconhecido")
        << "UPDATE BD8Vinc SET CoMunicipioTrabalho = '9999999'"
        << "deMunicipioTrabalho"
        << "";
    // Only the declaration check judged these before: a stored PIS is not
    // checked again when left, nor overtime hours unless they are left.
    QTest::newRow("PIS inválido") << "UPDATE BD8Vinc SET CoPisPasepEmpregado = '12345678910'"
                                  << "dePisPasep"
                                  << "";
    QTest::newRow("horas extras sem remuneração no mês")
        << "UPDATE BD8Vinc SET VaMarcoEmpregado = '000000000', HoTrabalhadasMarco = '010'"
        << "deHorasMarco"
        << "";
    QTest::newRow("caractere de controle no uso da empresa")
        << "UPDATE BD8Vinc SET TxUsoEmpregado = 'A' || char(1)"
        << "deUsoEmpregado"
        << "";
    // An elective office stops only when the field is left: OK lets it pass.
    QTest::newRow("cargo eletivo") << "UPDATE BD8Vinc SET CoCbo = '111105'"
                                   << ""
                                   << "3645";
}

void TesteOkDosFormularios::vinculo()
{
    QFETCH(QString, sql);
    QFETCH(QString, foco);
    QFETCH(QString, diferente);

    Base b;
    if (!sql.isEmpty())
        b.store.db().exec(sql.toStdString());
    const QString esperado = b.primeiroErroDaVerificacao("2");
    QCOMPARE(esperado.isEmpty(), foco.isEmpty() && diferente.isEmpty());
    if (!diferente.isEmpty())
        QCOMPARE(esperado, diferente);
    const Registro antes = b.vinculo();

    TfmDadosEmpreg f(b.store);
    f.define(contexto(), chaveVinculo(antes));
    mostra(f);
    b.roteiro.vistos.clear();
    QTest::mouseClick(f.bbOk, Qt::LeftButton);
    if (foco.isEmpty()) {
        QCOMPARE(f.result(), int(QDialog::Accepted));
        return;
    }
    QCOMPARE(b.primeiroVisto(), b.texto(esperado));
    QCOMPARE(nomeDoFoco(), foco);
    QVERIFY(f.isVisible());
    QCOMPARE(b.vinculo().valores(), antes.valores());
}

void TesteOkDosFormularios::estabelecimento_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("foco");  // empty: the form saves

    QTest::newRow("sem defeito") << ""
                                 << "";
    QTest::newRow("e-mail sem domínio") << "UPDATE BD8Emp SET TxEmailEstabelecimento = 'contato@'"
                                        << "deEmail";
    QTest::newRow("caractere de controle no logradouro")
        << "UPDATE BD8Emp SET EdEstabelecimento = 'RUA' || char(9) || 'DAS FLORES'"
        << "deLogradouro";
    QTest::newRow("caractere de controle no uso da empresa")
        << "UPDATE BD8Emp SET TxUsoEstabelecimento = 'A' || char(1)"
        << "deUsoEmpresa";
}

void TesteOkDosFormularios::estabelecimento()
{
    QFETCH(QString, sql);
    QFETCH(QString, foco);

    Base b;
    if (!sql.isEmpty())
        b.store.db().exec(sql.toStdString());
    const QString esperado = b.primeiroErroDaVerificacao("1");
    QCOMPARE(esperado.isEmpty(), foco.isEmpty());
    const Registro antes = b.estabelecimento();

    TfmDadosEstab f(b.store);
    f.define(kChave, false);
    mostra(f);
    b.roteiro.vistos.clear();
    QTest::mouseClick(f.BtOk, Qt::LeftButton);
    if (foco.isEmpty()) {
        QCOMPARE(f.saida(), TfmDadosEstab::Saida::Gravada);
        return;
    }
    QCOMPARE(b.primeiroVisto(), b.texto(esperado));
    QCOMPARE(nomeDoFoco(), foco);
    QCOMPARE(f.saida(), TfmDadosEstab::Saida::Nenhuma);
    Registro depois = b.estabelecimento();
    // The form marks the row as being edited while it is open.
    depois["InOpcaoAberta"] = antes["InOpcaoAberta"];
    QCOMPARE(depois.valores(), antes.valores());
}

QTEST_MAIN(TesteOkDosFormularios)
#include "tst_okDosFormularios.moc"
