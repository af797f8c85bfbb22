/*
 * Builds the command-line front end. Each command file adds a registrar to RegistroComandos' list
 * during static initialization, and main runs every registrar against one CLI::App and one
 * OpcoesGlobais. OpcoesGlobais resolves the program folder and takes the folder lock once, keeping
 * it in trava_ and making it exclusive when a later call asks to write. It also opens the store
 * under that lock. Parse errors, ErroCli and other exceptions all end in reportaErro, while a
 * command's own result comes back through codigoSaida.
 */
#include <cstring>
#include <iostream>

#include "cli/AjudaCli.h"
#include "cli/Comandos.h"
#include "cli/Json.h"
#include "core/common/AcessoPasta.h"
#include "core/engine/PreparacaoPasta.h"
#include "core/store/TraducaoErro.h"

namespace orvela::cli {

namespace {
// --home was given: an empty DIR is refused, not taken for the default.
bool homeInformada = false;
}  // namespace

std::vector<Registrador>& RegistroComandos::lista()
{
    // A function-local static is built on first use, so registrars from other files never find the
    // list unconstructed, whatever their initialization order.
    static std::vector<Registrador> l;
    return l;
}

ProgramFolder OpcoesGlobais::pasta() const
{
    if (homeInformada && home.empty())
        throw ErroCli(kErroUso, "A opção --home recebeu uma pasta vazia. Indique a pasta do programa "
                                "(--home PASTA) ou omita a opção para usar a pasta padrão.");
    try {
        // Without --home, an empty home means the folder comes from the environment.
        return home.empty() ? ProgramFolder::fromEnvironment() : ProgramFolder(home);
    } catch (const PastaProgramaInvalida& e) {
        throw ErroCli(kErroUso, e.what());
    }
}

void OpcoesGlobais::travaPasta(Acesso acesso) const
{
    const auto modo =
        acesso == Acesso::Escrita ? TravaPasta::Modo::Exclusiva : TravaPasta::Modo::Compartilhada;
    try {
        // The first call creates the lock in the requested mode and prepares the folder under it;
        // trava_ is set only after the preparation succeeds.
        if (!trava_) {
            const ProgramFolder p = pasta();
            auto trava = std::make_unique<TravaPasta>(p.root(), modo);
            preparaPastaPrograma(p, *trava);
            trava_ = std::move(trava);
        } else if (modo == TravaPasta::Modo::Exclusiva) {
            trava_->tornaExclusiva();
        }
    } catch (const PastaEmUso& e) {
        throw ErroCli(kErroPastaEmUso, e.what());
    } catch (const PastaSomenteLeitura& e) {
        throw ErroCli(kErroUso, e.what());
    }
}

std::unique_ptr<Store> OpcoesGlobais::abreStore(Acesso acesso) const
{
    // The first start creates the store: that is a write, whoever asks.
    if (!std::filesystem::exists(Store::arquivo(pasta(), Banco::Declaracao)) ||
        !std::filesystem::exists(Store::arquivo(pasta(), Banco::Referencia)))
        acesso = Acesso::Escrita;
    travaPasta(acesso);
    return std::make_unique<Store>(pasta());
}

int reportaErro(const OpcoesGlobais& o, int codigo, std::string_view mensagem)
{
    // With --json the error goes to stdout as one {"erro":{codigo,mensagem}} object; otherwise it
    // is a line on stderr.
    if (o.json) {
        Json erro = Json::objeto();
        erro.add("codigo", codigo);
        erro.add("mensagem", mensagem);
        std::cout << Json::objeto().add("erro", erro).texto() << "\n" << std::flush;
    } else {
        std::cerr << "orvela-cli: " << mensagem << "\n";
    }
    return codigo;
}

}  // namespace orvela::cli

int main(int argc, char** argv)
{
    using namespace orvela::cli;
    CLI::App app{"orvela-cli: ferramenta de linha de comando do ORVELA", "orvela-cli"};
    preparaAjuda(app);
    // fallthrough lets global options such as --json be written after the subcommand.
    app.fallthrough();
    app.require_subcommand(1);
    OpcoesGlobais opcoes;
    app.add_option("--home", opcoes.home, "pasta do programa (padrão: ORVELA_HOME ou ~/.local/share/orvela)")
        ->each([](const std::string&) { homeInformada = true; });
    app.add_flag("--json", opcoes.json, "saída em JSON");
    for (auto& registra : RegistroComandos::lista())
        registra(app, opcoes);
    concluiAjuda(app);
    // A command line that does not parse still owes --json its one object.
    // A rule's arguments are its own, even "--json".
    for (int i = 1; i < argc && std::strcmp(argv[i], "regra") != 0; ++i)
        if (std::strcmp(argv[i], "--json") == 0)
            opcoes.json = true;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return reportaErro(opcoes, kErroUso, traduzErroUso(e));
    } catch (const ErroCli& e) {
        // An error already shown in text mode only sets the exit code, but with --json it is still
        // reported as an object.
        if (e.mostrado && !opcoes.json)
            return e.codigo;
        return reportaErro(opcoes, e.codigo, e.what());
    } catch (const std::exception& e) {
        return reportaErro(opcoes, 1, orvela::traduzErro(e));
    }
    return opcoes.codigoSaida;
}
