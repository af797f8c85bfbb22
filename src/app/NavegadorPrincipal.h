#pragma once

#include <array>
#include <functional>

#include "ui/Navegador.h"

class QWidget;

namespace orvela {

class Store;
class TfmConEmpreg;
class TfmConEstab;

// The main window's way from one window to another. It makes the two lists
// (they live for the whole run, hidden between uses) and knows which
// window follows which.
class NavegadorPrincipal : public Navegador {
public:
    NavegadorPrincipal(Store& store, QWidget* principal);

    TfmConEstab& listaEstabelecimentos() { return *estab_; }
    TfmConEmpreg& listaVinculos() { return *vinculos_; }

    // The deletion window and the list's wizards join here when they are built.
    void defineExclusao(std::function<void(const ChaveEstabelecimento&)> f) { exclusao_ = std::move(f); }
    void defineAssistente(Assistente a, std::function<void()> abre)
    {
        assistentes_[size_t(a)] = std::move(abre);
    }

    std::optional<ContextoEstabelecimento> abreEstabelecimento(const ChaveEstabelecimento& chave, bool novo,
                                                               QWidget* pai) override;
    void abreVinculos(const ContextoEstabelecimento& ctx, bool primeiroVinculo) override;
    void retornaListaEstabelecimentos() override;
    void excluiEstabelecimento(const ChaveEstabelecimento& chave) override;
    bool temAssistente(Assistente a) const override { return bool(assistentes_[size_t(a)]); }
    void abreAssistente(Assistente a) override;

private:
    Store& store_;
    QWidget* principal_;
    TfmConEstab* estab_;  // children of the main window, which outlives this
    TfmConEmpreg* vinculos_;
    std::function<void(const ChaveEstabelecimento&)> exclusao_;
    std::array<std::function<void()>, 3> assistentes_;
};

}  // namespace orvela
