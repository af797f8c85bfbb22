/*
 * Locates the program's writable folder from the environment, and the installed read-only data
 * relative to the running executable. The writable root comes from ORVELA_HOME, else
 * XDG_DATA_HOME/orvela, else HOME/.local/share/orvela. The current folder stands in for an unset
 * or empty HOME.
 */
#include "core/common/ProgramFolder.h"

#include "core/common/AcessoPasta.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace orvela {

namespace fs = std::filesystem;

ProgramFolder::ProgramFolder(fs::path root) : root_(std::move(root)) {}

ProgramFolder ProgramFolder::fromEnvironment()
{
    if (const char* home = std::getenv("ORVELA_HOME")) {
        // A defined but empty ORVELA_HOME is rejected instead of falling through to the defaults.
        if (!*home)
            throw PastaProgramaInvalida(
                "A variável ORVELA_HOME está definida, mas vazia. Indique nela a pasta do programa ou "
                "remova-a para usar a pasta padrão.");
        return ProgramFolder(home);
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return ProgramFolder(fs::path(xdg) / "orvela");
    const char* home = std::getenv("HOME");
    return ProgramFolder(fs::path(home && *home ? home : ".") / ".local" / "share" / "orvela");
}

void ProgramFolder::garante() const
{
    fs::create_directories(dados());
    fs::create_directories(transmite());
}

bool pastaSomenteLeitura(const ProgramFolder& programa)
{
    std::error_code ec;
    const fs::path pasta = fs::is_directory(programa.dados(), ec) ? programa.dados() : programa.root();
    // A folder that does not exist is not reported as read-only.
    if (!fs::is_directory(pasta, ec))
        return false;
    return ::access(pasta.c_str(), W_OK) != 0;
}

static fs::path pastaDoExecutavel()
{
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the empty path makes the installed guess ../share/orvela,
    // relative to the current folder.
    return ec ? fs::path() : exe.parent_path();
}

fs::path pastaDadosInstalados()
{
    if (const char* d = std::getenv("ORVELA_DATA_DIR"); d && *d)
        return d;
    auto instalada = pastaDoExecutavel() / ".." / "share" / "orvela";
    std::error_code ec;
    // The installed layout counts only when its reference folder exists.
    if (fs::exists(instalada / "reference", ec))
        return fs::weakly_canonical(instalada, ec);
#ifdef ORVELA_SOURCE_DATA_DIR
    return ORVELA_SOURCE_DATA_DIR;
#else
    return instalada;
#endif
}

fs::path pastaReferencia()
{
    return pastaDadosInstalados() / "reference";
}
fs::path pastaAjuda()
{
    return pastaDadosInstalados() / "help";
}

}  // namespace orvela
