/*
 * Computes and stamps the MD5 hash of a volume, and reads the receipt file that sits beside it.
 * hashFileGenerate reads the file in 64 KiB blocks and blanks the 32-byte hash area in its buffer.
 * That lets carimbaVolume write the hash into the area, and lets verificaVolume later recompute
 * the same value and compare it with hashGravado. On the receipt side, the code derives the ".rec"
 * path and reads its first line. It checks that line's CRC-32 in positions 91-100 and splits it
 * into the printed fields that parametrosProtocolo keys for the protocol report.
 */
#include "core/declfile/ugHashCompara.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "core/rules/Formatos.h"
#include "core/rules/Primitivas.h"

namespace orvela {

namespace fs = std::filesystem;

std::string hashFileGenerate(const fs::path& volume)
{
    std::ifstream in(volume, std::ios::binary);
    if (!in)
        return {};
    in.seekg(0, std::ios::end);
    const auto tamanho = static_cast<long long>(in.tellg());
    in.seekg(0);
    // tellg gives -1 on failure, so a negative size or a failed seek back to the start yields the
    // empty hash.
    if (tamanho < 0 || !in)
        return {};
    // Files too short to have a hash area are hashed as they are.
    const long long inicioArea = tamanho >= RecuoHash ? tamanho - RecuoHash : -1;

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
        return {};
    std::vector<char> buf(1 << 16);
    long long pos = 0;
    while (pos < tamanho) {
        in.read(buf.data(), std::streamsize(buf.size()));
        const long long lidos = in.gcount();
        // A read that ends before tamanho bytes, as when the file shrinks while it is read, gives
        // the empty result rather than the hash of part of the file.
        if (lidos <= 0)
            return {};
        if (inicioArea >= 0) {
            // For a 1000-byte file inicioArea is 966. A first block of 1000 bytes read at pos 0
            // gives a=966 and b=998, so bytes 966-997 become blanks in the buffer and the CR LF at
            // 998-999 is hashed as it is. An inicioArea of -1 skips this step.
            const long long a = std::max(inicioArea, pos);
            const long long b = std::min(inicioArea + TamanhoHash, pos + lidos);
            for (long long i = a; i < b; ++i)
                buf[std::size_t(i - pos)] = ' ';
        }
        EVP_DigestUpdate(ctx.get(), buf.data(), std::size_t(lidos));
        pos += lidos;
    }
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx.get(), md, &n) != 1)
        return {};
    // MD5 gives n of 16, so the loop builds the 32 characters that callers compare with
    // TamanhoHash.
    static const char hex[] = "0123456789ABCDEF";
    std::string r;
    for (unsigned i = 0; i < n; ++i) {
        r += hex[md[i] >> 4];
        r += hex[md[i] & 15];
    }
    return r;
}

bool carimbaVolume(const fs::path& volume)
{
    const std::string hash = hashFileGenerate(volume);
    // The length check also rejects the empty string that an unreadable file produces.
    if (hash.size() != std::size_t(TamanhoHash))
        return false;
    std::error_code ec;
    const auto tamanho = fs::file_size(volume, ec);
    // A file shorter than RecuoHash was hashed with no blanking and has no area to write into, so
    // it is refused.
    if (ec || tamanho < std::uintmax_t(RecuoHash))
        return false;
    std::fstream f(volume, std::ios::in | std::ios::out | std::ios::binary);
    if (!f)
        return false;
    // The area is overwritten in place. hashFileGenerate reads it as blanks, so the hash it wrote
    // is still the hash of the stamped file.
    f.seekp(std::streamoff(tamanho - RecuoHash));
    f.write(hash.data(), TamanhoHash);
    f.flush();
    return bool(f);
}

std::string hashGravado(const fs::path& volume)
{
    std::ifstream in(volume, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto tamanho = static_cast<long long>(in.tellg());
    // On a file that did not open, the failed seek leaves the stream failed, and the function
    // returns here.
    if (!in || tamanho < RecuoHash)
        return {};
    in.seekg(tamanho - RecuoHash);
    std::string lido(TamanhoHash, '\0');
    in.read(lido.data(), TamanhoHash);
    return in.gcount() == TamanhoHash ? lido : std::string();
}

bool verificaVolume(const fs::path& volume)
{
    const std::string hash = hashFileGenerate(volume);
    // The recomputed hash must be full length, so an unreadable file never matches through two
    // empty strings.
    return hash.size() == std::size_t(TamanhoHash) && hashGravado(volume) == hash;
}

fs::path caminhoRecibo(const fs::path& volume)
{
    std::string nome = volume.filename().string();
    if (nome.size() < 4)
        return {};
    std::string ext = nome.substr(nome.size() - 4);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".dec")
        return {};
    // An all-capitals ".DEC" gets ".REC"; anything else ".rec".
    const bool maiusculo = nome.compare(nome.size() - 3, 3, "DEC") == 0;
    nome.replace(nome.size() - 3, 3, maiusculo ? "REC" : "rec");
    return volume.parent_path() / nome;
}

