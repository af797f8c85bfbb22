/*
 * Loads the name rules from a CSV whose Tipo, Chave and Texto columns are found by header name in
 * any letter case and any order. Each row is checked in turn, and the first bad one throws ErroCsv
 * with its file line. RAIZ rows need an 8-digit key and PIS rows an 11-digit key; both need a
 * non-empty text, which is kept upper-cased, and rows stay in file order. padrao reads the
 * installed file once and falls back to empty lists when loading throws.
 */
#include "core/rules/ConfiguracaoNomes.h"

#include "core/common/Csv.h"
#include "core/common/Maiusculas.h"
#include "core/common/ProgramFolder.h"

namespace orvela {

namespace {
// Exact length and ASCII digits only, with no trimming, so "1234567" fails for n of 8 and so does
// a key with a surrounding blank.
bool digitos(const std::string& s, std::size_t n)
{
    if (s.size() != n)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}
}  // namespace

ConfiguracaoNomes ConfiguracaoNomes::carrega(const std::filesystem::path& arquivo)
{
    auto csv = leArquivoCsv(arquivo);
    int colTipo = -1, colChave = -1, colTexto = -1;
    for (std::size_t i = 0; i < csv.cabecalho.size(); ++i) {
        auto nome = Maiusculas(csv.cabecalho[i]);
        if (nome == "TIPO")
            colTipo = int(i);
        else if (nome == "CHAVE")
            colChave = int(i);
        else if (nome == "TEXTO")
            colTexto = int(i);
    }
    if (colTipo < 0 || colChave < 0 || colTexto < 0)
        throw ErroCsv(arquivo.string(), 1, "o cabeçalho deve ter as colunas Tipo, Chave e Texto");

    ConfiguracaoNomes cfg;
    for (std::size_t l = 0; l < csv.linhas.size(); ++l) {
        const auto& linha = csv.linhas[l];
        auto tipo = Maiusculas(linha[std::size_t(colTipo)]);
        const auto& chave = linha[std::size_t(colChave)];
        auto texto = Maiusculas(linha[std::size_t(colTexto)]);
        // Rows are reported with csv.numeroLinha rather than their index, so the message points at
        // the line in the file.
        long numero = csv.numeroLinha[l];
        if (tipo == "RAIZ") {
            if (!digitos(chave, 8))
                throw ErroCsv(arquivo.string(), numero, "a raiz do CNPJ deve ter 8 dígitos");
            if (texto.empty())
                throw ErroCsv(arquivo.string(), numero, "falta o início do nome");
            cfg.raizes.push_back({chave, texto});
        } else if (tipo == "PIS") {
            if (!digitos(chave, 11))
                throw ErroCsv(arquivo.string(), numero, "o PIS/PASEP deve ter 11 dígitos");
            if (texto.empty())
                throw ErroCsv(arquivo.string(), numero, "falta o nome");
            cfg.pis.push_back({chave, texto});
        } else {
            // The message shows the type cell as written, not upper-cased.
            throw ErroCsv(arquivo.string(), numero, "tipo desconhecido: " + linha[std::size_t(colTipo)]);
        }
    }
    return cfg;
}

std::filesystem::path ConfiguracaoNomes::arquivoPadrao()
{
    return pastaReferencia() / "regras" / "nomes.csv";
}

const ConfiguracaoNomes& ConfiguracaoNomes::padrao()
{
    // A function-local static, so the file is read on the first call only and later changes to it
    // are not seen; an exception derived from std::exception gives empty lists instead of reaching
    // the caller.
    static const ConfiguracaoNomes cfg = [] {
        try {
            return carrega(arquivoPadrao());
        } catch (const std::exception&) {
            return ConfiguracaoNomes{};
        }
    }();
    return cfg;
}

}  // namespace orvela
