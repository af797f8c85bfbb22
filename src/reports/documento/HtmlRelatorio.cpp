/*
 * Builds the HTML fragments the report layouts join into a body. `texto` is the only function that
 * escapes; `titulo`, `subtitulo` and `paragrafo` wrap text that must already be HTML. `pares` lays
 * label and value pairs into a borderless table, and `Tabela` builds its header once, adds one row
 * per `linha` call, and closes the table only when `html()` is asked for.
 */
#include "reports/documento/HtmlRelatorio.h"

namespace orvela::relatorios {

// Converts the std::string through QString::fromStdString, then escapes '<', '>', '&' and '"' so
// the value is shown as typed and not read as markup.
QString texto(const std::string& s)
{
    return QString::fromStdString(s).toHtmlEscaped();
}

QString titulo(const QString& s)
{
    return "<h2>" + s + "</h2>\n";
}
QString subtitulo(const QString& s)
{
    return "<h3>" + s + "</h3>\n";
}
QString paragrafo(const QString& s)
{
    return "<p>" + s + "</p>\n";
}

QString pares(const QList<QPair<QString, QString>>& campos, int colunas)
{
    QString h = "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">\n";
    // Takes `colunas` pairs per row. For example, 5 pairs in 2 columns give rows starting at 0, 2
    // and 4, and the last row is padded with one empty cell so that every row has the same number
    // of cells.
    for (int i = 0; i < campos.size(); i += colunas) {
        h += "<tr>";
        for (int c = 0; c < colunas; ++c) {
            if (i + c < campos.size())
                h += "<td><b>" + campos[i + c].first + ":</b> " + campos[i + c].second + "</td>";
            else
                h += "<td></td>";
        }
        h += "</tr>\n";
    }
    return h + "</table>\n";
}

Tabela::Tabela(const QStringList& cabecalho, const QList<int>& larguras)
{
    html_ = "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
            "style=\"border-collapse: collapse; border-color: #808080;\">\n<thead><tr>";
    for (int i = 0; i < cabecalho.size(); ++i) {
        // Widths are percentages of the page width. A heading with no matching entry in `larguras`
        // gets no width, and the layout sizes that column.
        const QString largura = i < larguras.size() ? QString(" width=\"%1%\"").arg(larguras[i]) : QString();
        // A heading never wraps: its column is at least as wide as it, and the
        // cells below (which may wrap anywhere) give way.
        html_ += "<th align=\"left\" bgcolor=\"#e0e0e0\" style=\"white-space: nowrap;\"" + largura + ">" +
                 cabecalho[i] + "</th>";
    }
    html_ += "</tr></thead>\n";
}

void Tabela::linha(const QStringList& celulas)
{
    html_ += "<tr>";
    for (const auto& c : celulas)
        html_ += "<td>" + c + "</td>";
    html_ += "</tr>\n";
    // Only body rows are counted, so `vazia()` is true for a table that has nothing but its
    // header.
    ++linhas_;
}

QString Tabela::html() const
{
    // The closing tag is added to a copy, so `html_` stays open and more rows may still be added
    // after this call.
    return html_ + "</table>\n";
}

}  // namespace orvela::relatorios
