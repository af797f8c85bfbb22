#pragma once
#include <filesystem>

namespace orvela {

// The program folder holds the store ("dados") and the volumes waiting for the
// transmitter ("Transmite"). Default: $XDG_DATA_HOME/orvela; ORVELA_HOME wins.
class ProgramFolder {
public:
    explicit ProgramFolder(std::filesystem::path root);

    static ProgramFolder fromEnvironment();

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path dados() const { return root_ / "dados"; }
    std::filesystem::path transmite() const { return root_ / "Transmite"; }

    // Creates the folder and its two subfolders when missing.
    void garante() const;

private:
    std::filesystem::path root_;
};

// Where the installed reference tables (CSV) and help pages are.
std::filesystem::path pastaDadosInstalados();
std::filesystem::path pastaReferencia();
std::filesystem::path pastaAjuda();

}  // namespace orvela
