/*
 * Builds and fills the page for one employee bond of the current establishment, spread over five
 * tabs. The constructor creates the fields through ficha; where a table drives them, each editor
 * is named "ed" plus a record field. atualiza reads the current bond from the shared TfmConsulta
 * and writes the same names with ficha.poe. The static tables serve both sides, so a row added to
 * a table is both laid out and filled. vai steps the employee index held by TfmConsulta, and
 * Voltar returns to the employee list.
 */
#include "wizards/ufmConsulta05.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "core/engine/ConsultaArquivo.h"
#include "core/reports/ExibicaoRelatorio.h"
#include "core/rules/Formatos.h"
#include "core/rules/Primitivas.h"
#include "core/rules/Referencias.h"

namespace orvela {

namespace {

// Gives the editor name for a record field, "ed" followed by the field name; for example,
// "CoCNPJSindical" gives "edCoCNPJSindical".
QString nome(const char* campo)
{
    return QStringLiteral("ed") + QString::fromLatin1(campo);
}

// These month names, without accents, are used to build names: the editors "edVa" plus month and
// the record fields "Va" plus month plus "Empregado", for example "VaJaneiroEmpregado".
// kRotulosMeses holds the displayed labels in the same order.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
const char* const kRotulosMeses[] = {
    "Janeiro:", "Fevereiro:", "Março:",    "Abril:",   "Maio:",     "Junho:",
    "Julho:",   "Agosto:",    "Setembro:", "Outubro:", "Novembro:", "Dezembro:"};

// The three absences: reason, start and end.
const struct {
    // Row i holds the field names of absence i + 1; the constructor and atualiza both index the
    // table from 0 to 2 and number the editors 1 to 3.
    const char* motivo;
    const char* inicio;
    const char* fim;
} kAfastamentos[] = {
    {"CoMotivoPrimAfas", "DaInicioprimeiroAfas", "DaFinalPrimeiroAfas"},
    {"CoMotivoSeguAfas", "DaInicioSegundoAfas", "DaFinalSegundoAfas"},
    {"CoMotivoTercAfas", "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"},
};

// The employee's contributions: entity CNPJ and amount.
const struct {
    // Each row gives a label and two record fields, and each editor is named with nome() on its
    // field.
    const char* rotulo;
    const char* cnpj;
    const char* valor;
} kContribuicoes[] = {
    {"Sindical:", "CoCNPJSindical", "VaGlobalSindical"},
    {"1ª Associativa:", "CoCNPJPrimAssociativa", "VaGlobalPrimAssociativa"},
    {"2ª Associativa:", "CoCNPJSegAssociativa", "VaGlobalSegAssociativa"},
    {"Assistencial:", "CoCNPJAssistencial", "VaGlobalAssistencial"},
    {"Confederativa:", "CoCNPJConfederativa", "VaGlobalConfederativa"},
};

// Termination pay: amount and, where there is one, the months it covers.
const struct {
    // A null meses means the row has no months field, and both the constructor and atualiza then
    // skip the Meses editor.
    const char* rotulo;
    const char* valor;
    const char* meses;
} kRescisao[] = {
    {"Férias indenizadas:", "VaGlobalFerias", nullptr},
    {"Multa por rescisão:", "VaGlobalMultas", nullptr},
    {"Banco de horas:", "VaGlobalBcoHoras", "QtCompBcoHoras"},
    {"Dissídio coletivo:", "VaGlobalDissidio", "QtCompDissidio"},
    {"Gratificações:", "VaGlobalGratificacoes", "QtCompGratificacoes"},
};

// Returns a tab page with a grid at the top and a stretch below, and hands that grid back through
// grade for the caller to fill.
QWidget* pagina(QGridLayout*& grade)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    grade = new QGridLayout;
    l->addLayout(grade);
    l->addStretch();
    return w;
}

}  // namespace

