/*
 * Describes the fixed-width record layout of the file. For each record type 0, 1, 2 and 9 it
 * writes a table of that type's segments, with their inclusive start and end positions, size, kind
 * and any fixed content. The segments come from the current layout.
 */
#include "core/declfile/ugClArquivo.h"
#include "reports/documento/Layouts.h"

namespace orvela::relatorios {

namespace {

QString nomeTipo(TipoCampo t)
{
    switch (t) {
    case TipoCampo::Numerico: return "Numérico";
    case TipoCampo::Alfa: return "Alfanumérico";
    case TipoCampo::Data: return "Data (DDMMAAAA)";
    case TipoCampo::Constante: return "Constante";
    case TipoCampo::Brancos: return "Brancos";
    }
    // Only reached by a value outside the listed enumerators, which gets an empty cell.
    return {};
}

}  // namespace

Conteudo cartela(Store&, const Parametros& p)
{
    const QString nome = texto(parametro(p, "TipoRelatorio"));
    // An empty "TipoRelatorio" falls back to the default title, both here and in the page title
    // returned below.
    QString h = titulo(nome.isEmpty() ? "Descrição do arquivo" : nome) + linhaAnoVersao(p, "AnoBase");
    h += paragrafo(QString("Registros de %1 caracteres, terminados por CR LF.").arg(TamanhoRegistro));
    const std::pair<char, const char*> tipos[] = {
        {'0', "Registro tipo 0 - Responsável pela declaração"},
        {'1', "Registro tipo 1 - Estabelecimento"},
        {'2', "Registro tipo 2 - Vínculo empregatício"},
        {'9', "Registro tipo 9 - Totalizador do arquivo"},
    };
    for (const auto& [tipo, descricao] : tipos) {
        h += subtitulo(descricao);
        Tabela t({"Nº", "Campo", "Início", "Fim", "Tamanho", "Tipo", "Conteúdo fixo"},
                 {5, 41, 8, 8, 9, 15, 14});
        int n = 0;
        for (const auto& s : segmentos(tipo, AnoLayout::Atual)) {
            // A segment with an empty label is shown as "Brancos" when it is blank-filled, and as
            // "Reservado" otherwise.
            const QString rotulo =
                *s.rotulo ? QString::fromUtf8(s.rotulo).toHtmlEscaped()
                          : (s.tipo == TipoCampo::Brancos ? QString("Brancos") : QString("Reservado"));
            // Fixed content is shown only for a constant that has a non-empty default and no field
            // name.
            const bool fixo = s.tipo == TipoCampo::Constante && s.padrao && *s.padrao && !*s.campo;
            // Positions are inclusive. A segment starting at 5 with size 3 runs from 5 to 7.
            t.linha({QString::number(++n), rotulo, QString::number(s.inicio),
                     QString::number(s.inicio + s.tamanho - 1), QString::number(s.tamanho), nomeTipo(s.tipo),
                     fixo ? QString::fromUtf8(s.padrao).toHtmlEscaped() : QString()});
        }
        h += t.html();
    }
    return {nome.isEmpty() ? "Descrição do arquivo" : nome, h};
}

}  // namespace orvela::relatorios
