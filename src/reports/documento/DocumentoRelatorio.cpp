/*
 * Holds a report as HTML parts with a title and renders it either as plain text or onto a paged
 * device with a header, a footer and "Página N de M". `desenha` lays out each part twice: once to
 * total the pages, then again to paint them, calling an optional per-page callback that can stop
 * the run. `salvaPdf` paints onto a 300 dpi A4 QPdfWriter inside a QSaveFile, so the target file
 * is replaced only after a complete run.
 */
#include "reports/documento/DocumentoRelatorio.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include "core/common/Clock.h"
#include "core/common/ErroSistema.h"
#include "core/common/Programa.h"
#include "reports/documento/Diagramacao.h"

namespace orvela::relatorios {

namespace {

QString textoCelula(const QTextTableCell& cel)
{
    // Selecting from the cell's first to its last cursor position takes all of its paragraphs.
    // Each paragraph break becomes " / " and whitespace collapses, so "Rua A" and "Centro" read
    // "Rua A / Centro".
    QTextCursor c = cel.firstCursorPosition();
    c.setPosition(cel.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText().replace(QChar::ParagraphSeparator, " / ").simplified();
}

void textoDoQuadro(QTextFrame* quadro, QStringList& linhas)
{
    for (auto it = quadro->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* filho = it.currentFrame()) {
            // Each table row becomes one line, with its cells joined by " | ".
            if (auto* t = qobject_cast<QTextTable*>(filho)) {
                for (int l = 0; l < t->rows(); ++l) {
                    QStringList celulas;
                    for (int c = 0; c < t->columns(); ++c) {
                        const auto cel = t->cellAt(l, c);
                        // Only the position where a cell starts adds its text, so a cell spanning
                        // columns appears once and a cell spanning rows appears only in its first
                        // row.
                        if (cel.row() == l && cel.column() == c)
                            celulas << textoCelula(cel);
                    }
                    linhas << celulas.join(" | ");
                }
            } else {
                // Other nested frames are walked recursively, and their blocks go into the same
                // list.
                textoDoQuadro(filho, linhas);
            }
        } else if (const QString s = it.currentBlock().text().simplified(); !s.isEmpty()) {
            linhas << s;
        }
    }
}

}  // namespace

DocumentoRelatorio::DocumentoRelatorio(Conteudo conteudo)
    : partes_(partesDoCorpo(conteudo.html)), titulo_(std::move(conteudo.titulo))
{
}

std::unique_ptr<QTextDocument> DocumentoRelatorio::parte(int i) const
{
    // Each call builds a fresh, unlaid document; `i` must be below the part count.
    return documentoDaParte(partes_[i]);
}

QString DocumentoRelatorio::textoSimples() const
{
    QStringList linhas;
    for (int i = 0; i < partes_.size(); ++i)
        textoDoQuadro(parte(i)->rootFrame(), linhas);
    // The text always ends with a newline, even when there are no lines.
    return linhas.join('\n') + '\n';
}

bool DocumentoRelatorio::desenha(QPagedPaintDevice& disp, const std::function<bool(int, int)>& pagina)
{
    QPainter p;
    // This returns false without painting if the painter cannot begin on the device.
    if (!p.begin(&disp))
        return false;
    const QFont margem = fonteMargem();
    const QFontMetricsF fm(margem, &disp);
    const qreal largura = disp.width();
    const qreal altura = disp.height();
    const qreal cabecalho = alturaCabecalho(fm);
    const qreal rodape = alturaRodape(fm);
    const qreal corpo = altura - cabecalho - rodape;

    // Two passes: the pages of every part are counted first, for "page N of M".
    auto preparada = [&](int i) { return parteDiagramada(partes_[i], disp); };
    // The count is recomputed on every call, from the same layout used for painting.
    paginas_ = 0;
    for (int i = 0; i < partes_.size(); ++i)
        paginas_ += preparada(i)->pageCount();

    const Data hoje = relogio::agora();
    const QString data = QString::asprintf("%02d/%02d/%04d", hoje.dia, hoje.mes, hoje.ano);
    const QString programa = QString::fromStdString(tituloPrograma()).trimmed();
    // The pen width grows with resolution and is at least 1: at 300 dpi it is 2, and at 96 dpi it
    // is 1.
    const qreal traco = qMax<qreal>(1.0, disp.logicalDpiX() / 150.0);

    int n = 0;
    for (int parteAtual = 0; parteAtual < partes_.size(); ++parteAtual) {
        auto doc = preparada(parteAtual);
        for (int i = 0; i < doc->pageCount(); ++i, ++n) {
            // The callback gets the 1-based page number and the total. A false return stops at
            // once, and the pages already painted stay on the device.
            if (pagina && !pagina(n + 1, paginas_))
                return false;
            // The device starts on its first page, so only later pages ask for a new one.
            if (n > 0)
                disp.newPage();
            p.setFont(margem);
            p.setPen(QPen(Qt::black, traco));
            const QRectF linhaCab(0, 0, largura, fm.lineSpacing());
            p.drawText(linhaCab, Qt::AlignLeft | Qt::AlignVCenter, programa);
            p.drawText(linhaCab, Qt::AlignRight | Qt::AlignVCenter, titulo_);
            p.drawLine(QPointF(0, fm.lineSpacing() * 1.4), QPointF(largura, fm.lineSpacing() * 1.4));

            p.save();
            // This shifts the part up by the pages already drawn and down below the header. For
            // example, with i = 2 and a 1000-unit body, document y 2000 is drawn at y = cabecalho.
            p.translate(0, cabecalho - i * corpo);
            QAbstractTextDocumentLayout::PaintContext ctx;
            // The clip is in document coordinates and limits both the layout and the painter to
            // this page's slice.
            ctx.clip = QRectF(0, i * corpo, largura, corpo);
            ctx.palette.setColor(QPalette::Text, Qt::black);
            p.setClipRect(ctx.clip);
            doc->documentLayout()->draw(&p, ctx);
            p.restore();

            const qreal y = altura - rodape;
            p.drawLine(QPointF(0, y + fm.lineSpacing() * 0.5), QPointF(largura, y + fm.lineSpacing() * 0.5));
            const QRectF linhaRod(0, y + fm.lineSpacing() * 0.8, largura, fm.lineSpacing());
            p.drawText(linhaRod, Qt::AlignLeft | Qt::AlignVCenter, "Emitido em " + data);
            p.drawText(linhaRod, Qt::AlignRight | Qt::AlignVCenter,
                       QString("Página %1 de %2").arg(n + 1).arg(paginas_));
        }
    }
    return p.end();
}

namespace {
// Qt's own text is English and hides the system's code: the cause comes
// from the place the file goes.
QString causaGravacao(const QString& arquivo)
{
    return QString::fromStdString(causaFalhaGravacao(arquivo.toStdString()));
}
}  // namespace

bool salvaPdf(DocumentoRelatorio& relatorio, const QString& arquivo, QString* erro,
              const std::function<bool(int, int)>& pagina)
{
    // Written beside its final name and renamed when complete.
    QSaveFile f(arquivo);
    // An open failure is explained from the destination path.
    if (!f.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = causaGravacao(arquivo);
        return false;
    }
    bool ok;
    {
        // The writer lives only in this block, so it is gone before the file is committed or
        // cancelled.
        QPdfWriter w(&f);
        w.setResolution(300);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        w.setTitle(relatorio.titulo());
        w.setCreator(QString::fromStdString(tituloPrograma()).trimmed());
        ok = relatorio.desenha(w, pagina);
    }
    if (!ok) {
        // This discards the partial output. Any false from desenha, whether a stop or a painter
        // that failed to begin, is reported as "interrompido".
        f.cancelWriting();
        if (erro)
            *erro = "interrompido";
        return false;
    }
    // The commit puts the completed file in place under `arquivo`. A failure here is explained the
    // same way as an open failure.
    if (!f.commit()) {
        if (erro)
            *erro = causaGravacao(arquivo);
        return false;
    }
    return true;
}

}  // namespace orvela::relatorios
