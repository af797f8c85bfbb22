/*
 * Checks that orvela-cli explains a failed write in Portuguese, for a PDF report aimed at a folder
 * and for report, analyser and index writes on a read-only or full disk. Each disk is a real tmpfs
 * that emTmpfs mounts inside `unshare -rm` in one sh script, so the CLI sees the mount while the
 * test's own files stay outside it. The fixture's roda runs such a command line and returns its
 * exit code, stdout and stderr, with stderr taken through err.txt in the work folder. Every case
 * expects exit 1, the Portuguese cause, and none of the English texts semIngles looks for.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cli/RodaCli.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

// Full and read-only disks are real ones: a small tmpfs mounted in a user and
// mount namespace of the command's own (unshare -rm), so no root is needed
// where the machine allows such namespaces; elsewhere the cases are skipped.
bool montagemPossivel()
{
    // A zero status means unshare could create both namespaces and run `true`; its output is
    // thrown away, so only the status decides whether the tmpfs cases run.
    return std::system("unshare -rm true >/dev/null 2>&1") == 0;
}

// `comandos` run by sh with a tmpfs mounted on `ponto`; "cheio" fills it first.
std::string emTmpfs(const fs::path& ponto, const std::string& opcoes, bool cheio, const std::string& comandos)
{
    // If the mount fails, the script stops with status 99, so the case fails on its exit code
    // instead of running the command on the ordinary folder under the mount point.
    std::string script =
        "mount -t tmpfs -o " + opcoes + " tmpfs " + aspasShell(ponto.string()) + " || exit 99; ";
    if (cheio)
        script += "dd if=/dev/zero of=" + aspasShell((ponto / "enche").string()) + " bs=4k 2>/dev/null; ";
    // The whole script goes to sh as a single quoted argument, while the paths inside it were
    // quoted on their own, so spaces in a path survive both levels of quoting.
    return "unshare -rm sh -c " + aspasShell(script + comandos);
}

class MensagensSistema : public ::testing::Test {
protected:
    PastaTemporaria home, trabalho;
    // Built when the fixture is constructed, from home's path; home is declared before cli, so it
    // already exists when this initialiser runs.
    std::string cli = std::string(ORVELA_CLI_PATH) + " --home " + aspasShell(home.caminho().string());

    // err.txt lies in the work folder, outside any mount point the tests use, so stderr is still
    // captured when the mounted disk is full or read-only.
    SaidaCli roda(const std::string& comando) { return rodaComando(comando, trabalho.caminho() / "err.txt"); }
};

// What the user reads when a file cannot be written: the cause in Portuguese,
// never the system's or the library's English.
void semIngles(const std::string& texto)
{
    for (const char* ingles : {"Filename refers to a directory", "No space left on device",
                               "Read-only file system", "database or disk is full", "Permission denied"})
        EXPECT_EQ(texto.find(ingles), std::string::npos) << texto;
}

TEST_F(MensagensSistema, RelatorioEmPdfDizPorQueNaoGravou)
{
    const fs::path pasta = trabalho.caminho() / "pasta";
    fs::create_directories(pasta);
    // The PDF target is an existing directory, so the write fails without any special disk.
    auto s = roda(cli + " relatorio cartela --pdf " + aspasShell(pasta.string()));
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.err.find("não foi possível gravar " + pasta.string() + ": é uma pasta, não um arquivo"),
              std::string::npos)
        << s.err;
    semIngles(s.err);

    // Checked only after the directory case, so that case runs even on machines where the mount
    // cases are skipped.
    if (!montagemPossivel())
        GTEST_SKIP() << "sem namespaces de usuário para montar um tmpfs";
    const fs::path disco = trabalho.caminho() / "disco";
    fs::create_directories(disco);
    const std::string pdf = aspasShell((disco / "cartela.pdf").string());
    const struct {
        const char* nome;
        std::string opcoes;
        bool cheio;
        std::string causa;
    } casos[] = {
        {"somente leitura", "ro,size=1m", false, "o disco ou a pasta é somente leitura"},
        {"cheio", "size=256k", true, "não há espaço livre no disco"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        s = roda(emTmpfs(disco, c.opcoes, c.cheio, cli + " relatorio cartela --pdf " + pdf));
        EXPECT_EQ(s.codigo, 1) << s.err;
        EXPECT_NE(s.err.find(c.causa), std::string::npos) << s.err;
        semIngles(s.err);
    }
}

TEST_F(MensagensSistema, AnalisarComGravarDizPorQueNaoGravou)
{
    if (!montagemPossivel())
        GTEST_SKIP() << "sem namespaces de usuário para montar um tmpfs";
    fs::path arquivo;
    {
        PastaTemporaria origem;
        Store s(origem.programa());
        declaracaoLimpa(s, 1, 2);
        arquivo = trabalho.caminho() / "decl.txt";
        // A one-establishment, two-bond declaration made in a throwaway store; only the copy in
        // the work folder outlives this scope, because origem is removed at the closing brace.
        fs::copy_file(geraVolumes(s, origem.caminho() / "v").at(0), arquivo);
    }
    const fs::path destino = trabalho.caminho() / "destino";
    fs::create_directories(destino);
    const struct {
        const char* nome;
        std::string opcoes;
        bool cheio;
        std::string causa;
    } casos[] = {
        {"somente leitura", "ro,size=1m", false, "o disco ou a pasta é somente leitura"},
        {"cheio", "size=64k", true, "não há espaço livre no disco"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto s = roda(emTmpfs(destino, c.opcoes, c.cheio,
                                    cli + " analisar " + aspasShell(arquivo.string()) + " --gravar " +
                                        aspasShell(destino.string())));
        EXPECT_EQ(s.codigo, 1) << s.out << s.err;
        // The analyser may print the cause on either stream, so both are searched together.
        EXPECT_NE((s.out + s.err).find(c.causa), std::string::npos) << s.out << s.err;
        semIngles(s.out + s.err);
    }
}

TEST_F(MensagensSistema, IndexarEmDiscoCheioDizQueFaltaEspaco)
{
    if (!montagemPossivel())
        GTEST_SKIP() << "sem namespaces de usuário para montar um tmpfs";
    // The program folder itself on the tmpfs: created, then the disk filled.
    const auto s = roda(emTmpfs(
        home.caminho(), "size=256m", false,
        cli + " info >/dev/null && dd if=/dev/zero of=" + aspasShell((home.caminho() / "enche").string()) +
            " bs=4k 2>/dev/null; " + cli + " indexar"));
    EXPECT_EQ(s.codigo, 1) << s.out << s.err;
    EXPECT_NE(s.err.find("Arquivos com problemas. Reinstale novamente o sistema ORVELA2009."),
              std::string::npos)
        << s.err;
    EXPECT_NE(s.err.find("não há espaço livre no disco"), std::string::npos) << s.err;
    semIngles(s.err);
}

}  // namespace
}  // namespace orvela::teste
