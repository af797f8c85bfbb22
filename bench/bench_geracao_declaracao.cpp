// The generation run of a clean declaration from the store into a folder,
// side by side with a plain SELECT of the same establishments and bonds
// written to one file. Each run is a child process, so its time, CPU time and
// peak memory are its own.
//
//   bench_geracao_declaracao [VINCULOS ...]     (default: 10000 50000)
//
// Establishments of 1000 bonds; volumes of the transmission folder's size, so
// 50000 bonds take two. Each figure is the median of $BENCH_REPETICOES runs
// (default 3); the peak is the largest seen. Work files go to $BENCH_DIR or
// /tmp.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fstream>
#include <iostream>

#include "MedidaEmFilho.h"
#include "core/common/Dialogos.h"
#include "core/engine/GeracaoDeclaracao.h"

using namespace orvela;
using namespace orvela::bench;

namespace {

// The primary key's fields, the order the run writes in.
std::string ordemChave(const char* tabela)
{
    const Tabela& t = Esquema::instancia().tabela(tabela);
    std::string o;
    for (int i : t.chave())
        o += (o.empty() ? "" : ", ") + t.campos[size_t(i)].nome;
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto lista = tamanhos(argc, argv);
    const int vezes = repeticoes();
    const fs::path raiz = pastaDeTrabalho("orvela-bench-geracao");

    struct Linha {
        long vinculos;
        int volumes;
        unsigned long long bytes;
        Medida geracao, base;
    };
    std::vector<Linha> linhas;
    int falhas = 0;
    for (long n : lista) {
        const ProgramFolder programa(raiz / std::to_string(n));
        const fs::path saida = raiz / (std::to_string(n) + "-saida");
        if (emFilho([&] {
                Store store{programa};
                declaracaoSintetica(store, n);
                return Tempo{};
            }).codigo != 0) {
            std::cerr << "a carga da declaração falhou\n";
            return 1;
        }

        int volumes = 0;
        unsigned long long bytes = 0;
        auto geracao = [&] {
            fs::remove_all(saida);
            Medida m = emFilho([&] {
                Store store{programa};
                DialogosFixos d;
                GeracaoDeclaracao g(store, d);
                ParametrosGeracao p;
                p.destino = DestinoVolumes{saida, 'C', false, 0};
                p.opcoes.dataGeracao = "15012010";
                p.horaGeracao = "101500";
                Cronometro t;
                const auto r = g.executa(p);
                const Tempo x = t.tempo();
                long gravados = 0;
                for (const auto& v : r.volumes)
                    gravados += v.registros2;
                if (r.resultado != ResultadoGeracao::Sucesso || gravados != n)
                    falha(4, "geração inesperada: " + r.mensagem + ", " + std::to_string(gravados) +
                                 " vínculos");
                return x;
            });
            volumes = 0;
            bytes = 0;
            for (const auto& e : fs::directory_iterator(saida)) {
                ++volumes;
                bytes += fs::file_size(e.path());
            }
            return m;
        };
        // The same rows in the same order, every column as text, a line each.
        auto base = [&] {
            fs::remove_all(saida);
            fs::create_directories(saida);
            return emFilho([&] {
                Store store{programa};
                Cronometro t;
                std::ofstream out(saida / "linhas.txt", std::ios::binary);
                std::vector<char> buffer(1 << 16);
                out.rdbuf()->pubsetbuf(buffer.data(), std::streamsize(buffer.size()));
                long linhas = 0;
                for (const std::string& sql : {std::string("SELECT * FROM BD8Resp"),
                                               "SELECT * FROM BD8Emp ORDER BY " + ordemChave("BD8Emp"),
                                               "SELECT * FROM BD8Vinc ORDER BY " + ordemChave("BD8Vinc")}) {
                    SQLite::Statement st(store.db(), sql);
                    while (st.executeStep()) {
                        for (int i = 0; i < st.getColumnCount(); ++i)
                            out << st.getColumn(i).getText() << ';';
                        out << "\r\n";
                        ++linhas;
                    }
                }
                out.close();
                const Tempo x = t.tempo();
                if (!out || linhas < n)
                    falha(4, "SELECT escreveu " + std::to_string(linhas) + " linhas");
                return x;
            });
        };
        // Runs alternate, so that a busy moment of the machine hits both.
        std::vector<Medida> gs, bs;
        for (int i = 0; i < vezes; ++i) {
            gs.push_back(geracao());
            bs.push_back(base());
        }
        Linha l{n, volumes, bytes, mediana(gs), mediana(bs)};
        if (l.geracao.codigo != 0 || l.base.codigo != 0) {
            std::cerr << "falhou: geração " << l.geracao.codigo << ", SELECT " << l.base.codigo << "\n";
            ++falhas;
        }
        linhas.push_back(l);
        std::error_code ec;
        fs::remove_all(programa.root(), ec);
        fs::remove_all(saida, ec);
    }
    fs::remove_all(raiz);

    std::cout
        << "| Vínculos | Volumes | Bytes | Geração | CPU | Pico de memória | SELECT e escrita | CPU base | "
           "Pico base | Razão (tempo) |\n|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& l : linhas)
        std::printf("| %ld | %d | %.0f MB | %s | %s | %s | %s | %s | %s | %.1f |\n", l.vinculos, l.volumes,
                    double(l.bytes) / 1048576.0, seg(l.geracao.segundos).c_str(), seg(l.geracao.cpu).c_str(),
                    mb(l.geracao.picoKb).c_str(), seg(l.base.segundos).c_str(), seg(l.base.cpu).c_str(),
                    mb(l.base.picoKb).c_str(), l.geracao.segundos / l.base.segundos);
    return falhas ? 1 : 0;
}
