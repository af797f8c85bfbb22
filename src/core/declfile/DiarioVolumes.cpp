#include "core/declfile/DiarioVolumes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "core/common/ErroSistema.h"
#include "core/common/GravacaoAtomica.h"
#include "core/declfile/ConjuntoVolumes.h"

namespace orvela {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDiario = ".orvela-volumes.diario";
constexpr const char* kCabecalho = "ORVELA volumes 1";
constexpr const char* kFimTemporario = ".tmp";
constexpr const char* kFimReservado = ".ant.tmp";
// Far more than a journal of the largest set (999 volumes) holds.
constexpr std::uintmax_t kTamanhoMaximoDiario = 1 << 20;

GanchoTrocaVolumes& gancho()
{
    static GanchoTrocaVolumes g;
    return g;
}

std::error_code passo(int n)
{
    return gancho() ? gancho()(n) : std::error_code{};
}

bool terminaEm(const std::string& s, std::string_view fim)
{
    return s.size() >= fim.size() && s.compare(s.size() - fim.size(), fim.size(), fim) == 0;
}

std::string motivo(const std::error_code& ec)
{
    const std::string t = descreveErroSistema(ec);
    return t.empty() ? "erro " + std::to_string(ec.value()) : t;
}

// An exclusive flock on the folder itself: one run at a time takes its names
// there or settles what a killed one left. Released by the kernel however the
// process ends.
class TravaDiretorio {
public:
    TravaDiretorio(const fs::path& pasta, std::chrono::milliseconds espera)
    {
        fd_ = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            erro_ = std::error_code(errno, std::generic_category());
            return;
        }
        const auto limite = std::chrono::steady_clock::now() + espera;
        for (;;) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                travada_ = true;
                return;
            }
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= limite) {
                erro_ = std::error_code(errno == EINTR ? EWOULDBLOCK : errno, std::generic_category());
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~TravaDiretorio()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TravaDiretorio(const TravaDiretorio&) = delete;
    TravaDiretorio& operator=(const TravaDiretorio&) = delete;

    bool travada() const { return travada_; }
    std::string mensagem(const fs::path& pasta) const
    {
        if (erro_.value() == EWOULDBLOCK)
            return "Outro ORVELA está gravando volumes em " + pasta.string() +
                   ". Aguarde que ele termine e tente novamente.";
        return "Não foi possível usar a pasta " + pasta.string() + ": " + motivo(erro_) + ".";
    }

private:
    int fd_ = -1;
    bool travada_ = false;
    std::error_code erro_;
};

