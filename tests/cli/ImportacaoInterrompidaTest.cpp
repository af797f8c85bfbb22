/*
 * Checks that an import stopped partway through, either killed with SIGKILL or interrupted with
 * SIGINT, leaves the declaration tables exactly as they were and the database passing SQLite's
 * integrity check. The suite generates one large volume once. Each run then gets its own home with
 * a small declaration and takes a snapshot of its rows through `declaracao`. `importaEInterrompe`
 * runs the CLI with stderr on a pseudo-terminal, watches the progress bar and sends the signal.
 * Last, the store is reopened and compared with the snapshot.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <regex>
#include <string>

#include "cli/RodaCli.h"
#include "core/engine/DeclaracaoTeste.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

// Every row of the declaration tables, as text.
std::string declaracao(Store& store)
{
    // Rows are read in rowid order, one table per line with every value followed by "|". Two
    // snapshots are equal only when the rows, their values and their order all match.
    std::string s;
    for (const char* t : {"BD8Resp", "BD8Emp", "BD8Vinc"}) {
        s += std::string(t) + ":";
        for (auto& r : seleciona(store, Esquema::instancia().tabela(t), {}, {}, "rowid"))
            for (auto& v : r.valores())
                s += v + "|";
        s += "\n";
    }
    return s;
}

// `porcentagem` stays at -1 when no bar percentage of at least 1 was ever seen. `status` is the
// raw value filled in by waitpid.
struct Fim {
    int status = 0;
    std::string tela;      // what the terminal showed on stderr
    std::string saida;     // stdout
    int porcentagem = -1;  // of the import bar when the signal went
};

// Runs `orvela-cli importar` with stderr on a pseudo-terminal, so that it draws
// its bar; once the import bar shows between 1% and 90%, sends `sinal`.
Fim importaEInterrompe(const fs::path& home, const fs::path& arquivo, int sinal)
{
    Fim fim;
    int mestre = -1, escravo = -1;
    // If no pseudo-terminal can be opened, the Fim is returned with -1, so the caller's ASSERT_GE
    // fails.
    if (openpty(&mestre, &escravo, nullptr, nullptr, nullptr) != 0)
        return fim;
    const fs::path saida = home / "stdout.txt";
    const pid_t pid = fork();
    // In the child, stderr goes to the terminal side so the CLI draws its bar, and stdout goes to
    // a file. `_exit(127)` leaves at once if execl fails, so the test program's own state is never
    // run on in the child.
    if (pid == 0) {
        dup2(escravo, STDERR_FILENO);
        const int out = open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        close(out);
        close(mestre);
        close(escravo);
        execl(ORVELA_CLI_PATH, "orvela-cli", "--home", home.c_str(), "importar", arquivo.c_str(),
              (char*)nullptr);
        _exit(127);
    }
    // The parent closes its copy of the terminal side, so that once the child exits, reading the
    // master side returns 0 or an error and the loop ends.
    close(escravo);
    const std::regex barra(R"(\] (\d+)% Importando)");
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    bool enviado = false;
    // The loop runs for at most three minutes. A poll that times out after 200 ms only checks the
    // clock again.
    while (std::chrono::steady_clock::now() < limite) {
        pollfd p{mestre, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = read(mestre, buf, sizeof buf);
        if (n <= 0)
            break;  // the child is gone
        fim.tela.append(buf, size_t(n));
        // After the signal, reading goes on until the child ends, so that everything drawn on the
        // screen afterwards is captured in `tela`.
        if (enviado)
            continue;
        int ultima = -1;
        // The whole screen is scanned each time and the last match wins, because the bar is
        // redrawn. For "] 3% Importando … ] 7% Importando", `ultima` becomes 7.
        for (std::sregex_iterator it(fim.tela.begin(), fim.tela.end(), barra), e; it != e; ++it)
            ultima = std::stoi((*it)[1]);
        // A value above 90 is recorded but no signal is sent, so the run ends by itself and the
        // test's ASSERT_LE fails. For 95, the import simply finishes.
        if (ultima >= 1) {
            fim.porcentagem = ultima;
            if (ultima <= 90)
                kill(pid, sinal);
            enviado = true;
        }
    }
    // If no bar appeared in time, the child is killed so that waitpid cannot block.
    if (!enviado)
        kill(pid, SIGKILL);
    waitpid(pid, &fim.status, 0);
    close(mestre);
    std::ifstream in(saida);
    fim.saida.assign(std::istreambuf_iterator<char>(in), {});
    return fim;
}

class ImportacaoInterrompida : public ::testing::TestWithParam<int> {
protected:
    // The volume is built once for all runs. The temporary folder and its store exist only during
    // this setup; only the file written into `arquivos_` lasts. `.at(0)` throws if no volume was
    // generated.
    static void SetUpTestSuite()
    {
        arquivos_ = new PastaTemporaria;
        PastaTemporaria p;
        Store s(p.programa());
        // Large enough that the import takes a while after its bar appears.
        declaracaoLimpa(s, 3, 10000);
        grande_ = geraVolumes(s, arquivos_->caminho()).at(0);
    }
    static void TearDownTestSuite()
    {
        delete arquivos_;
        arquivos_ = nullptr;
    }
    static PastaTemporaria* arquivos_;
    static fs::path grande_;
};

PastaTemporaria* ImportacaoInterrompida::arquivos_ = nullptr;
fs::path ImportacaoInterrompida::grande_;

TEST_P(ImportacaoInterrompida, DeixaABaseComoEstava)
{
    const int sinal = GetParam();
    PastaTemporaria home;
    std::string antes;
    {
        // Something there already, one establishment of the file among it.
        Store store(home.programa());
        // Two rows that the import must not lose or change.
        declaracaoLimpa(store, 1, 2);
        antes = declaracao(store);
    }

    Fim f = importaEInterrompe(home.caminho(), grande_, sinal);
    ASSERT_GE(f.porcentagem, 1) << "a barra da importação não apareceu:\n" << f.tela;
    ASSERT_LE(f.porcentagem, 90) << "a importação andou rápido demais para ser interrompida";
    if (sinal == SIGKILL) {
        // A run killed this way did no cleanup of its own, so what is checked below rests only on
        // how the import writes.
        ASSERT_TRUE(WIFSIGNALED(f.status) && WTERMSIG(f.status) == SIGKILL) << f.status;
    } else {
        // Ctrl-C asks the run to stop; the terminal answers yes to "Deseja interromper?".
        ASSERT_TRUE(WIFEXITED(f.status)) << f.status;
        EXPECT_EQ(WEXITSTATUS(f.status), 1);
        EXPECT_NE(f.tela.find("Deseja interromper?"), std::string::npos) << f.tela;
        EXPECT_NE(f.saida.find("Importação interrompida pelo usuário: nada foi gravado."), std::string::npos)
            << f.saida;
    }

    Store store(home.programa());
    // Each row returned by integrity_check must be "ok".
    SQLite::Statement st(store.db(), "PRAGMA integrity_check");
    while (st.executeStep())
        EXPECT_EQ(st.getColumn(0).getString(), "ok");
    EXPECT_EQ(declaracao(store), antes);
}

// Each signal becomes its own test instance, named after the signal.
INSTANTIATE_TEST_SUITE_P(Sinais, ImportacaoInterrompida, ::testing::Values(SIGKILL, SIGINT),
                         [](const auto& i) {
                             return std::string(i.param == SIGKILL ? "SIGKILL" : "SIGINT");
                         });

}  // namespace
}  // namespace orvela::teste
