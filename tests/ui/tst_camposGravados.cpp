// What the two entry forms write: every field of the form is given a value,
// OK is pressed and the stored row is compared, column by column, with a row
// written out here. Any change in how a form loads or reads back a field shows
// up as a column that differs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <utility>
#include <vector>

#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "core/store/OperacoesVinculo.h"
#include "forms/ufmDadosEmpreg.h"
#include "forms/ufmDadosEstab.h"
#include "support/EstabelecimentoExemplo.h"
#include "support/NavegadorTeste.h"
#include "support/PastaTemporaria.h"
#include "ui/ServicoDialogos.h"
#include "ui/VinculoCampos.h"

using namespace orvela;

namespace {

// Inscription of the single establishment both forms work on, in base year 2009 with prefix "00".
const char* kCnpj = "11222333000181";
const ChaveEstabelecimento kChave{"2009", kCnpj, "00"};

using Linha = std::vector<std::pair<const char*, const char*>>;

// Members are built in the order declared: the dialog script first, then the temporary folder
// whose program path the store is opened on; the store is destroyed before the folder that holds
// it.
struct Base {
    ServicoDialogosRoteiro roteiro;
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};
};

// Shows the form and waits until it is the active window, so focus and clicks reach it as they
// would for a user.
void mostra(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Finds a line edit by object name and sets its text; the form reads it back when OK is pressed.
void poe(QWidget* form, const char* nome, const char* valor)
{
    auto* e = form->findChild<QLineEdit*>(QString::fromLatin1(nome));
    QVERIFY2(e, nome);
    e->setText(QString::fromUtf8(valor));
}

// Clicks a radio button by object name, so the form sees a click rather than a bare change of
// state.
void marca(QWidget* form, const char* nome)
{
    auto* r = form->findChild<QRadioButton*>(QString::fromLatin1(nome));
    QVERIFY2(r, nome);
    r->click();
}

// Every column of the stored row against `esperado`, which names every column of the table.
void comparaLinha(const Registro& gravado, const Linha& esperado)
{
    const Tabela& t = gravado.tabela();
    QCOMPARE(esperado.size(), t.campos.size());
    QStringList diferencas;
    for (const auto& [coluna, valor] : esperado)
        if (gravado[coluna] != valor)
            diferencas << QStringLiteral("%1: '%2' (esperado '%3')")
                              .arg(QString::fromLatin1(coluna), QString::fromStdString(gravado[coluna]),
                                   QString::fromUtf8(valor));
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas.join(QStringLiteral("; "))));
}

// A CEI number: the base followed by the check digit DigitoCei computes for it.
std::string cei(const std::string& base)
{
    return base + DigitoCei(base);
}

}  // namespace

class TesteCamposGravados : public QObject {
    Q_OBJECT
private slots:
    void estabelecimentoComTodosOsCampos();
    void vinculoComTodosOsCampos();
    void larguraEAjudaDosCampos();
};

