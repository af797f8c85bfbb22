/*
 * Runs a named report to one of three destinations: a maximized print preview, a printer after its
 * set-up dialog, or a PDF file with a progress window. `executa` checks for a printer, builds the
 * document once and then dispatches to the destination. The preview, print and PDF paths all paint
 * the same DocumentoRelatorio, and the print and PDF paths report each page to a progress window
 * that can stop the run. Three file-scope globals persist across runs: the preview's print switch
 * and two replaceable modal steps that tests install.
 */
#include "reports/RelatorioOrvela.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTimer>
#include <QToolBar>

#include "core/common/ErroSistema.h"
#include "reports/TecladoVisualizacao.h"
#include "ui/DialogoProgresso.h"
#include "ui/ServicoDialogos.h"

namespace orvela {

namespace {

// `executa` clears this the first time a preview finds no printer, and nothing in this file sets
// it back, so every later preview keeps Print disabled.
bool gImpressaoNaVisualizacao = true;
// When set, the preview is shown modelessly and handed to this function instead of running
// `exec()`.
std::function<void(QPrintPreviewDialog&)> gVisualizador;
// When set, this replaces QPrintDialog, and its return value decides whether printing goes ahead.
std::function<bool(QPrinter&, QWidget*)> gConfiguracao;

const char* kSemImpressora = "Não é possível imprimir: não há impressoras instaladas.";

// Disables the calling button for the length of the run.
class BotaoOcupado {
public:
    // A null button is allowed and leaves nothing to disable.
    explicit BotaoOcupado(QAbstractButton* b) : botao_(b)
    {
        if (botao_)
            botao_->setEnabled(false);
    }
    ~BotaoOcupado()
    {
        if (botao_)
            botao_->setEnabled(true);
    }

private:
    // A QPointer, so the destructor skips a button that was deleted while the report ran.
    QPointer<QAbstractButton> botao_;
};

// The preview's own reaction to a missing printer differs by report.
void avisaSemImpressora(const std::string& nome)
{
    auto& d = ServicoDialogos::atual();
    // Names are compared exactly, and any name not listed gets a warning with the full message.
    if (nome == "Cartela" || nome == "Transmissao")
        d.avisa("Não há impressoras instaladas.");
    else if (nome == "rptProtocolo" || nome == "rptEtiqueta")
        d.erro(kSemImpressora);
    else
        d.avisa(kSemImpressora);
}

// Pages painted with the progress window, which names the page; its
// "&Cancelar" stops the run once the user confirms.
std::function<bool(int, int)> progressoPaginas(DialogoProgresso& p, const QString& texto)
{
    // The callback holds `p` by reference, so it may only run while the dialog lives; `imprime`
    // and `gravaPdf` call it only within their own scope. "%p" becomes the page number, so
    // "Imprimindo página %p" at page 3 reads "Imprimindo página 3".
    return [&p, texto](int pagina, int total) {
        const QString rotulo = QString(texto).replace("%p", QString::number(pagina));
        // The first page starts the progress window with the total, and later pages only update
        // it.
        if (pagina <= 1)
            p.inicia(total, rotulo.toStdString());
        p.lbTexto->setText(rotulo);
        // Progress counts finished pages, so page 1 shows 0 and page 3 of 5 shows 2.
        p.avanca(pagina - 1);
        // Returning false stops the painting. A stop request takes effect only once the user
        // confirms it; otherwise painting goes on.
        return !(p.pararSolicitado() && ServicoDialogos::atual().confirmaInterrupcao());
    };
}

// "Salvar como" of the preview: plain text for a ".txt" name, else PDF. The
// file chooser gives a name typed without an extension the chosen filter's;
// one that still has none is written as PDF under the ".pdf" name.
void salvaDaVisualizacao(relatorios::DocumentoRelatorio& doc)
{
    auto& d = ServicoDialogos::atual();
    QString arquivo =
        d.arquivoParaSalvar(QStringLiteral("Salvar Como"), QString(),
                            QStringLiteral("Adobe Acrobat (PDF) (*.pdf);;Plain Text (TXT) (*.txt)"));
    if (arquivo.isEmpty())
        return;
    // The suffix is read before ".pdf" is appended, so a bare name takes the PDF branch. For
    // example, "relatorio" is written as PDF to "relatorio.pdf", while "Dados.TXT" matches the
    // text branch regardless of case.
    const QString extensao = QFileInfo(arquivo).suffix();
    if (extensao.isEmpty())
        arquivo += QStringLiteral(".pdf");
    QString erro;
    bool ok;
    if (extensao.compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0) {
        QSaveFile f(arquivo);
        // QSaveFile replaces the target only on commit, so a failed write leaves any existing file
        // untouched.
        ok = f.open(QIODevice::WriteOnly) && f.write(doc.textoSimples().toUtf8()) >= 0 && f.commit();
        if (!ok)
            erro = QString::fromStdString(causaFalhaGravacao(arquivo.toStdString()));
    } else {
        ok = relatorios::salvaPdf(doc, arquivo, &erro);
    }
    if (ok)
        d.informa("Documento salvo com sucesso.");
    else
        d.erro(("Não foi possível salvar o documento: " + erro).toStdString());
}

bool visualiza(relatorios::DocumentoRelatorio& doc, QWidget* pai)
{
    // This uses the same A4 page and 12 mm margins as the print and PDF paths, so the preview
    // paginates like the output.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPrintPreviewDialog dlg(&impressora, pai);
    dlg.setWindowTitle("Visualização do Relatório");
    // The preview repaints through this whenever it needs pages. `doc` and the dialog both live
    // only for this call, so the reference stays valid.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&doc](QPrinter* p) { doc.desenha(*p); });

    // Qt's Print action is identified by its text, translated in Qt's own context.
    const QString imprimir = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* a : dlg.findChildren<QAction*>())
        if (a->text() == imprimir)
            a->setEnabled(gImpressaoNaVisualizacao);
    // Without a toolbar, no save action is added.
    if (auto* barra = dlg.findChild<QToolBar*>()) {
        auto* salvar = barra->addAction("&Salvar como...");
        salvar->setObjectName("acaoSalvarRelatorio");
        salvar->setShortcut(QKeySequence::Save);
        salvar->setToolTip("Salvar como PDF ou texto (" +
                           salvar->shortcut().toString(QKeySequence::NativeText) + ")");
        QObject::connect(salvar, &QAction::triggered, &dlg, [&doc] { salvaDaVisualizacao(doc); });
    }
    preparaVisualizacao(dlg);
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    if (gVisualizador) {
        dlg.show();
        gVisualizador(dlg);
    } else {
        dlg.exec();
    }
    // This is always true: once the preview has been shown, the run counts as a success, whatever
    // the user did in it.
    return true;
}

bool imprime(relatorios::DocumentoRelatorio& doc, QWidget* pai)
{
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    bool imprimir;
    if (gConfiguracao) {
        imprimir = gConfiguracao(impressora, pai);
    } else {
        QPrintDialog dlg(&impressora, pai);
        dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                       QAbstractPrintDialog::PrintShowPageSize);
        imprimir = dlg.exec() == QDialog::Accepted;
    }
    // A cancelled set-up dialog returns false without painting and without a progress window.
    if (!imprimir)
        return false;
    DialogoProgresso prog(pai, doc.titulo());
    // This is false either when painting could not begin on the printer or when the user confirmed
    // a stop.
    const bool ok = doc.desenha(impressora, progressoPaginas(prog, "Imprimindo página %p"));
    prog.termina();
    return ok;
}

