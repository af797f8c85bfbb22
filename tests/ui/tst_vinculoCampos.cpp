// The binding table on a small form of its own: how each kind of row shows a
// column, reads it back, limits the typing and runs its exit check.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

#include "core/common/Registro.h"
#include "core/store/Store.h"
#include "support/PastaTemporaria.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/ServicoDialogos.h"
#include "ui/VinculoCampos.h"

using namespace orvela;

namespace {

const Tabela& emp()
{
    return Esquema::instancia().tabela("BD8Emp");
}

// A form with one field of the given kind over `coluna`, plus a radio group,
// a check box and a combo box.
struct Formulario {
    QWidget janela;
    QLineEdit* campo = nullptr;
    QLineEdit* outro = nullptr;
    QButtonGroup* grupo = nullptr;
    QCheckBox* marca = nullptr;
    QComboBox* lista = nullptr;
    VinculoCampos* campos = nullptr;
    int criticas = 0;

    Formulario(TipoVinculo tipo, const char* coluna, const char* padrao = nullptr,
               QuandoCriticar quando = QuandoCriticar::Sempre)
    {
        auto* gb = new QGroupBox(&janela);
        gb->setObjectName(QStringLiteral("dgPorte"));
        grupo = new QButtonGroup(&janela);
        auto* l = new QVBoxLayout(gb);
        l->addWidget(ConvencoesFormulario::opcao("Um", "rbUm", "1", grupo));
        l->addWidget(ConvencoesFormulario::opcao("Dois", "rbDois", "2", grupo));
        marca = new QCheckBox(&janela);
        marca->setObjectName(QStringLiteral("cbEncerramento"));
        lista = new QComboBox(&janela);
        lista->setObjectName(QStringLiteral("cbLista"));
        lista->addItems({QStringLiteral("1-Micro"), QStringLiteral("2-Pequena")});
        campos = new VinculoCampos(
            &janela, emp(),
            {{.objeto = "deCampo",
              .coluna = coluna,
              .tipo = tipo,
              .ajuda = 36,
              .critica =
                  [this] {
                      ++criticas;
                      return true;
                  },
              .quando = quando,
              .destino = &campo},
             {.objeto = "deOutro", .destino = &outro},
             {.objeto = "dgPorte",
              .coluna = "InPorte",
              .tipo = TipoVinculo::Opcao,
              .ajuda = 55,
              .padrao = padrao},
             {.objeto = "cbEncerramento", .coluna = "InEncerramentoAtividade", .tipo = TipoVinculo::Marca},
             {.objeto = "cbLista", .coluna = "InOptanteSimples", .tipo = TipoVinculo::Lista}});
        auto* v = new QVBoxLayout(&janela);
        v->addWidget(campo);
        v->addWidget(outro);
        v->addWidget(gb);
        v->addWidget(marca);
        v->addWidget(lista);
    }
};

}  // namespace

class TesteVinculoCampos : public QObject {
    Q_OBJECT
private slots:
    void mostraELeCadaTipo_data();
    void mostraELeCadaTipo();
    void larguraDaColuna();
    void opcaoMarcaELista();
    void criticaSoQuandoPreenchido();
    void colunaDesconhecidaRecusada();
    void focoDosAchados();
};

void TesteVinculoCampos::mostraELeCadaTipo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("lido");
    using T = TipoVinculo;
    QTest::newRow("texto aparado") << int(T::Texto) << "EdEstabelecimento"
                                   << "RUA A"
                                   << "RUA A"
                                   << "  RUA B  "
                                   << "RUA B";
    QTest::newRow("como mostrado") << int(T::ComoMostrado) << "NoMunicEstabelecimento"
                                   << "São Paulo"
                                   << "São Paulo"
                                   << " Santos "
                                   << " Santos ";
    QTest::newRow("código de zeros vazio") << int(T::Codigo) << "CoCnae2"
                                           << "0000000"
                                           << ""
                                           << "4711302"
                                           << "4711302";
    QTest::newRow("código mantém zeros à esquerda") << int(T::Codigo) << "CoCnae2"
                                                    << "0111301"
                                                    << "0111301"
                                                    << ""
                                                    << "";
    QTest::newRow("código completado") << int(T::CodigoCompleto) << "MeDataBase"
                                       << "00"
                                       << ""
                                       << "7"
                                       << "07";
    QTest::newRow("número sem zeros") << int(T::Numero) << "NuEnderecoEstabelecimento"
                                      << "000100"
                                      << "100"
                                      << "250"
                                      << "000250";
    QTest::newRow("número com letras") << int(T::Numero) << "NuEnderecoEstabelecimento"
                                       << "S/N"
                                       << "S/N"
                                       << ""
                                       << "000000";
    QTest::newRow("completo") << int(T::Completo) << "MeDataBase"
                              << "05"
                              << "05"
                              << "9"
                              << "09";
    QTest::newRow("valor") << int(T::Valor) << "VaGlobalSindical"
                           << "000123456"
                           << "1.234,56"
                           << "1.234,5"
                           << "000123450";
    QTest::newRow("valor zero") << int(T::Valor) << "VaGlobalSindical"
                                << ""
                                << "0,00"
                                << ""
                                << "000000000";
    QTest::newRow("valor inválido") << int(T::Valor) << "VaGlobalSindical"
                                    << "000000001"
                                    << "0,01"
                                    << "12,345"
                                    << "";
}

