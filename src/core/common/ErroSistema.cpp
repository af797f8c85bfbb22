/*
 * Translates errno values into Portuguese causes for the user. For writers that report a failure
 * without a code, it infers a cause by inspecting the destination. The int overload of
 * descreveErroSistema is the table and yields empty for unknown codes. The error_code overload and
 * causaErroSistema build on it, and causaFalhaGravacao answers through those two.
 */
#include "core/common/ErroSistema.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

namespace orvela {

namespace fs = std::filesystem;

std::string descreveErroSistema(int e)
{
    switch (e) {
    case ENOENT: return "o arquivo ou a pasta não existe";
    case ENOTDIR: return "parte do caminho não é uma pasta";
    case EISDIR: return "é uma pasta, não um arquivo";
    case EACCES:
    case EPERM: return "sem permissão de acesso";
    case EROFS: return "o disco ou a pasta é somente leitura";
    case ENOSPC:
    case EDQUOT: return "não há espaço livre no disco; libere espaço e tente novamente";
    case EFBIG: return "o arquivo excede o tamanho permitido";
    case ELOOP: return "o caminho tem links simbólicos em ciclo";
    case ENAMETOOLONG: return "o nome do arquivo é longo demais";
    case EIO: return "erro de leitura ou gravação no disco";
    case EMFILE:
    case ENFILE: return "arquivos abertos demais";
    case ENXIO:
    case ENODEV: return "não é um arquivo comum";
    case EBUSY: return "o arquivo está em uso";
    case ETXTBSY: return "o programa está sendo alterado por outro processo";
    case ENOEXEC: return "o arquivo não é um programa que este sistema execute";
    case ENOMEM: return "memória insuficiente";
    case EEXIST: return "já existe um arquivo com esse nome";
    case EXDEV: return "origem e destino estão em discos diferentes";
    case ENOTEMPTY: return "a pasta não está vazia";
    }
    return {};
}

std::string descreveErroSistema(const std::error_code& ec)
{
    // Only the generic and system categories carry errno values here. A code from another category
    // gives empty rather than a cause read from an unrelated number.
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return descreveErroSistema(ec.value());
    return {};
}

std::string causaErroSistema(int e)
{
    std::string t = descreveErroSistema(e);
    // E.g. an unmapped code 9999 becomes "erro do sistema 9999".
    return t.empty() ? "erro do sistema " + std::to_string(e) : t;
}

std::string causaFalhaGravacao(const fs::path& arquivo)
{
    std::error_code ec;
    // Checks go from the destination outward: the destination, its folder, the folder's
    // filesystem, permissions and free space. The first check that matches gives the cause.
    if (fs::is_directory(arquivo, ec))
        return descreveErroSistema(EISDIR);
    fs::path pasta = arquivo.parent_path();
    if (pasta.empty())
        pasta = ".";
    if (!fs::exists(pasta, ec))
        return descreveErroSistema(ENOENT);
    if (!fs::is_directory(pasta, ec))
        return descreveErroSistema(ENOTDIR);
    struct statvfs v {};
    // If statvfs fails, only the read-only and free-space checks are skipped.
    const bool temVfs = ::statvfs(pasta.c_str(), &v) == 0;
    if (temVfs && (v.f_flag & ST_RDONLY))
        return descreveErroSistema(EROFS);
    if (::access(pasta.c_str(), W_OK) != 0)
        return causaErroSistema(errno);
    if (fs::exists(arquivo, ec) && ::access(arquivo.c_str(), W_OK) != 0)
        return causaErroSistema(errno);
    // Less than a few blocks left is a full disk for any file worth writing.
    if (temVfs && std::uintmax_t(v.f_bavail) * v.f_frsize < 64 * 1024)
        return descreveErroSistema(ENOSPC);
    // Nothing in the place explains the failure, so a generic disk I/O cause keeps the result from
    // being empty.
    return descreveErroSistema(EIO);
}

}  // namespace orvela
