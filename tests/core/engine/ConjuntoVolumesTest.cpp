#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "core/declfile/ConjuntoVolumes.h"
#include "core/declfile/DiarioVolumes.h"
#include "core/declfile/GravacaoTeste.h"
#include "core/declfile/VolumesTransmissao.h"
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

// The names in a folder, to say what differs without printing whole volumes.
std::string nomes(const std::map<std::string, std::string>& arquivos)
{
    std::string r;
    for (const auto& [nome, bytes] : arquivos)
        r += nome + " (" + std::to_string(bytes.size()) + ")\n";
    return r;
}

class ConjuntoVolumes : public ::testing::Test {
protected:
    void SetUp() override
    {
        Store s(home.programa());
        declaracaoLimpa(s, 2, 300);
    }
    // Runs the generation in a child process; `limite` caps the size of any
    // file it writes (a destination that fills); `preparo` runs in the child
    // first. Returns the child's pid.
    pid_t geraEmFilho(std::uintmax_t limite = 0, const std::function<void()>& preparo = {})
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (preparo)
                preparo();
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

    // An earlier set of several volumes in the destination, then a shorter
    // declaration under another name in the store; the new set, as a run into
    // an empty folder writes it, goes to `depois`.
    void conjuntoAntigoENovo()
    {
        {
            Store s(home.programa());
            ASSERT_GE(geraVolumes(s, destino, kCapacidade).size(), 3u);
            s.db().exec("DELETE FROM BD8Vinc WHERE rowid % 3 <> 0");
            s.db().exec("UPDATE BD8Emp SET NuVinculosEstabelecimento = '000100', "
                        "NoRazaoEstabelecimento = 'OUTRA RAZAO LTDA'");
        }
        antes = conteudo(destino);
        PastaTemporaria referencia;
        Store s(home.programa());
        ASSERT_FALSE(geraVolumes(s, referencia.caminho(), kCapacidade).empty());
        depois = conteudo(referencia.caminho());
        ASSERT_LT(depois.size(), antes.size());
        ASSERT_GE(depois.size(), 2u);
    }
    void voltaAoAntes()
    {
        fs::remove_all(destino);
        fs::create_directories(destino);
        for (const auto& [nome, bytes] : antes)
            gravaArquivo(destino / nome, bytes);
    }
    // Steps of the journalled renaming: the journal, each earlier volume set
    // aside (every one of them: replaced or beyond the new count), each new
    // one renamed, and the two of the clean-up.
    int passos() const { return int(antes.size() + depois.size()) + 3; }
    // Kills the generation just before step `k` of the renaming.
    pid_t geraEMorreNoPasso(int k)
    {
        return geraEmFilho(0, [k] {
            defineGanchoTrocaVolumes([k](int passo) {
                if (passo == k)
                    ::raise(SIGKILL);
                return std::error_code{};
            });
        });
    }

    PastaTemporaria home, saida;
    fs::path destino = saida.caminho() / "Transmite";
    std::map<std::string, std::string> antes, depois;
};

// Removes a test's hook however the test ends.
struct SemGancho {
    ~SemGancho() { defineGanchoTrocaVolumes({}); }
};

std::string crc32Hex(const std::string& texto)
{
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08lx",
                  ::crc32(0L, reinterpret_cast<const Bytef*>(texto.data()), uInt(texto.size())) &
                      0xffffffffUL);
    return buf;
}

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