bool existe(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// A plain name of this folder: no path, no control character.
bool nomeSimples(const std::string& n)
{
    if (n.empty() || n == "." || n == ".." || n.size() > 255)
        return false;
    for (unsigned char c : n)
        if (c < 0x20 || c == 0x7f || c == '/')
            return false;
    return true;
}

// `derivado` is `base` plus a temporary ending, and `base` a volume.
bool parValido(const std::string& base, const std::string& derivado)
{
    return nomeSimples(base) && nomeSimples(derivado) && terminaEm(base, ".dec") &&
           derivado.size() > base.size() + 1 && derivado.compare(0, base.size(), base) == 0 &&
           derivado[base.size()] == '.' && terminaEm(derivado, kFimTemporario);
}

std::string crcHex(std::string_view texto)
{
    const uLong crc = ::crc32(0L, reinterpret_cast<const Bytef*>(texto.data()), uInt(texto.size()));
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08lx", static_cast<unsigned long>(crc & 0xffffffffUL));
    return buf;
}

std::string textoDiario(const TrocaVolumes& t)
{
    std::string corpo = std::string(kCabecalho) + "\n";
    for (const auto& [volume, reservado] : t.antigos)
        corpo += "antigo\t" + volume + "\t" + reservado + "\n";
    for (const auto& [temporario, final] : t.novos)
        corpo += "novo\t" + temporario + "\t" + final + "\n";
    return corpo + "fim\t" + std::to_string(t.antigos.size() + t.novos.size()) + "\t" + crcHex(corpo) + "\n";
}

// The journal of `pasta` when it reads whole and names only what a run would
// name; nullopt otherwise (a journal never written to the end was never acted on).
std::optional<TrocaVolumes> leDiario(const fs::path& arquivo)
{
    std::error_code ec;
    const auto tamanho = fs::file_size(arquivo, ec);
    if (ec || tamanho > kTamanhoMaximoDiario || !fs::is_regular_file(fs::symlink_status(arquivo, ec)))
        return std::nullopt;
    std::ifstream in(arquivo, std::ios::binary);
    std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto posFim = texto.rfind("\nfim\t");
    if (posFim == std::string::npos || !terminaEm(texto, "\n"))
        return std::nullopt;
    const std::string corpo = texto.substr(0, posFim + 1);
    const std::string fim = texto.substr(posFim + 1, texto.size() - posFim - 2);

    TrocaVolumes t;
    std::istringstream linhas(corpo);
    std::string linha;
    if (!std::getline(linhas, linha) || linha != kCabecalho)
        return std::nullopt;
    std::size_t n = 0;
    while (std::getline(linhas, linha)) {
        const auto a = linha.find('\t');
        const auto b = a == std::string::npos ? a : linha.find('\t', a + 1);
        if (b == std::string::npos || linha.find('\t', b + 1) != std::string::npos)
            return std::nullopt;
        const std::string tipo = linha.substr(0, a), x = linha.substr(a + 1, b - a - 1),
                          y = linha.substr(b + 1);
        if (tipo == "antigo" && parValido(x, y))
            t.antigos.emplace_back(x, y);
        else if (tipo == "novo" && parValido(y, x))
            t.novos.emplace_back(x, y);
        else
            return std::nullopt;
        ++n;
    }
    if (fim != "fim\t" + std::to_string(n) + "\t" + crcHex(corpo) || t.novos.empty())
        return std::nullopt;
    return t;
}

// Where the journal's steps stand, read from the folder.
struct Situacao {
    fs::path pasta;
    const TrocaVolumes& t;

    fs::path em(const std::string& nome) const { return pasta / nome; }
    std::string reservadoDe(const std::string& volume) const
    {
        for (const auto& [v, r] : t.antigos)
            if (v == volume)
                return r;
        return {};
    }
    // The new volume is under its final name: its temporary is gone and the
    // earlier volume of that name, if any, is already set aside.
    bool noLugar(const std::pair<std::string, std::string>& novo) const
    {
        const auto& [temporario, final] = novo;
        if (existe(em(temporario)) || !existe(em(final)))
            return false;
        const std::string reservado = reservadoDe(final);
        return reservado.empty() || existe(em(reservado));
    }
    bool completo() const
    {
        for (const auto& novo : t.novos)
            if (!existe(em(novo.first)) && !noLugar(novo))
                return false;
        return true;
    }
};

std::string falhaRenomear(const std::string& de, const std::string& para, const std::error_code& ec)
{
    return "Não foi possível renomear " + de + " para " + para + ": " + motivo(ec) + ".";
}

std::string renomeia(const fs::path& pasta, const std::string& de, const std::string& para)
{
    std::error_code ec;
    fs::rename(pasta / de, pasta / para, ec);
    return ec ? falhaRenomear(de, para, ec) : std::string();
}

// The journal goes: the step is over (a set-aside volume no journal names is left-over).
std::string removeDiario(const fs::path& pasta)
{
    std::error_code ec;
    if (!sincronizaArquivo(pasta))
        return "Não foi possível sincronizar a pasta " + pasta.string() + ".";
    fs::remove(arquivoDiarioVolumes(pasta), ec);
    if (ec)
        return "Não foi possível remover " + arquivoDiarioVolumes(pasta).string() + ": " + motivo(ec) + ".";
    sincronizaArquivo(pasta);
    return {};
}

void removeReservados(const fs::path& pasta, const TrocaVolumes& t)
{
    std::error_code ec;
    for (const auto& [volume, reservado] : t.antigos)
        fs::remove(pasta / reservado, ec);
}

std::string completa(const fs::path& pasta, const TrocaVolumes& t)
{
    for (const auto& [volume, reservado] : t.antigos)
        if (existe(pasta / volume) && !existe(pasta / reservado))
            if (auto m = renomeia(pasta, volume, reservado); !m.empty())
                return m;
    for (const auto& [temporario, final] : t.novos)
        if (existe(pasta / temporario))
            if (auto m = renomeia(pasta, temporario, final); !m.empty())
                return m;
    if (auto m = removeDiario(pasta); !m.empty())
        return m;
    removeReservados(pasta, t);
    return {};
}

// Puts the earlier volumes back and removes every new piece; the journal goes last.
std::string desfaz(const fs::path& pasta, const TrocaVolumes& t)
{
    const Situacao s{pasta, t};
    std::error_code ec;
    for (const auto& novo : t.novos) {
        if (s.noLugar(novo)) {
            fs::remove(pasta / novo.second, ec);
            if (ec)
                return "Não foi possível remover " + novo.second + ": " + motivo(ec) + ".";
        }
        fs::remove(pasta / novo.first, ec);
    }
    for (const auto& [volume, reservado] : t.antigos)
        if (existe(pasta / reservado))
            if (auto m = renomeia(pasta, reservado, volume); !m.empty())
                return m;
    return removeDiario(pasta);
}

// "<volume>.dec.<pid>-<n>[.ant].tmp" of a run whose process is gone.
bool temporarioAbandonado(const std::string& nome)
{
    const auto dec = nome.find(".dec.");
    if (dec == std::string::npos || !terminaEm(nome, kFimTemporario))
        return false;
    const std::string meio = nome.substr(dec + 5);
    const auto traco = meio.find('-');
    if (traco == std::string::npos || traco == 0)
        return false;
    for (size_t i = 0; i < traco; ++i)
        if (meio[i] < '0' || meio[i] > '9')
            return false;
    const long pid = std::strtol(meio.substr(0, traco).c_str(), nullptr, 10);
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// With the folder locked: settles a journal, then clears what dead runs left.
std::string recuperaTravada(const fs::path& pasta)
{
    const fs::path diario = arquivoDiarioVolumes(pasta);
    if (existe(diario)) {
        if (const auto t = leDiario(diario)) {
            const Situacao s{pasta, *t};
            if (auto m = s.completo() ? completa(pasta, *t) : desfaz(pasta, *t); !m.empty())
                return m;
        } else {
            std::error_code ec;
            fs::remove(diario, ec);
        }
    }
    // Temporaries of runs that are gone, and a journal whose writing was cut
    // (its writer held this lock). A set-aside volume no journal names
    // belongs to a step that was already over.
    const std::string restoDiario = std::string(kDiario) + ".";
    std::error_code ec;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        if (temporarioAbandonado(nome) || nome.rfind("." + restoDiario, 0) == 0) {
            std::error_code e2;
            fs::remove(it->path(), e2);
        }
    }
    return {};
}

}  // namespace