void TesteCamposGravados::estabelecimentoComTodosOsCampos()
{
    Base b;
    insere(b.store, teste::estabelecimentoCompleto(kChave, "COMERCIO EXEMPLO LTDA"));
    teste::NavegadorTeste navegador;
    TfmDadosEstab dlg(b.store, nullptr, &navegador);
    dlg.define(kChave, false);
    mostra(&dlg);
    // The linked CEI is typed with its check digit; it is stored with "00" in front.
    const std::string ceiVinc = cei("12345678901");
    poe(&dlg, "meCeiVinc", ceiVinc.c_str());
    poe(&dlg, "deRazao", "MERCADO NOVO HORIZONTE LTDA");
    poe(&dlg, "deUsoEmpresa", "FILIAL 7");
    poe(&dlg, "deLogradouro", "AVENIDA ANGELICA");
    poe(&dlg, "deNumero", "250");
    poe(&dlg, "deComplemento", "LOJA 2");
    poe(&dlg, "deBairro", "HIGIENOPOLIS");
    poe(&dlg, "deCEP", "01227000");
    poe(&dlg, "deMunicipio", "3550308");
    poe(&dlg, "deDDD", "11");
    poe(&dlg, "deTelefone", "38765432");
    poe(&dlg, "deEmail", "loja@mercado.com.br");
    // The CNAE typed goes to CoCnae2, with CoCnae left empty and TxtCnae filled with the
    // activity's description.
    poe(&dlg, "deCNAE", "4712100");
    poe(&dlg, "deNatJuridica", "2240");
    // Short numbers are zero-padded to their column: "3" proprietors is stored as "03", and "7" as
    // base month is stored as "07".
    poe(&dlg, "deProprietarios", "3");
    poe(&dlg, "deDataBase", "7");
    // Each "Sim" radio is stored as "1"; rbCentralizadaNao is stored as "2" in InCentralizada.
    marca(&dlg, "rbPorte1");
    marca(&dlg, "rbSimplesSim");
    marca(&dlg, "rbPatSim");
    // PAT counts are padded to six digits and percentages to three: "12" becomes "000012", "40"
    // becomes "040".
    poe(&dlg, "dePATVincMaior5", "12");
    poe(&dlg, "dePATVincMenor5", "30");
    poe(&dlg, "deServProprio", "40");
    poe(&dlg, "deAdmCozinha", "10");
    poe(&dlg, "deRefeicaoTransportadora", "10");
    poe(&dlg, "deRefeicaoConvenio", "10");
    poe(&dlg, "deCestaAlimento", "20");
    poe(&dlg, "deAlimentacaoConvenio", "10");
    marca(&dlg, "rbCentralizadaNao");
    const std::string sindical = amostra::cnpj(500), associativa = amostra::cnpj(501),
                      assistencial = amostra::cnpj(502), confederativa = amostra::cnpj(503);
    poe(&dlg, "deSindical", sindical.c_str());
    // Money is typed with Brazilian separators and stored as nine digits of cents: "1.234,56"
    // gives 000123456, "300" gives 000030000, "45,5" gives 000004550.
    poe(&dlg, "deValorSindical", "1.234,56");
    marca(&dlg, "rbSindicatoSim");
    poe(&dlg, "deAssociativa", associativa.c_str());
    poe(&dlg, "deValorAssociativa", "300");
    poe(&dlg, "deAssistencial", assistencial.c_str());
    poe(&dlg, "deValorAssistencial", "45,5");
    poe(&dlg, "deConfederativa", confederativa.c_str());
    poe(&dlg, "deValorConfederativa", "7,01");
    // Ticking the closure box makes the closure part of the row: InEncerramentoAtividade "1" and
    // DaEncerramentoAtividade "30112009".
    dlg.cbEncerramento->click();
    poe(&dlg, "deDataEncerramento", "30112009");
    // The navigator's vinculos flag is taken as the proof that the save went through.
    QTest::mouseClick(dlg.BtOk, Qt::LeftButton);
    QVERIFY2(navegador.vinculos, "o formulário não gravou");

    const std::string vinc = "00" + ceiVinc;
    // Columns the form has no field for still appear with the value the save leaves in them, such
    // as NuVinculosEstabelecimento "000000"; the municipality name and UF come from code 3550308,
    // and TxtNatJur from 2240.
    comparaLinha(*buscaEstabelecimento(b.store, kChave),
                 {{"AnBase", "2009"},
                  {"CoCgcCeiEstabelecimento", kCnpj},
                  {"NuPrefixoEstabelecimento", "00"},
                  {"CoCgcVinculado", vinc.c_str()},
                  {"NoRazaoEstabelecimento", "MERCADO NOVO HORIZONTE LTDA"},
                  {"EdEstabelecimento", "AVENIDA ANGELICA"},
                  {"NuEnderecoEstabelecimento", "000250"},
                  {"TxComplemEstabelecimento", "LOJA 2"},
                  {"NoBairroEstabelecimento", "HIGIENOPOLIS"},
                  {"CoCepEstabelecimento", "01227000"},
                  {"CoMunicipio", "3550308"},
                  {"NoMunicEstabelecimento", "São Paulo"},
                  {"SgUf", "SP"},
                  {"NuDDD", "11"},
                  {"NuTelefone", "38765432"},
                  {"CoCnae", ""},
                  {"CoNaturezaJuridica", "2240"},
                  {"NuProprietEstabelecimento", "03"},
                  {"MeDataBase", "07"},
                  {"InInscrEstabelecimento", "1"},
                  {"InTukaNegEstabelecimento", "0"},
                  {"TxUsoEstabelecimento", "FILIAL 7"},
                  {"NuVinculosEstabelecimento", "000000"},
                  {"NuEstrangeirosEstabelec", "00000"},
                  {"InOpcaoAberta", ""},
                  {"NuSequencialRegistro", ""},
                  {"InPorte", "1"},
                  {"InOptanteSimples", "1"},
                  {"InEncerramentoAtividade", "1"},
                  {"DaEncerramentoAtividade", "30112009"},
                  {"InAvisoCnae", ""},
                  {"InParticipaPAT", "1"},
                  {"NuVinculoPatMaior5", "000012"},
                  {"NuVinculoPatMenor5", "000030"},
                  {"PoAdmCozinha", "010"},
                  {"PoServicoProprio", "040"},
                  {"PoRefeicaoConvenio", "010"},
                  {"PoRefeicaoTransportadora", "010"},
                  {"PoCestaAlimento", "020"},
                  {"PoAlimentacaoConvenio", "010"},
                  {"TxEmailEstabelecimento", "loja@mercado.com.br"},
                  {"CoCNPJAssociativa", associativa.c_str()},
                  {"VaGlobalAssociativa", "000030000"},
                  {"CoCNPJSindical", sindical.c_str()},
                  {"VaGlobalSindical", "000123456"},
                  {"CoCNPJAssistencial", assistencial.c_str()},
                  {"VaGlobalAssistencial", "000004550"},
                  {"CoCNPJConfederativa", confederativa.c_str()},
                  {"VaGlobalConfederativa", "000000701"},
                  {"InAtividadeAnoBase", "1"},
                  {"InSindicalizada", "1"},
                  {"CoCNPJCentralizada", ""},
                  {"CoCnae2", "4712100"},
                  {"InCentralizada", "2"},
                  {"TxtCnae",
                   "COMÉRCIO VAREJISTA DE MERCADORIAS EM GERAL, COM PREDOMINÂNCIA DE PRODUTOS ALIMENTÍCIOS - "
                   "MINIMERCADOS, MERCEARIAS E ARMAZÉNS"},
                  {"TxtNatJur", "Sociedade Simples Limitada"}});
}