void TesteVinculoCampos::mostraELeCadaTipo()
{
    QFETCH(int, tipo);
    QFETCH(QString, coluna);
    QFETCH(QString, guardado);
    QFETCH(QString, mostrado);
    QFETCH(QString, digitado);
    QFETCH(QString, lido);
    const std::string c = coluna.toStdString();
    Formulario f(TipoVinculo(tipo), c.c_str());
    Registro r(emp());
    r[c] = guardado.toStdString();
    f.campos->carrega(r);
    QCOMPARE(f.campo->text(), mostrado);
    f.campo->setText(digitado);
    f.campos->le(r);
    QCOMPARE(QString::fromStdString(r[c]), lido);
}

void TesteVinculoCampos::larguraDaColuna()
{
    Formulario texto(TipoVinculo::Texto, "NoBairroEstabelecimento");
    QCOMPARE(texto.campo->maxLength(), 19);
    Formulario valor(TipoVinculo::Valor, "VaGlobalSindical");
    QCOMPARE(valor.campo->maxLength(), int(std::string("9.999.999,99").size()));
    QCOMPARE(VinculoCampos::larguraValor(8), int(std::string("999.999,99").size()));
    QCOMPARE(VinculoCampos::larguraValor(3), int(std::string("9,99").size()));
    // A field the form reads itself has no limit.
    QCOMPARE(texto.outro->maxLength(), 32767);
}

void TesteVinculoCampos::opcaoMarcaELista()
{
    for (const char* padrao : {static_cast<const char*>(nullptr), "5"}) {
        Formulario f(TipoVinculo::Texto, "EdEstabelecimento", padrao);
        Registro r(emp());
        r["InPorte"] = "2";
        r["InEncerramentoAtividade"] = "1";
        r["InOptanteSimples"] = "2";
        f.campos->carrega(r);
        QCOMPARE(ConvencoesFormulario::valorGrupo(f.grupo), QStringLiteral("2"));
        QVERIFY(f.marca->isChecked());
        QCOMPARE(f.lista->currentIndex(), 1);

        f.grupo->buttons().first()->setChecked(true);
        f.marca->setChecked(false);
        f.lista->setCurrentIndex(0);
        f.campos->le(r);
        QCOMPARE(r["InPorte"], std::string("1"));
        QCOMPARE(r["InEncerramentoAtividade"], std::string("2"));
        QCOMPARE(r["InOptanteSimples"], std::string("1"));

        // No item chosen: the default, or the column as it was.
        ConvencoesFormulario::desmarca(f.grupo);
        f.lista->setCurrentIndex(-1);
        f.campos->le(r);
        QCOMPARE(r["InPorte"], std::string(padrao ? padrao : "1"));
        QCOMPARE(r["InOptanteSimples"], std::string());
        // A value no item has leaves them all unchosen.
        r["InPorte"] = "9";
        r["InOptanteSimples"] = "";
        f.campos->carrega(r);
        QVERIFY(!f.grupo->checkedButton());
        QCOMPARE(f.lista->currentIndex(), -1);
    }
}

void TesteVinculoCampos::criticaSoQuandoPreenchido()
{
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    Store store(pasta.programa());
    for (TipoVinculo tipo : {TipoVinculo::Texto, TipoVinculo::Valor}) {
        Formulario f(tipo, tipo == TipoVinculo::Valor ? "VaGlobalSindical" : "EdEstabelecimento", nullptr,
                     QuandoCriticar::Preenchido);
        auto* cancelar = new QPushButton(&f.janela);
        auto* conv = new ConvencoesFormulario(&f.janela, store, cancelar);
        f.campos->liga(*conv);
        conv->instala();
        f.janela.show();
        QApplication::setActiveWindow(&f.janela);
        QVERIFY(QTest::qWaitForWindowActive(&f.janela));
        auto sai = [&](const QString& texto) {
            f.campo->setFocus(Qt::TabFocusReason);
            f.campo->selectAll();
            if (texto.isEmpty())
                QTest::keyClick(f.campo, Qt::Key_Backspace);
            else
                QTest::keyClicks(f.campo, texto);
            f.outro->setFocus(Qt::TabFocusReason);
        };
        sai(QString());
        QCOMPARE(f.criticas, 0);
        if (tipo == TipoVinculo::Valor)
            QCOMPARE(f.campo->text(), QStringLiteral("0,00"));
        sai(QStringLiteral("12"));
        QCOMPARE(f.criticas, 1);
        // The help topic comes from the row.
        QCOMPARE(VinculoCampos::topicoAjuda(f.campo), 36);
        QCOMPARE(VinculoCampos::topicoAjuda(f.grupo->buttons().last()), 55);
        QCOMPARE(VinculoCampos::topicoAjuda(f.outro), 0);
    }
}

