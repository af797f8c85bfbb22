// Structure analysis of synthetic declaration files, side by side with what
// it costs sqlite3 (the command-line shell) to .import the same bond rows as
// CSV into a table of the same columns. Each run is a child process, so its
// time and peak memory are its own.
//
//   bench_analise_estrutura [VINCULOS ...]     (default: 50000 999000)
//
// Each figure is the median of $BENCH_REPETICOES runs (default 3); the peak
// is the largest seen.
//
// A single file holds at most 999999 records (six-digit sequence numbers), so
// a million bonds cannot be one file: 999000 bonds in 200 establishments is
// 999202 records. Work files go to $BENCH_DIR or /tmp.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "MedidaEmFilho.h"
#include "core/common/Dialogos.h"
#include "core/declfile/ugAnaliseEstrutura.h"
#include "core/declfile/ugClArquivo.h"

namespace fs = std::filesystem;
using namespace orvela;
using namespace orvela::bench;

namespace {

// Writes `v` into the record at the field's place: `inicio` is 1-based, so it becomes offset
// `inicio - 1`. The value is cut to `tamanho` and padded on the right with spaces, so the record's
// length never changes. For example, a field at 1 with size 6 and the value "12" puts "12" plus
// four spaces into offsets 0–5. `r` must already reach past the field, which `cabecalho` ensures
// by making it 550 characters.
void poe(std::string& r, const TArquivo& d, std::string_view v)
{
    std::string campo(v.substr(0, size_t(d.tamanho)));
    campo.resize(size_t(d.tamanho), ' ');
    r.replace(size_t(d.inicio - 1), size_t(d.tamanho), campo);
}

// Pads on the left with zeros up to `largura` and never cuts. For example, num(7, 4) gives "0007",
// while num(123456, 4) gives "123456" because the pad count is clamped at 0; `poe` then cuts it to
// the field's size.
std::string num(long long n, int largura)
{
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, largura - int(s.size()))), '0') + s;
}

