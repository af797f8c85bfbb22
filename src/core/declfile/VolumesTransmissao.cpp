/*
 * Builds the transmission list of a folder. For each volume it reads only the start and the end of
 * the file: record 0, the second record and the last record. An analysed volume whose hash does
 * not verify goes to danificados, and a volume outside the folder's set register goes to
 * foraDoConjunto. Every other volume is listed with fields cut from fixed 1-based positions. A
 * receipt that is present but refused is recorded in recibosInvalidos, and its volume is still
 * listed, as "Gravada".
 */
#include "core/declfile/VolumesTransmissao.h"

#include <algorithm>
#include <fstream>

#include "core/declfile/ConjuntoVolumes.h"
#include "core/declfile/Cp1252.h"
#include "core/declfile/DiarioVolumes.h"
#include "core/declfile/ReciboEntrega.h"
#include "core/declfile/ugHashCompara.h"
#include "core/rules/Formatos.h"

namespace orvela {

namespace fs = std::filesystem;

namespace {

// Records are split on any line end the structure analysis accepts (CR LF,
// LF, CR or LF CR), so empty pieces are dropped.
std::vector<std::string> linhas(std::string_view bloco)
{
    // Each run of characters between line-end bytes becomes one record. Because empty runs are
    // skipped, "A\r\nB" gives {"A", "B"}, the same result as "A\nB" or "A\n\rB".
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < bloco.size()) {
        const auto fim = bloco.find_first_of("\r\n", i);
        const auto n = (fim == std::string_view::npos ? bloco.size() : fim) - i;
        if (n > 0)
            r.emplace_back(bloco.substr(i, n));
        if (fim == std::string_view::npos)
            break;
        i = fim + 1;
    }
    return r;
}

// The position is 1-based. A position past the end, or 0 (where posicao - 1 wraps around), gives
// an empty string, and substr cuts a field that runs past the end short.
std::string campo(const std::string& registro, std::size_t posicao, std::size_t tamanho)
{
    return posicao - 1 < registro.size() ? registro.substr(posicao - 1, tamanho) : std::string();
}

// Same 1-based rule as campo, but for one byte: a position outside the record gives '\0', so
// comparisons against 'A', '1' or 'P' are false.
char posicao(const std::string& registro, std::size_t p)
{
    return p - 1 < registro.size() ? registro[p - 1] : '\0';
}

// "000123" becomes "123", and "000000" becomes "0" rather than empty. An empty string stays empty.
std::string semZerosAEsquerda(const std::string& s)
{
    const auto p = s.find_first_not_of('0');
    if (p == std::string::npos)
        return s.empty() ? s : "0";
    return s.substr(p);
}

std::string direita(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// ASCII case-insensitive prefix test, so "tuka2009x.DEC" matches both "Tuka2009" and ".dec".
bool comecaCom(std::string_view s, std::string_view p)
{
    if (s.size() < p.size())
        return false;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(p[i])))
            return false;
    return true;
}

bool terminaCom(std::string_view s, std::string_view p)
{
    return s.size() >= p.size() && comecaCom(s.substr(s.size() - p.size()), p);
}

}  // namespace

std::optional<RegistrosVolume> leRegistrosVolume(const fs::path& volume)
{
    std::ifstream in(volume, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Reads the first 1112 bytes (two spans of 552 plus 8), or the whole file when it is smaller.
    // The short read is accepted.
    constexpr std::streamoff bloco = 2 * 552 + 8;
    std::string inicio(bloco, '\0');
    in.read(inicio.data(), bloco);
    inicio.resize(std::size_t(in.gcount()));
    // The short read set eof and fail, and seekg would do nothing until they are cleared.
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff tamanho = in.tellg();
    if (tamanho < 0)
        return std::nullopt;
    // The tail is the last 1104 bytes, or the whole file when it is smaller, so in a small file
    // the head and the tail overlap.
    const std::streamoff desde = std::max<std::streamoff>(0, tamanho - 2 * 552);
    in.seekg(desde);
    std::string fim(std::size_t(tamanho - desde), '\0');
    in.read(fim.data(), std::streamsize(fim.size()));
    // Only a tail that cannot be read in full makes the volume unreadable. A head that is short or
    // empty just leaves the fields empty.
    if (in.gcount() != std::streamsize(fim.size()))
        return std::nullopt;
    // A file may end with the end-of-file character after record 9.
    if (const auto z = fim.find('\x1a'); z != std::string::npos)
        fim.resize(z);

    RegistrosVolume r;
    // The records are the first and second non-empty pieces. A head with a single record leaves
    // primeiro1 empty.
    const auto primeiros = linhas(inicio);
    if (!primeiros.empty())
        r.registro0 = primeiros[0];
    if (primeiros.size() > 1)
        r.primeiro1 = primeiros[1];
    const auto ultimos = linhas(fim);
    // The last non-empty piece of the tail, after the cut at Ctrl-Z, is taken as record 9.
    if (!ultimos.empty())
        r.ultimo = ultimos.back();
    return r;
}

std::string nomeEstado(EstadoVolume e)
{
    switch (e) {
    case EstadoVolume::Gravada: return "Gravada";
    case EstadoVolume::Transmitida: return "Transmitida";
    case EstadoVolume::NaoAnalisada: break;
    }
    return "Não-Analisada";
}

std::vector<fs::path> arquivosDeVolume(const fs::path& pasta, std::string_view anoBase)
{
    std::vector<fs::path> arquivos;
    std::error_code ec;
    const std::string prefixo = "Tuka" + std::string(anoBase);
    // An error from the directory (for example, a missing folder) ends the scan quietly with
    // whatever was found so far.
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        // Directories and other non-regular entries with a matching name are skipped, and so is
        // any entry whose status cannot be read.
        if (comecaCom(nome, prefixo) && terminaCom(nome, ".dec") && it->is_regular_file(ec))
            arquivos.push_back(it->path());
    }
    // All paths share the same folder, so sorting the paths sorts them by file name.
    std::sort(arquivos.begin(), arquivos.end());
    return arquivos;
}

