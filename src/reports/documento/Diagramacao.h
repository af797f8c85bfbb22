#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>

class QFontMetricsF;
class QPagedPaintDevice;
class QTextDocument;

// How a report's body falls on paper: the parts it is cut into and each part
// as a document laid out for the page of a printer or PDF writer, as
// DocumentoRelatorio paints them (and as a test of a layout reads them).
namespace orvela::relatorios {

QFont fonteCorpo();
QFont fonteMargem();  // page header and footer
// Heights of the page's header and footer bands.
qreal alturaCabecalho(const QFontMetricsF& margem);
qreal alturaRodape(const QFontMetricsF& margem);

// The body's parts (see kQuebraParte); never none.
QStringList partesDoCorpo(const QString& html);
// One part with the reports' fonts and style, not yet laid out.
std::unique_ptr<QTextDocument> documentoDaParte(const QString& html);
// One part laid out on the device's page, less the header and footer bands.
std::unique_ptr<QTextDocument> parteDiagramada(const QString& html, QPagedPaintDevice& dispositivo);

}  // namespace orvela::relatorios