bool gravaPdf(relatorios::DocumentoRelatorio& doc, const QString& arquivo, QWidget* pai)
{
    auto& d = ServicoDialogos::atual();
    DialogoProgresso prog(pai, doc.titulo());
    QString erro;
    const bool ok = relatorios::salvaPdf(doc, arquivo, &erro, progressoPaginas(prog, "Gerando página %p"));
    prog.termina();
    if (!ok) {
        // An empty reason and the "interrompido" marker from salvaPdf get no error dialog.
        if (!erro.isEmpty() && erro != "interrompido")
            d.erro(("Não foi possível salvar o documento: " + erro).toStdString());
        return false;
    }
    d.informa("Documento salvo com sucesso.");
    return true;
}

}  // namespace

bool RelatorioOrvela::executa(Store& store, const std::string& nome, const relatorios::Parametros& parametros,
                              DestinoRelatorio destino, const Opcoes& o)
{
    // This lives until the end of the call, so the button is re-enabled on every return path.
    BotaoOcupado ocupado(o.botao);
    // The printer check is skipped for PDF output.
    if (destino != DestinoRelatorio::ArquivoPdf && !ServicoDialogos::atual().haImpressoraInstalada()) {
        if (destino == DestinoRelatorio::Impressora) {
            ServicoDialogos::atual().erro(kSemImpressora);
            return false;
        }
        avisaSemImpressora(nome);
        // A preview still runs; only its Print action is turned off, for this run and for all
        // later ones.
        gImpressaoNaVisualizacao = false;
    }
    // The document is built only after the printer check, so an early printer error builds
    // nothing.
    relatorios::DocumentoRelatorio doc(relatorios::monta(store, nome, parametros, o.selecao));
    switch (destino) {
    case DestinoRelatorio::Visualizacao: return visualiza(doc, o.pai);
    case DestinoRelatorio::Impressora: return imprime(doc, o.pai);
    case DestinoRelatorio::ArquivoPdf: return gravaPdf(doc, o.arquivoPdf, o.pai);
    }
    // This is reached only for a value outside the three enumerators.
    return false;
}

bool RelatorioOrvela::impressaoNaVisualizacao()
{
    return gImpressaoNaVisualizacao;
}

void RelatorioOrvela::defineVisualizador(std::function<void(QPrintPreviewDialog&)> f)
{
    gVisualizador = std::move(f);
}

void RelatorioOrvela::defineConfiguracaoImpressora(std::function<bool(QPrinter&, QWidget*)> f)
{
    gConfiguracao = std::move(f);
}

}  // namespace orvela
