#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "core/declfile/GravacaoTeste.h"
#include "core/engine/DeclaracaoTeste.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

// Capacity that cuts the declaration below into several volumes.
constexpr std::uintmax_t kCapacidade = 200 * 552;

std::map<std::string, std::string> conteudo(const fs::path& pasta)
{
    std::map<std::string, std::string> r;
    for (auto& e : fs::directory_iterator(pasta))
        r[e.path().filename().string()] = leArquivo(e.path());
    return r;
}

// A volume written to the end: whole records of 550 characters and CR LF,
// the last one a record 9 (its type follows the sequence, inscription and prefix).
bool completo(const std::string& bytes)
{
    return bytes.size() >= 2 * 552 && bytes.size() % 552 == 0 && bytes[bytes.size() - 552 + 22] == '9' &&
           bytes.compare(bytes.size() - 2, 2, "\r\n") == 0;
}

class ConjuntoVolumes : public ::testing::Test {
protected:
    void SetUp() override
    {
        Store s(home.programa());
        declaracaoLimpa(s, 2, 300);
    }
    // Runs the generation in a child process; `limite` caps the size of any
    // file it writes (a destination that fills). Returns the child's pid.
    pid_t geraEmFilho(std::uintmax_t limite = 0)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (limite) {
                ::signal(SIGXFSZ, SIG_IGN);
                rlimit r{limite, limite};
                ::setrlimit(RLIMIT_FSIZE, &r);
            }
            std::string falha;
            int codigo = 1;
            try {
                Store s(home.programa());
                codigo = geraVolumes(s, destino, kCapacidade, &falha).empty() ? 1 : 0;
            } catch (const std::exception& e) {
                falha = e.what();
            }
            std::FILE* f = std::fopen((saida.caminho() / "falha.txt").c_str(), "w");
            if (f) {
                std::fputs(falha.c_str(), f);
                std::fclose(f);
            }
            ::_exit(codigo);
        }
        return pid;
    }
    int espera(pid_t pid)
    {
        int st = 0;
        ::waitpid(pid, &st, 0);
        return st;
    }

    PastaTemporaria home, saida;
    fs::path destino = saida.caminho() / "Transmite";
};

TEST_F(ConjuntoVolumes, AShorterSetReplacesTheOlderVolumesBeyondItsCount)
{
    {
        Store s(home.programa());
        ASSERT_GE(geraVolumes(s, destino, kCapacidade).size(), 3u);
        // Two thirds of the bonds go: the next set is shorter.
        s.db().exec("DELETE FROM BD8Vinc WHERE rowid % 3 <> 0");
        s.db().exec("UPDATE BD8Emp SET NuVinculosEstabelecimento = '000100'");
    }
    Store s(home.programa());
    const auto novos = geraVolumes(s, destino, kCapacidade);
    ASSERT_FALSE(novos.empty());
    const auto agora = conteudo(destino);
    EXPECT_EQ(agora.size(), novos.size());
    for (const auto& v : novos)
        EXPECT_TRUE(agora.count(v.filename().string())) << v;
}

TEST_F(ConjuntoVolumes, AKillAtAnyPointLeavesTheEarlierSetOrTheWholeNewOne)
{
    {
        Store s(home.programa());
        ASSERT_GE(geraVolumes(s, destino, kCapacidade).size(), 3u);
        s.db().exec("UPDATE BD8Emp SET NoRazaoEstabelecimento = 'OUTRA RAZAO LTDA'");
    }
    const auto antes = conteudo(destino);
    int antigos = 0, novos = 0;
    for (int atraso : {0, 1, 3, 6, 10, 20, 40, 80, 160, 400}) {
        SCOPED_TRACE(atraso);
        const pid_t pid = geraEmFilho();
        std::this_thread::sleep_for(std::chrono::milliseconds(atraso));
        ::kill(pid, SIGKILL);
        espera(pid);
        std::map<std::string, std::string> volumes;
        for (auto& [nome, bytes] : conteudo(destino))
            if (nome.size() > 4 && nome.substr(nome.size() - 4) == ".dec")
                volumes[nome] = bytes;
        if (volumes == antes) {
            ++antigos;
            continue;
        }
        ++novos;
        ASSERT_EQ(volumes.size(), antes.size());
        for (auto& [nome, bytes] : volumes) {
            EXPECT_TRUE(completo(bytes)) << nome;
            EXPECT_NE(bytes.find("OUTRA RAZAO LTDA"), std::string::npos) << nome;
        }
    }
    std::printf("  mortos antes da troca: %d, depois: %d\n", antigos, novos);
    // The next run removes what the killed ones left under temporary names.
    Store s(home.programa());
    ASSERT_FALSE(geraVolumes(s, destino, kCapacidade).empty());
    for (auto& [nome, bytes] : conteudo(destino))
        EXPECT_EQ(nome.find(".tmp"), std::string::npos) << nome;
}

TEST_F(ConjuntoVolumes, AFullDestinationLeavesTheFolderAsItWas)
{
    {
        Store s(home.programa());
        ASSERT_GE(geraVolumes(s, destino, kCapacidade).size(), 3u);
        s.db().exec("UPDATE BD8Emp SET NoRazaoEstabelecimento = 'OUTRA RAZAO LTDA'");
    }
    const auto antes = conteudo(destino);
    // No file may grow past 150 records: the first volume cannot be finished
    // (RLIMIT_FSIZE: the write fails with EFBIG, as on a full disk).
    const int st = espera(geraEmFilho(150 * 552));
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 1);
    EXPECT_EQ(conteudo(destino), antes);
    EXPECT_NE(leArquivo(saida.caminho() / "falha.txt").find("Erro de gravação em " + destino.string()),
              std::string::npos);
}

// A real full disk, where the machine lets the test mount a small tmpfs: room
// for the earlier set and one more volume, so the second one fails.
TEST_F(ConjuntoVolumes, ADiskThatFillsAfterTheFirstVolumeLeavesTheFolderAsItWas)
{
    PastaTemporaria antigos;
    {
        Store s(home.programa());
        ASSERT_GE(geraVolumes(s, antigos.caminho(), kCapacidade).size(), 3u);
        s.db().exec("UPDATE BD8Emp SET NoRazaoEstabelecimento = 'OUTRA RAZAO LTDA'");
    }
    std::uintmax_t bytes = 0;
    for (auto& e : fs::directory_iterator(antigos.caminho()))
        bytes += fs::file_size(e.path());
    const std::uintmax_t tamanho = (bytes + kCapacidade + 30 * 552 + 4095) / 4096 * 4096;
    fs::create_directories(destino);
    const std::string opcoes = "size=" + std::to_string(tamanho);
    if (::geteuid() != 0 || ::mount("tmpfs", destino.c_str(), "tmpfs", 0, opcoes.c_str()) != 0)
        GTEST_SKIP() << "sem permissão para montar um tmpfs";
    struct Desmonta {
        fs::path p;
        ~Desmonta() { ::umount(p.c_str()); }
    } desmonta{destino};
    for (auto& e : fs::directory_iterator(antigos.caminho()))
        fs::copy_file(e.path(), destino / e.path().filename());
    const auto antes = conteudo(destino);

    const int st = espera(geraEmFilho());
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 1);
    EXPECT_EQ(conteudo(destino), antes);
    EXPECT_NE(leArquivo(saida.caminho() / "falha.txt").find("não há espaço livre no disco"), std::string::npos)
        << leArquivo(saida.caminho() / "falha.txt");
}

}  // namespace
}  // namespace orvela::teste