TfmConsulta05::TfmConsulta05(TfmConsulta& consulta) : consulta_(consulta)
{
    setObjectName(QStringLiteral("fmConsulta05"));
    pcPaginas = new QTabWidget;
    pcPaginas->setObjectName(QStringLiteral("pcPaginas"));

    // g is reassigned by each pagina call, so every ficha.campo call after it lands on the newest
    // page.
    QGridLayout* g = nullptr;
    QWidget* pessoais = pagina(g);
    ficha.campo(g, 0, 0, QStringLiteral("PIS/PASEP:"), QStringLiteral("edPis"));
    ficha.campo(g, 0, 1, QStringLiteral("CPF:"), QStringLiteral("edCpf"));
    ficha.campo(g, 1, 0, QStringLiteral("Nome:"), QStringLiteral("edNome"), 2);
    ficha.campo(g, 2, 0, QStringLiteral("Data de Nascimento:"), QStringLiteral("edNascimento"));
    ficha.campo(g, 2, 1, QStringLiteral("Sexo:"), QStringLiteral("edSexo"));
    ficha.campo(g, 3, 0, QStringLiteral("CTPS Número:"), QStringLiteral("edCtps"));
    ficha.campo(g, 3, 1, QStringLiteral("Série:"), QStringLiteral("edSerie"));
    ficha.campo(g, 4, 0, QStringLiteral("Nacionalidade:"), QStringLiteral("edNacionalidade"));
    ficha.campo(g, 4, 1, QStringLiteral("Ano de Chegada:"), QStringLiteral("edChegada"));
    ficha.campo(g, 5, 0, QStringLiteral("Grau de Instrução:"), QStringLiteral("edInstrucao"), 2);
    ficha.campo(g, 6, 0, QStringLiteral("Raça/Cor:"), QStringLiteral("edRaca"), 2);
    ficha.campo(g, 7, 0, QStringLiteral("Deficiência:"), QStringLiteral("edDeficiencia"), 2);
    ficha.campo(g, 8, 0, QStringLiteral("Uso da Empresa:"), QStringLiteral("edUso"));

    QWidget* contrato = pagina(g);
    ficha.campo(g, 0, 0, QStringLiteral("Data de Admissão:"), QStringLiteral("edAdmissao"));
    ficha.campo(g, 0, 1, QStringLiteral("Horas Semanais:"), QStringLiteral("edHoras"));
    ficha.campo(g, 1, 0, QStringLiteral("Tipo de Admissão:"), QStringLiteral("edTipoAdmissao"), 2);
    ficha.campo(g, 2, 0, QStringLiteral("Salário Contratual:"), QStringLiteral("edSalario"));
    ficha.campo(g, 2, 1, QStringLiteral("Tipo de Salário:"), QStringLiteral("edTipoSalario"));
    ficha.campo(g, 3, 0, QStringLiteral("CBO:"), QStringLiteral("edCbo"), 2);
    ficha.campo(g, 4, 0, QStringLiteral("Vínculo:"), QStringLiteral("edVinculo"), 2);
    ficha.campo(g, 5, 0, QStringLiteral("Causa do Desligamento:"), QStringLiteral("edCausa"), 2);
    ficha.campo(g, 6, 0, QStringLiteral("Data do Desligamento:"), QStringLiteral("edDesligamento"));
    ficha.campo(g, 6, 1, QStringLiteral("Alvará:"), QStringLiteral("edAlvara"));
    ficha.campo(g, 7, 0, QStringLiteral("Aviso Prévio Indenizado:"), QStringLiteral("edAvisoPrevio"));
    ficha.campo(g, 7, 1, QStringLiteral("Sindicalizado:"), QStringLiteral("edSindicalizado"));
    ficha.campo(g, 8, 0, QStringLiteral("Município de Trabalho:"), QStringLiteral("edMunicipioTrabalho"), 2);

    QWidget* remuneracoes = pagina(g);
    // Month m goes to row m % 6, column m / 6: January to June fill column 0 and July to December
    // column 1, leaving rows 6 and 7 for the 13th salary.
    for (int m = 0; m < 12; ++m)
        ficha.campo(g, m % 6, m / 6, QString::fromUtf8(kRotulosMeses[m]),
                    QStringLiteral("edVa") + QString::fromLatin1(kMeses[m]));
    ficha.campo(g, 6, 0, QStringLiteral("13º Adiantamento - Mês:"), QStringLiteral("edMes13Adiantamento"));
    ficha.campo(g, 6, 1, QStringLiteral("Valor:"), QStringLiteral("edVa13Adiantamento"));
    ficha.campo(g, 7, 0, QStringLiteral("13º Parcela Final - Mês:"), QStringLiteral("edMes13Final"));
    ficha.campo(g, 7, 1, QStringLiteral("Valor:"), QStringLiteral("edVa13Final"));

    QWidget* afastamentos = pagina(g);
    // Absence i uses rows 2i and 2i + 1, with the reason alone across its row and a trailing 3.
    // For i = 2 that is rows 4 and 5, so the total goes on row 6.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        ficha.campo(g, i * 2, 0, QStringLiteral("Motivo %1:").arg(n), QStringLiteral("edMotivo") + n, 3);
        ficha.campo(g, i * 2 + 1, 0, QStringLiteral("Início:"), QStringLiteral("edInicio") + n);
        ficha.campo(g, i * 2 + 1, 1, QStringLiteral("Fim:"), QStringLiteral("edFim") + n);
    }
    ficha.campo(g, 6, 0, QStringLiteral("Total de Dias:"), QStringLiteral("edDiasAfastamento"));

    QWidget* contribuicoes = pagina(g);
    // linha keeps counting across both tables: the 5 contributions take rows 0 to 4 and the 5
    // termination entries take rows 5 to 9.
    int linha = 0;
    for (const auto& c : kContribuicoes) {
        ficha.campo(g, linha, 0, QStringLiteral("CNPJ ") + QString::fromUtf8(c.rotulo), nome(c.cnpj));
        ficha.campo(g, linha++, 1, QStringLiteral("Valor:"), nome(c.valor));
    }
    for (const auto& c : kRescisao) {
        ficha.campo(g, linha, 0, QString::fromUtf8(c.rotulo), nome(c.valor));
        if (c.meses)
            ficha.campo(g, linha, 1, QStringLiteral("Meses:"), nome(c.meses));
        ++linha;
    }

    pcPaginas->addTab(pessoais, QStringLiteral("&Dados Pessoais"));
    pcPaginas->addTab(contrato, QStringLiteral("&Vínculo"));
    pcPaginas->addTab(remuneracoes, QStringLiteral("&Remunerações"));
    pcPaginas->addTab(afastamentos, QStringLiteral("Afa&stamentos"));
    pcPaginas->addTab(contribuicoes, QStringLiteral("Con&tribuições e Rescisão"));

    bbAnterior = botaoConsulta(QStringLiteral("< &Anterior"), "bbAnterior");
    bbProximo = botaoConsulta(QStringLiteral("&Próximo >"), "bbProximo");
    bbVoltar = botaoConsulta(QStringLiteral("Vo&ltar"), "bbVoltar");
    bbFechar = botaoConsulta(QStringLiteral("&Fechar"), "bbFechar");
    auto* botoes = linhaBotoesConsulta({bbAnterior, bbProximo}, {bbVoltar, bbFechar});

    auto* l = new QVBoxLayout(this);
    l->addWidget(pcPaginas, 1);
    l->addLayout(botoes);

    connect(bbAnterior, &QPushButton::clicked, this, [this] { vai(-1); });
    connect(bbProximo, &QPushButton::clicked, this, [this] { vai(1); });
    connect(bbVoltar, &QPushButton::clicked, this, [this] { consulta_.mostra(TfmConsulta::Empregados); });
    connect(bbFechar, &QPushButton::clicked, this, [this] { consulta_.fecha(); });
}

