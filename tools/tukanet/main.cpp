// Test transmitter: takes the volume named in the program folder's
// Tukanet.ini, checks it as the real transmitter would, and leaves a receipt
// beside it. It delivers nowhere.
//
//   ORVELA_HOME                program folder holding Tukanet.ini
//   ORVELA_TUKANET_FALHA=1     end with status 1 and no receipt
//   ORVELA_TUKANET_ESPERA=N    take N seconds first
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "core/common/Clock.h"
#include "core/common/GravacaoAtomica.h"
#include "core/common/ProgramFolder.h"
#include "core/declfile/TrocaTransmissor.h"
#include "core/declfile/VolumesTransmissao.h"
#include "core/declfile/ugHashCompara.h"

namespace {

namespace fs = std::filesystem;
using namespace orvela;

// Returns 1 so that main can return the result directly as its exit status.
int falha(const std::string& texto)
{
    std::cerr << "TukaNet2009: " << texto << "\n";
    return 1;
}

// CRC-32 of the whole file as ten digits; nullopt when it cannot be read.
std::optional<std::string> crcArquivo(const fs::path& volume)
{
    std::ifstream in(volume, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The file is read in 64 KiB chunks, and gcount counts the final partial chunk. The loop stops
    // at end of file or on failure, and bad() then separates a read error from a normal end.
    uLong crc = crc32(0L, Z_NULL, 0);
    char buf[1 << 16];
    while (in) {
        in.read(buf, sizeof buf);
        if (in.gcount() > 0)
            crc = crc32(crc, reinterpret_cast<const Bytef*>(buf), uInt(in.gcount()));
    }
    if (in.bad())
        return std::nullopt;
    char s[16];
    // The value is masked to 32 bits because uLong may be wider. Any 32-bit value fits in ten
    // digits (at most 4294967295), which are zero-padded.
    std::snprintf(s, sizeof s, "%010lu", static_cast<unsigned long>(crc & 0xFFFFFFFFul));
    return s;
}

// Keeps the rightmost n characters or left-pads with enche: ajusta("123", 5, '0') gives "00123",
// and ajusta("1234567", 5, '0') gives "34567".
std::string ajusta(std::string s, std::size_t n, char enche)
{
    if (s.size() > n)
        return s.substr(s.size() - n);
    return std::string(n - s.size(), enche) + s;
}

}  // namespace

int main()
{
    if (const char* e = std::getenv("ORVELA_TUKANET_ESPERA"); e && *e) {
        // A value that is not a number, or is zero or less, means no wait.
        const long segundos = std::strtol(e, nullptr, 10);
        if (segundos > 0)
            ::sleep(unsigned(segundos));
    }
    if (const char* f = std::getenv("ORVELA_TUKANET_FALHA"); f && std::string(f) == "1")
        return falha("falha simulada (ORVELA_TUKANET_FALHA=1); nenhum recibo gravado");

    const ProgramFolder pasta = ProgramFolder::fromEnvironment();
    const auto troca = leArquivoTroca(pasta.root());
    if (!troca)
        return falha("arquivo de troca ausente ou inválido: " + arquivoTroca(pasta.root()).string());
    const fs::path& volume = troca->volume;
    std::error_code ec;
    if (!fs::is_regular_file(volume, ec))
        return falha("volume não encontrado: " + volume.string());
    if (!verificaVolume(volume))
        return falha("o volume " + volume.string() + " possui erro de estrutura; nenhum recibo gravado");
    const auto regs = leRegistrosVolume(volume);
    const auto crc = crcArquivo(volume);
    // The length checks keep the fixed offsets below in range: substr(518, 32) ends at 550, and
    // substr(6, 14) ends at 20.
    if (!regs || !crc || regs->ultimo.size() < 550 || regs->primeiro1.size() < 20)
        return falha("não foi possível ler o volume " + volume.string());

    const Data agora = relogio::agora();
    const std::string data = agora.ddmmaaaa();
    const std::string hora = agora.hhmmss().substr(0, 4);
    const std::string hash = regs->ultimo.substr(518, 32);
    // The receipt number starts with "5"; the rest only needs to differ
    // between deliveries.
    const std::string semente = hash + data + agora.hhmmss();
    const uLong n = crc32(0L, reinterpret_cast<const Bytef*>(semente.data()), uInt(semente.size()));
    // The modulo leaves at most 8 digits, which are padded: n = 12345 gives "500012345", always
    // nine characters.
    const std::string numero = "5" + ajusta(std::to_string(n % 100000000ul), 8, '0');

    std::string linha = numero;
    linha += regs->primeiro1.substr(6, 14);
    linha += *crc;
    // A six-character field is cut down to its last five characters.
    linha += ajusta(regs->ultimo.substr(23, 6), 5, '0');
    linha += regs->ultimo.substr(29, 6);
    linha += data;
    linha += hora;
    linha += "  ";
    linha += hash;
    // crcRecibo covers every field appended so far, so it must be appended last.
    linha += crcRecibo(linha);

    const fs::path recibo = caminhoRecibo(volume);
    // An empty error string means the receipt was written.
    if (const auto erro = gravaArquivoAtomico(recibo, linha + "\r\n"); !erro.empty())
        return falha("não foi possível gravar o recibo " + recibo.string() + ": " + erro);
    std::cout << "Recibo gravado: " << recibo.string() << "\n";
    return 0;
}
