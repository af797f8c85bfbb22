#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvela {

// The hash area of a volume: the 32 bytes that end two bytes before the end of
// the file (positions 519-550 of the last record 9, before its CR LF).
inline constexpr int TamanhoHash = 32;
inline constexpr int RecuoHash = 34;

// 32 upper-case hexadecimal characters: MD5 of the file with the hash area
// read as blanks, so stamping does not change it. Empty when the file cannot
// be read.
std::string hashFileGenerate(const std::filesystem::path& volume);

// Writes the hash into the hash area. False on an input/output error.
bool carimbaVolume(const std::filesystem::path& volume);

// True when the hash area holds exactly the hash of the file as it is now.
bool verificaVolume(const std::filesystem::path& volume);
// The 32 bytes of the hash area as they are; empty when they cannot be read.
std::string hashGravado(const std::filesystem::path& volume);

// The receipt beside a volume: the file name's final ".dec" (any case)
// replaced by ".rec". Empty when the name does not end in ".dec".
std::filesystem::path caminhoRecibo(const std::filesystem::path& volume);

// Receipt code of a volume as the lists show it: "590"/"390"/"990" followed by
// the first 9 characters of the receipt's first line; "" for another first
// character; " " when there is no receipt or it cannot be read.
std::string codigoRecibo(const std::filesystem::path& volume);

// First line of a receipt file (without its line end); nullopt when it cannot
// be read.
std::optional<std::string> primeiraLinhaRecibo(const std::filesystem::path& recibo);

// CRC-32 (zlib, initial value 0) of the first 90 characters, as ten digits.
std::string crcRecibo(std::string_view linha);
// True when positions 91-100 hold the CRC of positions 1-90.
bool verificaRecibo(std::string_view linha);

// The receipt's fields as the delivery protocol prints them.
struct DadosRecibo {
    std::string crea;        // "590" + 9 characters, or the 9 characters alone
    std::string cnpj;        // formatted as CNPJ when valid, else as CEI
    std::string crcArquivo;  // as stored
    std::string qtdEstab;    // "12", "1.234"
    std::string qtdVinc;
    std::string data;       // "dd/mm/aaaa às "
    std::string hora;       // "hh:mm"
    std::string hash;       // eight groups of four joined by "."
    std::string crcRecibo;  // as stored
};
// Fields of a first line (the line should be verified first). Short lines give
// what is there.
DadosRecibo leDadosRecibo(std::string_view linha);

// The delivery protocol's report parameters ("CREA", "CNPJ", "CRCArqTuka",
// "QtdEstab", "QtdVinc", "Data", "Hora", "Hash", "CRCRecibo") of a receipt.
std::map<std::string, std::string> parametrosProtocolo(const DadosRecibo& r);

// "001234" -> "1.234"; "00012" -> "12"; "0" for all zeros.
std::string quantidadeRecibo(std::string_view digitos);

}  // namespace orvela