ListagemVolumes listaVolumes(const fs::path& pasta, std::string_view anoBase)
{
    ListagemVolumes l;
    // A set that was taking its names when its run was killed is settled
    // first, so the list never shows half of one set and half of another.
    // When that cannot be done now the folder is listed as it is.
    (void)recuperaVolumes(pasta);
    const std::vector<fs::path> arquivos = arquivosDeVolume(pasta, anoBase);
    // The register is read after the recovery, so it describes the set as it has now been settled.
    const RegistroConjuntos conjuntos = RegistroConjuntos::le(pasta);

    for (const auto& caminho : arquivos) {
        // The cap counts only listed volumes. Damaged or out-of-set files skipped before the cap
        // is reached do not use it up.
        if (l.volumes.size() >= MaximoVolumesListados)
            break;
        const auto regs = leRegistrosVolume(caminho);
        if (!regs) {
            l.danificados.push_back(caminho);
            continue;
        }
        const bool analisado = posicao(regs->registro0, 397) == 'A';
        // The hash is computed for every volume, analysed or not, because the set register also
        // checks membership by it.
        const std::string hash = hashFileGenerate(caminho);
        // An empty hash means it could not be computed. For an analysed volume, that or a mismatch
        // with the stored hash leaves the volume out.
        if (analisado && (hash.empty() || hashGravado(caminho) != hash)) {
            l.danificados.push_back(caminho);
            continue;
        }
        if (!conjuntos.pertence(caminho.filename().string(), hash)) {
            l.foraDoConjunto.push_back(caminho);
            continue;
        }
        VolumeListado v;
        v.caminho = caminho;
        v.arquivo = caminho.filename().string();
        // Only a receipt that names this volume makes it delivered.
        bool temRecibo = false;
        const fs::path recibo = caminhoRecibo(caminho);
        std::error_code e2;
        // symlink_status also sees a dangling link, so any receipt entry that exists goes through
        // motivoReciboInvalido instead of being treated as missing.
        if (!recibo.empty() && fs::exists(fs::symlink_status(recibo, e2))) {
            std::string motivo = motivoReciboInvalido(caminho, recibo);
            temRecibo = motivo.empty();
            if (!temRecibo)
                l.recibosInvalidos.push_back({caminho, recibo, std::move(motivo)});
        }
        v.crea = temRecibo ? codigoRecibo(caminho) : " ";
        v.estado = !analisado ? EstadoVolume::NaoAnalisada
                              : (temRecibo ? EstadoVolume::Transmitida : EstadoVolume::Gravada);
        // Positions 7-20 of the second record hold the inscription, and the byte at position 279
        // chooses how FormataInscricao lays it out.
        const std::string insc = campo(regs->primeiro1, 7, 14);
        v.inscricao = FormataInscricao(insc, std::string(1, posicao(regs->primeiro1, 279)));
        v.prefixo = campo(regs->primeiro1, 21, 2);
        // Takes name characters 26-27 (indexes 25 and 26). A name shorter than 27 characters gives
        // an empty value.
        v.sequencial = v.arquivo.size() >= 27 ? v.arquivo.substr(25, 2) : std::string();
        // Positions 24-29 and 30-35 of the last record hold the two totals. For example, "000012"
        // is shown as "12".
        v.estabelecimentos = semZerosAEsquerda(campo(regs->ultimo, 24, 6));
        v.vinculos = semZerosAEsquerda(campo(regs->ultimo, 30, 6));
        v.retificadora = posicao(regs->registro0, 223) == '1';
        v.particionado = posicao(regs->registro0, 398) == 'P';
        // The 52 bytes from position 24 are converted from Windows-1252 and then stripped of
        // trailing spaces.
        v.razaoSocial = direita(cp1252::paraUtf8(campo(regs->primeiro1, 24, 52)));
        l.volumes.push_back(std::move(v));
    }
    return l;
}

std::string mensagemErroEstrutura(const fs::path& volume)
{
    return "O arquivo \"" + volume.filename().string() +
           "\" possui erro de estrutura.\nDelete o arquivo e gere novamente.";
}

std::string mensagemReciboRecusado(const ReciboRecusado& r)
{
    return "O recibo \"" + r.recibo.filename().string() + "\" não comprova a entrega de \"" +
           r.volume.filename().string() + "\": " + r.motivo + ".";
}

std::string mensagemSemDeclaracao(std::string_view anoBase)
{
    return "Unidade não contém declaração do Orvela" + std::string(anoBase) + ".";
}

}  // namespace orvela
