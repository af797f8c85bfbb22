#pragma once
// Runs orvela-cli on a program folder and keeps what it printed, and makes
// declaration files through the core for the command-line tests.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/common/Dialogos.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/store/Store.h"

namespace orvela::teste {

struct SaidaCli {
    int codigo = -1;
    std::string out;
    std::string err;
};

inline std::string aspasShell(const std::string& s)
{
    std::string r = "'";
    for (char c : s)
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// A shell command with its stdout through a pipe and its stderr into the
// file `erros` (so never a terminal).
inline SaidaCli rodaComando(const std::string& comando, const std::filesystem::path& erros)
{
    const std::string cmd = comando + " 2>" + aspasShell(erros.string());
    SaidaCli s;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return s;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        s.out.append(buf, n);
    const int st = pclose(p);
    s.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream in(erros);
    s.err.assign(std::istreambuf_iterator<char>(in), {});
    return s;
}

// orvela-cli on the program folder `home`.
inline SaidaCli rodaCli(const std::filesystem::path& home, const std::string& argumentos)
{
    return rodaComando(std::string(ORVELA_CLI_PATH) + " --home " + aspasShell(home.string()) + " " +
                           argumentos,
                       home / "stderr.txt");
}

}  // namespace orvela::teste
