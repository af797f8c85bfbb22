#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "core/common/Temporarios.h"
#include "support/PastaTemporaria.h"

using namespace orvela;
namespace fs = std::filesystem;

namespace {

// The pid of a process that has ended (and been reaped).
pid_t pidTerminado()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST(Temporarios, ODonoDecideSeOTemporarioFoiAbandonado)
{
    teste::PastaTemporaria p;
    const std::string meu = nomeTemporario(p.caminho(), "c.bkp.gravando").filename().string();
    const std::string pid = std::to_string(::getpid());
    // This process's start as written in its own names.
    const std::string inicio = meu.substr(meu.find(pid + "-") + pid.size() + 1);
    const std::string inicioMeu = inicio.substr(0, inicio.find('-'));
    struct Caso {
        std::string nome;
        bool abandonado;
    } casos[] = {
        {meu, false},
        {meu + ".Ab12Cd", false},  // what an archive writer adds keeps the owner
        {meu + "-journal", false},
        // Same pid, another start: a process that reused the pid of a dead run.
        {"x.orvela-tmp." + pid + "-" + std::to_string(std::stoull(inicioMeu) + 1) + "-1", true},
        {"x.orvela-tmp." + std::to_string(pidTerminado()) + "-" + inicioMeu + "-1.db", true},
        // Not ours: never touched.
        {"copia.db", false},
        {"x.orvela-tmp.-1-1", false},
        {"x.orvela-tmp.12a-1-1", false},
        {"x.orvela-tmp.0-5-1", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(temporarioAbandonado(c.nome), c.abandonado) << c.nome;
}

TEST(Temporarios, RemoveOsAbandonadosEOsQueUmaNotaIndica)
{
    teste::PastaTemporaria p;
    const fs::path dados = p.caminho() / "dados", fora = p.caminho() / "fora";
    fs::create_directories(dados);
    fs::create_directories(fora);
    const std::string morto = ".orvela-tmp." + std::to_string(pidTerminado()) + "-1-";
    auto cria = [](const fs::path& f) { std::ofstream(f) << "x"; };
    cria(dados / ("R01TXZZZ" + morto + "1.$$$"));
    fs::create_directories(dados / ("Work" + morto + "2") / "dentro");
    cria(fora / ("c.bkp.gravando" + morto + "3"));
    cria(fora / ("c.bkp.gravando" + morto + "3.Xy12Zw"));
    std::ofstream(dados / ("externo" + morto + "4"))
        << (fora / ("c.bkp.gravando" + morto + "3")).string() << "\n";
    cria(dados / "orvela.db");
    cria(fora / "c.bkp");
    // A note may only lead to the temporaries of its own dead run.
    std::ofstream(dados / ("externo" + morto + "5")) << (fora / "c.bkp").string() << "\n";
    // This run's own temporary stays while the run lives.
    {
        Temporario vivo(dados, "copia", ".db");
        cria(vivo.caminho());
        Temporario notado(fora, "c.bkp.instantaneo", ".db", dados);
        cria(notado.caminho());

        removeTemporariosAbandonados(dados);
        std::vector<std::string> restam;
        for (const auto& d : {dados, fora})
            for (auto& e : fs::directory_iterator(d))
                restam.push_back(e.path().filename().string());
        std::sort(restam.begin(), restam.end());
        ASSERT_EQ(restam.size(), 5u) << ::testing::PrintToString(restam);
        EXPECT_EQ(restam[0], "c.bkp");
        EXPECT_EQ(restam[1].rfind("c.bkp.instantaneo.orvela-tmp.", 0), 0u);
        EXPECT_EQ(restam[2].rfind("copia.orvela-tmp.", 0), 0u);
        EXPECT_EQ(restam[3].rfind("externo.orvela-tmp.", 0), 0u);
        EXPECT_EQ(restam[4], "orvela.db");
    }
    // Gone with the object that made them, note included.
    EXPECT_EQ(std::distance(fs::directory_iterator(dados), {}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(fora), {}), 1);
}

}  // namespace