fs::path arquivoDiarioVolumes(const fs::path& pasta)
{
    return pasta / kDiario;
}

std::string sufixoTemporarioVolumes()
{
    static std::atomic<unsigned> contador{0};
    return "." + std::to_string(::getpid()) + "-" + std::to_string(++contador) + kFimTemporario;
}

std::string nomeReservado(const std::string& volume, const std::string& sufixoTemporario)
{
    std::string s = sufixoTemporario;
    if (terminaEm(s, kFimTemporario))
        s.resize(s.size() - 4);
    return volume + s + kFimReservado;
}

void defineGanchoTrocaVolumes(GanchoTrocaVolumes g)
{
    gancho() = std::move(g);
}

std::string recuperaVolumes(const fs::path& pasta)
{
    std::error_code ec;
    if (!fs::is_directory(pasta, ec))
        return {};
    TravaDiretorio trava(pasta, std::chrono::seconds(2));
    if (!trava.travada())
        return trava.mensagem(pasta);
    return recuperaTravada(pasta);
}

std::string publicaTrocaVolumes(const fs::path& pasta, const TrocaVolumes& t)
{
    TravaDiretorio trava(pasta, std::chrono::seconds(10));
    if (!trava.travada())
        return trava.mensagem(pasta);
    if (auto m = recuperaTravada(pasta); !m.empty())
        return m;
    // The journal may only point at volumes that are on the disk.
    for (const auto& [temporario, final] : t.novos)
        if (!sincronizaArquivo(pasta / temporario))
            return "Não foi possível gravar " + final + " no disco.";

    // The register of the folder's sets accepts both contents of each name
    // before anything moves, whichever way the step ends.
    if (auto m = registraAntesDaTroca(pasta, t); !m.empty())
        return m;
    int n = 0;
    if (auto ec = passo(n++))
        return "Não foi possível gravar o registro da troca de volumes: " + motivo(ec) + ".";
    if (auto erro = gravaArquivoAtomico(arquivoDiarioVolumes(pasta), textoDiario(t)); !erro.empty())
        return "Não foi possível gravar o registro da troca de volumes em " + pasta.string() + ": " + erro +
               ".";

    // An error here puts the earlier volumes back (or leaves the journal for
    // the next run to do it).
    auto desiste = [&](std::string mensagem) {
        if (auto m = desfaz(pasta, t); !m.empty())
            mensagem += " " + m;
        return mensagem;
    };
    for (const auto& [volume, reservado] : t.antigos) {
        std::error_code ec = passo(n++);
        if (!ec)
            fs::rename(pasta / volume, pasta / reservado, ec);
        if (ec)
            return desiste("Não foi possível substituir " + volume + ": " + motivo(ec) + ".");
    }
    for (const auto& [temporario, final] : t.novos) {
        std::error_code ec = passo(n++);
        if (!ec)
            fs::rename(pasta / temporario, pasta / final, ec);
        if (ec)
            return desiste("Não foi possível dar o nome final a " + final + ": " + motivo(ec) + ".");
    }
    // Every new volume is in place: from here a recovery would complete the
    // set, so what follows cannot fail the run.
    (void)passo(n++);
    if (removeDiario(pasta).empty()) {
        (void)passo(n++);
        removeReservados(pasta, t);
    }
    // Until this is written the earlier contents are still accepted too.
    (void)registraDepoisDaTroca(pasta, t);
    return {};
}

}  // namespace orvela
