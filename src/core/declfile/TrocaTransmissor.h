#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace orvela {

// The hand-over file: one line in the program folder naming the volume for the
// transmitter, followed by "1" to deliver with a digital certificate or "2"
// without.
std::filesystem::path arquivoTroca(const std::filesystem::path& pastaPrograma);

struct Troca {
    std::filesystem::path volume;
    bool comCertificado = false;
};

// Writes the file anew (atomically) and reads it back. Returns "" when the file
// now names the volume, else the reason.
std::string gravaArquivoTroca(const std::filesystem::path& pastaPrograma, const Troca& troca);

// nullopt when the file is missing or its line does not end in "1" or "2".
std::optional<Troca> leArquivoTroca(const std::filesystem::path& pastaPrograma);

}  // namespace orvela
