/*
 * Replaces a file by writing a hidden temporary sibling, flushing it, renaming it over the target
 * and then syncing the folder. The temporary sits in the destination's folder, so the rename stays
 * on one filesystem. Each failure after mkstemp removes it before returning the reason.
 */
#include "core/common/GravacaoAtomica.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/common/ErroSistema.h"

namespace orvela {

namespace fs = std::filesystem;

namespace {

std::string motivo(int erro)
{
    std::string t = descreveErroSistema(erro);
    // Codes without a Portuguese cause fall back to the C library's own text.
    return t.empty() ? std::strerror(erro) : t;
}

}  // namespace

bool sincronizaArquivo(const fs::path& caminho)
{
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string gravaArquivoAtomico(const fs::path& destino, std::string_view conteudo)
{
    // For /x/a.csv the template is /x/.a.csv.XXXXXX; mkstemp rewrites the X's in place, hence the
    // mutable buffer.
    std::string modelo = (destino.parent_path() / ("." + destino.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(modelo.data());
    if (fd < 0)
        return motivo(errno);
    const fs::path temporario = modelo;
    auto desiste = [&](int erro) {
        ::close(fd);
        std::error_code ec;
        fs::remove(temporario, ec);
        return motivo(erro);
    };
    const char* p = conteudo.data();
    std::size_t falta = conteudo.size();
    while (falta > 0) {
        const ssize_t n = ::write(fd, p, falta);
        if (n < 0) {
            // Interrupted writes are retried, and short writes loop until every byte is written.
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
    // desiste is not used here, because it would close the already closed descriptor a second
    // time.
    if (::close(fd) != 0) {
        const int erro = errno;
        std::error_code ec;
        fs::remove(temporario, ec);
        return motivo(erro);
    }
    if (::rename(temporario.c_str(), destino.c_str()) != 0) {
        const int erro = errno;
        std::error_code ec;
        fs::remove(temporario, ec);
        return motivo(erro);
    }
    // The new name itself is only durable once the folder is synced.
    sincronizaArquivo(destino.parent_path().empty() ? fs::path(".") : destino.parent_path());
    return {};
}

}  // namespace orvela