void TesteCamposGravados::vinculoComTodosOsCampos()
{
    Base b;
    insere(b.store, teste::estabelecimentoCompleto(kChave, "COMERCIO EXEMPLO LTDA"));
    // The establishment the employee is recorded under; its fields reappear in the stored row's
    // key columns and in CoCgcVinculado.
    ContextoEstabelecimento ctx;
    ctx.anoBase = kChave.anoBase;
    ctx.inscricao = kChave.inscricao;
    ctx.prefixo = kChave.prefixo;
    ctx.razaoSocial = "COMERCIO EXEMPLO LTDA";
    ctx.tipoInscricao = "1";
    ctx.ceiVinculado = "00000000000000";
    TfmDadosEmpreg f(b.store);
    // No vínculo key is given, so the form starts a new row; later exactly one row is found in
    // BD8Vinc.
    f.define(ctx, std::nullopt);
    mostra(&f);
    const std::string pis = amostra::pis(77), cpf = amostra::cpf(77);
    poe(&f, "dePisPasep", pis.c_str());
    poe(&f, "deNomeEmpregado", "MARIA DA SILVA SOUZA");
    poe(&f, "deNascimento", "10051980");
    poe(&f, "deRaca", "4");
    marca(&f, "rbDeficienteSim");
    // This field and several below start read-only; the flag is cleared before each one is filled.
    f.deDeficiente->setReadOnly(false);
    poe(&f, "deDeficiente", "2");
    // Index 1 of the sex box is stored as InSexo "2".
    f.cbSexo->setCurrentIndex(1);
    poe(&f, "deNacionalidade", "21");
    f.deAnoChegada->setReadOnly(false);
    poe(&f, "deAnoChegada", "1995");
    poe(&f, "deInstrucao", "7");
    // The work card number is padded to eight digits ("01234567"), and the instruction level above
    // to two ("07").
    poe(&f, "deCarteiraTrab", "1234567");
    poe(&f, "deCarteiraTrabSerie", "E0123");
    poe(&f, "deCPF", cpf.c_str());
    poe(&f, "deUsoEmpregado", "MATRICULA 9");
    poe(&f, "deAdmissao", "15032005");
    poe(&f, "deTipoAdmissao", "2");
    // The contract salary "1.500,00" is stored as nine digits of cents, 000150000; the advance
    // notice below is stored the same way.
    poe(&f, "edSalario", "1.500,00");
    poe(&f, "deHoras", "40");
    poe(&f, "deTipoSalContratual", "1");
    poe(&f, "deCBO", "411005");
    poe(&f, "deVinculo", "10");
    poe(&f, "deCodDeslig", "11");
    f.deDataDeslig->setReadOnly(false);
    poe(&f, "deDataDeslig", "1511");
    f.edAvisoPrevio->setReadOnly(false);
    poe(&f, "edAvisoPrevio", "1.500,00");
    poe(&f, "deMunicipioTrabalho", "3550308");
    poe(&f, "dePrimCod", "40");
    poe(&f, "dePrimInicio", "0302");
    poe(&f, "dePrimFim", "2003");
    // Only the first leave is filled; the second and third are stored as "00" codes and "0000"
    // dates, and the 46 days as "046".
    poe(&f, "deAfastQtDias", "46");
    const std::string sindical = amostra::cnpj(600), prim = amostra::cnpj(601), seg = amostra::cnpj(602),
                      assistencial = amostra::cnpj(603), confederativa = amostra::cnpj(604);
    poe(&f, "deCNPJSindical", sindical.c_str());
    // Employee-level union values are eight digits, one fewer than the establishment's: "50,00"
    // becomes 00005000.
    poe(&f, "deValorSindical", "50,00");
    marca(&f, "rbSindicalizadoSim");
    // The associative fields start read-only too; their object names are matched exactly as
    // written, the lower-case "v" included.
    for (const char* n : {"deCNPJPrimeiroAssociativa", "devalorPrimeiroAssociativa",
                          "deCNPJSegundoAssociativa", "deValorSegundoAssociativa"})
        f.findChild<QLineEdit*>(QString::fromLatin1(n))->setReadOnly(false);
    poe(&f, "deCNPJPrimeiroAssociativa", prim.c_str());
    poe(&f, "devalorPrimeiroAssociativa", "20,00");
    poe(&f, "deCNPJSegundoAssociativa", seg.c_str());
    poe(&f, "deValorSegundoAssociativa", "21,50");
    poe(&f, "deCNPJAssistencial", assistencial.c_str());
    poe(&f, "deValorAssistencial", "30,00");
    poe(&f, "deCNPJConfederativa", confederativa.c_str());
    poe(&f, "deValorConfederativa", "40,00");
    // For months 0 to 10 the salary is "1.5mm,00" with mm the zero-padded month index, so January
    // is 1.500,00 (000150000) and November 1.510,00 (000151000); December gets 0,00 and no hours.
    // Hours are the month number stored as three digits, "001" to "011", and "000" for December.
    for (int m = 0; m < 12; ++m) {
        f.edMes[m]->setText(m < 11 ? QStringLiteral("1.5%1,00").arg(m, 2, 10, QLatin1Char('0'))
                                   : QString("0,00"));
        f.deHorasMes[m]->setText(m < 11 ? QString::number(m + 1) : QString());
    }
    // The 13th-salary months are stored as two digits, so "6" becomes "06".
    poe(&f, "deMesAdiantamento", "6");
    poe(&f, "edAdiantamento", "750,00");
    poe(&f, "deMesParcelaFinal", "11");
    poe(&f, "edParcelaFinal", "625,00");
    poe(&f, "deValorGlobalFerias", "1.000,00");
    poe(&f, "deValorGlobalMultas", "2.400,00");
    poe(&f, "deValorGlobalBcoHoras", "300,00");
    // Each global value has its count of competences stored as two digits beside it ("3" becomes
    // "03").
    poe(&f, "deCompetenciaHoras", "3");
    poe(&f, "deValorGlobalDissidio", "120,00");
    poe(&f, "deCompetenciaDissidio", "2");
    poe(&f, "deValorGlobalGratificacoes", "900,00");
    poe(&f, "deCompetenciaGratificacoes", "12");
    // A form that saves closes itself; if it stays open, the failure message lists the text of
    // every dialog shown, which names what the form refused.
    QTest::mouseClick(f.bbOk, Qt::LeftButton);
    QStringList vistos;
    for (const auto& v : b.roteiro.vistos)
        vistos << v.texto;
    QVERIFY2(f.isHidden(), qPrintable(vistos.join(QStringLiteral(" | "))));

    // Exactly one row, the one just typed, is in the employee table.
    const auto gravados = seleciona(b.store, Esquema::instancia().tabela("BD8Vinc"));
    QCOMPARE(gravados.size(), size_t(1));
    // Columns never typed come out with what the save leaves, such as InAlvaraEmpregado "2" and an
    // empty CoMotivoAfastamento; the Txt columns hold the reference descriptions of the codes
    // entered.
    comparaLinha(
        gravados[0],
        {{"AnBase", "2009"},
         {"CoCgcCeiEstabelecimento", kCnpj},
         {"NuPrefixoEstabelecimento", "00"},
         {"CoPisPasepEmpregado", pis.c_str()},
         {"DaAdmissaoEmpregado", "15032005"},
         {"NoEmpregado", "MARIA DA SILVA SOUZA"},
         {"NuSequencialRegistro", ""},
         {"CoCgcVinculado", "00000000000000"},
         {"InInscrEstabelecimento", "1"},
         {"DaDesligamentoEmpregado", "1511"},
         {"CoCbo", "411005"},
         {"DaNascimentoEmpregado", "10051980"},
         {"CoNacionalidade", "21"},
         {"AnChegadaEmpregado", "1995"},
         {"CoInstrucao", "07"},
         {"NuCartTrabEmpregado", "01234567"},
         {"CoCpfEmpregado", cpf.c_str()},
         {"CoTipoAdmissao", "2"},
         {"VaSalContratualEmpregado", "000150000"},
         {"CoTipoSalarioContratual", "1"},
         {"HoSemanaisEmpregado", "40"},
         {"CoVinculo", "10"},
         {"CoCausaDesligamento", "11"},
         {"VaJaneiroEmpregado", "000150000"},
         {"VaFevereiroEmpregado", "000150100"},
         {"VaMarcoEmpregado", "000150200"},
         {"VaAbrilEmpregado", "000150300"},
         {"VaMaioEmpregado", "000150400"},
         {"VaJunhoEmpregado", "000150500"},
         {"VaJulhoEmpregado", "000150600"},
         {"VaAgostoEmpregado", "000150700"},
         {"VaSetembroEmpregado", "000150800"},
         {"VaOutubroEmpregado", "000150900"},
         {"VaNovembroEmpregado", "000151000"},
         {"VaDezembroEmpregado", "000000000"},
         {"Me13AdiantamentoEmpregado", "06"},
         {"Va13AdiantamentoEmpregado", "000075000"},
         {"Me13ParcelaFinalEmpregado", "11"},
         {"Va13ParcelaFinalEmpregado", "000062500"},
         {"TxUsoEmpregado", "MATRICULA 9"},
         {"CoTipoRaca", "4"},
         {"InDeficienteFisico", "1"},
         {"VaAvisoPrevioEmpregado", "000150000"},
         {"InAlvaraEmpregado", "2"},
         {"InSexo", "2"},
         {"CoMotivoPrimAfas", "40"},
         {"DaInicioprimeiroAfas", "0302"},
         {"DaFinalPrimeiroAfas", "2003"},
         {"CoMotivoSeguAfas", "00"},
         {"DaInicioSegundoAfas", "0000"},
         {"DaFinalSegundoAfas", "0000"},
         {"CoMotivoTercAfas", "00"},
         {"DaInicioTerceiroAfas", "0000"},
         {"DaFinalTerceiroAfas", "0000"},
         {"QtDiasAfas", "046"},
         {"CoMotivoAfastamento", ""},
         {"CoCNPJSindical", sindical.c_str()},
         {"VaGlobalSindical", "00005000"},
         {"CoCNPJPrimAssociativa", prim.c_str()},
         {"VaGlobalPrimAssociativa", "00002000"},
         {"CoCNPJSegAssociativa", seg.c_str()},
         {"VaGlobalSegAssociativa", "00002150"},
         {"CoCNPJAssistencial", assistencial.c_str()},
         {"VaGlobalAssistencial", "00003000"},
         {"CoCNPJConfederativa", confederativa.c_str()},
         {"VaGlobalConfederativa", "00004000"},
         {"VaGlobalFerias", "00100000"},
         {"VaGlobalMultas", "00240000"},
         {"VaGlobalBcoHoras", "00030000"},
         {"QtCompBcoHoras", "03"},
         {"VaGlobalDissidio", "00012000"},
         {"QtCompDissidio", "02"},
         {"VaGlobalGratificacoes", "00090000"},
         {"QtCompGratificacoes", "12"},
         {"CoMunicipioTrabalho", "3550308"},
         {"NoMunicipioTrabalho", "São Paulo"},
         {"SgUfTrabalho", "SP"},
         {"HoTrabalhadasJaneiro", "001"},
         {"HoTrabalhadasFevereiro", "002"},
         {"HoTrabalhadasMarco", "003"},
         {"HoTrabalhadasAbril", "004"},
         {"HoTrabalhadasMaio", "005"},
         {"HoTrabalhadasJunho", "006"},
         {"HoTrabalhadasJulho", "007"},
         {"HoTrabalhadasAgosto", "008"},
         {"HoTrabalhadasSetembro", "009"},
         {"HoTrabalhadasOutubro", "010"},
         {"HoTrabalhadasNovembro", "011"},
         {"HoTrabalhadasDezembro", "000"},
         {"SeCartTrabEmpregado", "E0123"},
         {"CoDeficienteFisico", "2"},
         {"InSindicalizadoVinculo", "1"},
         {"TxtCBO", "Auxiliar de escritório"},
         {"TxtVinculo", "Trabalhador urbano vinculado a empregador pessoa jurídica por contrato de trabalho "
                        "regido pela CLT,"},
         {"TxtAdmisao", "Admissão de empregado com emprego anterior (reemprego)"},
         {"TxtRaca", "Preta"},
         {"TxtDesligamento", "Rescisão de contrato de trabalho sem justa causa por iniciativa do empregador"},
         {"TxtInstrucao", "Ensino médio completo"},
         {"TxtSalario", "Mensal"},
         {"TxtNacionalidade", "Argentina"}});
}

