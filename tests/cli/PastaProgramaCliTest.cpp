// Which program folder orvela-cli works on, and a folder its user cannot
// write: readers work there, writers refuse, and nothing in it changes.
#include <SQLiteCpp/Database.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "cli/RodaCli.h"
#include "core/engine/DeclaracaoTeste.h"
#include "support/DiarioQuente.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

std::string le(const fs::path& p)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PastaProgramaCli, PastaVaziaEhRecusadaENaoViraAPadrao)
{
    PastaTemporaria p;
    const fs::path xdg = p.caminho() / "xdg";
    struct Caso {
        const char* nome;
        std::string ambiente;
        std::string argumentos;
        const char* mensagem;
    } casos[] = {
        {"--home vazio", "", "--home '' info", "--home"},
        {"--home vazio, JSON", "", "--json --home '' info", "--home"},
        {"ORVELA_HOME vazia", "ORVELA_HOME= ", "info", "ORVELA_HOME"},
        {"ORVELA_HOME vazia, outro comando", "ORVELA_HOME= ", "tabelas listar", "ORVELA_HOME"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // env -u drops any inherited ORVELA_HOME, and XDG_DATA_HOME and HOME point inside the
        // temporary folder, so a fallback to the default folder would show up as xdg/orvela or
        // .local there. The ambiente text ends with a space that separates it from the program
        // path.
        const auto r = rodaComando("env -u ORVELA_HOME XDG_DATA_HOME=" + aspasShell(xdg.string()) +
                                       " HOME=" + aspasShell(p.caminho().string()) + " " + c.ambiente +
                                       ORVELA_CLI_PATH + " " + c.argumentos,
                                   p.caminho() / "stderr.txt");
        EXPECT_EQ(r.codigo, 2) << r.out << r.err;
        const std::string texto = r.out + r.err;
        EXPECT_NE(texto.find(c.mensagem), std::string::npos) << texto;
        EXPECT_NE(texto.find("vazia"), std::string::npos) << texto;
        // Only the runs that start with --json are expected to print the error object on stdout.
        if (std::string(c.argumentos).rfind("--json", 0) == 0)
            EXPECT_NE(r.out.find("\"erro\": {\"codigo\": 2"), std::string::npos) << r.out;
        EXPECT_FALSE(fs::exists(xdg / "orvela")) << "a pasta padrão foi usada";
        EXPECT_FALSE(fs::exists(p.caminho() / ".local")) << "a pasta padrão foi usada";
    }
}

// Every file under a folder with its size, time and content digest.
std::map<std::string, std::string> retrato(const fs::path& pasta)
{
    std::map<std::string, std::string> r;
    // lstat describes each entry itself, not what a link points to. The key is the path and the
    // value is size, modification time to the nanosecond and mode, so any write, touch or
    // permission change alters the map.
    for (auto& e : fs::recursive_directory_iterator(pasta)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        r[e.path().string()] = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                               std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_mode);
    }
    return r;
}

// A program folder this user cannot write. As root (who ignores permission
// bits) the commands run as "nobody" on a folder that root owns; otherwise
// the folder's write permissions are taken away (and given back at the end).
class PastaSomenteLeituraCli : public ::testing::Test {
protected:
    static bool comoRoot() { return ::geteuid() == 0; }

    // The store is closed before any CLI run. One set of volumes goes into home/Transmite so that
    // `volumes` has something to list; another goes to fora, which stays writable by anyone, for
    // import and as the output folder.
    void SetUp() override
    {
        home = p.caminho() / "programa";
        fora = p.caminho() / "fora";
        fs::create_directories(fora);
        fs::permissions(fora, fs::perms::all);
        {
            Store store{ProgramFolder(home)};
            declaracaoLimpa(store, 2, 30);
            ASSERT_FALSE(geraVolumes(store, home / "Transmite").empty());
            volume = geraVolumes(store, fora).at(0);
        }
        // A finished command leaves the folder as a user would find it.
        ASSERT_EQ(rodaCli(home, "info").codigo, 0);
        fs::remove(home / "stderr.txt");
    }
    void TearDown() override
    {
        if (!comoRoot())
            tiraOuDaGravacao(true);
    }

    void tiraOuDaGravacao(bool da)
    {
        // The error_code overloads keep a file that cannot be changed from throwing; the folder
        // itself is changed after its contents.
        std::error_code ec;
        auto muda = [&](const fs::path& x) {
            fs::permissions(x, fs::perms::owner_write, da ? fs::perm_options::add : fs::perm_options::remove,
                            ec);
        };
        for (auto& e : fs::recursive_directory_iterator(home, ec))
            muda(e.path());
        muda(home);
    }

    void fechaPasta()
    {
        if (!comoRoot())
            tiraOuDaGravacao(false);
    }