void TesteVinculoCampos::colunaDesconhecidaRecusada()
{
    QWidget w;
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             VinculoCampos(&w, emp(), {{.objeto = "deX", .coluna = "NaoExiste"}}));
    // A control the layout never built is refused when the form is bound.
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    Store store(pasta.programa());
    auto* campos = new VinculoCampos(
        &w, emp(), {{.objeto = "dgSumido", .coluna = "InPorte", .tipo = TipoVinculo::Opcao}});
    QPushButton cancelar(&w);
    ConvencoesFormulario conv(&w, store, &cancelar);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, campos->liga(conv));
}

// A finding of the record check names a column; the row that holds it says
// which control takes the focus.
void TesteVinculoCampos::focoDosAchados()
{
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    Store store(pasta.programa());
    QWidget w;
    auto* gb = new QGroupBox(&w);
    gb->setObjectName(QStringLiteral("dgPorte"));
    auto* grupo = new QButtonGroup(&w);
    auto* l = new QVBoxLayout(gb);
    l->addWidget(ConvencoesFormulario::opcao("Um", "rbUm", "1", grupo));
    l->addWidget(ConvencoesFormulario::opcao("Dois", "rbDois", "2", grupo));
    QLineEdit *municipio = nullptr, *nome = nullptr, *inscricao = nullptr;
    auto* campos =
        new VinculoCampos(&w, emp(),
                          {{.objeto = "deMunicipio", .coluna = "CoMunicipio", .destino = &municipio},
                           {.objeto = "deNome",
                            .coluna = "NoMunicEstabelecimento",
                            .opcoes = VinculoCampo::SoLeitura,
                            .destino = &nome,
                            .foco = "deMunicipio"},
                           {.objeto = "deInscricao",
                            .coluna = "CoCgcCeiEstabelecimento",
                            .opcoes = VinculoCampo::ForaDaCarga,
                            .destino = &inscricao},
                           {.objeto = "dgPorte", .coluna = "InPorte", .tipo = TipoVinculo::Opcao}});
    auto* v = new QVBoxLayout(&w);
    for (QWidget* c : {static_cast<QWidget*>(municipio), static_cast<QWidget*>(nome),
                       static_cast<QWidget*>(inscricao), static_cast<QWidget*>(gb)})
        v->addWidget(c);
    QPushButton cancelar(&w);
    ConvencoesFormulario conv(&w, store, &cancelar);
    campos->liga(conv);

    QCOMPARE(campos->controleDoAchado("CoMunicipio"), municipio);
    QCOMPARE(campos->controleDoAchado("comunicipio"), municipio);             // any case
    QCOMPARE(campos->controleDoAchado("NoMunicEstabelecimento"), municipio);  // its own `foco`
    QCOMPARE(campos->controleDoAchado("InPorte"), grupo->buttons().first());  // an item, not the box
    QCOMPARE(campos->controleDoAchado("CoCgcCeiEstabelecimento"), inscricao);
    QCOMPARE(campos->controleDoAchado("NuDDD"), nullptr);

    // A row the form loads itself names its column to the checks alone.
    inscricao->setText(QStringLiteral("12345678000195"));
    Registro r(emp());
    r["CoCgcCeiEstabelecimento"] = "99999999000191";
    campos->carrega(r);
    QCOMPARE(inscricao->text(), QStringLiteral("12345678000195"));
    campos->le(r);
    QCOMPARE(r["CoCgcCeiEstabelecimento"], std::string("99999999000191"));

    // A focus that names no control is refused when the form is bound.
    QWidget outra;
    auto* errada =
        new VinculoCampos(&outra, emp(), {{.objeto = "deUm", .coluna = "NuDDD", .foco = "deSumido"}});
    auto* um = errada->controle("deUm");
    auto* lo = new QVBoxLayout(&outra);
    lo->addWidget(um);
    QPushButton cancelar2(&outra);
    ConvencoesFormulario conv2(&outra, store, &cancelar2);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, errada->liga(conv2));
}

QTEST_MAIN(TesteVinculoCampos)
#include "tst_vinculoCampos.moc"
