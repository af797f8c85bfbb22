#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace orvela {

// CRC-32 (zlib) of a whole file as ten digits, the form the receipt carries
// for the delivered volume; nullopt when the file cannot be read.
std::optional<std::string> crcArquivoVolume(const std::filesystem::path& volume);

// Why the receipt `recibo` cannot stand for the delivery of `volume`, in
// Portuguese; "" when it can. Its first line must be whole (100 characters),
// carry its own CRC, a receipt number of digits, a real date and time, and
// name what the volume holds: its first establishment, its totals, its hash
// and the CRC of the file.
std::string motivoReciboInvalido(const std::filesystem::path& volume, const std::filesystem::path& recibo);

// Moves a receipt that does not stand aside, under a name no listing reads
// as a receipt ("<name>.rec.invalido", then ".invalido-2" and so on). The new
// path, or an empty one when it could not be moved.
std::filesystem::path afastaRecibo(const std::filesystem::path& recibo);

}  // namespace orvela
