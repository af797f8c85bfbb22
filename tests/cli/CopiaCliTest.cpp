/*
 * Tests the `copia gravar`, `copia restaurar` and `indexar` subcommands by running the CLI as a
 * separate process against a temporary program folder. Each test fills the store inside its own
 * scope, so the Store is closed before the CLI starts. It then checks the exit code and the exact
 * stdout or stderr, and reopens the database through `conta` to see what the child process left
 * there. The exit codes checked are 0 for success, 2 for a refused file and 1 for a write that
 * failed.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "cli/RodaCli.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

// Opens a new Store on every call so it reads what the child process committed. It returns the
// first column of the first row as a 64-bit integer, so it suits single-value queries such as
// count(*).
long long conta(const std::filesystem::path& home, const char* sql)
{
    Store store{ProgramFolder(home)};
    return store.db().execAndGet(sql).getInt64();
}

// The backup counts in the JSON reply (1 BD8Resp, 2 BD8Emp, 30 BD8Vinc) are the rows of the
// declaration built with 2 and 15 below. The restore must report the same counts.
TEST(CopiaCli, GravaERestauraAsDeclaracoes)
{
    teste::PastaTemporaria pasta;
    {
        // The scope ends this Store before the CLI runs, so the child opens the database while
        // this process holds no connection to it.
        Store store(pasta.programa());
        teste::declaracaoLimpa(store, 2, 15);
    }
    const std::string arquivo = (pasta.caminho() / "Tuka2009_backup.bkp").string();
    auto g = teste::rodaCli(pasta.caminho(), "--json copia gravar " + teste::aspasShell(arquivo));
    EXPECT_EQ(g.codigo, 0) << g.err;
    EXPECT_EQ(g.out,
              "{\"ok\": true, \"arquivo\": \"" + arquivo +
                  "\", \"mensagem\": \"Gravação da cópia bem sucedida.\", \"linhas\": {\"BD8Resp\": 1, "
                  "\"BD8Emp\": 2, \"BD8Vinc\": 30}}\n");

    {
        Store store(pasta.programa());
        // Changes the data after the backup in two ways: it deletes 20 of the 30 BD8Vinc rows and
        // overwrites every establishment name. The restore must bring back both the deleted rows
        // and the old values.
        store.db().exec(
            "DELETE FROM BD8Vinc WHERE rowid > 10; UPDATE BD8Emp SET NoRazaoEstabelecimento = 'X'");
    }
    auto r = teste::rodaCli(pasta.caminho(), "copia restaurar " + teste::aspasShell(arquivo));
    EXPECT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, "Restauração da cópia bem sucedida.\nBD8Resp 1, BD8Emp 2, BD8Vinc 30 linhas.\n");
    EXPECT_EQ(conta(pasta.caminho(), "SELECT count(*) FROM BD8Vinc"), 30);
    EXPECT_EQ(conta(pasta.caminho(), "SELECT count(*) FROM BD8Emp WHERE NoRazaoEstabelecimento = 'X'"), 0);
}

// Each of the three unacceptable paths must exit with 2: a file that is not an archive, a file
// that does not exist, and a wrong extension. After each one, the three BD8Vinc rows must still be
// there.
TEST(CopiaCli, ArquivoRecusadoSaiComDoisEMensagemEmPortugues)
{
    teste::PastaTemporaria pasta;
    {
        Store store(pasta.programa());
        teste::declaracaoLimpa(store, 1, 3);
    }
    const auto lixo = pasta.caminho() / "lixo.bkp";
    // The file exists and ends in .bkp, so the refusal can only come from its content.
    std::ofstream(lixo) << "isto nao e um zip";
    const struct {
        std::string arquivo;
        std::string mensagem;
    } casos[] = {
        {lixo.string(), "orvela-cli: Esse não é um arquivo de backup TUKA válido"},
        {(pasta.caminho() / "falta.bkp").string(), "orvela-cli: Arquivo inexistente.\n"},
        {(pasta.caminho() / "copia.txt").string(), "orvela-cli: Extensao inválida de arquivo de backup.\n"},
    };
    for (const auto& c : casos) {
        auto r = teste::rodaCli(pasta.caminho(), "copia restaurar " + teste::aspasShell(c.arquivo));
        EXPECT_EQ(r.codigo, 2) << c.arquivo;
        // rfind with position 0 only matches at the start, so the expected message is a prefix.
        // The first case has no newline because its message may go on.
        EXPECT_EQ(r.err.rfind(c.mensagem, 0), 0u) << r.err;
        EXPECT_EQ(conta(pasta.caminho(), "SELECT count(*) FROM BD8Vinc"), 3);
    }
}

// Reads the whole file as bytes. A path that does not exist opens no stream and gives an empty
// string, which is what the loop below compares against before c.bkp exists.
std::string leTexto(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// `copia gravar` writes only ".bkp" archives and never over an existing file
// unless asked; each refusal or failure is said once, in Portuguese.
TEST(CopiaCli, GravaSoBkpENaoSubstituiSemPedir)
{
    teste::PastaTemporaria pasta;
    {
        Store store(pasta.programa());
        teste::declaracaoLimpa(store, 1, 3);
    }
    const auto d = pasta.caminho();
    std::ofstream(d / "x.dec") << "declaracao";
    const std::string bkp = (d / "c.bkp").string();
    // Both the .dec case and the .zip case must give this same message.
    const std::string extensao =
        "orvela-cli: Extensao inválida de arquivo de backup. (a cópia é gravada somente em arquivos .bkp)\n";
    // The order of the cases matters. The third case creates c.bkp, the fourth is refused because
    // c.bkp now exists, the fifth overwrites it with --substituir, and the sixth targets a folder
    // that does not exist.
    const struct {
        std::string argumentos;
        int codigo;
        std::string err;
    } casos[] = {
        {teste::aspasShell((d / "x.dec").string()), 2, extensao},
        {teste::aspasShell((d / "c.zip").string()), 2, extensao},
        {teste::aspasShell(bkp), 0, ""},
        {teste::aspasShell(bkp), 2,
         "orvela-cli: O arquivo já existe; a cópia não foi gravada. (" + bkp +
             ")\norvela-cli: para gravar sobre ele, use copia gravar --substituir\n"},
        {"--substituir " + teste::aspasShell(bkp), 0, ""},
        {teste::aspasShell((d / "falta" / "c.bkp").string()), 1,
         "orvela-cli: Ocorreu um erro durante o processo de backup: [a pasta " + (d / "falta").string() +
             " não existe].\n"},
    };
    for (const auto& c : casos) {
        // Snapshot taken before each run, so that any refused or failed run can be shown to have
        // left c.bkp byte for byte as it was.
        const std::string antes = leTexto(bkp);
        auto r = teste::rodaCli(d, "copia gravar " + c.argumentos);
        EXPECT_EQ(r.codigo, c.codigo) << c.argumentos << ": " << r.err;
        EXPECT_EQ(r.err, c.err) << c.argumentos;
        if (c.codigo != 0)
            EXPECT_EQ(leTexto(bkp), antes) << c.argumentos;
    }
    // The refused targets are left alone: the existing .dec file is unchanged and no .zip was
    // created.
    EXPECT_EQ(leTexto(d / "x.dec"), "declaracao");
    EXPECT_FALSE(std::filesystem::exists(d / "c.zip"));
    // The archive written by the --substituir run must still restore.
    auto r = teste::rodaCli(d, "copia restaurar " + teste::aspasShell(bkp));
    EXPECT_EQ(r.codigo, 0) << r.err;
}

// A write that fails (here: a file size limit, as a full disk would) is
// reported once, with its cause in Portuguese, and leaves no archive.
TEST(CopiaCli, FalhaAoGravarDizACausaUmaVezEmPortugues)
{
    teste::PastaTemporaria pasta;
    {
        Store store(pasta.programa());
        // A larger declaration, so that the archive goes over the file size limit set below.
        teste::declaracaoLimpa(store, 2, 40);
    }
    const auto bkp = pasta.caminho() / "c.bkp";
    // `trap '' XFSZ` ignores the size-limit signal, so going over `ulimit -f` makes the write fail
    // with an error instead of killing the process. `exec` makes the CLI's exit code the shell's
    // exit code.
    auto r = teste::rodaComando("trap '' XFSZ; ulimit -f 40; exec " + std::string(ORVELA_CLI_PATH) +
                                    " --home " + teste::aspasShell(pasta.caminho().string()) +
                                    " copia gravar " + teste::aspasShell(bkp.string()),
                                pasta.caminho() / "stderr.txt");
    EXPECT_EQ(r.codigo, 1) << r.err;
    const std::string inicio = "orvela-cli: Ocorreu um erro durante o processo de backup: [";
    EXPECT_EQ(r.err.rfind(inicio, 0), 0u) << r.err;
    // Exactly one newline means the failure is reported on a single line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    for (const char* ingles : {"error", "full", "Write", "Failure", "disk image"})
        EXPECT_EQ(r.err.find(ingles), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(bkp));
}

// Drops one index, runs `indexar`, and expects a count of 24 rebuilt indexes and the dropped index
// present again in sqlite_master.
TEST(IndexarCli, RecriaOsIndices)
{
    teste::PastaTemporaria pasta;
    {
        Store store(pasta.programa());
        // The index name contains a dot, so it must be written between double quotes.
        store.db().exec("DROP INDEX main.\"BD8VINC.PX\"");
    }
    auto r = teste::rodaCli(pasta.caminho(), "--json indexar");
    EXPECT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, "{\"ok\": true, \"indices\": 24, \"mensagem\": \"Arquivos indexados com sucesso.\"}\n");
    EXPECT_EQ(conta(pasta.caminho(), "SELECT count(*) FROM sqlite_master WHERE name = 'BD8VINC.PX'"), 1);
}

}  // namespace