// A volume of an earlier set copied back by hand, beside the set that
// replaced it or over one of its volumes, is not listed as part of it.
TEST_F(ConjuntoVolumes, AVolumeCopiedBackBesideANewerSetIsNotPartOfIt)
{
    Store s(home.programa());
    const auto antigos = geraVolumes(s, destino, kCapacidade);
    ASSERT_GE(antigos.size(), 3u);
    std::vector<std::string> bytes;
    for (const auto& v : antigos)
        bytes.push_back(leArquivo(v));
    s.db().exec("DELETE FROM BD8Vinc WHERE rowid % 3 <> 0");
    s.db().exec("UPDATE BD8Emp SET NuVinculosEstabelecimento = '000100'");
    const auto novos = geraVolumes(s, destino, kCapacidade);
    ASSERT_GE(novos.size(), 2u);
    ASSERT_LT(novos.size(), antigos.size());
    EXPECT_EQ(listaVolumes(destino, "2009").volumes.size(), novos.size());

    const fs::path devolvido = antigos.back();
    ASSERT_FALSE(fs::exists(devolvido));
    gravaArquivo(devolvido, bytes.back());
    const fs::path trocado = novos[1];
    ASSERT_EQ(trocado, antigos[1]);
    gravaArquivo(trocado, bytes[1]);
    auto l = listaVolumes(destino, "2009");
    EXPECT_EQ(l.volumes.size(), novos.size() - 1);
    for (const auto& v : l.volumes)
        EXPECT_TRUE(v.caminho != devolvido && v.caminho != trocado) << v.caminho;
    EXPECT_EQ(l.foraDoConjunto, (std::vector<fs::path>{trocado, devolvido}));
    EXPECT_TRUE(l.danificados.empty());
    EXPECT_EQ(mensagemForaDoConjunto(devolvido),
              "O arquivo \"" + devolvido.filename().string() +
                  "\" não pertence ao conjunto de volumes gravado nesta pasta: foi copiado ou substituído "
                  "depois da gravação.\nEle não será listado nem transmitido; gere a declaração novamente.");

    // A folder whose register was never written (an older program) lists all.
    fs::remove(arquivoConjuntos(destino));
    l = listaVolumes(destino, "2009");
    EXPECT_EQ(l.volumes.size(), novos.size() + 1);
    EXPECT_TRUE(l.foraDoConjunto.empty());
    // The next set written there is registered again.
    fs::remove(devolvido);
    const auto terceiros = geraVolumes(s, destino, kCapacidade);
    ASSERT_EQ(terceiros.size(), novos.size());
    gravaArquivo(devolvido, bytes.back());
    l = listaVolumes(destino, "2009");
    EXPECT_EQ(l.volumes.size(), terceiros.size());
    EXPECT_EQ(l.foraDoConjunto, std::vector<fs::path>{devolvido});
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
        // Whoever looks at the folder next (a run, the transmission list)
        // settles a renaming that was cut first.
        ASSERT_EQ(recuperaVolumes(destino), "");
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

TEST_F(ConjuntoVolumes, AKillAtEachStepOfTheRenamingEndsAsTheEarlierSetOrTheWholeNewOne)
{
    conjuntoAntigoENovo();
    for (int k = 0; k <= passos(); ++k) {
        SCOPED_TRACE(k);
        voltaAoAntes();
        const int st = espera(geraEMorreNoPasso(k));
        // Past the last step the run ends by itself.
        EXPECT_EQ(WIFSIGNALED(st), k < passos());
        // The listing settles the folder, as the next run would.
        const auto lista = listaVolumes(destino, "2009");
        // Before the journal is whole nothing was renamed; from then on every
        // new volume is there to complete the set.
        const auto agora = conteudo(destino);
        EXPECT_TRUE(agora == (k == 0 ? antes : depois)) << nomes(agora);
        EXPECT_EQ(lista.volumes.size(), (k == 0 ? antes : depois).size());
    }
}

TEST_F(ConjuntoVolumes, ARenamingCutWithANewVolumeLostPutsTheEarlierSetBack)
{
    conjuntoAntigoENovo();
    // Killed after the earlier volumes were set aside and the first new one
    // took its name; then one of the other new volumes is lost.
    const int k = int(antes.size()) + 2;
    const int st = espera(geraEMorreNoPasso(k));
    ASSERT_TRUE(WIFSIGNALED(st));
    int perdidos = 0;
    for (const auto& [nome, bytes] : conteudo(destino)) {
        const bool novoTemporario =
            nome.find(".dec.") != std::string::npos && nome.ends_with(".tmp") && !nome.ends_with(".ant.tmp");
        if (novoTemporario && perdidos++ == 0)
            fs::remove(destino / nome);
    }
    // Left under temporary names: the new volumes after the first; one goes.
    ASSERT_EQ(perdidos, int(depois.size()) - 1);
    ASSERT_EQ(recuperaVolumes(destino), "");
    const auto agora = conteudo(destino);
    EXPECT_TRUE(agora == antes) << nomes(agora);
}

TEST_F(ConjuntoVolumes, ARenameThatFailsLeavesTheEarlierSetWhole)
{
    conjuntoAntigoENovo();
    SemGancho semGancho;
    const int ultimo = int(antes.size() + depois.size());
    // The first earlier volume set aside, the first new volume, the last one.
    for (int k : {1, int(antes.size()) + 1, ultimo}) {
        SCOPED_TRACE(k);
        voltaAoAntes();
        defineGanchoTrocaVolumes([k](int passo) {
            return passo == k ? std::make_error_code(std::errc::io_error) : std::error_code{};
        });
        std::string falha;
        Store s(home.programa());
        EXPECT_TRUE(geraVolumes(s, destino, kCapacidade, &falha).empty());
        EXPECT_NE(falha.find("erro de leitura ou gravação no disco"), std::string::npos) << falha;
        const auto agora = conteudo(destino);
        EXPECT_TRUE(agora == antes) << nomes(agora);
    }
}

TEST_F(ConjuntoVolumes, AJournalThatDoesNotReadWholeIsNeverActedOn)
{
    conjuntoAntigoENovo();
    const fs::path diario = arquivoDiarioVolumes(destino);
    const fs::path fora = saida.caminho() / "fora";
    fs::create_directories(fora);
    struct Caso {
        const char* nome;
        std::function<std::string(std::string)> altera;
    } casos[] = {
        {"cut in half", [](std::string t) { return t.substr(0, t.size() / 2); }},
        {"a name changed", [](std::string t) { return t.replace(t.find("novo\t") + 5, 1, "X"); }},
        {"a path out of the folder, checksum redone",
         [](std::string t) {
             const auto p = t.find("\tTuka", t.find("novo\t"));
             t.insert(p + 1, "../fora/");
             const auto fim = t.find("fim\t");
             const std::string corpo = t.substr(0, fim);
             const auto linhas = std::count(corpo.begin(), corpo.end(), '\n') - 1;
             return corpo + "fim\t" + std::to_string(linhas) + "\t" + crc32Hex(corpo) + "\n";
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        voltaAoAntes();
        // Killed with the journal written and nothing renamed yet.
        ASSERT_TRUE(WIFSIGNALED(espera(geraEMorreNoPasso(1))));
        ASSERT_TRUE(fs::exists(diario));
        gravaArquivo(diario, c.altera(leArquivo(diario)));
        // What a kill while writing the journal leaves beside it.
        gravaArquivo(destino / ("." + diario.filename().string() + ".Ab12Cd"), "ORVELA vol");
        ASSERT_EQ(recuperaVolumes(destino), "");
        const auto agora = conteudo(destino);
        EXPECT_TRUE(agora == antes) << nomes(agora);
        EXPECT_TRUE(fs::is_empty(fora));
    }
}

TEST_F(ConjuntoVolumes, ARunTakingItsNamesInTheFolderMakesTheOtherWait)
{
    conjuntoAntigoENovo();
    // Another process renaming into the folder holds its lock.
    const int fd = ::open(destino.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const pid_t outro = ::fork();
    if (outro == 0) {
        ::flock(fd, LOCK_EX);
        ::sleep(30);
        ::_exit(0);
    }
    ::close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::string falha;
    {
        Store s(home.programa());
        EXPECT_TRUE(geraVolumes(s, destino, kCapacidade, &falha).empty());
    }
    EXPECT_NE(falha.find("Outro ORVELA está gravando volumes em"), std::string::npos) << falha;
    EXPECT_TRUE(conteudo(destino) == antes) << nomes(conteudo(destino));
    ::kill(outro, SIGKILL);
    espera(outro);
    Store s(home.programa());
    EXPECT_FALSE(geraVolumes(s, destino, kCapacidade).empty());
    EXPECT_TRUE(conteudo(destino) == depois) << nomes(conteudo(destino));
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
    EXPECT_NE(leArquivo(saida.caminho() / "falha.txt").find("não há espaço livre no disco"),
              std::string::npos)
        << leArquivo(saida.caminho() / "falha.txt");
}

}  // namespace
}  // namespace orvela::teste
