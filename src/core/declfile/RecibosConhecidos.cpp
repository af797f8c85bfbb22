/*
 * Lists the volumes of a folder and base year whose receipt stands for them, as
 * motivoReciboInvalido judges. Each entry holds the volume, its receipt code, its record 0
 * rectification flag and the 16 characters from column 6 of each record 1. A volume with no valid
 * receipt, with a code other than 12 characters, or that cannot be read, is left out.
 */
#include "core/declfile/RecibosConhecidos.h"

#include <fstream>

#include "core/declfile/ReciboEntrega.h"
#include "core/declfile/VolumesTransmissao.h"
#include "core/declfile/ugHashCompara.h"

namespace orvela {

namespace fs = std::filesystem;

namespace {

// Reads the volume's records 0 and 1 (the program writes one record a line).
bool leVolume(const fs::path& volume, ReciboConhecido& r)
{
    std::ifstream in(volume, std::ios::binary);
    if (!in)
        return false;
    std::string linha;
    while (std::getline(in, linha)) {
        // Stripping CR keeps column positions the same in CRLF files.
        while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n'))
            linha.pop_back();
        // The record type sits at column 22, so shorter lines are skipped.
        if (linha.size() < 23)
            continue;
        // A record 0 shorter than 223 characters leaves retificadora as it was.
        if (linha[22] == '0' && linha.size() >= 223)
            r.retificadora = linha[222] == '1' || linha[222] == 'X' || linha[222] == 'x';
        else if (linha[22] == '1')
            r.estabelecimentos.push_back(linha.substr(6, 16));
    }
    // The end of the file ends the loop; only bad() counts as a failure.
    return !in.bad();
}

}  // namespace

std::vector<ReciboConhecido> recibosConhecidos(const fs::path& pasta, std::string_view anoBase)
{
    std::vector<ReciboConhecido> r;
    for (const auto& v : arquivosDeVolume(pasta, anoBase)) {
        // Only a receipt that stands for this very volume tells of a delivery.
        const fs::path recibo = caminhoRecibo(v);
        std::error_code e;
        if (!fs::is_regular_file(recibo, e) || !motivoReciboInvalido(v, recibo).empty())
            continue;
        ReciboConhecido c;
        c.crea = codigoRecibo(v);
        c.volume = v;
        // The code is checked before the volume is read, so a wrong code skips the read.
        if (c.crea.size() != 12 || !leVolume(v, c))
            continue;
        r.push_back(std::move(c));
    }
    return r;
}

}  // namespace orvela
