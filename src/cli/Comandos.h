#pragma once
#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/common/ProgramFolder.h"
#include "core/store/Store.h"

namespace orvela::cli {

// Options every subcommand understands.
struct OpcoesGlobais {
    std::string home;   // --home DIR: program folder (else ORVELA_HOME or the default)
    bool json = false;  // --json: one JSON object on stdout
    int codigoSaida = 0;

    ProgramFolder pasta() const;
    std::unique_ptr<Store> abreStore() const;
};

// A subcommand adds itself to the app and sets codigoSaida from its callback.
using Registrador = std::function<void(CLI::App& app, OpcoesGlobais& opcoes)>;

struct RegistroComandos {
    static std::vector<Registrador>& lista();
    RegistroComandos(Registrador r) { lista().push_back(std::move(r)); }
};

// Exit code for a command line the program cannot act on.
inline constexpr int kErroUso = 2;

}  // namespace orvela::cli
