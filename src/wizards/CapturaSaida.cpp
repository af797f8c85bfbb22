/*
 * Opens the output windows in chosen states so they can be captured as screenshots on a throw-away
 * store. janelaDeSaida looks the name up in a table of wizard pages, fills the store through
 * `exemplo`, and builds a TfmGravaDecl that starts at that page with every establishment chosen
 * and a given consistency result. The rectification-rules window needs no data. The transmission
 * and protocol window first gets an example volume written into the transmission folder. Every
 * window is shown before it is returned.
 */
#include "wizards/CapturaSaida.h"

#include <QCheckBox>
#include <QListWidget>

#include "core/common/Clock.h"
#include "core/common/Programa.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "core/store/ListasDeclaracao.h"
#include "wizards/ufmGravaDecl.h"
#include "wizards/ufmTransmite.h"

namespace orvela {

namespace {

// A written volume of the example declaration in the transmission folder.
void volumeExemplo(Store& store)
{
    DialogosFixos d;
    GeracaoDeclaracao g(store, d);
    ParametrosGeracao p;
    p.destino = destinoTransmissao(store.pasta().transmite());
    // A fixed generation date keeps the written volume, and so the screenshot, the same on every
    // run.
    p.opcoes.dataGeracao = "15032010";
    g.executa(p);
}

QWidget* paginaDoAssistente(Store& store, QWidget* pai, bool retificacao, int pagina,
                            ResultadoVerificacao consistencia)
{
    auto* w = new TfmGravaDecl(store, pai, retificacao);
    w->estabelecimentos = listaEstabelecimentosDoAno(store, std::to_string(AnoBase));
    // Every establishment of the year starts out chosen.
    w->escolhidos.assign(w->estabelecimentos.size(), true);
    w->resultadoConsistencia = consistencia;
    // The last page lists the written volumes, so one path is put into the result by hand; no file
    // is written for it here.
    if (pagina == TfmGravaDecl::Pg04) {
        VolumeGravado v;
        v.caminho = store.pasta().transmite() / "Tuka2009_11222333000181000101G.dec";
        w->geracao.volumes.push_back(v);
    }
    // The start id is set before restart so that the wizard opens at that page instead of its
    // first one.
    w->setStartId(pagina);
    w->restart();
    w->show();
    // On the establishment-choice pages the first line is ticked, but only when the list exists
    // and has lines.
    if (pagina == TfmGravaDecl::Pg02 || pagina == TfmGravaDecl::PgRetif02)
        if (auto* l = w->findChild<QListWidget*>(QStringLiteral("clbEmpresas")); l && l->count() > 0)
            l->item(0)->setCheckState(Qt::Checked);
    return w;
}

}  // namespace

QWidget* janelaDeSaida(Store& store, QWidget* pai, const QString& nome, const std::function<void()>& exemplo)
{
    struct Pagina {
        const char* nome;
        bool retificacao;
        int id;
        // Only the two "gravacao-03" variants set a result other than this default.
        ResultadoVerificacao consistencia = ResultadoVerificacao::SemOcorrencias;
    };
    static const Pagina paginas[] = {
        {"gravacao-00", false, TfmGravaDecl::Pg00},
        {"gravacao-02", false, TfmGravaDecl::Pg02},
        {"gravacao-01", false, TfmGravaDecl::Pg01},
        {"gravacao-03", false, TfmGravaDecl::Pg03},
        {"gravacao-03-avisos", false, TfmGravaDecl::Pg03, ResultadoVerificacao::SoAvisos},
        {"gravacao-03-erros", false, TfmGravaDecl::Pg03, ResultadoVerificacao::ErrosEAvisos},
        {"gravacao-04", false, TfmGravaDecl::Pg04},
        {"retificacao-01", true, TfmGravaDecl::PgRetif01},
        {"retificacao-02", true, TfmGravaDecl::PgRetif02},
        {"retificacao-03", true, TfmGravaDecl::Pg03},
    };
    // The first matching name wins, and `exemplo` runs only once a name has matched.
    for (const auto& p : paginas)
        if (nome == QLatin1String(p.nome)) {
            exemplo();
            return paginaDoAssistente(store, pai, p.retificacao, p.id, p.consistencia);
        }
    if (nome == QLatin1String("retificacao-regras")) {
        auto* w = new TfmRetifRegras(pai);
        w->show();
        return w;
    }
    if (nome == QLatin1String("transmissao") || nome == QLatin1String("protocolo")) {
        exemplo();
        volumeExemplo(store);
        auto* w = new TfmTransmite(store.pasta(),
                                   nome == QLatin1String("transmissao") ? TfmTransmite::Modo::Transmissao
                                                                        : TfmTransmite::Modo::Protocolo,
                                   pai);
        w->show();
        return w;
    }
    // For an unknown name, `exemplo` is not called and nothing is created.
    return nullptr;
}

}  // namespace orvela
