#include "core/declfile/RecibosConhecidos.h"

#include <algorithm>
#include <fstream>

#include "core/declfile/ugHashCompara.h"

namespace orvela {

namespace fs = std::filesystem;

namespace {

bool nomeDeVolume(const std::string& nome, std::string_view anoBase)
{
    const std::string prefixo = "Tuka" + std::string(anoBase);
    return nome.size() > prefixo.size() + 4 && nome.compare(0, prefixo.size(), prefixo) == 0 &&
           nome.compare(nome.size() - 4, 4, ".dec") == 0;
}

// Reads the volume's records 0 and 1 (the program writes one record a line).
bool leVolume(const fs::path& volume, ReciboConhecido& r)
{
    std::ifstream in(volume, std::ios::binary);
    if (!in)
        return false;
    std::string linha;
    while (std::getline(in, linha)) {
        while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n'))
            linha.pop_back();
        if (linha.size() < 23)
            continue;
        if (linha[22] == '0' && linha.size() >= 223)
            r.retificadora = linha[222] == '1' || linha[222] == 'X' || linha[222] == 'x';
        else if (linha[22] == '1')
            r.estabelecimentos.push_back(linha.substr(6, 16));
    }
    return !in.bad();
}

}  // namespace

std::vector<ReciboConhecido> recibosConhecidos(const fs::path& pasta, std::string_view anoBase)
{
    std::vector<fs::path> volumes;
    std::error_code ec;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec))
        if (nomeDeVolume(it->path().filename().string(), anoBase) && it->is_regular_file(ec))
            volumes.push_back(it->path());
    std::sort(volumes.begin(), volumes.end());

    std::vector<ReciboConhecido> r;
    for (const auto& v : volumes) {
        const auto linha = primeiraLinhaRecibo(caminhoRecibo(v));
        if (!linha || !verificaRecibo(*linha))
            continue;
        ReciboConhecido c;
        c.crea = codigoRecibo(v);
        c.volume = v;
        if (c.crea.size() != 12 || !leVolume(v, c))
            continue;
        r.push_back(std::move(c));
    }
    return r;
}

}  // namespace orvela