// Widths follow the store's columns (a money column of nine digits takes
// "9.999.999,99"), and F1's topic of a control comes from the form's table.
void TesteCamposGravados::larguraEAjudaDosCampos()
{
    Base b;
    insere(b.store, teste::estabelecimentoCompleto(kChave, "COMERCIO EXEMPLO LTDA"));
    TfmDadosEstab estab(b.store);
    estab.define(kChave, false);
    mostra(&estab);
    // Widths come from the store's columns: 52 for the name, 6 for the number, and 12 for a
    // nine-digit money column, since "9.999.999,99" is seven digits, two dots, a comma and two
    // cents.
    QCOMPARE(estab.deRazao->maxLength(), 52);
    QCOMPARE(estab.deNumero->maxLength(), 6);
    QCOMPARE(estab.deValorSindical->maxLength(), 12);
    // Help topics are looked up per control, radio buttons included.
    QCOMPARE(VinculoCampos::topicoAjuda(estab.findChild<QRadioButton*>("rbPorte2")), 55);
    QCOMPARE(VinculoCampos::topicoAjuda(estab.deCEP), 39);
    QCOMPARE(VinculoCampos::topicoAjuda(estab.deTelefone), 45);
    // The establishment form is closed before the employee row is built.
    estab.reject();

    // A salary of millions shows whole (its field took ten characters, so "1.234.567,89" lost its cents).
    Registro v(Esquema::instancia().tabela("BD8Vinc"));
    // The row is written directly, not through the form, so what is tested is how the form loads
    // it; money columns hold cents, so the nine digits 123456789 must show as 1.234.567,89 and the
    // eight digits 12345678 as 123.456,78.
    for (auto [coluna, valor] : {std::pair{"AnBase", "2009"},
                                 {"CoCgcCeiEstabelecimento", kCnpj},
                                 {"NuPrefixoEstabelecimento", "00"},
                                 {"InInscrEstabelecimento", "1"},
                                 {"CoPisPasepEmpregado", "12056412547"},
                                 {"DaAdmissaoEmpregado", "01022009"},
                                 {"NoEmpregado", "FULANO DE TAL"},
                                 {"CoCbo", "411005"},
                                 {"CoCgcVinculado", "00000000000000"},
                                 {"VaSalContratualEmpregado", "123456789"},
                                 {"VaGlobalFerias", "12345678"}})
        v[coluna] = valor;
    insere(b.store, v);
    ContextoEstabelecimento ctx;
    ctx.anoBase = "2009";
    ctx.inscricao = kCnpj;
    ctx.prefixo = "00";
    ctx.tipoInscricao = "1";
    ctx.ceiVinculado = "00000000000000";
    TfmDadosEmpreg f(b.store);
    // Passing the row's key makes the form load that stored row instead of starting a new one.
    f.define(ctx, chaveVinculo(v));
    QCOMPARE(f.edSalario->text(), QStringLiteral("1.234.567,89"));
    QCOMPARE(f.deValorGlobalFerias->text(), QStringLiteral("123.456,78"));
    QCOMPARE(f.deNomeEmpregado->maxLength(), 52);
    QCOMPARE(VinculoCampos::topicoAjuda(f.rbAlvaraNao), 82);
    // deHorasMes is indexed by month from 0, so index 3 is April's hours field.
    QCOMPARE(VinculoCampos::topicoAjuda(f.deHorasMes[3]), 178);
    QCOMPARE(VinculoCampos::topicoAjuda(f.cbSexo), 68);
}

// QTEST_MAIN creates the application the widgets need and runs the three slots.
QTEST_MAIN(TesteCamposGravados)
#include "tst_camposGravados.moc"
