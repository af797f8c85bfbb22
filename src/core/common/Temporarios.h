#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace orvela {

// Temporary files and folders carry their owner in their name:
// "<base>.orvela-tmp.<pid>-<start>-<n><fim>", <start> being when that process
// started (so a pid used again by another process does not keep a dead run's
// file alive). Whatever another library adds after the name (a journal's
// "-journal", an archive writer's ".XXXXXX") carries the owner too.
std::filesystem::path nomeTemporario(const std::filesystem::path& pasta, std::string_view base,
                                     std::string_view fim = {});

// True for a name made by nomeTemporario whose process is gone.
bool temporarioAbandonado(std::string_view nome);

// Removes the abandoned temporaries (files or folders) directly in `pasta`,
// and those elsewhere that a run noted in `pasta` (see Temporario). Errors
// (a folder that cannot be written) are ignored: the next run tries again.
void removeTemporariosAbandonados(const std::filesystem::path& pasta);

// A temporary of this run, removed when the object goes unless released.
// Given `registro` (the program folder's data folder) and a temporary
// elsewhere, a note in `registro` names it, so that the next run of the
// program removes it even if this one is killed.
class Temporario {
public:
    Temporario(const std::filesystem::path& pasta, std::string_view base, std::string_view fim = {},
               const std::filesystem::path& registro = {});
    ~Temporario();
    Temporario(const Temporario&) = delete;
    Temporario& operator=(const Temporario&) = delete;

    const std::filesystem::path& caminho() const { return caminho_; }
    // The file became another (renamed into place): it is no longer removed.
    void libera();

private:
    std::filesystem::path caminho_;
    std::filesystem::path nota_;
};

}  // namespace orvela
