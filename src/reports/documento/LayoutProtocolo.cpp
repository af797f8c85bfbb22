/*
 * Builds the protocol, label and transmission reports. The protocol and label reports walk the
 * written files from `protocolo(store)`: the protocol shows, for each file, its identification,
 * its responsible party, a table of establishments and the recorded totals, while the label prints
 * one bordered box for each file. The transmission receipt is built from parameters alone and
 * never reads the store.
 */
#include "core/reports/ExibicaoRelatorio.h"
#include "core/rules/Formatos.h"
#include "core/rules/Primitivas.h"
#include "reports/documento/Layouts.h"

namespace orvela::relatorios {

namespace {

QString quantidade(const std::string& s)
{
    // Digits-only text is reformatted with thousands separators. Anything else is escaped and
    // shown unchanged.
    if (!SoDigitos(s))
        return texto(s);
    return QString::fromStdString(FormataMilhar(ValorNumerico(s)));
}

QString hora(const std::string& hhmmss)
{
    // "143005" becomes "14:30:05". Text shorter than six characters is shown as it is, and
    // anything after the sixth character is dropped.
    if (hhmmss.size() < 6)
        return texto(hhmmss);
    return texto(hhmmss.substr(0, 2) + ":" + hhmmss.substr(2, 2) + ":" + hhmmss.substr(4, 2));
}

}  // namespace

Conteudo rptProtocolo(Store& store, const Parametros& p)
{
    const QString nome = "Resumo da Gravação da Declaração";
    QString h = titulo(nome);
    if (auto a = parametro(p, "AnoBase"); !a.empty())
        h += paragrafo("<b>Ano-Base:</b> " + texto(a));
    const auto volumes = protocolo(store);
    if (volumes.empty())
        return {nome, h + paragrafo("Nenhum arquivo gravado.")};
    bool primeiro = true;
    for (const auto& v : volumes) {
        const Registro& id = v.identificacao;
        // Each written file starts on a page of its own.
        h += primeiro ? QString() : QString("<div style=\"page-break-before: always;\"></div>");
        primeiro = false;
        // The "(retificadora)" mark is added only when "InRetificacao" is "1".
        h += subtitulo("Arquivo " + texto(id["NuDisquete"]) +
                       (id["InRetificacao"] == "1" ? " (retificadora)" : ""));
        h += pares({
            {"Data da gravação", texto(FormataData(id["DaGeracao"]))},
            {"Hora", hora(id["HoSenha"])},
            {"Declaração retificadora", simNao(id["InRetificacao"])},
            {"Recibo para o responsável", simNao(id["InReciboParaRespArquivo"])},
        });
        h += subtitulo("Responsável pelo arquivo");
        h += pares({
            {"Inscrição", texto(DisplayCGCCei(id["CoCgcCeiResponsavel"], id["InInscrResponsavel"]))},
            {"Nome", texto(id["NoResponsavelArquivo"])},
            {"Endereço", endereco(id["EdLogradouroRespArquivo"], id["NuLogradouroRespArquivo"],
                                  id["TxComplementoRespArquivo"])},
            {"Bairro", texto(id["NoBairroRespArquivo"])},
            {"CEP", cep(id["CoCepRespArquivo"])},
            {"Município", texto(id["NoMunicipioRespArquivo"]) + " - " + texto(id["SgUfRespArquivo"])},
            {"Telefone", telefone(id["NuFoneDDD"], id["NuFoneAssinante"])},
            {"E-mail", texto(id["TxEMailRespArquivo"])},
        });
        h += subtitulo("Estabelecimentos do arquivo");
        Tabela t({"Inscrição", "Prefixo", "CEI vinculado", "Razão social", "Vínculos", "Encerramento"},
                 {19, 7, 16, 38, 9, 11});
        for (const auto& e : v.estabelecimentos)
            t.linha({texto(DisplayCGCCei(e["CoCgcCeiEstabelecimento"], e["InInscrEstabelecimento"])),
                     texto(MascaraPrefixo(e["NuPrefixoEstabelecimento"])),
                     texto(DisplayCeiVinculado(e["CoCgcVinculado"])), texto(e["NoRazaoEstabelecimento"]),
                     quantidade(e["NuVinculosEstabelecimento"]),
                     texto(DisplayDataEncerramentoProtocolo(e["DaEncerramentoAtividade"]))});
        h += t.html();
        // The totals are taken from the file's identification record, not counted from the table
        // rows above.
        h += pares({{"Total de estabelecimentos", quantidade(id["NuEstabelecimentos"])},
                    {"Total de vínculos", quantidade(id["NuVinculos"])}});
    }
    return {nome, h};
}

// Each written file gets a box 60% of the page wide, and an empty paragraph separates one box from
// the next. The edited version in each box comes from the parameters and is the same for every
// file.
Conteudo rptEtiqueta(Store& store, const Parametros& p)
{
    const QString nome = "Etiqueta";
    QString h;
    const auto volumes = protocolo(store);
    if (volumes.empty())
        return {nome, paragrafo("Nenhum arquivo gravado.")};
    for (const auto& v : volumes) {
        const Registro& id = v.identificacao;
        QString e = "<table border=\"2\" cellpadding=\"8\" cellspacing=\"0\" width=\"60%\"><tr><td>";
        e += "<b>TUKA " + texto(parametro(p, "VersaoEditada")) + "</b><br/>";
        e += "Ano-Base " + texto(id["AnBase"]) + " &nbsp; Arquivo " + texto(id["NuDisquete"]) +
             (id["InRetificacao"] == "1" ? " (retificadora)" : "") + "<br/>";
        e += texto(DisplayCGCCei(id["CoCgcCeiResponsavel"], id["InInscrResponsavel"])) + "<br/>";
        e += texto(id["NoResponsavelArquivo"]) + "<br/>";
        e += "Gravado em " + texto(FormataData(id["DaGeracao"])) + "<br/>";
        e += "Estabelecimentos: " + quantidade(id["NuEstabelecimentos"]) +
             " &nbsp; Vínculos: " + quantidade(id["NuVinculos"]);
        e += "</td></tr></table><p></p>\n";
        h += e;
    }
    return {nome, h};
}

Conteudo transmissao(Store&, const Parametros& p)
{
    const QString nome = "Protocolo de Transmissão";
    QString h = titulo(nome);
    if (auto a = parametro(p, "AnoBase"); !a.empty())
        h += paragrafo("<b>Ano-Base:</b> " + texto(a));
    // One column, so each field has a line of its own.
    h += pares(
        {
            {"Número do recibo (CREA)", texto(parametro(p, "CREA"))},
            {"Inscrição do primeiro estabelecimento", texto(parametro(p, "CNPJ"))},
            {"Estabelecimentos", texto(parametro(p, "QtdEstab"))},
            {"Vínculos", texto(parametro(p, "QtdVinc"))},
            {"Entregue em", texto(parametro(p, "Data")) + texto(parametro(p, "Hora"))},
            {"Controle do arquivo (CRC)", texto(parametro(p, "CRCArqTuka"))},
            {"Código de verificação (hash)", texto(parametro(p, "Hash"))},
            {"Controle do recibo", texto(parametro(p, "CRCRecibo"))},
        },
        1);
    return {nome, h};
}

}  // namespace orvela::relatorios
