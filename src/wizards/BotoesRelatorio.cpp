/*
 * Creates the report buttons of the wizards' last pages. Each click runs a report through
 * RelatorioOrvela, either as a preview or as a PDF file, with the page as the parent and the
 * clicked button passed along. The parameters come from AnoBase and Versao() at the moment of the
 * click. The lambdas hold the store by reference, so the store must outlive the buttons. The page
 * is the connection context, so the connections end when the page is destroyed.
 */
#include "wizards/BotoesRelatorio.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "core/common/Programa.h"
#include "reports/RelatorioOrvela.h"
#include "ui/ServicoDialogos.h"

namespace orvela {

namespace {

QPushButton* botao(const QString& t, const char* nome)
{
    auto* b = new QPushButton(t);
    b->setObjectName(QLatin1String(nome));
    // Not auto-default, so a focused button inside a dialog does not take the dialog's Enter.
    b->setAutoDefault(false);
    return b;
}

// The summary as a PDF file: the proposed name is "Resumo_" and the first
// volume's name; an existing file is overwritten only when the user agrees.
void salvaResumo(Store& store, QWidget* pagina, QPushButton* origem, const QString& volume)
{
    auto& dialogos = ServicoDialogos::atual();
    // The name is proposed in the home folder: volume "X" gives "Resumo_X.pdf", and an empty
    // volume name gives "Resumo_.pdf".
    const QString sugestao =
        QDir::home().filePath(QStringLiteral("Resumo_") + volume + QStringLiteral(".pdf"));
    QString arquivo = dialogos.arquivoParaSalvar(QStringLiteral("Salvar Resumo"), sugestao,
                                                 QStringLiteral("Arquivos Adobe PDF (*.pdf)"));
    // An empty name means the save dialog was cancelled, and nothing is written.
    if (arquivo.isEmpty())
        return;
    // "resumo" becomes "resumo.pdf"; "a.PDF" is kept as it is, because the test ignores case.
    if (!arquivo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".pdf");
    // The check runs after the extension is added, so the question is about the file that will
    // really be written.
    if (QFileInfo::exists(arquivo)) {
        const std::string pergunta = "Já existe um arquivo de nome \"" +
                                     QFileInfo(arquivo).fileName().toStdString() +
                                     "\" no caminho especificado.\nAutoriza gravar sobre?";
        if (dialogos.mostra(TipoDialogo::Confirmacao, pergunta, Botoes::SimNao) != Resposta::Sim)
            return;
    }
    RelatorioOrvela::executa(store, "rptProtocolo", {{"AnoBase", std::to_string(AnoBase)}},
                             DestinoRelatorio::ArquivoPdf,
                             {.pai = pagina, .botao = origem, .arquivoPdf = arquivo});
}

}  // namespace

QPushButton* botaoAchados(Store& store, QWidget* pagina, const QString& texto, const char* nome, bool erros)
{
    auto* b = botao(texto, nome);
    // `erros` picks the "err" or the "war" rows of the same report.
    QObject::connect(b, &QPushButton::clicked, pagina, [&store, pagina, b, erros] {
        RelatorioOrvela::executa(
            store, "rptErros",
            {{"AnoBase1", std::to_string(AnoBase)}, {"Versao", Versao()}, {"errwar", erros ? "err" : "war"}},
            DestinoRelatorio::Visualizacao, {.pai = pagina, .botao = b});
    });
    return b;
}

void adicionaBotoesResumo(QBoxLayout* linha, Store& store, QWidget* pagina,
                          std::function<QString()> nomeVolume)
{
    auto* resumo = botao(QStringLiteral("Visualizar &Resumo"), "sbVisualizarResumo");
    QObject::connect(resumo, &QPushButton::clicked, pagina, [&store, pagina, resumo] {
        RelatorioOrvela::executa(store, "rptProtocolo", {{"AnoBase", std::to_string(AnoBase)}},
                                 DestinoRelatorio::Visualizacao, {.pai = pagina, .botao = resumo});
    });
    auto* salvar = botao(QStringLiteral("&Salvar Resumo"), "sbSalvarResumo");
    QObject::connect(salvar, &QPushButton::clicked, pagina, [&store, pagina, salvar, nomeVolume] {
        // An empty `nomeVolume` gives an empty volume name, not a call.
        salvaResumo(store, pagina, salvar, nomeVolume ? nomeVolume() : QString());
    });
    auto* etiqueta = botao(QStringLiteral("&Etiqueta"), "sbEtiqueta");
    QObject::connect(etiqueta, &QPushButton::clicked, pagina, [&store, pagina, etiqueta] {
        // The label's version is the first 4 characters, then ",V", then the next 3: "ABCDEFG"
        // becomes "ABCD,VEFG".
        const std::string v = Versao();
        RelatorioOrvela::executa(store, "rptEtiqueta",
                                 {{"VersaoEditada", v.substr(0, 4) + ",V" + v.substr(4, 3)}},
                                 DestinoRelatorio::Visualizacao, {.pai = pagina, .botao = etiqueta});
    });
    // The buttons go into `linha` in this order, after whatever it already holds.
    linha->addWidget(resumo);
    linha->addWidget(salvar);
    linha->addWidget(etiqueta);
}

}  // namespace orvela
