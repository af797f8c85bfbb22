/*
 * Opens paths meant to be regular files and refuses folders, FIFOs, devices and sockets with a
 * reason in Portuguese, instead of blocking on them or failing later. abreArquivoComum opens
 * without blocking, checks the descriptor with fstat, and then clears O_NONBLOCK so reads on the
 * returned descriptor wait normally. verificaArquivoComum runs the same checks and closes the file
 * at once.
 */
#include "core/common/ArquivoComum.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/common/ErroSistema.h"

namespace orvela {

namespace {

std::string motivoErrno(const std::filesystem::path& caminho, int e)
{
    // The common errno values get their own wording. Any other value uses the system's
    // description, or just ends with a period when that description is empty.
    switch (e) {
    case ENOENT:
        return "O arquivo " + caminho.string() + " não existe. Verifique o caminho e o nome do arquivo.";
    case EISDIR: return caminho.string() + " é uma pasta, não um arquivo.";
    case EACCES:
    case EPERM: return "Sem permissão para ler o arquivo " + caminho.string() + ".";
    }
    std::string t = descreveErroSistema(e);
    return "Não foi possível ler o arquivo " + caminho.string() + (t.empty() ? "." : ": " + t + ".");
}

}  // namespace

int abreArquivoComum(const std::filesystem::path& caminho, std::string& motivo)
{
    // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        motivo = motivoErrno(caminho, errno);
        return -1;
    }
    struct stat st {};
    // Testing the open descriptor instead of the path checks the file that was actually opened.
    if (::fstat(fd, &st) != 0) {
        motivo = motivoErrno(caminho, errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        motivo = S_ISDIR(st.st_mode)
                     ? caminho.string() + " é uma pasta, não um arquivo."
                     : caminho.string() +
                           " não é um arquivo comum (dispositivo, FIFO ou soquete) e não pode ser lido.";
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    motivo.clear();
    return fd;
}

std::string verificaArquivoComum(const std::filesystem::path& caminho)
{
    std::string motivo;
    const int fd = abreArquivoComum(caminho, motivo);
    if (fd >= 0)
        ::close(fd);
    return motivo;
}

}  // namespace orvela
