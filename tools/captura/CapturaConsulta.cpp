/*
 * Builds consultation windows for screenshots. The "00" names open the file-selection window:
 * empty, or after checking a one-line file that does not follow the layout. Every other name
 * writes the reference sample as a volume and reads it back with ConsultaArquivo. It then opens
 * TfmConsulta and repeats the selections that the page number requires. nullptr is returned for an
 * unknown name, when no volume is produced, or when the read-back does not end as Correta.
 */
#include "CapturaConsulta.h"

#include <QLineEdit>
#include <QTabWidget>

#include <cstdio>
#include <filesystem>

#include "amostras/AmostraDeclaracao.h"
#include "core/engine/ConsultaArquivo.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "ui/ServicoDialogos.h"
#include "wizards/ufmConsulta.h"
#include "wizards/ufmConsulta03.h"
#include "wizards/ufmConsulta05.h"
#include "wizards/ufmConsultaDisquete.h"

namespace orvela {

QWidget* janelaDaConsulta(Store& store, QWidget* pai, const QString& nome)
{
    if (!nome.startsWith(QLatin1String("consulta-")))
        return nullptr;
    // 9 is the length of "consulta-", so "consulta-05-vinculo" gives "05-vinculo".
    const QString pagina = nome.mid(9);
    static const QStringList paginas = {"00",
                                        "00-falha",
                                        "01",
                                        "02",
                                        "03",
                                        "03-pat",
                                        "04",
                                        "05",
                                        "05-vinculo",
                                        "05-remuneracoes",
                                        "05-afastamentos",
                                        "05-contribuicoes"};
    if (!paginas.contains(pagina))
        return nullptr;
    ServicoDialogosRoteiro roteiro;
    if (pagina.startsWith(QLatin1String("00"))) {
        auto* w = new TfmConsultaDisquete(store, nullptr, pai);
        w->show();
        if (pagina == QLatin1String("00-falha")) {
            const auto arquivo = store.pasta().root() / "Tuka2009_errado.dec";
            if (FILE* f = std::fopen(arquivo.c_str(), "wb")) {
                std::fputs("000001 arquivo que nao segue o leiaute\r\n", f);
                std::fclose(f);
            }
            w->edArquivo->setText(QString::fromStdString(arquivo.string()));
            w->verificaArquivo();
        }
        return w;
    }
    // The sample declaration written as a file and read back into the copies.
    amostra::declaracaoReferencia(store);
    DialogosFixos d;
    GeracaoDeclaracao g(store, d);
    ParametrosGeracao p;
    p.destino = DestinoVolumes{store.pasta().root() / "entrada", 'C', false, 0};
    p.opcoes.dataGeracao = "15032010";
    auto r = g.executa(p);
    // Without a correct read-back the copies the consultation shows would not exist.
    if (r.volumes.empty() ||
        ConsultaArquivo(store, d).analisa(r.volumes.front().caminho) != FimConsulta::Correta)
        return nullptr;
    // Static, so the pointer handed to TfmConsulta stays valid after this function returns.
    static QString recibo;
    auto* c = new TfmConsulta(store, &recibo, pai);
    c->show();
    // The first two characters give the window number: "03-pat" gives 3 and "05-vinculo" gives 5.
    const int n = pagina.left(2).toInt();
    // The selections build on each other: window 3 needs an establishment, 4 also needs the
    // employee list, and 5 also needs a chosen employee.
    if (n >= 3)
        c->defineEstabelecimento(0);
    if (n >= 4)
        c->carregaEmpregados(OrdemEmpregados::Pis);
    if (n >= 5)
        c->defineEmpregado(2);
    // Janela counts from zero, so page "01" shows Janela(0).
    c->mostra(TfmConsulta::Janela(n - 1));
    if (pagina == QLatin1String("03-pat"))
        c->pagina03->pcPaginas->setCurrentIndex(1);
    static const QStringList abas = {"05", "05-vinculo", "05-remuneracoes", "05-afastamentos",
                                     "05-contribuicoes"};
    // The tab is the name's position in abas: "05" selects tab 0 and "05-contribuicoes" selects
    // tab 4.
    if (n == 5)
        c->pagina05->pcPaginas->setCurrentIndex(int(abas.indexOf(pagina)));
    return c;
}

}  // namespace orvela