// A declaration of `vinculos` bonds over establishments of 5000 bonds each.
void geraArquivo(const fs::path& caminho, long long vinculos)
{
    // Field positions per record type, indexed by field number: tipoZero, tipoUm, tipoDois and
    // tipoNove.
    LayoutArquivo l;
    std::ofstream out(caminho, std::ios::binary);
    // A 1 MiB stream buffer, so that the millions of short writes reach the file in large blocks.
    std::vector<char> buffer(1 << 20);
    out.rdbuf()->pubsetbuf(buffer.data(), std::streamsize(buffer.size()));
    // Sequence number shared by every record of the file; `cabecalho` increments it before use, so
    // the first record gets 000001.
    long long seq = 0;
    const long long porEstab = 5000;
    // Ceiling division. 999000 bonds give 200 establishments, 50000 give 10, and 12000 give 3
    // (5000, 5000 and 2000).
    const long long estabs = (vinculos + porEstab - 1) / porEstab;
    // A 14-digit inscription per establishment. For example, establishment 3 gives "1234" + "0003"
    // + "000195".
    auto inscricao = [](long long e) { return "1234" + num(e, 4) + "000195"; };
    // Every record type starts this way. The line is reset to 550 spaces, and the sequence,
    // inscription and "00" go into the first three fields at the positions of record type zero.
    // The type character goes at offset 22.
    auto cabecalho = [&](std::string& r, char tipo, const std::string& insc) {
        r.assign(550, ' ');
        poe(r, l.tipoZero[0], num(++seq, 6));
        poe(r, l.tipoZero[1], insc);
        poe(r, l.tipoZero[2], "00");
        r[22] = tipo;
    };
    std::string r;
    // One type 0 record heads the file, under establishment 1's inscription.
    cabecalho(r, '0', inscricao(1));
    // Pairs of a type 0 field number and its value, written in turn by the loop below.
    const std::pair<int, const char*> r0[] = {{4, "1"},
                                              {5, "99888777000166"},
                                              {6, "1"},
                                              {7, "CONTABIL EXEMPLO LTDA"},
                                              {12, "01001000"},
                                              {13, "3550308"},
                                              {14, "SAO PAULO"},
                                              {15, "SP"},
                                              {18, "2"},
                                              {19, "00000000"},
                                              {20, "15012010"},
                                              {23, "12345678909"},
                                              {24, "000000000000"},
                                              {25, "01011970"}};
    for (auto [s, v] : r0)
        poe(r, l.tipoZero[s], v);
    // Each record ends in CR LF.
    out << r << "\r\n";

    // Names and occupation codes cycle by `feitos % 5`, so neighbouring bonds differ.
    static const char* nomes[] = {"JOAO DA SILVA", "MARIA APARECIDA SOUZA", "JOSE CARLOS PEREIRA",
                                  "ANA PAULA OLIVEIRA", "FRANCISCO DAS CHAGAS LIMA"};
    static const char* cbos[] = {"411005", "521110", "782510", "514320", "422105"};
    // Bonds written so far across all establishments. It drives every per-bond value and the
    // per-establishment limit.
    long long feitos = 0;
    // Each establishment writes one type 1 record, then its share of type 2 records.
    for (long long e = 1; e <= estabs; ++e) {
        const std::string insc = inscricao(e);
        cabecalho(r, '1', insc);
        // Each pair targets its own field, so the order of the pairs does not matter.
        const std::pair<int, const char*> r1[] = {{4, "PADARIA EXEMPLO"},
                                                  {9, "01310100"},
                                                  {10, "3550308"},
                                                  {11, "SAO PAULO"},
                                                  {12, "SP"},
                                                  {15, "4711302"},
                                                  {16, "2062"},
                                                  {17, "01"},
                                                  {18, "05"},
                                                  {19, "1"},
                                                  {20, "0"},
                                                  {22, "2009"},
                                                  {38, "1"},
                                                  {26, "2"},
                                                  {23, "2"},
                                                  {36, "2"},
                                                  {37, "00000000"},
                                                  {48, "1"},
                                                  {51, "2"},
                                                  {50, "2"}};
        for (auto [s, v] : r1)
            poe(r, l.tipoUm[s], v);
        out << r << "\r\n";
        // The last establishment takes what is left. With 12000 bonds, the third establishment
        // gets 12000 - 10000 = 2000.
        const long long aqui = std::min(porEstab, vinculos - feitos);
        for (long long v = 0; v < aqui; ++v, ++feitos) {
            cabecalho(r, '2', insc);
            const auto& d = l.tipoDois;
            // An 11-digit number unique to each bond: 10000000000 plus its running index.
            poe(r, d[4], num(10000000000LL + feitos, 11));
            poe(r, d[5], nomes[feitos % 5]);
            poe(r, d[6], "01011980");
            // Every 50th bond (`feitos % 50 == 0`) gets "20"; the rest get "10".
            poe(r, d[7], feitos % 50 ? "10" : "20");
            poe(r, d[8], "0000");
            poe(r, d[9], "07");
            poe(r, d[10], "00000000000");
            poe(r, d[11], num(feitos % 99999999, 8));
            poe(r, d[12], "00001");
            poe(r, d[13], "01022005");
            poe(r, d[14], "2");
            // Nine digits cycling from 000100000 to 000599999. The same value fills the twelve
            // fields 22–33 and field 36.
            const std::string salario = num(100000 + feitos % 500000, 9);
            poe(r, d[15], salario);
            poe(r, d[16], "1");
            poe(r, d[17], "44");
            poe(r, d[18], cbos[feitos % 5]);
            poe(r, d[19], "10");
            poe(r, d[20], "00");
            poe(r, d[21], "0000");
            for (int m = 22; m <= 33; ++m)
                poe(r, d[m], salario);
            poe(r, d[34], "000000000");
            poe(r, d[35], "00");
            poe(r, d[36], salario);
            poe(r, d[37], "12");
            poe(r, d[38], "1");
            poe(r, d[39], "2");
            // Field 86 is written here, out of order. `poe` only touches that field's columns, so
            // the order has no effect.
            poe(r, d[86], "0");
            poe(r, d[42], "2");
            poe(r, d[41], "000000000");
            // Alternates "2" and "1" by the bond's parity.
            poe(r, d[43], feitos % 2 ? "1" : "2");
            // Fields 44–71 that the layout defines are filled with zeros to their full width.
            // Empty slots are skipped.
            for (int s = 44; s <= 71; ++s)
                if (!d[s].vazio())
                    poe(r, d[s], std::string(size_t(d[s].tamanho), '0'));
            poe(r, d[72], "3550308");
            for (int s = 73; s <= 84; ++s)
                poe(r, d[s], "176");
            poe(r, d[85], "2");
            out << r << "\r\n";
        }
    }
    // The trailer carries the counts of establishments and bonds, six digits each, under the last
    // establishment's inscription. In total the file has 1 + establishments + bonds + 1 records.
    cabecalho(r, '9', inscricao(estabs));
    poe(r, l.tipoNove[4], num(estabs, 6));
    poe(r, l.tipoNove[5], num(vinculos, 6));
    poe(r, l.tipoNove[7], "01");
    out << r << "\r\n";
}

}  // namespace