std::optional<std::string> primeiraLinhaRecibo(const fs::path& recibo)
{
    std::ifstream in(recibo, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string linha;
    // Only the first line is read. An empty file gives an empty line rather than nullopt, because
    // only bad() counts as unreadable.
    std::getline(in, linha);
    if (in.bad())
        return std::nullopt;
    // Binary mode leaves the CR of a CR LF line end, so it is stripped here.
    while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n'))
        linha.pop_back();
    return linha;
}

namespace {
std::string prefixoCrea(char c)
{
    switch (c) {
    case '5': return "590";
    case '3': return "390";
    case '9': return "990";
    }
    return {};
}
}  // namespace

std::string codigoRecibo(const fs::path& volume)
{
    const fs::path recibo = caminhoRecibo(volume);
    std::error_code ec;
    // A single blank means no receipt or an unreadable one. The empty string that follows means a
    // receipt whose line is empty or whose first character has no prefix.
    if (recibo.empty() || !fs::is_regular_file(recibo, ec))
        return " ";
    auto linha = primeiraLinhaRecibo(recibo);
    if (!linha)
        return " ";
    if (linha->empty())
        return {};
    const std::string p = prefixoCrea((*linha)[0]);
    // A first line beginning "512345678" gives "590512345678".
    return p.empty() ? std::string() : p + linha->substr(0, 9);
}

std::string crcRecibo(std::string_view linha)
{
    // substr clamps, so a line shorter than 90 is checksummed as it is.
    const auto dados = linha.substr(0, 90);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(dados.data()), uInt(dados.size()));
    char buf[16];
    // The mask keeps 32 bits where unsigned long is wider. "%010lu" pads with zeros, so every
    // value fits in ten digits.
    std::snprintf(buf, sizeof buf, "%010lu", static_cast<unsigned long>(crc & 0xFFFFFFFFul));
    return buf;
}

bool verificaRecibo(std::string_view linha)
{
    if (linha.size() < 100)
        return false;
    return linha.substr(90, 10) == crcRecibo(linha);
}

std::string quantidadeRecibo(std::string_view d)
{
    auto p = d.find_first_not_of('0');
    std::string n = p == std::string_view::npos ? "0" : std::string(d.substr(p));
    // Only counts of 4 to 6 significant digits get a point: "1234" becomes "1.234" and "123456"
    // becomes "123.456". Longer counts are left ungrouped.
    if (n.size() >= 4 && n.size() <= 6)
        n.insert(n.size() - 3, ".");
    return n;
}

DadosRecibo leDadosRecibo(std::string_view linha)
{
    auto pedaco = [&](std::size_t inicio, std::size_t n) {
        // Positions are 1-based. A field starting past the end of the line gives "", and substr
        // cuts one that runs past the end.
        return inicio - 1 < linha.size() ? std::string(linha.substr(inicio - 1, n)) : std::string();
    };
    DadosRecibo r;
    const std::string numero = pedaco(1, 9);
    // Unlike codigoRecibo, this keeps the 9 characters without a prefix when the first character
    // has none.
    r.crea = numero.empty() ? std::string() : prefixoCrea(numero[0]) + numero;
    const std::string insc = pedaco(10, 14);
    // The inscription is formatted with kind "1" when ValidaCnpj accepts it, and with "3"
    // otherwise.
    r.cnpj = FormataInscricao(insc, ValidaCnpj(insc) ? "1" : "3");
    r.crcArquivo = pedaco(24, 10);
    r.qtdEstab = quantidadeRecibo(pedaco(34, 5));
    r.qtdVinc = quantidadeRecibo(pedaco(39, 6));
    r.data = FormataData(pedaco(45, 8)) + " às ";
    const std::string hora = pedaco(53, 4);
    // "1435" becomes "14:35". A truncated value is kept as read.
    r.hora = hora.size() == 4 ? hora.substr(0, 2) + ":" + hora.substr(2, 2) : hora;
    const std::string hash = pedaco(59, 32);
    // The 32 characters become eight groups of four joined by points. Positions 57-58 between the
    // hour and the hash are not read.
    for (std::size_t i = 0; i < hash.size(); i += 4)
        r.hash += (i ? "." : "") + hash.substr(i, 4);
    r.crcRecibo = pedaco(91, 10);
    return r;
}

std::map<std::string, std::string> parametrosProtocolo(const DadosRecibo& r)
{
    return {{"CREA", r.crea},         {"CNPJ", r.cnpj},       {"CRCArqTuka", r.crcArquivo},
            {"QtdEstab", r.qtdEstab}, {"QtdVinc", r.qtdVinc}, {"Data", r.data},
            {"Hora", r.hora},         {"Hash", r.hash},       {"CRCRecibo", r.crcRecibo}};
}

}  // namespace orvela
