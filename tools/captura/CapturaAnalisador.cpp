/*
 * Builds analyser and partition wizard windows for screenshots, bringing each named page up by
 * really driving the wizard. Two helpers make the input. One writes a sample declaration into the
 * store, optionally with one planted error, and turns it into a volume through GeracaoDeclaracao.
 * The other writes a one-line file that does not follow the layout. janelaDoAnalisador maps the
 * window name to a page, picks the matching file, opens TfmAnalis and calls next() as often as
 * that page needs.
 */
#include "CapturaAnalisador.h"

#include <SQLiteCpp/Database.h>

#include <QComboBox>
#include <QWizard>

#include <filesystem>

#include "amostras/AmostraDeclaracao.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "ui/ServicoDialogos.h"
#include "wizards/ufmAnalis00.h"
#include "wizards/ufmAnalis01.h"
#include "wizards/ufmAnalisRegras.h"

namespace orvela {

std::filesystem::path arquivoDeAmostra(Store& store, long vinculos, bool comErros)
{
    amostra::declaracaoLimpa(store, 2, vinculos);
    // Overwriting this column of record 000002 plants the error that the analysis is meant to
    // report.
    if (comErros)
        store.db().exec("UPDATE BD8Vinc SET CoTipoRaca = '5' WHERE NuSequencialRegistro = '000002'");
    DialogosFixos d;
    GeracaoDeclaracao g(store, d);
    ParametrosGeracao p;
    p.destino = DestinoVolumes{store.pasta().root() / "entrada", 'C', false, 200'000'000};
    p.opcoes.dataGeracao = "15032010";
    auto r = g.executa(p);
    // An empty path is returned when generation produced no volume.
    return r.volumes.empty() ? std::filesystem::path() : r.volumes.front().caminho;
}

std::filesystem::path arquivoForaDoLeiaute(Store& store)
{
    const auto arquivo = store.pasta().root() / "Tuka2009_errado.txt";
    std::filesystem::create_directories(arquivo.parent_path());
    if (FILE* f = std::fopen(arquivo.c_str(), "wb")) {
        std::fputs("000001 arquivo que nao segue o leiaute\r\n", f);
        std::fclose(f);
    }
    return arquivo;
}

QWidget* janelaDoAnalisador(Store& store, QWidget* pai, const QString& nome)
{
    if (nome == QLatin1String("analisador-regras")) {
        auto* w = new TfmAnalisRegras(pai);
        w->show();
        return w;
    }
    const bool particao = nome.startsWith(QLatin1String("particao-"));
    if (!particao && !nome.startsWith(QLatin1String("analisador-")))
        return nullptr;
    // The prefix lengths are 9 for "particao-" and 11 for "analisador-", so "particao-01" gives
    // "01".
    const QString pagina = nome.mid(particao ? 9 : 11);
    static const QStringList paginas = {"00", "00-transmissao", "falha", "01", "01-erros", "02"};
    if (!paginas.contains(pagina))
        return nullptr;
    // The runs' questions and notices would stop the capture: they are answered by script.
    ServicoDialogosRoteiro roteiro;
    std::filesystem::path arquivo;
    if (pagina == QLatin1String("falha")) {
        arquivo = arquivoForaDoLeiaute(store);
    } else if (pagina != QLatin1String("00")) {
        // Only the "01-erros" page gets the file with the planted error.
        arquivo = arquivoDeAmostra(store, particao ? 25000 : 3, pagina == QLatin1String("01-erros"));
    }
    TfmAnalis::Opcoes o;
    o.particao = particao;
    o.daTransmissao = pagina == QLatin1String("00-transmissao");
    o.arquivo = QString::fromStdString(arquivo.string());
    auto* w = new TfmAnalis(store, o, pai);
    w->show();
    // Both "00" pages are the wizard's first page, so no step is taken.
    if (pagina.startsWith(QLatin1String("00")))
        return w;
    w->next();
    // The drive combo needs a selection before the wizard can leave page "01".
    if (pagina == QLatin1String("02")) {
        w->pagina01->cbDrive->setCurrentIndex(0);
        w->next();
    }
    return w;
}

}  // namespace orvela
