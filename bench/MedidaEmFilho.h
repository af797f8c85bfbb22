#pragma once
// What the engine benchmarks share: each measured run is a child process, so
// its time, CPU time and peak memory are its own; and a clean declaration of
// any size in a store.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "amostras/AmostraDeclaracao.h"
#include "core/common/Registro.h"
#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"
#include "core/store/Store.h"

namespace orvela::bench {

namespace fs = std::filesystem;

struct Medida {
    double segundos = 0;  // wall time of the measured work
    double cpu = 0;       // user + system CPU time of the measured work
    long picoKb = 0;      // peak resident memory of the whole child
    int codigo = -1;      // the child's exit code; 0 when the work checked out
};

inline double agora()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double cpuProprio()
{
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

inline double cpuFilhos()
{
    struct rusage u {};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Tempo {
    double segundos = 0;
    double cpu = 0;
};

// Times the work from its construction; programs the work runs (and waits
// for) count in the CPU time too.
class Cronometro {
public:
    Cronometro() : t0_(agora()), c0_(cpuProprio() + cpuFilhos()) {}
    Tempo tempo() const { return {agora() - t0_, cpuProprio() + cpuFilhos() - c0_}; }

private:
    double t0_, c0_;
};

// Runs `f` in a child process. `f` times its own work with a Cronometro and
// returns the Tempo; it ends the child through `falha` when the work did not
// check out. The peak comes from wait4 and covers the child's own children.
template <class F>
Medida emFilho(F f)
{
    std::fflush(nullptr);
    int canal[2];
    if (pipe(canal) != 0)
        std::exit(2);
    const double t0 = agora();
    pid_t pid = fork();
    if (pid == 0) {
        close(canal[0]);
        const Tempo t = f();
        const double v[2] = {t.segundos, t.cpu};
        if (write(canal[1], v, sizeof v) != sizeof v)
            _exit(3);
        std::fflush(nullptr);
        _exit(0);
    }
    close(canal[1]);
    double v[2] = {-1, -1};
    if (read(canal[0], v, sizeof v) != sizeof v)
        v[0] = v[1] = -1;
    close(canal[0]);
    int status = 0;
    struct rusage uso {};
    wait4(pid, &status, 0, &uso);
    Medida m;
    m.segundos = v[0] >= 0 ? v[0] : agora() - t0;
    m.cpu = v[1];
    m.picoKb = uso.ru_maxrss;
    m.codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m;
}

// Aborts the child with `codigo` and a line on stderr.
[[noreturn]] inline void falha(int codigo, const std::string& porque)
{
    std::fprintf(stderr, "%s\n", porque.c_str());
    std::fflush(stderr);
    _exit(codigo);
}

// Median time and CPU; the largest peak and the worst exit code.
inline Medida mediana(std::vector<Medida> v)
{
    Medida r;
    long pico = 0;
    int codigo = 0;
    for (const auto& m : v) {
        pico = std::max(pico, m.picoKb);
        codigo = m.codigo != 0 ? m.codigo : codigo;
    }
    std::sort(v.begin(), v.end(), [](const Medida& a, const Medida& b) { return a.segundos < b.segundos; });
    r.segundos = v[v.size() / 2].segundos;
    std::sort(v.begin(), v.end(), [](const Medida& a, const Medida& b) { return a.cpu < b.cpu; });
    r.cpu = v[v.size() / 2].cpu;
    r.picoKb = pico;
    r.codigo = codigo;
    return r;
}

inline int repeticoes()
{
    const char* e = std::getenv("BENCH_REPETICOES");
    return std::max(1, e ? std::atoi(e) : 3);
}

// Sizes from the command line, or the default pair.
inline std::vector<long> tamanhos(int argc, char** argv)
{
    std::vector<long> r;
    for (int i = 1; i < argc; ++i)
        r.push_back(std::atol(argv[i]));
    if (r.empty())
        r = {10000, 50000};
    return r;
}

// A fresh work folder under $BENCH_DIR or /tmp.
inline fs::path pastaDeTrabalho(const std::string& nome)
{
    const char* e = std::getenv("BENCH_DIR");
    fs::path p =
        fs::path(e ? e : fs::temp_directory_path().string()) / (nome + "-" + std::to_string(getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

inline int roda(const std::string& comando)
{
    int s = std::system(comando.c_str());
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

inline std::string mb(long kb)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.0f MB", double(kb) / 1024.0);
    return b;
}

inline std::string seg(double s)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.2f s", s);
    return b;
}

// ---- a clean declaration ---------------------------------------------------------

using amostra::declaracaoSintetica;

// The bond rows of a store table as CSV (for sqlite3 .import) and the
// statement that makes a table of the same columns and indexes.
inline bool exportaCsv(const fs::path& banco, const std::string& tabela, const fs::path& csv,
                       const fs::path& ddl)
{
    return roda("sqlite3 -csv '" + banco.string() + "' 'SELECT * FROM " + tabela + "' > '" + csv.string() +
                "'") == 0 &&
           roda("sqlite3 '" + banco.string() + "' \"SELECT sql || ';' FROM sqlite_master WHERE tbl_name = '" +
                tabela + "' AND sql IS NOT NULL\" > '" + ddl.string() + "'") == 0;
}

}  // namespace orvela::bench
