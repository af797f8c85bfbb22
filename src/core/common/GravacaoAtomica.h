#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace orvela {

// Writes `conteudo` to a temporary file beside `destino`, flushes it to disk
// and renames it over `destino`, so a reader sees the old file or the whole
// new one, never a part, even after a power cut. Returns "" on success, else
// the reason in Portuguese (the temporary file is removed).
std::string gravaArquivoAtomico(const std::filesystem::path& destino, std::string_view conteudo);

// fsync of a file or folder (a folder: the names in it). False when it fails.
bool sincronizaArquivo(const std::filesystem::path& caminho);

}  // namespace orvela
