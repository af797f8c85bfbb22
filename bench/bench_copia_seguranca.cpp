// Backup and restore of a clean declaration, side by side with copying the
// declaration database file (the least a backup can cost). Each run is a
// child process, so its time, CPU time and peak memory are its own.
//
//   bench_copia_seguranca [VINCULOS ...]     (default: 50000)
//
// Establishments of 1000 bonds. Each figure is the median of
// $BENCH_REPETICOES runs (default 3); the peak is the largest seen. Work files
// go to $BENCH_DIR or /tmp.
#include <SQLiteCpp/Database.h>
#include <cstdio>
#include <iostream>

#include "MedidaEmFilho.h"
#include "core/engine/CopiaSeguranca.h"

using namespace orvela;
using namespace orvela::bench;

// For each size, this loads a synthetic declaration in a child. It then alternates four timed
// steps: the backup, a plain copy of the database file, the restore, and a copy of that copy. It
// prints a Markdown table, and exits with 1 if any median carries a nonzero code.
int main(int argc, char** argv)
{
    // Sizes are read like `tamanhos`, but the default is the single size 50000.
    std::vector<long> lista;
    for (int i = 1; i < argc; ++i)
        lista.push_back(std::atol(argv[i]));
    if (lista.empty())
        lista = {50000};
    const int vezes = repeticoes();
    const fs::path raiz = pastaDeTrabalho("orvela-bench-copia");

    struct Linha {
        long vinculos;
        std::uintmax_t banco = 0, arquivo = 0;
        Medida gravacao, copiaGravacao, restauracao, copiaRestauracao;
    };
    std::vector<Linha> linhas;
    int falhas = 0;
    for (long n : lista) {
        const ProgramFolder programa(raiz / std::to_string(n));
        // If the load fails, the program stops at once with 1 and prints no table.
        if (emFilho([&] {
                Store store{programa};
                declaracaoSintetica(store, n);
                return Tempo{};
            }).codigo != 0) {
            std::cerr << "a carga da declaração falhou\n";
            return 1;
        }
        // The declaration database file. Copying it is the reference cost for both the backup and
        // the restore.
        const fs::path banco = Store::arquivo(programa, Banco::Declaracao);
        // Overwritten by each backup run, then read back by the restore run of the same round.
        const fs::path copia = raiz / "Tuka2009_backup.bkp";
        const fs::path copiaBanco = raiz / "copia.db";

        auto gravacao = [&] {
            return emFilho([&] {
                Store store{programa};
                Cronometro t;
                const auto r = gravaCopiaSeguranca(store, copia, semProgresso(), true);
                const Tempo x = t.tempo();
                // The backup's manifest must count exactly `n` bonds, or the child exits with 4.
                if (!r.ok() || r.manifesto.linhasVinc != n)
                    falha(4, "cópia: " + r.mensagem + " " + r.detalhe);
                return x;
            });
        };
        // `overwrite_existing` lets each round replace the previous copy. An exception from
        // `copy_file` ends the child abnormally, which `emFilho` records as code -1.
        auto copiaArquivo = [&](const fs::path& de, const fs::path& para) {
            return emFilho([&] {
                Cronometro t;
                fs::copy_file(de, para, fs::copy_options::overwrite_existing);
                return t.tempo();
            });
        };
        auto restauracao = [&] {
            return emFilho([&] {
                Store store{programa};
                Cronometro t;
                // Restores over the store just opened. Afterwards BD8Vinc must hold `n` rows
                // again, or the child exits with 4.
                const auto r = restauraCopiaSeguranca(store, copia);
                const Tempo x = t.tempo();
                if (!r.ok() || store.db().execAndGet("SELECT count(*) FROM BD8Vinc").getInt64() != n)
                    falha(4, "restauração: " + r.mensagem + " " + r.detalhe);
                return x;
            });
        };
        // Runs alternate, so that a busy moment of the machine hits all of them.
        std::vector<Medida> g, cg, r, cr;
        // The order within a round matters. The restore reads the backup file written by that
        // round's backup, and the second copy reads copia.db written by the first.
        for (int i = 0; i < vezes; ++i) {
            g.push_back(gravacao());
            cg.push_back(copiaArquivo(banco, copiaBanco));
            r.push_back(restauracao());
            cr.push_back(copiaArquivo(copiaBanco, raiz / "volta.db"));
        }
        // The file sizes are those left by the last round.
        Linha l{n,           fs::file_size(banco), fs::file_size(copia), mediana(g),
                mediana(cg), mediana(r),           mediana(cr)};
        // Each failing median counts on its own, so one size can add up to four failures.
        for (const Medida* m : {&l.gravacao, &l.copiaGravacao, &l.restauracao, &l.copiaRestauracao})
            if (m->codigo != 0)
                ++falhas;
        linhas.push_back(l);
        std::error_code ec;
        fs::remove_all(programa.root(), ec);
    }
    fs::remove_all(raiz);

    std::cout << "| Vínculos | Base | Arquivo da cópia | Gravação | CPU | Pico | Cópia do arquivo | Razão | "
                 "Restauração | CPU | Pico | Cópia do arquivo | Razão "
                 "|\n|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    // Each ratio is the engine's time over the plain file copy. For example, a 3.0 s backup
    // against a 0.5 s copy prints 6.0.
    for (const auto& l : linhas)
        std::printf("| %ld | %s | %s | %s | %s | %s | %s | %.1f | %s | %s | %s | %s | %.1f |\n", l.vinculos,
                    mb(long(l.banco / 1024)).c_str(), mb(long(l.arquivo / 1024)).c_str(),
                    seg(l.gravacao.segundos).c_str(), seg(l.gravacao.cpu).c_str(),
                    mb(l.gravacao.picoKb).c_str(), seg(l.copiaGravacao.segundos).c_str(),
                    l.gravacao.segundos / l.copiaGravacao.segundos, seg(l.restauracao.segundos).c_str(),
                    seg(l.restauracao.cpu).c_str(), mb(l.restauracao.picoKb).c_str(),
                    seg(l.copiaRestauracao.segundos).c_str(),
                    l.restauracao.segundos / l.copiaRestauracao.segundos);
    return falhas ? 1 : 0;
}
