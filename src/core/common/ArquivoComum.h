#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace orvela {

// A declaration file holds at most 999,999 records of 550 characters and their
// CR LF; nothing larger is copied or read.
inline constexpr std::uintmax_t kMaximoBytesDeclaracao = 999999ull * 552ull;

// Opens a file for reading only when it is a regular file (a symbolic link to
// one is fine): a folder, FIFO, device or socket is refused without blocking
// on it. Returns the descriptor, or -1 with `motivo` saying in Portuguese what
// is wrong with the path.
int abreArquivoComum(const std::filesystem::path& caminho, std::string& motivo);

// The same check without keeping the file open; empty when it is readable.
std::string verificaArquivoComum(const std::filesystem::path& caminho);

}  // namespace orvela
