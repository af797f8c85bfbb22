#pragma once
// What the engine benchmarks share: each measured run is a child process, so
// its time, CPU time and peak memory are its own; and a clean declaration of
// any size in a store.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/core/engine/DeclaracaoTeste.h"
#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"
#include "core/store/Registro.h"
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
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

inline double cpuFilhos()
{
    struct rusage u {};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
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
    fs::path p = fs::path(e ? e : fs::temp_directory_path().string()) / (nome + "-" + std::to_string(getpid()));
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

// The store's declaration: a responsible party and establishments of
// `porEstabelecimento` bonds up to `vinculos` bonds, all of them clean, with
// names, dates, occupations and pay that vary from bond to bond.
inline void declaracaoSintetica(Store& store, long vinculos, long porEstabelecimento = 1000)
{
    const auto& esq = Esquema::instancia();
    const Tabela& tResp = esq.tabela("BD8Resp");
    const Tabela& tEmp = esq.tabela("BD8Emp");
    const Tabela& tVinc = esq.tabela("BD8Vinc");
    SQLite::Transaction tr(store.db());
    // The delivered union tables are empty; the bench's own unions go in, so
    // that a clean declaration has no finding at all.
    store.liberaReferencia(true);
    {
        Registro p(esq.tabela("tbEmpreg"));
        p["CoCnpjEmpregador"] = teste::cnpj(900000);
        insere(store, p);
        Registro t(esq.tabela("tbTrab"));
        t["CoCnpjTrabalhadores"] = teste::cnpj(900001);
        insere(store, t);
    }
    store.liberaReferencia(false);
    insere(store, teste::responsavelLimpo(tResp));
    static const char* const nomes[] = {"Joao da Silva",      "Maria Aparecida Souza", "Jose Carlos Pereira",
                                        "Ana Paula Oliveira", "Francisco das Chagas",  "Antonia Ferreira Lima"};
    static const char* const cbos[] = {"411010", "521110", "782510", "514320", "422105"};
    static const char* const meses[] = {"VaJaneiroEmpregado",  "VaFevereiroEmpregado", "VaMarcoEmpregado",
                                        "VaAbrilEmpregado",    "VaMaioEmpregado",      "VaJunhoEmpregado",
                                        "VaJulhoEmpregado",    "VaAgostoEmpregado",    "VaSetembroEmpregado",
                                        "VaOutubroEmpregado",  "VaNovembroEmpregado",  "VaDezembroEmpregado"};
    static const char* const horas[] = {"HoTrabalhadasJaneiro", "HoTrabalhadasFevereiro", "HoTrabalhadasMarco",
                                        "HoTrabalhadasAbril",   "HoTrabalhadasMaio",      "HoTrabalhadasJunho",
                                        "HoTrabalhadasJulho",   "HoTrabalhadasAgosto",    "HoTrabalhadasSetembro",
                                        "HoTrabalhadasOutubro", "HoTrabalhadasNovembro",  "HoTrabalhadasDezembro"};
    Insercao ie(store, tEmp), iv(store, tVinc);
    long n = 0;
    for (long i = 0; n < vinculos; ++i) {
        const long aqui = std::min(porEstabelecimento, vinculos - n);
        Registro e = teste::estabelecimentoLimpo(tEmp, teste::cnpj(i), "01", aqui);
        e["CoCNPJSindical"] = teste::cnpj(900000);
        ie.insere(e);

        for (long k = 0; k < aqui; ++k, ++n) {
            Registro v(tVinc);
            for (const char* c : {"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "CoCgcVinculado",
                                  "InInscrEstabelecimento"})
                v[c] = e[c];
            v["CoPisPasepEmpregado"] = teste::pis(n);
            v["NoEmpregado"] = std::string(nomes[n % 6]) + " " + std::string(1, char('A' + n % 26));
            v["NuSequencialRegistro"] = CompletaZeros(std::to_string(k + 1), 6);
            v["DaAdmissaoEmpregado"] = CompletaZeros(std::to_string(1 + n % 28), 2) +
                                       CompletaZeros(std::to_string(1 + n % 12), 2) +
                                       std::to_string(1995 + n % 14);
            v["DaDesligamentoEmpregado"] = "0000";
            v["CoCbo"] = cbos[n % 5];
            v["DaNascimentoEmpregado"] = "0101" + std::to_string(1960 + n % 15);
            v["CoNacionalidade"] = "10";
            v["AnChegadaEmpregado"] = "0000";
            v["CoInstrucao"] = CompletaZeros(std::to_string(5 + n % 5), 2);
            v["NuCartTrabEmpregado"] = CompletaZeros(std::to_string(1 + n % 99999999), 8);
            v["SeCartTrabEmpregado"] = "00012";
            v["CoCpfEmpregado"] = teste::cpf(n);
            v["CoTipoAdmissao"] = "2";
            const std::string salario = CompletaZeros(std::to_string(100000 + (n * 37) % 300000), 9);
            v["VaSalContratualEmpregado"] = salario;
            v["CoTipoSalarioContratual"] = "1";
            v["HoSemanaisEmpregado"] = "44";
            v["CoVinculo"] = "10";
            v["CoCausaDesligamento"] = "00";
            for (const char* m : meses)
                v[m] = salario;
            v["Me13AdiantamentoEmpregado"] = "11";
            v["Va13AdiantamentoEmpregado"] = "000075000";
            v["Me13ParcelaFinalEmpregado"] = "12";
            v["Va13ParcelaFinalEmpregado"] = "000075000";
            v["CoTipoRaca"] = "2";
            v["InDeficienteFisico"] = "2";
            v["CoDeficienteFisico"] = "0";
            v["VaAvisoPrevioEmpregado"] = "000000000";
            v["InAlvaraEmpregado"] = "2";
            v["InSexo"] = n % 2 ? "1" : "2";
            for (const char* m : {"CoMotivoPrimAfas", "CoMotivoSeguAfas", "CoMotivoTercAfas"})
                v[m] = "00";
            for (const char* d : {"DaInicioprimeiroAfas", "DaFinalPrimeiroAfas", "DaInicioSegundoAfas",
                                  "DaFinalSegundoAfas", "DaInicioTerceiroAfas", "DaFinalTerceiroAfas"})
                v[d] = "0000";
            v["QtDiasAfas"] = "000";
            for (const char* g : {"VaGlobalSindical", "VaGlobalPrimAssociativa", "VaGlobalSegAssociativa",
                                  "VaGlobalAssistencial", "VaGlobalConfederativa", "VaGlobalFerias",
                                  "VaGlobalMultas", "VaGlobalBcoHoras", "VaGlobalDissidio",
                                  "VaGlobalGratificacoes"})
                v[g] = "00000000";
            for (const char* q : {"QtCompBcoHoras", "QtCompDissidio", "QtCompGratificacoes"})
                v[q] = "00";
            v["CoCNPJSindical"] = teste::cnpj(900001);
            v["CoMunicipioTrabalho"] = "3550308";
            for (const char* h : horas)  // overtime
                v[h] = CompletaZeros(std::to_string(n % 20), 3);
            v["InSindicalizadoVinculo"] = "2";
            iv.insere(v);
        }
    }
    tr.commit();
}

// The bond rows of a store table as CSV (for sqlite3 .import) and the
// statement that makes a table of the same columns and indexes.
inline bool exportaCsv(const fs::path& banco, const std::string& tabela, const fs::path& csv, const fs::path& ddl)
{
    return roda("sqlite3 -csv '" + banco.string() + "' 'SELECT * FROM " + tabela + "' > '" + csv.string() + "'") ==
               0 &&
           roda("sqlite3 '" + banco.string() + "' \"SELECT sql || ';' FROM sqlite_master WHERE tbl_name = '" +
                tabela + "' AND sql IS NOT NULL\" > '" + ddl.string() + "'") == 0;
}

}  // namespace orvela::bench