// For each size, this generates a file and times the analysis of it. It exports the bond table the
// analysis filled to CSV and times sqlite3 importing it, then times one index build. It prints a
// Markdown table at the end.
int main(int argc, char** argv)
{
    // With no arguments, the defaults are 50000 and 999000, not the pair that `tamanhos` uses.
    const std::vector<long> tamanhos =
        argc > 1 ? bench::tamanhos(argc, argv) : std::vector<long>{50000, 999000};
    const int repeticoes = bench::repeticoes();
    const fs::path raiz = pastaDeTrabalho("orvela-bench");

    // One output row per size. The medians of the analysis and the import, plus the single index
    // run.
    struct Linha {
        long long vinculos;
        unsigned long long bytes;
        Medida analise, sqlite, indice;
    };
    std::vector<Linha> linhas;
    for (long n : tamanhos) {
        const fs::path dir = raiz / std::to_string(n);
        fs::create_directories(dir);
        const fs::path arquivo = dir / "declaracao.txt";
        geraArquivo(arquivo, n);

        // The analysis, from an open store to loaded te8 tables.
        const fs::path programa = dir / "programa";
        {
            // Built and destroyed in the parent, before any fork, so that no measured child pays
            // for this first load.
            Store preparo{ProgramFolder(programa)};  // first run loads the reference tables
        }
        // Each call forks a child that opens its own Store and times only `Analisa`. The child
        // exits with 4 unless the structure is correct and exactly `n` type 2 records were read.
        auto rodaAnalise = [&] {
            return emFilho([&] {
                Store store{ProgramFolder(programa)};
                TAnaliseEstrutura a;
                DialogosFixos d;
                Cronometro c;
                auto r = a.Analisa(store, arquivo, {}, semProgresso(), d);
                const Tempo t = c.tempo();
                if (r.resultado != kEstruturaCorreta || r.registros2 != n) {
                    std::fprintf(stderr, "análise inesperada: resultado %d, %lld vínculos\n", r.resultado,
                                 r.registros2);
                    falha(4, "");
                }
                return t;
            });
        };
        // The first analysis must come before the export below, which reads the te8Vinc rows this
        // run leaves in trabalho.db.
        std::vector<Medida> analises{rodaAnalise()};

        // The same rows as CSV, and a table of the same columns for sqlite3.
        const fs::path trabalho = programa / "dados" / "trabalho.db";
        const fs::path csv = dir / "vinculos.csv";
        const fs::path ddl = dir / "tabela.sql";
        // The exit codes of both exports are not checked.
        roda("sqlite3 -csv '" + trabalho.string() + "' 'SELECT * FROM te8Vinc' > '" + csv.string() + "'");
        // Matching on `name` rather than `tbl_name` takes only the table's own CREATE statement,
        // not its indexes. The imported table therefore has no indexes, and the index is timed
        // apart below.
        roda("sqlite3 '" + trabalho.string() +
             "' \"SELECT sql || ';' FROM sqlite_master WHERE name = 'te8Vinc'\" > '" + ddl.string() + "'");
        const fs::path base = dir / "base.db";
        const fs::path script = dir / "importa.sql";
        // `.read` creates the table first, so `.import` loads into an existing table of the same
        // columns.
        std::ofstream(script) << ".read '" << ddl.string() << "'\n.import --csv '" << csv.string()
                              << "' te8Vinc\n";
        // base.db is removed in the parent before each run, so every import starts from an empty
        // database.
        auto rodaSqlite = [&] {
            fs::remove(base);
            return emFilho([&] {
                Cronometro c;
                if (roda("sqlite3 '" + base.string() + "' < '" + script.string() + "'") != 0)
                    falha(5, "sqlite3 .import falhou");
                return c.tempo();
            });
        };
        // Runs alternate, so that a busy moment of the machine hits both.
        std::vector<Medida> imports{rodaSqlite()};
        // Starts at 1 because one run of each is already done, so each ends with `repeticoes`
        // runs.
        for (int i = 1; i < repeticoes; ++i) {
            analises.push_back(rodaAnalise());
            imports.push_back(rodaSqlite());
        }
        // The primary index the analysis also builds, for reference.
        Medida indice = emFilho([&] {
            Cronometro c;
            roda("sqlite3 '" + base.string() +
                 "' \"CREATE UNIQUE INDEX ix ON te8Vinc (AnBase, "
                 "CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, CoPisPasepEmpregado, "
                 "DaAdmissaoEmpregado, "
                 "NoEmpregado, NuSequencialRegistro, CoCgcVinculado, InInscrEstabelecimento, "
                 "DaDesligamentoEmpregado, CoCbo)\"");
            return c.tempo();
        });
        const Medida analise = mediana(analises);
        const Medida sqlite = mediana(imports);
        // sqlite3 runs as a grandchild: its peak is the one that counts.
        linhas.push_back({n, fs::file_size(arquivo), analise, sqlite, indice});
        // Failures are only reported on stderr; `main` still returns 0.
        if (analise.codigo != 0 || sqlite.codigo != 0)
            std::cerr << "falhou: análise " << analise.codigo << ", sqlite3 " << sqlite.codigo << "\n";
        std::error_code ec;
        // The error_code overload means a failed delete does not throw and stop the remaining
        // sizes.
        fs::remove_all(dir, ec);
    }
    fs::remove_all(raiz);

    std::cout
        << "| Vínculos | Arquivo | Análise | Pico de memória | sqlite3 .import | Pico sqlite3 | Razão | "
           "Índice (sqlite3) |\n|---|---|---|---|---|---|---|---|\n";
    // The ratio column is the analysis time over the import time. For example, 12 s against 4 s
    // prints 3.00.
    for (const auto& l : linhas)
        std::printf("| %lld | %.0f MB | %s | %s | %s | %s | %.2f | %s |\n", l.vinculos,
                    double(l.bytes) / 1048576.0, seg(l.analise.segundos).c_str(),
                    mb(l.analise.picoKb).c_str(), seg(l.sqlite.segundos).c_str(), mb(l.sqlite.picoKb).c_str(),
                    l.analise.segundos / l.sqlite.segundos, seg(l.indice.segundos).c_str());
    return 0;
}
