/*
 * Shared page geometry for reports: the body and margin fonts, header and footer band heights
 * taken from the margin font's line spacing, the split of the body at kQuebraParte, and each part
 * as a QTextDocument sized to the device's page minus the bands. Page counting and painting both
 * go through `parteDiagramada`, so they agree on pagination.
 */
#include "reports/documento/Diagramacao.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QTextDocument>

#include "reports/documento/DocumentoRelatorio.h"

namespace orvela::relatorios {

QFont fonteCorpo()
{
    QFont f("DejaVu Sans");
    f.setPointSizeF(8.5);
    return f;
}

QFont fonteMargem()
{
    QFont f("DejaVu Sans");
    f.setPointSizeF(7.5);
    return f;
}

qreal alturaCabecalho(const QFontMetricsF& margem)
{
    // For example, a line spacing of 20 units gives a 50-unit header band and a 40-unit footer
    // band.
    return margem.lineSpacing() * 2.5;
}

qreal alturaRodape(const QFontMetricsF& margem)
{
    return margem.lineSpacing() * 2.0;
}

QStringList partesDoCorpo(const QString& html)
{
    // Empty pieces between adjacent breaks are dropped. A body with no parts still yields one
    // empty part.
    QStringList partes = html.split(kQuebraParte, Qt::SkipEmptyParts);
    if (partes.isEmpty())
        partes << QString();
    return partes;
}

std::unique_ptr<QTextDocument> documentoDaParte(const QString& html)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(fonteCorpo());
    doc->setDocumentMargin(0);
    doc->setDefaultStyleSheet("h2 { font-size: 12pt; } h3 { font-size: 10pt; } th { font-weight: bold; }");
    doc->setHtml(html);
    return doc;
}

std::unique_ptr<QTextDocument> parteDiagramada(const QString& html, QPagedPaintDevice& disp)
{
    // The metrics are taken on the device, so the band heights are in the device's units.
    const QFontMetricsF fm(fonteMargem(), &disp);
    auto doc = documentoDaParte(html);
    doc->documentLayout()->setPaintDevice(&disp);
    doc->setPageSize(QSizeF(disp.width(), disp.height() - alturaCabecalho(fm) - alturaRodape(fm)));
    return doc;
}

}  // namespace orvela::relatorios
