// The bond list of one establishment with 100,000 bonds: time to the first
// screenful and to the end of the list read page by page as a scrolling view
// asks for it, against a plain SELECT of the same rows in the same run.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <filesystem>
#include <memory>
#include <random>
#include <unistd.h>

#include "core/store/AcessoTabela.h"
#include "core/store/ListasDeclaracao.h"

using namespace orvela;

namespace {

// Bonds of the listed establishment. loja inserts 20,000 more for another inscription, and
// BM_BaseSelectSimples and BM_RolagemAteOFim fail the run unless they read exactly this many rows.
constexpr int kVinculos = 100000;
constexpr size_t kPagina = 256;  // the page the bond list's model asks for
// Its year, inscription and prefix are the values loja writes into AnBase, CoCgcCeiEstabelecimento
// and NuPrefixoEstabelecimento for the first kVinculos rows, so filtering on them picks those rows
// out.
const EstabelecimentoDaLista kEstab{"2009", "12345678000195", "00", "00000000000000", "1"};

// Left-pads the decimal form of v with '0' up to largura and never cuts it, e.g. zeros(7, 2) gives
// "07" and zeros(123, 2) gives "123".
std::string zeros(long long v, int largura)
{
    std::string s = std::to_string(v);
    return std::string(largura > int(s.size()) ? largura - s.size() : 0, '0') + s;
}

// One store for the whole run: the establishment's 100,000 bonds plus another
// establishment's, so the list has to pick its own out.
// Removes the run's folder at exit, after the store (constructed later) has closed.
struct PastaDaExecucao {
    // Stays empty until loja fills it, so if the store was never built the destructor removes
    // nothing.
    std::filesystem::path caminho;
    ~PastaDaExecucao()
    {
        // With an error code, a failed removal at exit is ignored instead of throwing from a
        // destructor.
        std::error_code ec;
        if (!caminho.empty())
            std::filesystem::remove_all(caminho, ec);
    }
};

Store& loja()
{
    static PastaDaExecucao pastaDaExecucao;
    static std::unique_ptr<Store> store;
    // Each benchmark calls loja before its timed loop, so the 120,000 inserts are never part of a
    // measured iteration.
    if (store)
        return *store;
    // The process id keeps two runs at the same time from sharing a folder.
    const auto pasta =
        std::filesystem::temp_directory_path() / ("orvela-bench-lista-" + std::to_string(::getpid()));
    pastaDaExecucao.caminho = pasta;
    // Clears anything left by an earlier process that had the same id.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    store = std::make_unique<Store>(ProgramFolder(pasta));
    // Fixed seed: every run gets the same PIS numbers, names and admission dates.
    std::mt19937 gerador(7);
    const char* nomes[] = {"ANA", "BRUNO", "CARLA", "DANIEL", "EDUARDO", "FABIANA", "GUSTAVO", "HELENA"};
    // One transaction around all 120,000 inserts, committed after the loop.
    SQLite::Transaction tr(store->db());
    Insercao ins(*store, Esquema::instancia().tabela("BD8Vinc"));
    Registro r(Esquema::instancia().tabela("BD8Vinc"));
    // Rows 0 to kVinculos-1 belong to kEstab; the last 20,000 differ only in
    // CoCgcCeiEstabelecimento.
    for (int i = 0; i < kVinculos + 20000; ++i) {
        const bool nosso = i < kVinculos;
        r["AnBase"] = "2009";
        r["CoCgcCeiEstabelecimento"] = nosso ? kEstab.inscricao : "11222333000181";
        r["NuPrefixoEstabelecimento"] = "00";
        r["CoCgcVinculado"] = "00000000000000";
        r["InInscrEstabelecimento"] = "1";
        // 10000000000 plus a non-negative remainder: always 11 digits, starting with 1.
        r["CoPisPasepEmpregado"] = zeros(10000000000LL + gerador() % 9000000000LL, 11);
        // The row index keeps each name distinct, e.g. row 9 may be "HELENA DA SILVA 9".
        r["NoEmpregado"] = std::string(nomes[gerador() % 8]) + " DA SILVA " + std::to_string(i);
        // Day 01–28, month 01–12, year 2008, e.g. "15032008".
        r["DaAdmissaoEmpregado"] = zeros(1 + gerador() % 28, 2) + zeros(1 + gerador() % 12, 2) + "2008";
        r["DaDesligamentoEmpregado"] = "0000";
        r["CoCbo"] = "411005";
        r["DaNascimentoEmpregado"] = "01011980";
        ins.insere(r);
    }
    tr.commit();
    return *store;
}

// The statement is prepared inside the loop, so preparation counts in each iteration, as it does
// for PaginasVinculos.
void BM_BaseSelectSimples(benchmark::State& state)
{
    Store& s = loja();
    for (auto _ : state) {
        SQLite::Statement st(
            s.db(), "SELECT CoPisPasepEmpregado, NoEmpregado, DaAdmissaoEmpregado, DaDesligamentoEmpregado, "
                    "DaNascimentoEmpregado, CoCbo FROM BD8Vinc WHERE AnBase = ? AND "
                    "CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?");
        st.bind(1, kEstab.anoBase);
        st.bind(2, kEstab.inscricao);
        st.bind(3, kEstab.prefixo);
        long long n = 0;
        while (st.executeStep()) {
            benchmark::DoNotOptimize(st.getColumn(1).getString());
            ++n;
        }
        if (n != kVinculos)
            state.SkipWithError("linhas a menos");
    }
}
BENCHMARK(BM_BaseSelectSimples)->Unit(benchmark::kMillisecond);

// Time to build the paged list and get its first page of kPagina rows.
void BM_PrimeirasLinhas(benchmark::State& state)
{
    Store& s = loja();
    for (auto _ : state) {
        PaginasVinculos p(s, kEstab, {});
        auto linhas = p.proximas(kPagina);
        benchmark::DoNotOptimize(linhas);
    }
}
BENCHMARK(BM_PrimeirasLinhas)->Unit(benchmark::kMillisecond);

void BM_RolagemAteOFim(benchmark::State& state)
{
    Store& s = loja();
    for (auto _ : state) {
        PaginasVinculos p(s, kEstab, {});
        size_t total = 0;
        // Asks for page after page until an empty one comes back.
        for (auto linhas = p.proximas(kPagina); !linhas.empty(); linhas = p.proximas(kPagina))
            total += linhas.size();
        if (total != size_t(kVinculos))
            state.SkipWithError("linhas a menos");
    }
}
BENCHMARK(BM_RolagemAteOFim)->Unit(benchmark::kMillisecond);

void BM_BuscaPorNomeDigitado(benchmark::State& state)
{
    Store& s = loja();
    for (auto _ : state) {
        // The text is the start of names such as "HELENA DA SILVA 9" and "HELENA DA SILVA 90".
        PaginasVinculos p(s, kEstab, {"", "HELENA DA SILVA 9", "", ""});
        auto linhas = p.proximas(kPagina);
        benchmark::DoNotOptimize(linhas);
    }
}
BENCHMARK(BM_BuscaPorNomeDigitado)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
