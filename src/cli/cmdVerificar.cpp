/*
 * Registers "verificar", which runs the consistency rules over the base year's declarations in the
 * store, with a terminal progress bar and dialogs, and prints the result as text or JSON.
 * --estabelecimentos limits the run to the establishments chosen from the list. The exit code is 0
 * when the run found nothing or only warnings, and 1 otherwise.
 */
#include <iostream>

#include "cli/Comandos.h"
#include "cli/MotorCli.h"
#include "core/common/Programa.h"
#include "core/engine/ConsistenciaDeclaracao.h"
#include "core/store/AcessoTabela.h"

namespace orvela::cli {

namespace {

int verificar(const OpcoesGlobais& o, const std::string& lista)
{
    auto store = o.abreStore();
    const std::string ano = std::to_string(AnoBase);
    ParametrosConsistencia p;
    p.anoBase = ano;
    // An empty list leaves usaSelecao off, so every establishment is checked.
    if (!lista.empty()) {
        // The selection goes by position in the run's walk order.
        p.usaSelecao = true;
        p.selecao = escolheEstabelecimentos(*store, ano, lista).escolhido;
    }
    BarraTerminal barra;
    DialogosTerminal dialogos;
    ConsistenciaDeclaracao c(*store, dialogos, barra);
    const ResultadoVerificacao r = c.executa(p);
    if (o.json)
        std::cout << jsonConsistencia(*store, r).texto() << "\n";
    else
        imprimeConsistencia(*store, r);
    return (r == ResultadoVerificacao::SemOcorrencias || r == ResultadoVerificacao::SoAvisos) ? 0 : 1;
}

}  // namespace

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub =
        app.add_subcommand("verificar", "verifica as declarações do ano-base (regras de consistência)");
    auto lista = std::make_shared<std::string>();
    sub->add_option("--estabelecimentos", *lista, "INSCRICAO/PREFIXO,... (padrão: todos)");
    sub->callback([&o, lista] { o.codigoSaida = verificar(o, *lista); });
});

}  // namespace orvela::cli
