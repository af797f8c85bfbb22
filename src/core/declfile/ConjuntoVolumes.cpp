/*
 * Keeps, beside a folder named Transmite, a register of volume files and the content hashes each
 * may have, so that files copied in or replaced later can be told apart. The register is text: a
 * header line, one tab-separated line per volume name with its hashes, and a footer with the entry
 * count and a CRC-32 of the body. registraAntesDaTroca adds the new hashes before volumes are
 * swapped, and registraDepoisDaTroca keeps only the final ones afterwards, so either state passes
 * pertence. A missing or malformed register reads as empty, which makes pertence accept every
 * name.
 */
#include "core/declfile/ConjuntoVolumes.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/common/GravacaoAtomica.h"
#include "core/declfile/ugHashCompara.h"

namespace orvela {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCabecalho = "ORVELA conjuntos 1";
// 4 MiB: a larger register file is read as no register at all.
constexpr std::uintmax_t kTamanhoMaximo = 4 << 20;

std::string crcHex(std::string_view texto)
{
    const uLong crc = ::crc32(0L, reinterpret_cast<const Bytef*>(texto.data()), uInt(texto.size()));
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08lx", static_cast<unsigned long>(crc & 0xffffffffUL));
    return buf;
}

bool terminaEm(const std::string& s, std::string_view fim)
{
    return s.size() >= fim.size() && s.compare(s.size() - fim.size(), fim.size(), fim) == 0;
}

std::string texto(const RegistroConjuntos& r)
{
    std::string corpo = std::string(kCabecalho) + "\n";
    for (const auto& [nome, hashes] : r.hashes) {
        corpo += nome;
        for (const auto& h : hashes)
            corpo += "\t" + h;
        corpo += "\n";
    }
    // The CRC covers everything before the footer, header included. One volume "A" with hash "h"
    // has the body "ORVELA conjuntos 1\nA\th\n" and the footer "fim\t1\t" plus that CRC.
    return corpo + "fim\t" + std::to_string(r.hashes.size()) + "\t" + crcHex(corpo) + "\n";
}

std::optional<RegistroConjuntos> leArquivo(const fs::path& arquivo)
{
    std::error_code ec;
    const auto tamanho = fs::file_size(arquivo, ec);
    if (ec || tamanho > kTamanhoMaximo)
        return std::nullopt;
    std::ifstream in(arquivo, std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto posFim = t.rfind("\nfim\t");
    // The last "\nfim\t" marks the footer; a file not ending in a newline is taken as cut short.
    if (posFim == std::string::npos || !terminaEm(t, "\n"))
        return std::nullopt;
    const std::string corpo = t.substr(0, posFim + 1);
    RegistroConjuntos r;
    std::istringstream linhas(corpo);
    std::string linha;
    if (!std::getline(linhas, linha) || linha != kCabecalho)
        return std::nullopt;
    while (std::getline(linhas, linha)) {
        std::istringstream campos(linha);
        std::string nome, hash;
        // Each line needs a volume name that chaveConjunto accepts and at least one hash, or the
        // whole register is refused.
        if (!std::getline(campos, nome, '\t') || chaveConjunto(nome).empty())
            return std::nullopt;
        auto& hs = r.hashes[nome];
        while (std::getline(campos, hash, '\t'))
            hs.insert(hash);
        if (hs.empty())
            return std::nullopt;
    }
    if (t.substr(posFim + 1) != "fim\t" + std::to_string(r.hashes.size()) + "\t" + crcHex(corpo) + "\n")
        return std::nullopt;
    return r;
}

std::string grava(const fs::path& pasta, const RegistroConjuntos& r)
{
    return gravaArquivoAtomico(arquivoConjuntos(pasta), texto(r));
}

bool conheceConjunto(const RegistroConjuntos& r, const std::string& chave)
{
    for (const auto& [nome, hashes] : r.hashes)
        if (chaveConjunto(nome) == chave)
            return true;
    return false;
}

}  // namespace

fs::path arquivoConjuntos(const fs::path& pasta)
{
    // A trailing slash leaves filename empty, so "/d/Transmite/" and "/d/Transmite" both give
    // "/d/.Transmite.conjuntos". Any other folder gives an empty path, which turns off both
    // registering and checking.
    const fs::path nome = pasta.filename().empty() ? pasta.parent_path().filename() : pasta.filename();
    if (nome != "Transmite")
        return {};
    const fs::path semBarra = pasta.filename().empty() ? pasta.parent_path() : pasta;
    return semBarra.parent_path() / ".Transmite.conjuntos";
}

std::string chaveConjunto(const std::string& nome)
{
    // "Tuka" + year + "_" + 16 characters, the volume number (digits), "G"/"R", ".dec".
    if (nome.size() < 32 || nome.compare(0, 4, "Tuka") != 0 || nome[8] != '_' || !terminaEm(nome, ".dec"))
        return {};
    // The volume digits run from index 25 to the type letter, so the minimum size of 32 means at
    // least two of them. Dropping them gives every volume of one set the same key.
    const char tipo = nome[nome.size() - 5];
    if (tipo != 'G' && tipo != 'R')
        return {};
    for (std::size_t i = 25; i < nome.size() - 5; ++i)
        if (nome[i] < '0' || nome[i] > '9')
            return {};
    return nome.substr(0, 25) + tipo;
}

RegistroConjuntos RegistroConjuntos::le(const fs::path& pasta)
{
    const fs::path arquivo = arquivoConjuntos(pasta);
    std::error_code ec;
    if (arquivo.empty() || !fs::is_regular_file(arquivo, ec))
        return {};
    return leArquivo(arquivo).value_or(RegistroConjuntos{});
}

bool RegistroConjuntos::pertence(const std::string& nome, const std::string& hash) const
{
    const std::string chave = chaveConjunto(nome);
    // Names outside the pattern and sets the register has never seen are accepted. In a known set,
    // the exact name must be listed with this hash.
    if (chave.empty() || !conheceConjunto(*this, chave))
        return true;
    const auto it = hashes.find(nome);
    return it != hashes.end() && it->second.count(hash) > 0;
}

std::string registraAntesDaTroca(const fs::path& pasta, const TrocaVolumes& troca)
{
    if (arquivoConjuntos(pasta).empty())
        return {};
    RegistroConjuntos r = RegistroConjuntos::le(pasta);
    std::set<std::string> conhecidas, chaves, tocados;
    // Keys are collected before the new names are added below, so a new set is still recognised as
    // new.
    for (const auto& [nome, hs] : r.hashes)
        conhecidas.insert(chaveConjunto(nome));
    for (const auto& [temporario, final] : troca.novos) {
        const std::string hash = hashFileGenerate(pasta / temporario);
        if (hash.empty())
            return "Não foi possível ler " + final + ".";
        if (const auto c = chaveConjunto(final); !c.empty())
            chaves.insert(c);
        // The hash is added beside any old one, so until the swap finishes both the old and the
        // new content of that name pass pertence.
        r.hashes[final].insert(hash);
        tocados.insert(final);
    }
    for (const auto& [volume, reservado] : troca.antigos)
        tocados.insert(volume);
    // A set the register has never seen: the volumes of it this run leaves
    // alone (delivered ones, or the rest of a set one volume of which is
    // rewritten) were put there by the program before and are taken as they are.
    std::error_code ec;
    for (const auto& chave : chaves) {
        if (conhecidas.count(chave))
            continue;
        for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
            const std::string nome = it->path().filename().string();
            // Names written or replaced in this swap are skipped; only the set's other volumes
            // already in the folder are recorded.
            if (chaveConjunto(nome) != chave || tocados.count(nome) || !it->is_regular_file(ec))
                continue;
            if (const std::string hash = hashFileGenerate(it->path()); !hash.empty())
                r.hashes[nome].insert(hash);
        }
    }
    if (auto erro = grava(pasta, r); !erro.empty())
        return "Não foi possível gravar o registro dos volumes em " + arquivoConjuntos(pasta).string() +
               ": " + erro + ".";
    return {};
}

std::string registraDepoisDaTroca(const fs::path& pasta, const TrocaVolumes& troca)
{
    if (arquivoConjuntos(pasta).empty())
        return {};
    RegistroConjuntos r = RegistroConjuntos::le(pasta);
    // Old entries are erased before the new ones are set, so a final name that is also among the
    // old volumes keeps its new hash.
    for (const auto& [volume, reservado] : troca.antigos)
        r.hashes.erase(volume);
    for (const auto& [temporario, final] : troca.novos) {
        const std::string hash = hashFileGenerate(pasta / final);
        if (hash.empty())
            return "Não foi possível ler " + final + ".";
        r.hashes[final] = {hash};
    }
    return grava(pasta, r);
}

std::string mensagemForaDoConjunto(const fs::path& volume)
{
    return "O arquivo \"" + volume.filename().string() +
           "\" não pertence ao conjunto de volumes gravado nesta pasta: foi copiado ou substituído depois "
           "da gravação.\nEle não será listado nem transmitido; gere a declaração novamente.";
}

}  // namespace orvela
