#pragma once
#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/ProgramFolder.h"
#include "core/common/TravaPasta.h"
#include "core/store/Store.h"

namespace orvela::cli {

// Exit codes: 0 success, 1 a declaration with faults or a failed run,
// 2 a command line the program cannot act on or an unreadable file,
// 3 the program folder held by another ORVELA.
inline constexpr int kErroUso = 2;
inline constexpr int kErroPastaEmUso = 3;

// How a subcommand uses the store: readers share the program folder's lock,
// writers (the store, the scratch tables, the scratch copy) hold it alone.
enum class Acesso { Leitura, Escrita };

// Options every subcommand understands.
struct OpcoesGlobais {
    std::string home;   // --home DIR: program folder (else ORVELA_HOME or the default)
    bool json = false;  // --json: one JSON object on stdout
    int codigoSaida = 0;

    // The program folder; `--home ""` or an empty ORVELA_HOME throws ErroCli (exit 2).
    ProgramFolder pasta() const;
    // Takes the program folder's lock (kept until the program ends) and opens
    // the store. A folder held by another ORVELA throws ErroCli with exit 3;
    // a writer on a folder this user cannot write, ErroCli with exit 2. A
    // reader of such a folder opens the store read-only.
    std::unique_ptr<Store> abreStore(Acesso acesso = Acesso::Escrita) const;
    // The lock alone, for a command that writes the folder without the store.
    // The first lock of a run also prepares the folder (preparaPastaPrograma).
    void travaPasta(Acesso acesso) const;

private:
    mutable std::unique_ptr<TravaPasta> trava_;
};

// A subcommand's refusal: main prints it (as {"erro": ...} with --json) and
// exits with `codigo`. Throw it from anywhere inside a callback.
class ErroCli : public std::runtime_error {
public:
    // `mostrado`: the terminal dialogs already told it on stderr; only --json still needs it.
    ErroCli(int codigo, const std::string& mensagem, bool mostrado = false)
        : std::runtime_error(mensagem), codigo(codigo), mostrado(mostrado)
    {
    }
    int codigo;
    bool mostrado;
};

// Tells the user of a refusal: with --json one object
// {"erro": {"codigo": N, "mensagem": "..."}} on stdout, else
// "orvela-cli: mensagem" on stderr. Returns `codigo`.
int reportaErro(const OpcoesGlobais& o, int codigo, std::string_view mensagem);

// A subcommand adds itself to the app and sets codigoSaida from its callback.
using Registrador = std::function<void(CLI::App& app, OpcoesGlobais& opcoes)>;

struct RegistroComandos {
    static std::vector<Registrador>& lista();
    RegistroComandos(Registrador r) { lista().push_back(std::move(r)); }
};

}  // namespace orvela::cli
