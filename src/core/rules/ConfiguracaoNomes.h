#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

// Registered names bound to identifiers, read from regras/nomes.csv in the
// reference folder: CNPJ roots whose establishments must carry a given name
// beginning, and PIS/PASEP numbers bound to one full name.
struct RaizNome {
    std::string raiz;    // first 8 digits of the CNPJ
    std::string inicio;  // required beginning of the upper-cased name
};

struct PisNome {
    std::string pis;   // 11 digits
    std::string nome;  // full name, upper case
};

struct ConfiguracaoNomes {
    std::vector<RaizNome> raizes;  // scanned in order
    std::vector<PisNome> pis;

    // Reads the file (header "Tipo,Chave,Texto"; Tipo "RAIZ" or "PIS").
    // Throws ErroCsv for a malformed file.
    static ConfiguracaoNomes carrega(const std::filesystem::path& arquivo);
    // The installed file, read once; empty lists when it is missing or unreadable.
    static const ConfiguracaoNomes& padrao();
    static std::filesystem::path arquivoPadrao();
};

}  // namespace orvela
