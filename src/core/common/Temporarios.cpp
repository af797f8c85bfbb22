#include "core/common/Temporarios.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>

namespace orvela {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarca = ".orvela-tmp.";
constexpr std::string_view kNota = "externo";

// When the process started (clock ticks since boot, /proc/PID/stat field 22);
// nothing when there is no such process or /proc does not tell.
std::optional<unsigned long long> inicioProcesso(long pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string linha;
    if (!in || !std::getline(in, linha))
        return std::nullopt;
    // The command name (field 2) may hold spaces and parentheses: count after its last ')'.
    const auto fecha = linha.rfind(')');
    if (fecha == std::string::npos)
        return std::nullopt;
    std::istringstream campos(linha.substr(fecha + 1));
    std::string campo;
    for (int i = 3; i <= 22; ++i)
        if (!(campos >> campo))
            return std::nullopt;
    try {
        return std::stoull(campo);
    } catch (...) {
        return std::nullopt;
    }
}

unsigned long long inicioDesteProcesso()
{
    static const unsigned long long inicio = inicioProcesso(::getpid()).value_or(0);
    return inicio;
}

// Digits up to the next character that is not one; false when there are none.
bool leNumero(std::string_view& s, unsigned long long& valor)
{
    size_t i = 0;
    valor = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i < 20)
        valor = valor * 10 + unsigned(s[i++] - '0');
    s.remove_prefix(i);
    return i > 0;
}

struct Dono {
    long pid;
    unsigned long long inicio;
};

std::optional<Dono> donoDoNome(std::string_view nome)
{
    const auto marca = nome.find(kMarca);
    if (marca == std::string_view::npos)
        return std::nullopt;
    std::string_view resto = nome.substr(marca + kMarca.size());
    unsigned long long pid = 0, inicio = 0, n = 0;
    if (!leNumero(resto, pid) || resto.empty() || resto[0] != '-')
        return std::nullopt;
    resto.remove_prefix(1);
    if (!leNumero(resto, inicio) || resto.empty() || resto[0] != '-')
        return std::nullopt;
    resto.remove_prefix(1);
    if (!leNumero(resto, n) || pid == 0 || pid > 0x7fffffff)
        return std::nullopt;
    return Dono{long(pid), inicio};
}

void removeTudo(const fs::path& p)
{
    std::error_code ec;
    fs::remove_all(p, ec);
}

// A note of a run that is gone: its temporary elsewhere, and whatever
// carries that name further (an archive writer's own temporary beside it).
void removeNotado(const fs::path& nota)
{
    std::ifstream in(nota);
    std::string linha;
    while (std::getline(in, linha)) {
        const fs::path alvo(linha);
        const std::string prefixo = alvo.filename().string();
        if (!alvo.is_absolute() || prefixo.empty() || !temporarioAbandonado(prefixo))
            continue;
        std::error_code ec;
        for (fs::directory_iterator it(alvo.parent_path(), ec), fim; !ec && it != fim; it.increment(ec)) {
            const std::string nome = it->path().filename().string();
            if (nome.rfind(prefixo, 0) == 0)
                removeTudo(it->path());
        }
    }
}

}  // namespace

fs::path nomeTemporario(const fs::path& pasta, std::string_view base, std::string_view fim)
{
    static std::atomic<unsigned> contador{0};
    std::string nome(base);
    nome += kMarca;
    nome += std::to_string(::getpid()) + "-" + std::to_string(inicioDesteProcesso()) + "-" +
            std::to_string(++contador);
    nome += fim;
    return pasta / nome;
}

bool temporarioAbandonado(std::string_view nome)
{
    const auto dono = donoDoNome(nome);
    if (!dono)
        return false;
    if (const auto inicio = inicioProcesso(dono->pid))
        return *inicio != dono->inicio;
    // /proc does not show the process: ask the kernel whether the pid is in use at all.
    return ::kill(pid_t(dono->pid), 0) != 0 && errno == ESRCH;
}

void removeTemporariosAbandonados(const fs::path& pasta)
{
    std::error_code ec;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        if (!temporarioAbandonado(nome))
            continue;
        if (nome.rfind(std::string(kNota) + std::string(kMarca), 0) == 0)
            removeNotado(it->path());
        removeTudo(it->path());
    }
}

Temporario::Temporario(const fs::path& pasta, std::string_view base, std::string_view fim,
                       const fs::path& registro)
    : caminho_(nomeTemporario(pasta, base, fim))
{
    std::error_code ec;
    if (registro.empty() || fs::equivalent(pasta, registro, ec))
        return;
    // Noted before the file exists, so a kill at any moment leaves nothing unnamed.
    nota_ = nomeTemporario(registro, kNota);
    std::ofstream out(nota_);
    out << fs::absolute(caminho_, ec).string() << "\n";
    out.flush();
    if (!out) {
        // A folder the run cannot write: the temporary's own folder is searched instead.
        out.close();
        std::error_code e2;
        fs::remove(nota_, e2);
        nota_.clear();
    }
}

Temporario::~Temporario()
{
    if (!caminho_.empty())
        removeTudo(caminho_);
    if (!nota_.empty())
        removeTudo(nota_);
}

void Temporario::libera()
{
    caminho_.clear();
}

}  // namespace orvela
