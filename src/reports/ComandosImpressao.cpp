/*
 * Binds the main window's four print command names to two routines: one opens the modal print
 * wizard, the other sends the file layout report ("Cartela") to the preview or the printer. Each
 * lambda captures the window and the store by reference, so both must outlive the registered
 * commands.
 */
#include "reports/ComandosImpressao.h"

#include "app/ufmORVELA.h"
#include "core/common/Programa.h"
#include "reports/RelatorioOrvela.h"
#include "reports/ufmRelatorio.h"

namespace orvela {

namespace {

// `comecaNaPagina3` goes straight into the wizard's configuration: "Imprimir" sets it and
// "ImprimirDeclaracao" clears it.
void assistente(TfmORVELA& principal, Store& store, bool comecaNaPagina3)
{
    TfmRelatorio::Configuracao c;
    c.ano = QString::number(AnoBase);
    c.comecaNaPagina3 = comecaNaPagina3;
    // True only when the value is exactly 1.
    c.semDeclaracao = principal.valores().SemDeclaracao == 1;
    // The wizard's protocol choice runs a command by name on the main window.
    c.imprimeProtocolo = [&principal] { principal.executaComando(QStringLiteral("ImprimirProtocolo")); };
    TfmRelatorio w(store, std::move(c), &principal);
    w.exec();
}

void cartela(Store& store, DestinoRelatorio destino)
{
    const std::string ano = std::to_string(AnoBase);
    RelatorioOrvela::executa(store, "Cartela",
                             {{"Versao", Versao()}, {"AnoBase", ano}, {"TipoRelatorio", "Descrição do arquivo TUKA" + ano}},
                             destino, {.pai = TfmORVELA::instancia()});
}

}  // namespace

void registraComandosImpressao(TfmORVELA& principal, Store& store)
{
    principal.registraComando(QStringLiteral("Imprimir"), [&principal, &store] { assistente(principal, store, true); });
    principal.registraComando(QStringLiteral("ImprimirDeclaracao"),
                              [&principal, &store] { assistente(principal, store, false); });
    principal.registraComando(QStringLiteral("LayoutVisualizar"),
                              [&store] { cartela(store, DestinoRelatorio::Visualizacao); });
    principal.registraComando(QStringLiteral("LayoutEmitir"), [&store] { cartela(store, DestinoRelatorio::Impressora); });
}

}  // namespace orvela
