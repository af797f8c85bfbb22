// The consistency run over a clean declaration in the store, side by side
// with a plain SELECT that reads every column of the same bonds. Each run is
// a child process, so its time, CPU time and peak memory are its own.
//
//   bench_consistencia_declaracao [VINCULOS ...]     (default: 10000 50000)
//
// Establishments of 1000 bonds. Each figure is the median of
// $BENCH_REPETICOES runs (default 3); the peak is the largest seen. Work files
// go to $BENCH_DIR or /tmp.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <iostream>

#include "MedidaEmFilho.h"
#include "core/common/Dialogos.h"
#include "core/engine/ConsistenciaDeclaracao.h"

using namespace orvela;
using namespace orvela::bench;

namespace {

// Remembers how far the bar went, to tell a whole run from a cut one.
class Barra : public Progresso {
public:
    void avanca(long long atual) override { ultimo = atual; }
    long long ultimo = -1;
};

std::string primeirasOcorrencias(Store& store)
{
    std::string s;
    SQLite::Statement st(store.db(), "SELECT errwar, retorno, lbl, Conteudo FROM te.te8errwa LIMIT 5");
    while (st.executeStep())
        s += st.getColumn(0).getString() + " " + st.getColumn(1).getString() + " " +
             st.getColumn(2).getString() + " [" + st.getColumn(3).getString() + "]\n";
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto lista = tamanhos(argc, argv);
    const int vezes = repeticoes();
    const fs::path raiz = pastaDeTrabalho("orvela-bench-consistencia");

    struct Linha {
        long vinculos;
        Medida consistencia, base;
    };
    std::vector<Linha> linhas;
    int falhas = 0;
    for (long n : lista) {
        const ProgramFolder programa(raiz / std::to_string(n));
        const Medida carga = emFilho([&] {
            Store store{programa};
            declaracaoSintetica(store, n);
            return Tempo{};
        });
        if (carga.codigo != 0) {
            std::cerr << "a carga da declaração falhou\n";
            return 1;
        }

        auto consistencia = [&] {
            return emFilho([&] {
                Store store{programa};
                DialogosFixos d;
                Barra barra;
                ConsistenciaDeclaracao c(store, d, barra);
                ParametrosConsistencia p;
                p.verificaResponsavel = true;
                p.anoBase = "2009";
                Cronometro t;
                const int r = numero(c.executa(p));
                const Tempo x = t.tempo();
                if (r != 0)
                    falha(4, "consistência inesperada: resultado " + std::to_string(r) + "\n" +
                                 primeirasOcorrencias(store));
                if (barra.ultimo != 100)
                    falha(5, "a barra parou em " + std::to_string(barra.ultimo));
                return x;
            });
        };
        // Every column of every bond, read as text.
        auto base = [&] {
            return emFilho([&] {
                Store store{programa};
                Cronometro t;
                SQLite::Statement st(store.db(), "SELECT * FROM BD8Vinc");
                long linhas = 0;
                size_t bytes = 0;
                while (st.executeStep()) {
                    for (int i = 0; i < st.getColumnCount(); ++i)
                        bytes += std::string(st.getColumn(i).getText()).size();
                    ++linhas;
                }
                const Tempo x = t.tempo();
                if (linhas != n || bytes == 0)
                    falha(4, "SELECT leu " + std::to_string(linhas) + " vínculos");
                return x;
            });
        };
        // Runs alternate, so that a busy moment of the machine hits both.
        std::vector<Medida> cs, bs;
        for (int i = 0; i < vezes; ++i) {
            cs.push_back(consistencia());
            bs.push_back(base());
        }
        Linha l{n, mediana(cs), mediana(bs)};
        if (l.consistencia.codigo != 0 || l.base.codigo != 0) {
            std::cerr << "falhou: consistência " << l.consistencia.codigo << ", SELECT " << l.base.codigo
                      << "\n";
            ++falhas;
        }
        linhas.push_back(l);
        std::error_code ec;
        fs::remove_all(programa.root(), ec);
    }
    fs::remove_all(raiz);

    std::cout
        << "| Vínculos | Consistência | CPU | CPU por 10.000 vínculos | Vínculos/s (CPU) | Pico de memória | "
           "SELECT base | CPU base | Pico base | Razão (CPU) |\n|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& l : linhas)
        std::printf("| %ld | %s | %s | %.3f s | %.0f | %s | %s | %s | %s | %.1f |\n", l.vinculos,
                    seg(l.consistencia.segundos).c_str(), seg(l.consistencia.cpu).c_str(),
                    l.consistencia.cpu * 10000.0 / double(l.vinculos),
                    double(l.vinculos) / l.consistencia.cpu, mb(l.consistencia.picoKb).c_str(),
                    seg(l.base.segundos).c_str(), seg(l.base.cpu).c_str(), mb(l.base.picoKb).c_str(),
                    l.consistencia.cpu / l.base.cpu);
    return falhas ? 1 : 0;
}
