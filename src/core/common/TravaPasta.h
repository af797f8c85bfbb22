#pragma once
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvela {

// Another ORVELA holds the program folder.
class PastaEmUso : public std::runtime_error {
public:
    explicit PastaEmUso(const std::filesystem::path& pasta);
};

// A program folder this user cannot write, refused to a command that writes.
class PastaSomenteLeitura : public std::runtime_error {
public:
    PastaSomenteLeitura(const std::filesystem::path& pasta, int erro);
};

// The lock of a program folder: an flock on ".orvela.lock" in it, released by
// the kernel when the process ends, however it ends. Anything that writes the
// store, the scratch tables or the scratch copy holds it exclusively (the
// windows for their whole run); readers share it, so they never block each
// other but never see a writer halfway either.
class TravaPasta {
public:
    enum class Modo { Compartilhada, Exclusiva };

    // Waits up to `espera` for the lock, then throws PastaEmUso. The folder is
    // created when missing. An exclusive lock of a folder this user cannot
    // write throws PastaSomenteLeitura; a shared one is taken through a
    // read-only descriptor (or not at all when the lock file is missing and
    // cannot be made: nobody can write such a folder).
    TravaPasta(const std::filesystem::path& pasta, Modo modo,
               std::chrono::milliseconds espera = std::chrono::milliseconds(2000));
    ~TravaPasta();
    TravaPasta(const TravaPasta&) = delete;
    TravaPasta& operator=(const TravaPasta&) = delete;

    Modo modo() const { return modo_; }
    // Turns a shared lock into an exclusive one (same wait and refusal).
    void tornaExclusiva(std::chrono::milliseconds espera = std::chrono::milliseconds(2000));
    // Back to a shared lock, letting other readers in.
    void tornaCompartilhada();

    static std::filesystem::path arquivo(const std::filesystem::path& pasta);

private:
    void adquire(int operacao, std::chrono::milliseconds espera);
    std::filesystem::path pasta_;
    int fd_ = -1;
    Modo modo_;
};

}  // namespace orvela