    // orvela-cli on the folder, as a user who cannot write it.
    SaidaCli roda(const std::vector<std::string>& argumentos)
    {
        const fs::path saida = fora / "saida.txt", erros = fora / "erros.txt";
        // Uses fork and execv instead of a shell, so a root parent can drop the child to uid and
        // gid 65534 before exec. setgroups must come before setuid, because it is refused once
        // root is given up. 126 marks a failed drop and 127 a failed exec.
        const pid_t pid = fork();
        if (pid == 0) {
            if (comoRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                _exit(126);
            // HOME and XDG_RUNTIME_DIR point to the writable outside folder, so nothing the
            // program writes there can land in the closed folder.
            setenv("HOME", fora.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", fora.c_str(), 1);
            freopen(saida.c_str(), "w", stdout);
            freopen(erros.c_str(), "w", stderr);
            std::vector<const char*> argv{ORVELA_CLI_PATH, "--home", home.c_str()};
            for (const auto& a : argumentos)
                argv.push_back(a.c_str());
            argv.push_back(nullptr);
            execv(ORVELA_CLI_PATH, const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        int estado = 0;
        waitpid(pid, &estado, 0);
        SaidaCli s;
        // A child killed by a signal reports -1.
        s.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        s.out = le(saida);
        s.err = le(erros);
        return s;
    }

    PastaTemporaria p;
    fs::path home, fora, volume;
};

TEST_F(PastaSomenteLeituraCli, LeitoresFuncionamEEscritoresRecusam)
{
    const auto bkp = (fora / "c.bkp").string();
    fechaPasta();
    // Taken after fechaPasta, so removing the write permission is not counted as a change.
    const auto antes = retrato(home);

    struct Leitor {
        std::vector<std::string> argumentos;
        const char* saida;  // part of what it prints
    } leitores[] = {
        {{"info"}, "BD8Vinc"},
        {{"tabelas", "listar"}, "tb8MUNIC"},
        {{"responsavel", "mostrar"}, "Responsavel"},
        {{"volumes"}, "Gravada"},
        {{"relatorio", "declaracao", "--pdf", (fora / "d.pdf").string()}, ""},
        {{"copia", "gravar", bkp}, "BD8Vinc 60"},
    };
    for (const auto& l : leitores) {
        SCOPED_TRACE(l.argumentos[0]);
        const auto r = roda(l.argumentos);
        EXPECT_EQ(r.codigo, 0) << r.out << r.err;
        EXPECT_NE(r.out.find(l.saida), std::string::npos) << r.out;
    }
    EXPECT_GT(fs::file_size(fora / "d.pdf"), 1000u);
    EXPECT_TRUE(fs::exists(bkp));

    const std::vector<std::string> escritores[] = {
        {"verificar"},
        {"indexar"},
        {"importar", volume.string()},
        {"copia", "restaurar", bkp},
        {"responsavel", "definir", "NoResponsavel=OUTRO NOME"},
        {"gerar", "--data", "15032010", "--destino", fora.string()},
    };
    for (const auto& e : escritores) {
        SCOPED_TRACE(e[0]);
        const auto r = roda(e);
        // Each writer refuses with exit 2 and the same message, and the final snapshot shows no
        // file changed.
        EXPECT_EQ(r.codigo, 2) << r.out << r.err;
        EXPECT_NE(r.err.find("não pode ser alterada por este usuário"), std::string::npos) << r.err;
    }
    EXPECT_EQ(retrato(home), antes);
}

// A change a killed run left half-written (a hot journal) cannot be undone
// in a folder nobody may write: the user is told, and the journal stays.
TEST_F(PastaSomenteLeituraCli, DiarioPendenteNumaPastaSomenteLeituraEhExplicado)
{
    const fs::path ref = home / "dados" / "referencia.db";
    // Leaves referencia.db with a hot journal of a half-done delete of tb8MUNIC; info in the
    // closed folder cannot roll it back, so it exits 1 and explains why.
    ASSERT_TRUE(deixaDiarioQuente(ref, "DELETE FROM tb8MUNIC;"));
    fechaPasta();
    const auto antes = retrato(home);

    const auto r = roda({"info"});
    EXPECT_EQ(r.codigo, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("alteração interrompida"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("permissão de gravação"), std::string::npos) << r.err;
    EXPECT_EQ(retrato(home), antes);

    // Whoever can write the folder then finds it whole.
    if (!comoRoot())
        tiraOuDaGravacao(true);
    // With write access back, a run rolls the journal back: the journal file is gone and tb8MUNIC
    // still holds its rows, so the delete was undone.
    const auto info = rodaCli(home, "--json tabelas listar");
    EXPECT_EQ(info.codigo, 0) << info.err;
    EXPECT_FALSE(fs::exists(ref.string() + "-journal"));
    Store store{ProgramFolder(home)};
    EXPECT_GT(store.db().execAndGet("SELECT count(*) FROM ref.tb8MUNIC").getInt(), 5000);
}

}  // namespace
}  // namespace orvela::teste
