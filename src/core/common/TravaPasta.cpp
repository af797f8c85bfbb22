/*
 * Locks a program folder between ORVELA processes with flock on one lock file. The constructor
 * creates the folder, refuses an exclusive lock where this user cannot write, opens the file and
 * then calls adquire, which polls a non-blocking flock until a deadline. tornaExclusiva and
 * tornaCompartilhada change the held lock through the same descriptor. The two exception types
 * carry the messages shown to the user.
 */
#include "core/common/TravaPasta.h"

#include "core/common/AcessoPasta.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

namespace orvela {

namespace fs = std::filesystem;

PastaEmUso::PastaEmUso(const fs::path& pasta)
    : std::runtime_error("Outro ORVELA está usando a pasta do programa " + pasta.string() +
                         ". Aguarde que ele termine (ou feche-o) e tente novamente.")
{
}

namespace {

bool erroSomenteLeitura(int erro)
{
    return erro == EACCES || erro == EROFS || erro == EPERM;
}

}  // namespace

PastaSomenteLeitura::PastaSomenteLeitura(const fs::path& pasta, int erro)
    : std::runtime_error("A pasta do programa " + pasta.string() +
                         " não pode ser alterada por este usuário (" +
                         (erro == EROFS ? std::string("o sistema de arquivos é somente leitura")
                                        : std::string("permissão negada")) +
                         "). Nela só é possível consultar; para alterar a declaração, use uma pasta em "
                         "que possa gravar.")
{
}

fs::path TravaPasta::arquivo(const fs::path& pasta)
{
    return pasta / ".orvela.lock";
}

TravaPasta::TravaPasta(const fs::path& pasta, Modo modo, std::chrono::milliseconds espera)
    : pasta_(pasta), modo_(modo)
{
    std::error_code ec;
    // Errors are ignored here; a folder that could not be made shows up as the failing open below.
    fs::create_directories(pasta_, ec);
    const std::string caminho = arquivo(pasta_).string();
    // The error reported is EACCES when access still grants write, otherwise the errno that access
    // left.
    if (modo == Modo::Exclusiva && pastaSomenteLeitura(ProgramFolder(pasta_)))
        throw PastaSomenteLeitura(pasta_, ::access(pasta_.c_str(), W_OK) == 0 ? EACCES : errno);

    // O_CLOEXEC keeps child processes from inheriting the descriptor, which would keep the flock
    // held after this process ends.
    fd_ = ::open(caminho.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Saved at once, since the calls below may change errno.
    int erro = errno;
    if (fd_ < 0 && modo == Modo::Compartilhada && erroSomenteLeitura(erro)) {
        // A reader of a folder it cannot write has nothing to protect from
        // this user; the lock file, when there, still keeps it off a writer.
        fd_ = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
        // With no descriptor, fd_ stays -1: the object holds no lock, the destructor closes
        // nothing and tornaExclusiva refuses.
        if (fd_ < 0)
            return;
    }
    if (fd_ < 0) {
        if (erroSomenteLeitura(erro))
            throw PastaSomenteLeitura(pasta_, erro);
        throw fs::filesystem_error("trava", pasta_, std::error_code(erro, std::generic_category()));
    }
    // A throwing constructor runs no destructor, so the descriptor is closed here before
    // rethrowing.
    try {
        adquire(modo == Modo::Exclusiva ? LOCK_EX : LOCK_SH, espera);
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

TravaPasta::~TravaPasta()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void TravaPasta::adquire(int operacao, std::chrono::milliseconds espera)
{
    // EINTR is retried like contention. With espera 0 a single failed try throws PastaEmUso, and
    // 2000 ms allows about 40 tries 50 ms apart.
    const auto limite = std::chrono::steady_clock::now() + espera;
    for (;;) {
        if (::flock(fd_, operacao | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK && errno != EINTR)
            throw fs::filesystem_error("trava", pasta_, std::error_code(errno, std::generic_category()));
        if (std::chrono::steady_clock::now() >= limite)
            throw PastaEmUso(pasta_);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void TravaPasta::tornaExclusiva(std::chrono::milliseconds espera)
{
    if (modo_ == Modo::Exclusiva)
        return;
    if (fd_ < 0)
        throw PastaSomenteLeitura(pasta_, EROFS);
    adquire(LOCK_EX, espera);
    // Set only after adquire succeeds, so after a throw the object stays shared.
    modo_ = Modo::Exclusiva;
}

void TravaPasta::tornaCompartilhada()
{
    if (modo_ == Modo::Compartilhada)
        return;
    adquire(LOCK_SH, std::chrono::milliseconds(0));
    modo_ = Modo::Compartilhada;
}

}  // namespace orvela
