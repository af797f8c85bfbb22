/*
 * Builds the complete and summary establishment reports. `percorreDeclaracao` calls back once for
 * each establishment, with its responsible record, and once for each of its bonds. The two lambdas
 * share the body `h`, the bond count, the closing year and, in summary mode, the open bond table.
 * An establishment's start closes the previous one and opens a new part, and long bond lists are
 * cut into further parts with `kQuebraParte`. The complete report writes a full block for each
 * bond, and the summary writes one table row for each bond.
 */
#include "core/common/Programa.h"
#include "core/reports/CodigoDescrito.h"
#include "core/reports/ExibicaoRelatorio.h"
#include "core/rules/Formatos.h"
#include "core/rules/Primitivas.h"
#include "reports/documento/Layouts.h"

namespace orvela::relatorios {

namespace {

using Pares = QList<QPair<QString, QString>>;

// Bonds (complete) and rows (summary) laid out together at most.
constexpr long kVinculosPorParte = 100;
// A complete bond block is large, so a part holds 100 of them. A summary row is one line, so a
// part holds 1500 rows.
constexpr long kLinhasPorParte = 1500;

QString t(const std::string& s)
{
    // Trims the value with `Apara` before escaping it, so padding from the fixed-width fields does
    // not reach the page.
    return texto(std::string(Apara(s)));
}

// A code and its description (the reference table's whole text where it has one).
QString codigoTexto(const Referencias& ref, const Registro& r, const char* codigo)
{
    // Escapes the text that `CodigoDescrito` returns for the field `codigo`, with `ref` as its
    // reference tables.
    return texto(CodigoDescrito(r, codigo, &ref));
}

// An amount and, when there are any, the months it covers.
QString comMeses(const std::string& valor, const std::string& meses)
{
    // The month count is added only when `meses` is all digits and not all zeros. For example,
    // "012" gives " (12 meses)" after the leading zeros are stripped, while "000" shows the amount
    // alone.
    QString s = t(DisplayValorTotal(valor));
    if (SoDigitos(meses) && !SoZeros(meses))
        s += " (" + t(TiraZerosEsquerda(meses)) + " meses)";
    return s;
}

QString responsavel(const Registro& r)
{
    // Header block for the responsible record passed with each establishment. It is repeated at
    // the start of every establishment, so each part names who is responsible.
    QString h = subtitulo("Responsável pela declaração");
    h += pares({
        {"Inscrição", t(DisplayCGCCei(r["CoCgcCeiResponsavel"], r["InInscrResponsavel"]))},
        {"Nome", t(r["NoResponsavelArquivo"])},
        {"Endereço",
         endereco(r["EdLogradouroRespArquivo"], r["NuLogradouroRespArquivo"], r["TxComplementoRespArquivo"])},
        {"Bairro", t(r["NoBairroRespArquivo"])},
        {"CEP", cep(r["CoCepRespArquivo"])},
        {"Município", t(DisplayCodMunicipio(r["CoMunicipioRespArquivo"])) + " " +
                          t(r["NoMunicipioRespArquivo"]) + " - " + t(r["SgUfRespArquivo"])},
        {"Telefone", telefone(r["NuFoneDDD"], r["NuFoneAssinante"])},
        {"E-mail", t(r["TxEMailRespArquivo"])},
        {"Responsável", t(r["NoResponsavelDeclaracao"])},
        {"CPF do responsável", t(DisplayCPF(r["CoCpfResponsavel"]))},
    });
    return h;
}

QString estabelecimento(const Referencias& ref, const Registro& e)
{
    // The heading identifies the establishment by its inscription and masked prefix, and its
    // fields follow in two columns.
    QString h = subtitulo("Estabelecimento " +
                          t(DisplayCGCCei(e["CoCgcCeiEstabelecimento"], e["InInscrEstabelecimento"])) + " " +
                          t(MascaraPrefixo(e["NuPrefixoEstabelecimento"])));
    Pares p = {
        {"Razão social", t(DisplayBranco(e["NoRazaoEstabelecimento"]))},
        {"CEI vinculado", t(DisplayCeiVinculado(e["CoCgcVinculado"]))},
        {"Endereço",
         endereco(e["EdEstabelecimento"], e["NuEnderecoEstabelecimento"], e["TxComplemEstabelecimento"])},
        {"Bairro", t(e["NoBairroEstabelecimento"])},
        {"CEP", cep(e["CoCepEstabelecimento"])},
        {"Município", t(DisplayCodMunicipio(e["CoMunicipio"])) + " " + t(e["NoMunicEstabelecimento"]) +
                          " - " + t(e["SgUf"])},
        {"Telefone", telefone(e["NuDDD"], e["NuTelefone"])},
        {"E-mail", t(e["TxEmailEstabelecimento"])},
        {"CNAE", codigoTexto(ref, e, "CoCnae2")},
        {"Natureza jurídica", codigoTexto(ref, e, "CoNaturezaJuridica")},
        {"Proprietários", t(DisplayTrim(e["NuProprietEstabelecimento"]))},
        {"Mês data-base", t(e["MeDataBase"])},
        {"Vínculos declarados", t(DisplayTrim(e["NuVinculosEstabelecimento"]))},
        {"Declaração sem vínculos", simNao(e["InTukaNegEstabelecimento"])},
        {"Porte", t(e["InPorte"])},
        {"Optante pelo Simples", simNao(e["InOptanteSimples"])},
        {"Encerramento de atividade", simNao(e["InEncerramentoAtividade"])},
        {"Data de encerramento", t(DisplayDataEncerramento(e["DaEncerramentoAtividade"]))},
        {"Participa do PAT", simNao(e["InParticipaPAT"])},
        {"PAT até 5 salários", t(DisplayTrim(e["NuVinculoPatMenor5"]))},
        {"PAT acima de 5 salários", t(DisplayTrim(e["NuVinculoPatMaior5"]))},
        {"Cozinha própria", t(DisplayTrimPAT(e["PoAdmCozinha"]))},
        {"Serviço próprio", t(DisplayTrimPAT(e["PoServicoProprio"]))},
        {"Refeição-convênio", t(DisplayTrimPAT(e["PoRefeicaoConvenio"]))},
        {"Refeições transportadas", t(DisplayTrimPAT(e["PoRefeicaoTransportadora"]))},
        {"Cesta de alimentos", t(DisplayTrimPAT(e["PoCestaAlimento"]))},
        {"Alimentação-convênio", t(DisplayTrimPAT(e["PoAlimentacaoConvenio"]))},
        {"Contribuição associativa",
         t(DisplayCNPJ(e["CoCNPJAssociativa"])) + " " + t(DisplayRemuneracao(e["VaGlobalAssociativa"]))},
        {"Contribuição sindical",
         t(DisplayCNPJ(e["CoCNPJSindical"])) + " " + t(DisplayRemuneracao(e["VaGlobalSindical"]))},
        {"Contribuição assistencial",
         t(DisplayCNPJ(e["CoCNPJAssistencial"])) + " " + t(DisplayRemuneracao(e["VaGlobalAssistencial"]))},
        {"Contribuição confederativa",
         t(DisplayCNPJ(e["CoCNPJConfederativa"])) + " " + t(DisplayRemuneracao(e["VaGlobalConfederativa"]))},
        {"Atividade no ano-base", simNao(e["InAtividadeAnoBase"])},
        {"Sindicalizada", simNao(e["InSindicalizada"])},
    };
    return h + pares(p);
}

// Field names use the unaccented month spelling, as in "VaMarcoEmpregado", while the page shows
// `kMesesAcento`. The two arrays must stay index-aligned.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
const char* const kMesesAcento[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                    "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

QString vinculoCompleto(const Referencias& ref, const Registro& v, const std::string& anoEncerramento,
                        int anoBase)
{
    // Full block for one bond. `anoEncerramento` and `anoBase` are passed only to
    // `DisplayDataDeslig` for the dismissal date.
    QString h =
        "<p><b>" + t(FormataPis(v["CoPisPasepEmpregado"])) + " &nbsp; " + t(v["NoEmpregado"]) + "</b></p>\n";
    Pares p = {
        {"Admissão", t(FormataData(v["DaAdmissaoEmpregado"]))},
        {"Tipo de admissão", codigoTexto(ref, v, "CoTipoAdmissao")},
        {"Nascimento", t(FormataData(v["DaNascimentoEmpregado"]))},
        {"Sexo", t(v["InSexo"] == "1"   ? "Masculino"
                   : v["InSexo"] == "2" ? "Feminino"
                                        : v["InSexo"])},
        {"CPF", t(DisplayCPF(v["CoCpfEmpregado"]))},
        {"CTPS", t(v["NuCartTrabEmpregado"]) + " série " + t(v["SeCartTrabEmpregado"])},
        {"Nacionalidade", codigoTexto(ref, v, "CoNacionalidade")},
        {"Ano de chegada", t(DisplayTrim(v["AnChegadaEmpregado"]))},
        {"Instrução", codigoTexto(ref, v, "CoInstrucao")},
        {"Raça/cor", codigoTexto(ref, v, "CoTipoRaca")},
        {"Deficiência",
         simNao(v["InDeficienteFisico"]) +
             (v["InDeficienteFisico"] == "1" ? " - tipo " + t(v["CoDeficienteFisico"]) : QString())},
        {"CBO", codigoTexto(ref, v, "CoCbo")},
        {"Vínculo", codigoTexto(ref, v, "CoVinculo")},
        {"CEI vinculado", t(DisplayCeiVinculado(v["CoCgcVinculado"]))},
        {"Salário contratual", t(DisplayRemuneracao(v["VaSalContratualEmpregado"]))},
        {"Tipo de salário", codigoTexto(ref, v, "CoTipoSalarioContratual")},
        {"Horas semanais", t(v["HoSemanaisEmpregado"])},
        {"Município de trabalho", t(DisplayCodMunicipio(v["CoMunicipioTrabalho"])) + " " +
                                      t(v["NoMunicipioTrabalho"]) + " " + t(v["SgUfTrabalho"])},
        {"Desligamento", t(DisplayDataDeslig(v["DaDesligamentoEmpregado"], anoEncerramento, anoBase))},
        {"Causa do desligamento", t(DisplayTrim(v["CoCausaDesligamento"])) +
                                      (DescricaoDe(v, "CoCausaDesligamento", &ref).empty()
                                           ? QString()
                                           : " - " + t(DescricaoDe(v, "CoCausaDesligamento", &ref)))},
        {"Aviso prévio indenizado", t(DisplayRemuneracao(v["VaAvisoPrevioEmpregado"]))},
        {"Alvará judicial", simNao(v["InAlvaraEmpregado"])},
        {"Sindicalizado", simNao(v["InSindicalizadoVinculo"])},
        {"Uso da empresa", t(v["TxUsoEmpregado"])},
    };
    h += pares(p);

    Tabela rem({"Mês", "Remuneração", "Horas", "Mês", "Remuneração", "Horas"}, {14, 20, 8, 14, 20, 8});
    // Six rows pair month m with month m+6. Row 0 holds Janeiro and Julho, and row 5 holds Junho
    // and Dezembro. The amount field is "Va"+month+"Empregado", and the hours field is
    // "HoTrabalhadas"+month.
    for (int m = 0; m < 6; ++m) {
        QStringList l;
        for (int k : {m, m + 6})
            l << kMesesAcento[k] << t(DisplayRemuneracao(v[std::string("Va") + kMeses[k] + "Empregado"]))
              << t(DisplayTrim(v[std::string("HoTrabalhadas") + kMeses[k]]));
        rem.linha(l);
    }
    h += rem.html();
    h += pares({
        {"13º adiantamento", t(DisplayRemuneracao(v["Va13AdiantamentoEmpregado"])) + " (mês " +
                                 t(v["Me13AdiantamentoEmpregado"]) + ")"},
        {"13º parcela final", t(DisplayRemuneracao(v["Va13ParcelaFinalEmpregado"])) + " (mês " +
                                  t(v["Me13ParcelaFinalEmpregado"]) + ")"},
    });

    Tabela af({"Afastamento", "Motivo", "Início", "Fim"}, {25, 25, 25, 25});
    // The field names of the three leave slots: motive, start date and end date. All three rows
    // are always written, even when a slot is blank.
    const char* afs[][3] = {{"CoMotivoPrimAfas", "DaInicioprimeiroAfas", "DaFinalPrimeiroAfas"},
                            {"CoMotivoSeguAfas", "DaInicioSegundoAfas", "DaFinalSegundoAfas"},
                            {"CoMotivoTercAfas", "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"}};
    for (int i = 0; i < 3; ++i)
        af.linha({QString("%1º").arg(i + 1), t(DisplayTrim(v[afs[i][0]])), t(DisplayDatas(v[afs[i][1]])),
                  t(DisplayDatas(v[afs[i][2]]))});
    h += af.html();
    h += pares({{"Dias de afastamento", t(DisplayTrim(v["QtDiasAfas"]))}});

    h += pares({
        {"Contribuição sindical",
         t(DisplayCNPJ(v["CoCNPJSindical"])) + " " + t(DisplayValorTotal(v["VaGlobalSindical"]))},
        {"1ª associativa", t(DisplayCNPJ(v["CoCNPJPrimAssociativa"])) + " " +
                               t(DisplayValorTotal(v["VaGlobalPrimAssociativa"]))},
        {"2ª associativa",
         t(DisplayCNPJ(v["CoCNPJSegAssociativa"])) + " " + t(DisplayValorTotal(v["VaGlobalSegAssociativa"]))},
        {"Assistencial",
         t(DisplayCNPJ(v["CoCNPJAssistencial"])) + " " + t(DisplayValorTotal(v["VaGlobalAssistencial"]))},
        {"Confederativa",
         t(DisplayCNPJ(v["CoCNPJConfederativa"])) + " " + t(DisplayValorTotal(v["VaGlobalConfederativa"]))},
        {"Férias indenizadas", t(DisplayValorTotal(v["VaGlobalFerias"]))},
        {"Multa da rescisão", t(DisplayValorTotal(v["VaGlobalMultas"]))},
        {"Banco de horas", comMeses(v["VaGlobalBcoHoras"], v["QtCompBcoHoras"])},
        {"Dissídio coletivo", comMeses(v["VaGlobalDissidio"], v["QtCompDissidio"])},
        {"Gratificações", comMeses(v["VaGlobalGratificacoes"], v["QtCompGratificacoes"])},
    });
    // The rule separates one bond's block from the next.
    return h + "<hr/>\n";
}

}  // namespace

// `completo` chooses the layout, and an empty "TipoRelatorio" chooses the matching default title.
Conteudo relatorioDeclaracao(Store& store, const Parametros& p, const SelecaoDeclaracao* selecao,
                             bool completo)
{
    QString nome = texto(parametro(p, "TipoRelatorio"));
    if (nome.isEmpty())
        nome = completo ? "Relatório Completo do Estabelecimento" : "Relatório Resumido do Estabelecimento";
    SelecaoDeclaracao todos;
    if (!selecao) {
        todos.ano = parametro(p, "AnoBase");
        selecao = &todos;
    }
    const std::string anoBase = parametro(p, "AnoBase");
    const Referencias ref(store);
    // A year made only of digits is used as a number for the dismissal dates. Anything else falls
    // back to `AnoBase`.
    const int ano = SoDigitos(anoBase) ? int(ValorNumerico(anoBase)) : AnoBase;

    // `cab` carries the title and the information line. It opens only the first establishment, and
    // later establishments repeat just the title.
    QString cab = titulo(nome);
    QStringList info;
    info << "<b>Ano-Base:</b> " + texto(selecao->ano);
    if (auto c = parametro(p, "Classificacao"); !c.empty())
        info << "<b>Classificado por:</b> " + texto(c);
    if (auto v = parametro(p, "Versao"); !v.empty())
        info << "<b>Versão:</b> " + texto(v);
    // The receipt is trimmed first, and a blank receipt is left out of the line.
    if (auto crea = Apara(parametro(p, "CoCrea")); !crea.empty())
        info << "<b>Recibo:</b> " + texto(std::string(crea));
    cab += paragrafo(info.join("&nbsp;&nbsp;&nbsp;&nbsp;"));

    QString h;
    std::string anoEncerramento;
    std::unique_ptr<Tabela> lista;
    long vinculos = 0;
    // Closes the establishment in progress. In summary mode it emits the open table, or "Nenhum
    // vínculo." when the table has no rows. In complete mode it writes "Nenhum vínculo." only when
    // no bond was written and the body is not empty, so nothing is added before the first
    // establishment.
    auto fechaEstabelecimento = [&] {
        if (lista) {
            h += lista->vazia() ? paragrafo("Nenhum vínculo.") : lista->html();
            lista.reset();
        } else if (vinculos == 0 && !h.isEmpty()) {
            h += paragrafo("Nenhum vínculo.");
        }
    };
    auto novaLista = [] {
        return std::make_unique<Tabela>(
            QStringList{"PIS/PASEP", "Nome", "Admissão", "Desligamento", "CBO", "Uso da empresa"},
            QList<int>{15, 38, 11, 12, 8, 16});
    };
    // Every establishment after the first starts with `kQuebraParte`, so each one begins on a page
    // of its own and is laid out as a separate part.
    bool primeiro = true;
    const int achados = percorreDeclaracao(
        store, *selecao,
        [&](const Registro& resp, const Registro& e) {
            fechaEstabelecimento();
            if (!primeiro)
                h += kQuebraParte;
            h += primeiro ? cab : titulo(nome);
            primeiro = false;
            vinculos = 0;
            // Taken once for each establishment, and used by every bond of it for the dismissal
            // date.
            anoEncerramento = AnoEncerramento(e["DaEncerramentoAtividade"]);
            h += responsavel(resp) + estabelecimento(ref, e);
            h += subtitulo("Vínculos empregatícios");
            // A new table for each establishment in summary mode. In complete mode `lista` stays
            // null, and that is what the bond callback checks to choose the layout.
            if (!completo)
                lista = novaLista();
        },
        [&](const Registro& v) {
            // Long establishments go on in parts of their own (see kQuebraParte).
            if (vinculos > 0 && vinculos % (lista ? kLinhasPorParte : kVinculosPorParte) == 0) {
                if (lista) {
                    h += lista->html();
                    lista = novaLista();
                }
                h += kQuebraParte;
            }
            ++vinculos;
            if (lista)
                lista->linha({t(FormataPis(v["CoPisPasepEmpregado"])), t(v["NoEmpregado"]),
                              t(FormataData(v["DaAdmissaoEmpregado"])),
                              t(DisplayDataDeslig(v["DaDesligamentoEmpregado"], anoEncerramento, ano)),
                              t(v["CoCbo"]), t(v["TxUsoEmpregado"])});
            else
                h += vinculoCompleto(ref, v, anoEncerramento, ano);
        });
    // Closes the last establishment, which no later callback will close.
    fechaEstabelecimento();
    // When the walk finds no establishment, the body becomes the heading block and the message
    // alone.
    if (achados == 0)
        h = cab + paragrafo("Nenhum estabelecimento.");
    return {nome, h};
}

}  // namespace orvela::relatorios
