#include "core/common/ErroSistema.h"

#include <cerrno>

namespace orvela {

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
    }
    return {};
}

std::string descreveErroSistema(const std::error_code& ec)
{
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return descreveErroSistema(ec.value());
    return {};
}

}  // namespace orvela
