/*
 * Checks a delivery receipt against the volume it claims to cover, and moves a rejected receipt
 * aside. motivoReciboInvalido first checks the receipt line on its own: length, CRC, number, date
 * and time. It then compares fixed-width fields with the volume's first record 1 and last record,
 * its hash and crcArquivoVolume, and the first mismatch found is the reason returned. afastaRecibo
 * renames a rejected receipt to the first free ".invalido" name.
 */
#include "core/declfile/ReciboEntrega.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>

#include "core/declfile/VolumesTransmissao.h"
#include "core/declfile/ugHashCompara.h"
#include "core/rules/Primitivas.h"

namespace orvela {

namespace fs = std::filesystem;

namespace {

bool soDigitos(const std::string& s)
{
    if (s.empty())
        return false;
    for (unsigned char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Counts compared as numbers: the receipt has five digits for establishments,
// record 9 six.
bool mesmoNumero(const std::string& a, const std::string& b)
{
    if (!soDigitos(a) || !soDigitos(b))
        return false;
    // Both sides are digits only, so leading zeros do not matter: "00012" equals "000012".
    return std::stoull(a) == std::stoull(b);
}

bool horaValida(const std::string& hhmm)
{
    // The digit and length checks come first, so stoi only ever sees two digits. Example: "2359"
    // passes, "2400" fails.
    return soDigitos(hhmm) && hhmm.size() == 4 && std::stoi(hhmm.substr(0, 2)) < 24 &&
           std::stoi(hhmm.substr(2, 2)) < 60;
}

}  // namespace

std::optional<std::string> crcArquivoVolume(const fs::path& volume)
{
    std::ifstream in(volume, std::ios::binary);
    if (!in)
        return std::nullopt;
    uLong crc = crc32(0L, Z_NULL, 0);
    std::string buf(1 << 16, '\0');
    // The last, partial block sets failbit but still has a gcount and is included. Only bad()
    // counts as a read error.
    while (in) {
        in.read(buf.data(), std::streamsize(buf.size()));
        if (in.gcount() > 0)
            crc = crc32(crc, reinterpret_cast<const Bytef*>(buf.data()), uInt(in.gcount()));
    }
    if (in.bad())
        return std::nullopt;
    char s[16];
    // Decimal, zero-padded to ten digits: a CRC of 12345 becomes "0000012345"; the largest 32-bit
    // value has exactly ten digits.
    std::snprintf(s, sizeof s, "%010lu", static_cast<unsigned long>(crc & 0xFFFFFFFFul));
    return std::string(s);
}

std::string motivoReciboInvalido(const fs::path& volume, const fs::path& recibo)
{
    const auto lida = primeiraLinhaRecibo(recibo);
    if (!lida)
        return "o recibo não pôde ser lido";
    const std::string& linha = *lida;
    // The length check also guards every substr below, the furthest of which ends at column 89.
    if (linha.size() < 100)
        return "a primeira linha do recibo tem " + std::to_string(linha.size()) + " caracteres, e não 100";
    if (!verificaRecibo(linha))
        return "o código de verificação (CRC) do recibo não confere com o seu conteúdo";
    if (!soDigitos(linha.substr(0, 9)))
        return "o número do recibo não é numérico";
    if (!DataValida(linha.substr(44, 8)) || !horaValida(linha.substr(52, 4)))
        return "a data ou a hora da entrega no recibo não é válida";

    const auto regs = leRegistrosVolume(volume);
    // These minimum sizes cover the offsets used next: column 19 of the first record 1 and column
    // 34 of the last record.
    if (!regs || regs->primeiro1.size() < 20 || regs->ultimo.size() < 35)
        return "o volume não pôde ser lido para conferir o recibo";
    if (linha.substr(9, 14) != regs->primeiro1.substr(6, 14))
        return "a inscrição do recibo não é a do primeiro estabelecimento do volume";
    // Receipt columns 33..37 (establishments) and 38..43 (links) are compared with columns 23..28
    // and 29..34 of the volume's last record.
    if (!mesmoNumero(linha.substr(33, 5), regs->ultimo.substr(23, 6)) ||
        !mesmoNumero(linha.substr(38, 6), regs->ultimo.substr(29, 6)))
        return "os totais de estabelecimentos e vínculos do recibo não são os do volume";
    if (linha.substr(58, 32) != hashFileGenerate(volume))
        return "o hash do recibo não é o do volume";
    // The CRC check reads the whole file again, so it runs only after the cheaper hash check has
    // passed.
    if (const auto crc = crcArquivoVolume(volume); !crc || linha.substr(23, 10) != *crc)
        return "o CRC do arquivo no recibo não é o do volume";
    return {};
}

fs::path afastaRecibo(const fs::path& recibo)
{
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path destino = recibo;
        destino += n == 1 ? ".invalido" : ".invalido-" + std::to_string(n);
        // symlink_status counts a dangling link as a taken name, so it is skipped and not
        // overwritten.
        if (fs::exists(fs::symlink_status(destino, ec)))
            continue;
        fs::rename(recibo, destino, ec);
        // Only the first free name is tried; if that rename fails, the result is an empty path
        // with no further attempt.
        return ec ? fs::path() : destino;
    }
    // All 999 candidate names are taken.
    return {};
}

}  // namespace orvela
