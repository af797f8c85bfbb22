/*
 * Writes and reads the one-line hand-over file in the program folder: the volume path followed
 * directly by "1" or "2". gravaArquivoTroca writes the whole line through gravaArquivoAtomico and
 * then parses it again with leArquivoTroca, so the two functions must keep the same format.
 */
#include "core/declfile/TrocaTransmissor.h"

#include <fstream>

#include "core/common/GravacaoAtomica.h"

namespace orvela {

namespace fs = std::filesystem;

fs::path arquivoTroca(const fs::path& pastaPrograma)
{
    return pastaPrograma / "Tukanet.ini";
}

std::string gravaArquivoTroca(const fs::path& pastaPrograma, const Troca& troca)
{
    const std::string volume = troca.volume.string();
    // A line break would split the record, and leArquivoTroca reads only the first line, so the
    // read-back check would fail.
    if (volume.find_first_of("\r\n") != std::string::npos)
        return "o caminho do volume contém quebra de linha";
    const std::string linha = volume + (troca.comCertificado ? "1" : "2") + "\r\n";
    if (auto erro = gravaArquivoAtomico(arquivoTroca(pastaPrograma), linha); !erro.empty())
        return erro;
    const auto lido = leArquivoTroca(pastaPrograma);
    if (!lido || lido->volume != troca.volume || lido->comCertificado != troca.comCertificado)
        return "o conteúdo lido de volta não confere";
    return {};
}

std::optional<Troca> leArquivoTroca(const fs::path& pastaPrograma)
{
    std::ifstream in(arquivoTroca(pastaPrograma), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string linha;
    std::getline(in, linha);
    // Strips every trailing CR and LF, so a line ending in CR LF, LF or CR is accepted.
    while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n'))
        linha.pop_back();
    // At least one path character plus the flag is needed. For example, "D:\v\Tuka.dec1" gives the
    // volume "D:\v\Tuka.dec" with comCertificado true.
    if (linha.size() < 2 || (linha.back() != '1' && linha.back() != '2'))
        return std::nullopt;
    Troca t;
    t.comCertificado = linha.back() == '1';
    linha.pop_back();
    t.volume = linha;
    return t;
}

}  // namespace orvela
