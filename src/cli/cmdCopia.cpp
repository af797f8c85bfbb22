/*
 * Implements the "copia" command, whose "gravar" and "restaurar" subcommands write the store's
 * declarations to a .bkp file or replace them from one. Each subcommand opens the store, runs the
 * core backup or restore with a terminal progress bar, and passes the ResultadoCopia to relata.
 * relata prints the result as JSON or text and turns it into the exit code. Both subcommands bind
 * one shared ARQUIVO string, and CLI11 is told to require exactly one subcommand, so only one of
 * them fills it.
 */
#include <iostream>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "cli/MotorCli.h"
#include "core/engine/CopiaSeguranca.h"

namespace orvela::cli {

namespace {

// Reports one result and maps it to an exit status: 0 on success, kErroUso when the situation is
// Recusada, and 1 otherwise. A cancelled run replaces the core message with a fixed notice that
// the store was left unchanged.
int relata(const OpcoesGlobais& o, const ResultadoCopia& r, const std::filesystem::path& arquivo)
{
    const bool ok = r.ok();
    const bool cancelada = r.situacao == SituacaoCopia::Cancelada;
    const std::string mensagem = cancelada ? "Operação cancelada; a base não foi alterada." : r.mensagem;
    if (o.json) {
        Json j = Json::objeto();
        j.add("ok", ok);
        j.add("arquivo", arquivo.string());
        j.add("mensagem", mensagem);
        if (!r.detalhe.empty())
            j.add("detalhe", r.detalhe);
        // Row counts per table come from the backup's manifest and appear only for a successful
        // run.
        if (ok) {
            Json linhas = Json::objeto();
            linhas.add("BD8Resp", r.manifesto.linhasResp);
            linhas.add("BD8Emp", r.manifesto.linhasEmp);
            linhas.add("BD8Vinc", r.manifesto.linhasVinc);
            j.add("linhas", linhas);
        }
        std::cout << j.texto() << "\n";
    } else if (ok) {
        std::cout << mensagem << "\n"
                  << "BD8Resp " << r.manifesto.linhasResp << ", BD8Emp " << r.manifesto.linhasEmp
                  << ", BD8Vinc " << r.manifesto.linhasVinc << " linhas.\n";
    }
    // In text mode a failure goes to stderr, with the detail in parentheses when there is one.
    if (!ok && !o.json)
        std::cerr << "orvela-cli: " << mensagem << (r.detalhe.empty() ? "" : " (" + r.detalhe + ")") << "\n";
    // Compared against the core's own text, so the --substituir hint appears only when the refusal
    // was for an existing file.
    if (r.mensagem == textos_copia::kArquivoExiste && !o.json)
        std::cerr << "orvela-cli: para gravar sobre ele, use copia gravar --substituir\n";
    if (ok)
        return 0;
    return r.situacao == SituacaoCopia::Recusada ? kErroUso : 1;
}

int gravar(const OpcoesGlobais& o, const std::string& arquivo, bool substituir)
{
    // A snapshot only reads the store: other readers may share the folder.
    auto store = o.abreStore(Acesso::Leitura);
    BarraTerminal barra;
    return relata(o, gravaCopiaSeguranca(*store, arquivo, barra, substituir), arquivo);
}

int restaurar(const OpcoesGlobais& o, const std::string& arquivo)
{
    // Restore opens the store without the Leitura argument that gravar passes, since it replaces
    // the declarations.
    auto store = o.abreStore();
    BarraTerminal barra;
    return relata(o, restauraCopiaSeguranca(*store, arquivo, barra), arquivo);
}

}  // namespace

static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* copia = app.add_subcommand("copia", "cópia de segurança das declarações");
    copia->require_subcommand(1);
    // Held by shared_ptr so the values outlive this lambda through the callbacks' captures; both
    // subcommands bind the same string.
    auto arquivo = std::make_shared<std::string>();
    auto substituir = std::make_shared<bool>(false);

    auto* gr =
        copia->add_subcommand("gravar", "grava as declarações em ARQUIVO (" + tituloCopia() + "_backup.bkp)");
    gr->add_option("ARQUIVO", *arquivo, "arquivo da cópia (.bkp)")->required();
    gr->add_flag("--substituir", *substituir, "grava sobre um arquivo .bkp que já existe");
    gr->callback([&o, arquivo, substituir] { o.codigoSaida = gravar(o, *arquivo, *substituir); });

    auto* re = copia->add_subcommand(
        "restaurar",
        "substitui as declarações pelas da cópia ARQUIVO (verificada antes de qualquer alteração)");
    re->add_option("ARQUIVO", *arquivo, "arquivo da cópia (.bkp)")->required();
    re->callback([&o, arquivo] { o.codigoSaida = restaurar(o, *arquivo); });
});

}  // namespace orvela::cli
