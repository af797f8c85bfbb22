#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvela {

class ErroCsv : public std::runtime_error {
public:
    ErroCsv(std::string arquivo, long linha, std::string motivo);
    std::string arquivo;
    long linha;
    std::string motivo;
};

// RFC 4180 CSV in UTF-8: comma separated, fields optionally in double quotes
// (a quote inside doubled), CR LF or LF line ends, an optional BOM.
// Every record must have as many fields as the header.
struct Csv {
    std::vector<std::string> cabecalho;
    std::vector<std::vector<std::string>> linhas;
    std::vector<long> numeroLinha;  // line of the file where each record starts
};

Csv leCsv(const std::string& texto, const std::string& nomeArquivo = "");
Csv leArquivoCsv(const std::filesystem::path& arquivo);
std::string escreveCsv(const std::vector<std::string>& campos);  // one line, no line end

}  // namespace orvela
