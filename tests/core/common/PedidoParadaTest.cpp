#include <gtest/gtest.h>

#include <thread>

#include "core/common/PedidoParada.h"

using namespace orvela;

namespace {

// A sink that asks to stop a given number of times.
struct ProgressoQuePara : Progresso {
    int pedidos = 0;
    int consultas = 0;
    bool pararSolicitado() override
    {
        ++consultas;
        return pedidos-- > 0;
    }
};

struct Caso {
    bool nosso;          // solicita() before the poll
    int doProgresso;     // stop requests the sink gives
    bool olhaProgresso;  // the poll hands the sink
    Resposta resposta;   // the user's answer to "Deseja interromper?"
    bool para;
    int perguntas;
};

TEST(PedidoParada, PerguntaSoQuandoPedidoEParaSoComSim)
{
    const Caso casos[] = {
        {false, 0, true, Resposta::Sim, false, 0},   // nothing asked: no question
        {true, 0, true, Resposta::Sim, true, 1},     // our request, confirmed
        {true, 0, false, Resposta::Nao, false, 1},   // our request, declined
        {false, 1, true, Resposta::Sim, true, 1},    // the sink's request, confirmed
        {false, 1, false, Resposta::Sim, false, 0},  // the sink is not asked on this record
        {true, 1, true, Resposta::Sim, true, 1},     // both at once: one question
    };
    for (const auto& c : casos) {
        PedidoParada p;
        ProgressoQuePara progresso;
        progresso.pedidos = c.doProgresso;
        DialogosRoteirizados d;
        d.responde(c.resposta);
        if (c.nosso)
            p.solicita();
        EXPECT_EQ(p.confirmado(d, c.olhaProgresso ? &progresso : nullptr), c.para)
            << c.nosso << c.doProgresso;
        EXPECT_EQ(int(d.vistos.size()), c.perguntas);
        if (c.perguntas) {
            EXPECT_EQ(d.vistos[0].texto, "Deseja interromper?");
        }
        EXPECT_EQ(progresso.consultas, c.olhaProgresso ? 1 : 0);
    }
}

TEST(PedidoParada, PedidoRecusadoOuLimpoNaoVolta)
{
    PedidoParada p;
    DialogosRoteirizados d;
    d.responde(Resposta::Nao);
    p.solicita();
    EXPECT_FALSE(p.confirmado(d, nullptr));
    EXPECT_FALSE(p.confirmado(d, nullptr));  // asked once only
    EXPECT_EQ(d.vistos.size(), 1u);
    p.solicita();
    p.limpa();
    EXPECT_FALSE(p.confirmado(d, nullptr));
    EXPECT_EQ(d.vistos.size(), 1u);
}

TEST(PedidoParada, PedidoDeOutraThreadEhVisto)
{
    PedidoParada p;
    std::thread([&p] { p.solicita(); }).join();
    DialogosRoteirizados d;
    d.responde(Resposta::Sim);
    EXPECT_TRUE(p.confirmado(d, nullptr));
}

}  // namespace
