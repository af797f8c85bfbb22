#pragma once
#include <QString>

#include <functional>
#include <string>

#include "reports/documento/DocumentoRelatorio.h"

class QAbstractButton;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace orvela {

class Store;

enum class DestinoRelatorio { Visualizacao, Impressora, ArquivoPdf };

struct OpcoesRelatorio {
    QWidget* pai = nullptr;
    QAbstractButton* botao = nullptr;            // disabled while the report runs
    QString arquivoPdf;                          // for DestinoRelatorio::ArquivoPdf
    const SelecaoDeclaracao* selecao = nullptr;  // declaration reports
};

// The one way a window runs a report.
//
//   RelatorioOrvela::executa(store, "rptErros",
//                            {{"AnoBase1", "2009"}, {"Versao", Versao()}, {"errwar", "err"}},
//                            DestinoRelatorio::Visualizacao, {.pai = this, .botao = ui->bbRelatorio});
//
// Report names and their parameters are listed in reports/documento/DocumentoRelatorio.h.
//
// Before a preview or a print it asks the dialog service whether a printer is
// installed. Without one: a preview warns "Não é possível imprimir: não há
// impressoras instaladas." (an error for "rptProtocolo" and "rptEtiqueta";
// "Não há impressoras instaladas." for "Cartela" and "Transmissao"), opens
// anyway and from then on never lets the preview print; a print shows the
// error and prints nothing. A PDF needs no printer: it is written to
// `arquivoPdf` without a dialog and "Documento salvo com sucesso." is shown.
// The calling button is disabled while the report runs.
class RelatorioOrvela {
public:
    using Opcoes = OpcoesRelatorio;

    // True when the report reached its destination (the preview was shown,
    // the pages were printed, the file was written).
    static bool executa(Store& store, const std::string& nome, const relatorios::Parametros& parametros,
                        DestinoRelatorio destino, const Opcoes& opcoes = {});

    // Whether the preview may still print (off for good once a run found no printer).
    static bool impressaoNaVisualizacao();

    // Tests replace the modal steps: the preview (shown, not run), and the
    // printer set-up dialog (returns whether to print). Empty restores the real ones.
    static void defineVisualizador(std::function<void(QPrintPreviewDialog&)> f);
    static void defineConfiguracaoImpressora(std::function<bool(QPrinter&, QWidget*)> f);
};

}  // namespace orvela
