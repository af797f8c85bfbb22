#pragma once
#include <QString>
#include <QTextDocument>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/reports/VisoesRelatorio.h"
#include "core/store/Store.h"

class QPagedPaintDevice;

// Reports as documents: each report's layout turns the rows of its data view
// into a QTextDocument, and DocumentoRelatorio lays that out on the pages of a
// printer or PDF writer with the page header and footer. No widgets here: the
// command-line tool renders PDF files with this part alone.
//
// Reports and their named parameters:
//   "rptErros"           "AnoBase1", "Versao", "errwar" ("err" errors, "war" warnings)
//   "rptErrosEstrutura"  "Versao"; optional "AnoBase1", "anobase" (year of the analysed file)
//   "rptImportacao"      "AnoBase1", "Versao", "anobase"
//   "rptProtocolo"       "AnoBase"
//   "rptEtiqueta"        "VersaoEditada"
//   "RelatorioCompleto", "RelatorioResumido"
//                        "Versao", "AnoBase", "Classificacao", "TipoRelatorio", "CoCrea"
//                        and the selection (SelecaoDeclaracao)
//   "Cartela"            "Versao", "AnoBase", "TipoRelatorio"
//   "Transmissao"        "CREA", "CNPJ", "CRCArqTuka", "QtdEstab", "QtdVinc", "Data",
//                        "Hora", "Hash", "CRCRecibo", "AnoBase"

namespace orvela::relatorios {

using Parametros = std::map<std::string, std::string>;

// A report name that no layout answers to.
class ErroRelatorio : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a layout gives: the title for the page header and the body. A body
// may be cut into parts with `kQuebraParte`: each part starts on a page of
// its own and is laid out alone, so a report of thousands of bonds never
// holds more than one part's layout in memory.
inline const QString kQuebraParte = QStringLiteral("<!--orvela:parte-->");
struct Conteudo {
    QString titulo;
    QString html;
};

// Builds report `nome` from the store. `selecao` is read only by the two
// declaration reports (all establishments of "AnoBase" when null).
Conteudo monta(Store& store, const std::string& nome, const Parametros& parametros,
               const SelecaoDeclaracao* selecao = nullptr);

// True for the names `monta` knows.
bool existe(const std::string& nome);

class DocumentoRelatorio {
public:
    explicit DocumentoRelatorio(Conteudo conteudo);

    const QString& titulo() const { return titulo_; }
    // The body as text: one line a paragraph, a table row's cells joined by " | ".
    QString textoSimples() const;

    // Lays the body out for the device and paints every page with its header
    // and footer. `pagina` is told (page, pages) before each page and may
    // return false to stop. False when the device cannot be painted on or the
    // run was stopped.
    bool desenha(QPagedPaintDevice& dispositivo, const std::function<bool(int, int)>& pagina = {});
    int paginas() const { return paginas_; }

private:
    std::unique_ptr<QTextDocument> parte(int i) const;
    QStringList partes_;
    QString titulo_;
    int paginas_ = 0;
};

// Writes the report as a PDF file (A4, 300 dpi), without any dialog. The file
// appears complete or not at all. Returns false, with `erro` set, when it
// cannot be written.
bool salvaPdf(DocumentoRelatorio& relatorio, const QString& arquivo, QString* erro = nullptr,
              const std::function<bool(int, int)>& pagina = {});

}  // namespace orvela::relatorios
