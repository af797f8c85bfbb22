/*
 * Builds three reports from store queries. The consistency report lists errors or warnings grouped
 * by the record they concern. The structure report groups faults by message code. The import
 * report writes one row for each imported establishment, followed by the list of occurrences those
 * rows point to. Each report opens a new table whenever its group changes and closes the last one
 * at the end.
 */
#include "core/common/Codigos.h"
#include "core/reports/ExibicaoRelatorio.h"
#include "core/rules/Formatos.h"
#include "core/rules/Primitivas.h"
#include "reports/documento/Layouts.h"

namespace orvela::relatorios {

namespace {

// Who a finding is about: the responsible party, an establishment, or a bond.
QString identificacao(const Registro& r)
{
    const std::string& tipo = r["tiporegistro"];
    // Types "0" and "9" get fixed labels. Any other type is shown as an establishment, and type
    // "2" adds a second line for the employee.
    if (tipo == "0")
        return "Responsável pela declaração";
    if (tipo == "9")
        return "Totais do arquivo";
    QString s = "Estabelecimento " + texto(DisplayCGCCei(r["inscricao"], r["tipoinscricao"])) + " " +
                texto(MascaraPrefixo(r["prefixo"])) + " " + texto(r["razaosocial"]);
    if (tipo == "2") {
        s += "<br/>Empregado " + texto(FormataPis(r["copispasep"])) + " " + texto(r["noempregado"]) +
             " &nbsp;Admissão " + texto(FormataData(r["DaAdmissao"]));
        // The company-use text and the linked CEI are added only when they are not blank.
        if (!Apara(r["usoempresa"]).empty())
            s += " &nbsp;Uso da empresa " + texto(r["usoempresa"]);
        if (auto cei = DisplayCeiVinculado(r["CoCgcVinculado"]); !cei.empty())
            s += " &nbsp;CEI vinculado " + texto(cei);
    }
    return s;
}

}  // namespace

Conteudo rptErros(Store& store, const Parametros& p)
{
    // Any value other than "war", including a missing parameter, gives the error report.
    const std::string tipo = parametro(p, "errwar") == "war" ? "war" : "err";
    const QString nome = tipo == "war" ? "Relatório de Advertências" : "Relatório de Erros";
    QString h = titulo(nome) + linhaAnoVersao(p, "AnoBase1");
    const auto linhas = errosConsistencia(store, tipo);
    if (linhas.empty())
        return {nome, h + paragrafo("Nenhuma ocorrência.")};

    // A new group starts whenever the record the findings are about changes.
    QString grupo;
    std::unique_ptr<Tabela> tabela;
    // Emits the open table, if there is one, and drops it, so it can be called before any table
    // exists.
    auto fecha = [&] {
        if (tabela)
            h += tabela->html();
        tabela.reset();
    };
    for (const auto& r : linhas) {
        const QString id = identificacao(r);
        // Grouping compares the rendered identification text, and only with the previous row.
        // Findings about records A, A, B and then A again make three groups, with A's heading
        // written twice.
        if (!tabela || id != grupo) {
            fecha();
            grupo = id;
            h += subtitulo(id);
            tabela = std::make_unique<Tabela>(QStringList{"Seq.", "Código", "Mensagem", "Campo", "Conteúdo"},
                                              QList<int>{8, 7, 45, 20, 20});
        }
        // The code column shows the raw return code, the message column shows its text, and the
        // field column shows the text looked up for "lbl".
        tabela->linha({texto(r["Sequencial"]), texto(r["retorno"]),
                       textoMensagem(store, r["retorno"]).toHtmlEscaped(),
                       textoMensagem(store, r["lbl"]).toHtmlEscaped(), texto(r["Conteudo"])});
    }
    fecha();
    // Counts every finding across all groups, formatted with thousands separators.
    h += paragrafo(
        QString("<b>Total de ocorrências:</b> %1").arg(QString::fromStdString(FormataMilhar(linhas.size()))));
    return {nome, h};
}

namespace {

QString nomeTipoCampo(const std::string& t)
{
    // Labels for the "TipoCampo" codes. An unknown code is shown escaped, just as it is.
    static const std::map<std::string, QString> nomes = {
        {"0", "Número sequencial"},    {"8", "Inscrição"},           {"1", "Tipo de registro"},
        {"2", "Tipo de TUKA"},         {"3", "Total do registro 9"}, {"6", "Registros 1 contados"},
        {"7", "Registros 2 contados"}, {"5", "Caractere"},           {"9", "Tamanho esperado"},
        {"A", "Tamanho encontrado"},
    };
    auto it = nomes.find(t);
    return it == nomes.end() ? texto(t) : it->second;
}

}  // namespace

Conteudo rptErrosEstrutura(Store& store, const Parametros& p)
{
    const QString nome = "Relatório de Erros de Estrutura";
    QString h = titulo(nome) + linhaAnoVersao(p, "AnoBase1");
    if (auto a = parametro(p, "anobase"); !a.empty())
        h += paragrafo("<b>Arquivo do ano-base:</b> " + texto(a));
    const auto linhas = errosEstrutura(store);
    if (linhas.empty())
        return {nome, h + paragrafo("Nenhuma falha de estrutura.")};
    std::string codigo;
    std::unique_ptr<Tabela> tabela;
    for (const auto& r : linhas) {
        // Same grouping as the consistency report, but by message code, and again only across
        // consecutive rows.
        if (!tabela || r["CoMsg"] != codigo) {
            if (tabela)
                h += tabela->html();
            codigo = r["CoMsg"];
            h += subtitulo(texto(codigo) + " - " + textoMensagem(store, codigo).toHtmlEscaped());
            tabela = std::make_unique<Tabela>(
                QStringList{"Sequência", "Inscrição / Prefixo", "Campo", "Posição", "Conteúdo"},
                QList<int>{12, 26, 22, 10, 30});
        }
        tabela->linha({texto(r["Sequencia"]), texto(MascaraInscricaoPrefixo(r["InscricaoPrefixo"])),
                       nomeTipoCampo(r["TipoCampo"]), texto(TiraZerosEsquerda(r["PosicaoInicial"])),
                       texto(r["Conteudo"])});
    }
    // `tabela` is set here, because the list is not empty and the first row always creates a
    // table.
    h += tabela->html();
    return {nome, h};
}

Conteudo rptImportacao(Store& store, const Parametros& p)
{
    const QString nome = "Relatório de Importação";
    QString h = titulo(nome) + linhaAnoVersao(p, "AnoBase1");
    if (auto a = parametro(p, "anobase"); !a.empty())
        h += paragrafo("<b>Arquivo importado do ano-base:</b> " + texto(a));
    const auto linhas = importacao(store);
    if (linhas.empty())
        return {nome, h + paragrafo("Nenhum estabelecimento importado.")};
    Tabela t({"Inscrição", "Prefixo", "CEI vinculado", "Vínculos no arquivo", "Desligados", "Duplicados",
              "Importados", "Ocorrência"},
             {20, 8, 16, 12, 11, 11, 11, 11});
    for (const auto& r : linhas) {
        // With no code, or with `kSemOcorrencia`, the "Ocorrência" cell stays empty. Otherwise it
        // shows the masked sequence that is listed in the "Ocorrências" table below.
        const bool semCodigo = r["CoImp"].empty() || r["CoImp"] == kSemOcorrencia;
        t.linha({texto(DisplayCGCCei(r["CoCgcCeiEstabelecimento"], r["InInscrEstabelecimento"])),
                 texto(MascaraPrefixo(r["NuPrefixoEstabelecimento"])),
                 texto(DisplayCeiVinculado(r["CoCgcVinculado"])),
                 texto(DisplayTrim(r["NuVinculosEstabelecimento"])),
                 texto(DisplayTrim(r["NuTotalDesligados"])), texto(DisplayTrim(r["NuTotalDuplicados"])),
                 texto(DisplayTrim(r["NuTotalImportados"])),
                 semCodigo ? QString() : texto(MascaraSequencia(r["Seq"]))});
    }
    h += t.html();
    const auto seqs = sequenciasImportacao(store);
    // The occurrences section is written only when there are sequences to list.
    if (!seqs.empty()) {
        h += subtitulo("Ocorrências");
        Tabela o({"Seq.", "Código", "Mensagem"}, {8, 8, 84});
        for (const auto& [seq, cod] : seqs)
            o.linha({texto(MascaraSequencia(seq)), texto(cod), textoMensagem(store, cod).toHtmlEscaped()});
        h += o.html();
    }
    return {nome, h};
}

}  // namespace orvela::relatorios
