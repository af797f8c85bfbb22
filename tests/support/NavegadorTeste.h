/*
 * A Navegador that only records what it is asked, so window tests can check where the user would
 * have gone without opening anything. abreEstabelecimento stores the key and returns no context,
 * so callers always take their no-context path. temAssistente answers from disponiveis, which a
 * test fills beforehand, and abreAssistente appends each request to abertos in order.
 */
#pragma once
// A navigator that records where the windows tried to take the user.
#include <optional>
#include <vector>

#include "ui/Navegador.h"

namespace orvela::teste {

struct NavegadorTeste : Navegador {
    std::optional<ChaveEstabelecimento> estabelecimentoAberto;
    std::optional<ContextoEstabelecimento> vinculos;
    bool primeiroVinculo = false;
    int retornosLista = 0;
    std::optional<ChaveEstabelecimento> excluido;
    std::vector<Assistente> disponiveis;
    std::vector<Assistente> abertos;

    std::optional<ContextoEstabelecimento> abreEstabelecimento(const ChaveEstabelecimento& chave, bool,
                                                               QWidget*) override
    {
        estabelecimentoAberto = chave;
        // Returning no context makes every attempt look to the caller as if no establishment was
        // opened.
        return std::nullopt;
    }
    void abreVinculos(const ContextoEstabelecimento& ctx, bool primeiro) override
    {
        vinculos = ctx;
        primeiroVinculo = primeiro;
    }
    void retornaListaEstabelecimentos() override { ++retornosLista; }
    void excluiEstabelecimento(const ChaveEstabelecimento& chave) override { excluido = chave; }
    bool temAssistente(Assistente a) const override
    {
        for (auto d : disponiveis)
            if (d == a)
                return true;
        return false;
    }
    void abreAssistente(Assistente a) override { abertos.push_back(a); }
};

}  // namespace orvela::teste
