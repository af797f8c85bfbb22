/*
 * Registers the print commands; the file layout and the findings report go through
 * RelatorioOrvela::executa with a report name and string parameters, while the print wizard is a
 * modal TfmRelatorio set from the base year and the main window's values.
 */
#include "app/ComandosImpressao.h"

#include "app/ufmORVELA.h"
#include "core/common/Programa.h"
#include "reports/RelatorioOrvela.h"
#include "reports/ufmRelatorio.h"

namespace orvela {

namespace {

void assistente(TfmORVELA& principal, Store& store, bool comecaNaPagina3)
{
    TfmRelatorio::Configuracao c;
    c.ano = QString::number(AnoBase);
    c.comecaNaPagina3 = comecaNaPagina3;
    // Only the value 1 marks the run as one without a declaration.
    c.semDeclaracao = principal.valores().SemDeclaracao == 1;
    // Works only once ImprimirProtocolo is registered with the main window.
    c.imprimeProtocolo = [&principal] { principal.executaComando(QStringLiteral("ImprimirProtocolo")); };
    TfmRelatorio w(store, std::move(c), &principal);
    w.exec();
}

void cartela(TfmORVELA& principal, Store& store, DestinoRelatorio destino)
{
    const std::string ano = std::to_string(AnoBase);
    // TipoRelatorio appends the year, e.g. a base year of 2009 gives "Descrição do arquivo
    // TUKA2009".
    RelatorioOrvela::executa(
        store, "Cartela",
        {{"Versao", Versao()}, {"AnoBase", ano}, {"TipoRelatorio", "Descrição do arquivo TUKA" + ano}},
        destino, {.pai = &principal});
}

}  // namespace

void relatorioAchados(TfmORVELA& principal, Store& store, bool erros, QWidget* pai, QAbstractButton* botao)
{
    // errwar is "err" for errors and "war" for warnings; the version comes from the main window's
    // values rather than Versao().
    RelatorioOrvela::executa(store, "rptErros",
                             {{"AnoBase1", std::to_string(AnoBase)},
                              {"Versao", principal.valores().Versao.toStdString()},
                              {"errwar", erros ? "err" : "war"}},
                             DestinoRelatorio::Visualizacao, {.pai = pai, .botao = botao});
}

void registraComandosImpressao(TfmORVELA& principal, Store& store)
{
    principal.registraComando(QStringLiteral("Imprimir"),
                              [&principal, &store] { assistente(principal, store, true); });
    principal.registraComando(QStringLiteral("ImprimirDeclaracao"),
                              [&principal, &store] { assistente(principal, store, false); });
    principal.registraComando(QStringLiteral("LayoutVisualizar"), [&principal, &store] {
        cartela(principal, store, DestinoRelatorio::Visualizacao);
    });
    principal.registraComando(QStringLiteral("LayoutEmitir"), [&principal, &store] {
        cartela(principal, store, DestinoRelatorio::Impressora);
    });
}

}  // namespace orvela
