#include "app/NavegadorPrincipal.h"

#include <QTimer>

#include "forms/ufmConEmpreg.h"
#include "forms/ufmConEstab.h"
#include "forms/ufmDadosEstab.h"

namespace orvela {

NavegadorPrincipal::NavegadorPrincipal(Store& store, QWidget* principal)
    : store_(store),
      principal_(principal),
      estab_(new TfmConEstab(store, *this, principal)),
      vinculos_(new TfmConEmpreg(store, principal))
{
}

std::optional<ContextoEstabelecimento>
NavegadorPrincipal::abreEstabelecimento(const ChaveEstabelecimento& chave, bool novo, QWidget* pai)
{
    TfmDadosEstab form(store_, pai ? pai : principal_, this);
    form.define(chave, novo);
    form.exec();
    return form.vinculosAbertos();
}

void NavegadorPrincipal::abreVinculos(const ContextoEstabelecimento& ctx, bool primeiroVinculo)
{
    if (vinculos_)
        vinculos_->abreVinculos(ctx, primeiroVinculo);
}

void NavegadorPrincipal::retornaListaEstabelecimentos()
{
    // Whatever way the establishment form closed without going on to the
    // bonds, the list comes back (it may have been started by "Nova"), once
    // the form's own loop has ended.
    TfmConEstab* lista = estab_;
    if (!lista || lista->emExecucao())
        return;
    QTimer::singleShot(0, lista, [lista] {
        lista->defineModo(TfmConEstab::Modo::Abrir);
        lista->executa();
    });
}

void NavegadorPrincipal::excluiEstabelecimento(const ChaveEstabelecimento& chave)
{
    if (exclusao_)
        exclusao_(chave);
}

void NavegadorPrincipal::abreAssistente(Assistente a)
{
    if (auto& f = assistentes_[size_t(a)])
        f();
}

}  // namespace orvela