// Steps the shared employee index by passo and redraws; if the pressed button was just switched
// off at either end of the list, the focus goes to the opposite one.
void TfmConsulta05::vai(int passo)
{
    consulta_.defineEmpregado(consulta_.empregadoAtual() + passo);
    atualiza();
    if (!focusWidget() || !focusWidget()->isEnabled())
        (passo < 0 ? bbProximo : bbAnterior)->setFocus();
}

void TfmConsulta05::atualiza()
{
    const int atual = consulta_.empregadoAtual();
    const int total = int(consulta_.empregados().size());
    // A negative atual switches both buttons off. With 4 employees and atual 3, the test 3 + 1 < 4
    // fails and Próximo is off.
    bbAnterior->setEnabled(atual > 0);
    bbProximo->setEnabled(atual >= 0 && atual + 1 < total);
    const Registro vazio(Esquema::instancia().tabela("te8Vinc"));
    // Without a current bond, an empty record of table "te8Vinc" is read instead, so each lookup
    // below still has a record.
    const Registro& v = consulta_.vinculo() ? *consulta_.vinculo() : vazio;
    const Referencias& ref = consulta_.referencias();
    // Fills the bond's code-and-description fields; unlike the establishment page, it calls
    // CodigoDescrito without the reference tables.
    auto descrito = [&](const char* codigo) { return CodigoDescrito(v, codigo); };

    ficha.poe("edPis", FormataPis(v["CoPisPasepEmpregado"]));
    // A CPF that Apara leaves empty is shown blank instead of being passed to FormataInscricao.
    ficha.poe("edCpf", Apara(v["CoCpfEmpregado"]).empty() ? std::string()
                                                          : FormataInscricao(v["CoCpfEmpregado"], "4"));
    ficha.poe("edNome", v["NoEmpregado"]);
    ficha.poe("edNascimento", dataConsulta(v["DaNascimentoEmpregado"]));
    ficha.poe("edSexo", sexoConsulta(v["InSexo"]));
    ficha.poe("edCtps", v["NuCartTrabEmpregado"]);
    ficha.poe("edSerie", v["SeCartTrabEmpregado"]);
    ficha.poe("edNacionalidade", descrito("CoNacionalidade"));
    ficha.poe("edChegada", DisplayTrim(v["AnChegadaEmpregado"]));
    ficha.poe("edInstrucao", descrito("CoInstrucao"));
    ficha.poe("edRaca", descrito("CoTipoRaca"));
    ficha.poe("edDeficiencia", deficienciaConsulta(v["InDeficienteFisico"], v["CoDeficienteFisico"], ref));
    ficha.poe("edUso", v["TxUsoEmpregado"]);

    ficha.poe("edAdmissao", dataConsulta(v["DaAdmissaoEmpregado"]));
    ficha.poe("edHoras", v["HoSemanaisEmpregado"]);
    ficha.poe("edTipoAdmissao", descrito("CoTipoAdmissao"));
    const std::string& salario = v["VaSalContratualEmpregado"];
    // A salary that Apara leaves empty is formatted as the string of nine zeros instead.
    ficha.poe("edSalario", DisplayRemuneracao(Apara(salario).empty() ? "000000000" : salario));
    ficha.poe("edTipoSalario", descrito("CoTipoSalarioContratual"));
    ficha.poe("edCbo", descrito("CoCbo"));
    ficha.poe("edVinculo", descrito("CoVinculo"));
    ficha.poe("edCausa", descrito("CoCausaDesligamento"));
    const Registro* e = consulta_.estabelecimento();
    // The dismissal date is shown together with AnoBase and the establishment's closing year. That
    // year comes through AnoEncerramento when an establishment is current, and is empty otherwise.
    ficha.poe("edDesligamento",
              DisplayDataDeslig(v["DaDesligamentoEmpregado"],
                                e ? AnoEncerramento((*e)["DaEncerramentoAtividade"]) : std::string(),
                                AnoBase));
    ficha.poe("edAlvara", alvaraConsulta(v["InAlvaraEmpregado"]));
    ficha.poe("edAvisoPrevio", DisplayRemuneracao(v["VaAvisoPrevioEmpregado"]));
    // Only "1" reads as Sim; every other value reads as Não.
    ficha.poe("edSindicalizado", v["InSindicalizadoVinculo"] == "1" ? "Sim" : "Não");
    const std::string municipio = DisplayCodMunicipio(v["CoMunicipioTrabalho"]);
    // When DisplayCodMunicipio gives an empty string, the whole field stays blank, name included.
    // Otherwise it shows "code - name", with " / " and the state added when SgUfTrabalho is not
    // empty.
    ficha.poe("edMunicipioTrabalho",
              municipio.empty()
                  ? std::string()
                  : municipio + " - " + v["NoMunicipioTrabalho"] +
                        (v["SgUfTrabalho"].empty() ? std::string() : " / " + v["SgUfTrabalho"]));

    // Each month's amount comes from the field "Va" + month + "Empregado", matching the editor
    // "edVa" + month built in the constructor.
    for (int m = 0; m < 12; ++m)
        ficha.poe(QStringLiteral("edVa") + QString::fromLatin1(kMeses[m]),
                  DisplayRemuneracao(v[std::string("Va") + kMeses[m] + "Empregado"]));
    ficha.poe("edMes13Adiantamento", NomeMes(v["Me13AdiantamentoEmpregado"]));
    ficha.poe("edVa13Adiantamento", DisplayRemuneracao(v["Va13AdiantamentoEmpregado"]));
    ficha.poe("edMes13Final", NomeMes(v["Me13ParcelaFinalEmpregado"]));
    ficha.poe("edVa13Final", DisplayRemuneracao(v["Va13ParcelaFinalEmpregado"]));

    for (int i = 0; i < 3; ++i) {
        const auto& a = kAfastamentos[i];
        const QString n = QString::number(i + 1);
        const std::string& motivo = v[a.motivo];
        // A reason that SoZeros finds to be all zeros after Apara is shown blank; any other reason
        // shows its code with the description from the Afastamento reference table.
        ficha.poe(QStringLiteral("edMotivo") + n,
                  SoZeros(Apara(motivo))
                      ? std::string()
                      : codigoDescrito(motivo, ref.descricao(TabelaRef::Afastamento, motivo)));
        ficha.poe(QStringLiteral("edInicio") + n, DisplayDatas(v[a.inicio]));
        ficha.poe(QStringLiteral("edFim") + n, DisplayDatas(v[a.fim]));
    }
    ficha.poe("edDiasAfastamento", DisplayTrim(v["QtDiasAfas"]));

    // Contribution and termination amounts go through DisplayValorTotal; months are shown only for
    // rows whose meses is set.
    for (const auto& c : kContribuicoes) {
        ficha.poe(nome(c.cnpj), DisplayCNPJ(v[c.cnpj]));
        ficha.poe(nome(c.valor), DisplayValorTotal(v[c.valor]));
    }
    for (const auto& c : kRescisao) {
        ficha.poe(nome(c.valor), DisplayValorTotal(v[c.valor]));
        if (c.meses)
            ficha.poe(nome(c.meses), DisplayTrim(v[c.meses]));
    }
}

}  // namespace orvela
