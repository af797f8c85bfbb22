// The import of a declaration file into an empty store (structure analysis
// into the te8 tables, then every establishment and bond into the store),
// side by side with two baselines from the same run: the structure analysis
// of the same file alone, and sqlite3 (the command-line shell) .importing the
// same bond rows as CSV into a table of the store's bond columns and indexes.
// Each run is a child process, so its time, CPU time and peak memory are its
// own.
//
//   bench_importacao_declaracao [VINCULOS ...]     (default: 10000 50000)
//
// The file is written by the generation run from a clean declaration of
// establishments of 1000 bonds, as one volume (50000 bonds is the most a file
// may have to be imported). Each figure is the median of $BENCH_REPETICOES
// runs (default 3); the peak is the largest seen. Work files go to $BENCH_DIR
// or /tmp.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fstream>
#include <iostream>

#include "MedidaEmFilho.h"
#include "core/common/Dialogos.h"
#include "core/declfile/ugAnaliseEstrutura.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "core/engine/ImportacaoDeclaracao.h"

using namespace orvela;
using namespace orvela::bench;

int main(int argc, char** argv)
{
    const auto lista = tamanhos(argc, argv);
    const int vezes = repeticoes();
    const fs::path raiz = pastaDeTrabalho("orvela-bench-importacao");

    struct Linha {
        long vinculos;
        unsigned long long bytes;
        Medida importacao, analise, sqlite;
    };
    std::vector<Linha> linhas;
    int falhas = 0;
    for (long n : lista) {
        const fs::path dir = raiz / std::to_string(n);
        const ProgramFolder fonte(dir / "fonte");
        const ProgramFolder vazio(dir / "vazio");
        const ProgramFolder alvo(dir / "alvo");
        const fs::path volumes = dir / "volumes";

        // The file, and an empty store (with its reference tables) to copy before each run.
        if (emFilho([&] {
                Store store{fonte};
                declaracaoSintetica(store, n);
                DialogosFixos d;
                GeracaoDeclaracao g(store, d);
                ParametrosGeracao p;
                p.destino = DestinoVolumes{volumes, 'C', false, std::uintmax_t(1) << 32};
                p.opcoes.dataGeracao = "15012010";
                const auto r = g.executa(p);
                if (r.resultado != ResultadoGeracao::Sucesso || r.volumes.size() != 1)
                    falha(4, "geração do arquivo: " + r.mensagem);
                Store limpo{vazio};
                return Tempo{};
            }).codigo != 0)
            return 1;
        fs::path arquivo;
        for (const auto& e : fs::directory_iterator(volumes))
            arquivo = e.path();
        auto storeVazio = [&] {
            fs::remove_all(alvo.root());
            fs::copy(vazio.root(), alvo.root(), fs::copy_options::recursive);
        };

        auto importacao = [&] {
            storeVazio();
            return emFilho([&] {
                Store store{alvo};
                DialogosFixos d;
                ImportacaoDeclaracao imp(store, d);
                Cronometro t;
                if (imp.analisa(arquivo, false) != FimImportacao::Concluida)
                    falha(4, "análise do arquivo na importação");
                const auto r = imp.importa(imp.selecionaTodos(imp.itens()));
                const Tempo x = t.tempo();
                SQLite::Statement conta(store.db(), "SELECT count(*) FROM BD8Vinc");
                conta.executeStep();
                if (r.fim != FimImportacao::Concluida || conta.getColumn(0).getInt64() != n)
                    falha(5, "importação inesperada: " + std::to_string(conta.getColumn(0).getInt64()) +
                                 " vínculos no store");
                return x;
            });
        };
        auto analise = [&] {
            storeVazio();
            return emFilho([&] {
                Store store{alvo};
                DialogosFixos d;
                TAnaliseEstrutura a;
                TAnaliseEstrutura::Opcoes op;
                op.importacao = true;
                Cronometro t;
                const auto r = a.Analisa(store, arquivo, op, semProgresso(), d);
                const Tempo x = t.tempo();
                if (r.resultado != kEstruturaCorreta || r.registros2 != n)
                    falha(4, "análise inesperada: resultado " + std::to_string(r.resultado));
                return x;
            });
        };

        // The first import leaves the rows and the table for sqlite3.
        std::vector<Medida> is{importacao()}, as, ss;
        const fs::path csv = dir / "vinculos.csv", ddl = dir / "tabela.sql", script = dir / "importa.sql",
                       base = dir / "base.db";
        if (!exportaCsv(Store::arquivo(alvo, Banco::Declaracao), "BD8Vinc", csv, ddl)) {
            std::cerr << "sqlite3 não exportou os vínculos\n";
            return 1;
        }
        std::ofstream(script) << ".read '" << ddl.string() << "'\n.import --csv '" << csv.string()
                              << "' BD8Vinc\n";
        auto sqlite = [&] {
            fs::remove(base);
            return emFilho([&] {
                Cronometro t;
                if (roda("sqlite3 '" + base.string() + "' < '" + script.string() + "'") != 0)
                    falha(4, "sqlite3 .import");
                return t.tempo();
            });
        };
        // Runs alternate, so that a busy moment of the machine hits all three.
        as.push_back(analise());
        ss.push_back(sqlite());
        for (int i = 1; i < vezes; ++i) {
            is.push_back(importacao());
            as.push_back(analise());
            ss.push_back(sqlite());
        }
        Linha l{n, fs::file_size(arquivo), mediana(is), mediana(as), mediana(ss)};
        if (l.importacao.codigo != 0 || l.analise.codigo != 0 || l.sqlite.codigo != 0) {
            std::cerr << "falhou: importação " << l.importacao.codigo << ", análise " << l.analise.codigo
                      << ", sqlite3 " << l.sqlite.codigo << "\n";
            ++falhas;
        }
        linhas.push_back(l);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::remove_all(raiz);

    std::cout << "| Vínculos | Arquivo | Importação | CPU | Pico de memória | Só a análise | Pico análise | "
                 "Razão importação/análise | sqlite3 .import | Pico sqlite3 | Razão importação/sqlite3 |\n"
                 "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& l : linhas)
        std::printf("| %ld | %.0f MB | %s | %s | %s | %s | %s | %.2f | %s | %s | %.2f |\n", l.vinculos,
                    double(l.bytes) / 1048576.0, seg(l.importacao.segundos).c_str(),
                    seg(l.importacao.cpu).c_str(), mb(l.importacao.picoKb).c_str(),
                    seg(l.analise.segundos).c_str(), mb(l.analise.picoKb).c_str(),
                    l.importacao.segundos / l.analise.segundos, seg(l.sqlite.segundos).c_str(),
                    mb(l.sqlite.picoKb).c_str(), l.importacao.segundos / l.sqlite.segundos);
    return falhas ? 1 : 0;
}
