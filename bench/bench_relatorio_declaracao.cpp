// The complete declaration report of one establishment to a PDF file, side by
// side with a plain SELECT of the same bonds written as text. Sizes are bonds
// of the one establishment (default 10000).
#include <QGuiApplication>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fstream>
#include <iostream>

#include "MedidaEmFilho.h"
#include "core/common/Programa.h"
#include "reports/documento/DocumentoRelatorio.h"

using namespace orvela;
using namespace orvela::bench;

// Each size given on the command line (read with atol) gets its own folder and store. The store is
// filled and closed before any timing.
int main(int argc, char** argv)
{
    std::vector<long> ns;
    for (int i = 1; i < argc; ++i)
        ns.push_back(std::atol(argv[i]));
    if (ns.empty())
        ns = {10000};
    const int vezes = repeticoes();
    std::cout << "| Vínculos | Páginas | Relatório | CPU | Páginas/s | Pico de memória | SELECT e escrita | "
                 "CPU base | "
                 "Pico base | Razão (CPU) |\n|---|---|---|---|---|---|---|---|---|---|\n";
    for (long n : ns) {
        const fs::path pasta = pastaDeTrabalho("bench-relatorio");
        const ProgramFolder programa(pasta);
        {
            Store store{programa};
            declaracaoSintetica(store, n, n);
        }
        const fs::path pdf = pasta / "declaracao.pdf";
        const fs::path paginas = pasta / "paginas.txt";
        auto relatorio = [&] {
            return emFilho([&] {
                // Set before QGuiApplication is built, so the report runs with no display.
                qputenv("QT_QPA_PLATFORM", "offscreen");
                int c = 1;
                char nome[] = "bench";
                // argv for the application; the arrays outlive app because they share its scope.
                char* v[] = {nome, nullptr};
                QGuiApplication app(c, v);
                Store store{programa};
                // Times building the document and saving the PDF only, not starting Qt or opening
                // the store.
                Cronometro t;
                relatorios::DocumentoRelatorio doc(relatorios::monta(
                    store, "RelatorioCompleto", {{"AnoBase", "2009"}, {"Versao", Versao()}}));
                if (!relatorios::salvaPdf(doc, QString::fromStdString(pdf.string())))
                    falha(4, "PDF não gravado");
                const Tempo x = t.tempo();
                // The child returns only a Tempo, so the page count reaches the parent through
                // this file. The parent reads it after the loop, which means it holds the last
                // run's count.
                std::ofstream(paginas) << doc.paginas();
                return x;
            });
        };
        // Baseline: every column of every row as text, each followed by ';', with CRLF line ends,
        // sorted as the statement orders them.
        auto base = [&] {
            return emFilho([&] {
                Store store{programa};
                Cronometro t;
                std::ofstream out(pasta / "linhas.txt", std::ios::binary);
                long linhas = 0;
                SQLite::Statement st(store.db(), "SELECT * FROM BD8Vinc ORDER BY CoPisPasepEmpregado");
                while (st.executeStep()) {
                    for (int i = 0; i < st.getColumnCount(); ++i)
                        out << st.getColumn(i).getText() << ';';
                    out << "\r\n";
                    ++linhas;
                }
                out.close();
                const Tempo x = t.tempo();
                // Checked after timing, so the row count check does not add to the measured time.
                if (!out || linhas != n)
                    falha(4, "SELECT escreveu " + std::to_string(linhas) + " linhas");
                return x;
            });
        };
        std::vector<Medida> rs, bs;
        // Runs alternate, so a slow moment of the machine affects both kinds of run.
        for (int i = 0; i < vezes; ++i) {
            rs.push_back(relatorio());
            bs.push_back(base());
        }
        const Medida r = mediana(rs), b = mediana(bs);
        if (r.codigo != 0 || b.codigo != 0) {
            std::cerr << "falhou: relatório " << r.codigo << ", SELECT " << b.codigo << "\n";
            return 1;
        }
        long pags = 0;
        std::ifstream(paginas) >> pags;
        char linha[512];
        std::snprintf(linha, sizeof linha, "| %ld | %ld | %s | %s | %.0f | %s | %s | %s | %s | %.0f |\n", n,
                      pags, seg(r.segundos).c_str(), seg(r.cpu).c_str(), pags / r.segundos,
                      mb(r.picoKb).c_str(), seg(b.segundos).c_str(), seg(b.cpu).c_str(), mb(b.picoKb).c_str(),
                      b.cpu > 0 ? r.cpu / b.cpu : 0.0);
        std::cout << linha << std::flush;
        fs::remove_all(pasta);
    }
    return 0;
}
