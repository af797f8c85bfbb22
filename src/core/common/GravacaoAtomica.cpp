#include "core/common/GravacaoAtomica.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvela {

namespace fs = std::filesystem;

std::string gravaArquivoAtomico(const fs::path& destino, std::string_view conteudo)
{
    std::string modelo = (destino.parent_path() / ("." + destino.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(modelo.data());
    if (fd < 0)
        return std::strerror(errno);
    const fs::path temporario = modelo;
    auto desiste = [&](int erro) {
        ::close(fd);
        std::error_code ec;
        fs::remove(temporario, ec);
        return std::string(std::strerror(erro));
    };
    const char* p = conteudo.data();
    std::size_t falta = conteudo.size();
    while (falta > 0) {
        const ssize_t n = ::write(fd, p, falta);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return desiste(errno);
        }
        p += n;
        falta -= std::size_t(n);
    }
    // mkstemp makes the file private; the result should read like any other file.
    ::fchmod(fd, 0644);
    if (::fsync(fd) != 0)
        return desiste(errno);
    if (::close(fd) != 0) {
        const int erro = errno;
        std::error_code ec;
        fs::remove(temporario, ec);
        return std::strerror(erro);
    }
    if (::rename(temporario.c_str(), destino.c_str()) != 0) {
        const int erro = errno;
        std::error_code ec;
        fs::remove(temporario, ec);
        return std::strerror(erro);
    }
    return {};
}

}  // namespace orvela
