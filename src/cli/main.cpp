#include <iostream>

#include "cli/Comandos.h"

namespace orvela::cli {

std::vector<Registrador>& RegistroComandos::lista()
{
    static std::vector<Registrador> l;
    return l;
}

ProgramFolder OpcoesGlobais::pasta() const
{
    return home.empty() ? ProgramFolder::fromEnvironment() : ProgramFolder(home);
}

std::unique_ptr<Store> OpcoesGlobais::abreStore() const
{
    return std::make_unique<Store>(pasta());
}

}  // namespace orvela::cli

int main(int argc, char** argv)
{
    using namespace orvela::cli;
    CLI::App app{"orvela-cli: ferramenta de linha de comando do ORVELA"};
    app.fallthrough();
    app.require_subcommand(1);
    OpcoesGlobais opcoes;
    app.add_option("--home", opcoes.home, "pasta do programa (padrão: ORVELA_HOME ou ~/.local/share/orvela)");
    app.add_flag("--json", opcoes.json, "saída em JSON");
    for (auto& registra : RegistroComandos::lista())
        registra(app, opcoes);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "orvela-cli: " << e.what() << "\n";
        return kErroUso;
    } catch (const std::exception& e) {
        std::cerr << "orvela-cli: " << e.what() << "\n";
        return 1;
    }
    return opcoes.codigoSaida;
}
