// orvela-cli killed (SIGKILL) at many points of the commands that write the
// program folder: the next command of any kind must find a folder that works,
// with every table as before, and nothing of the dead run left in it.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "cli/RodaCli.h"
#include "core/engine/DeclaracaoTeste.h"
#include "support/PastaTemporaria.h"

using namespace orvela;
using namespace orvela::teste;
namespace fs = std::filesystem;

namespace {

std::string hex(const unsigned char* md, unsigned n)
{
    static const char* d = "0123456789abcdef";
    std::string r;
    for (unsigned i = 0; i < n; ++i)
        r += std::string(1, d[md[i] >> 4]) + d[md[i] & 15];
    return r;
}

// Every table and index of the three files: its definition, and a digest of
// its rows in storage order. Read through the store, as the program reads.
std::map<std::string, std::string> tabelas(const fs::path& home)
{
    std::map<std::string, std::string> r;
    Store store{ProgramFolder(home)};
    for (const char* esquema : {"main", "ref", "te"}) {
        SQLite::Statement mestre(store.db(), std::string("SELECT type, name, coalesce(sql, '') FROM ") +
                                                 esquema + ".sqlite_master ORDER BY name");
        while (mestre.executeStep()) {
            const std::string tipo = mestre.getColumn(0).getString();
            const std::string nome = std::string(esquema) + "." + mestre.getColumn(1).getString();
            std::string& valor = r[nome];
            valor = mestre.getColumn(2).getString();
            if (tipo != "table")
                continue;
            std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
            EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
            SQLite::Statement st(store.db(), "SELECT * FROM " + nome + " ORDER BY rowid");
            long linhas = 0;
            while (st.executeStep()) {
                ++linhas;
                for (int i = 0; i < st.getColumnCount(); ++i) {
                    const std::string v = st.getColumn(i).getString() + '\x1f';
                    EVP_DigestUpdate(ctx.get(), v.data(), v.size());
                }
            }
            unsigned char md[EVP_MAX_MD_SIZE];
            unsigned n = 0;
            EVP_DigestFinal_ex(ctx.get(), md, &n);
            valor += " | " + std::to_string(linhas) + " linhas " + hex(md, n);
        }
    }
    return r;
}

// The names in each folder of the program folder (and in `fora`), recursively.
std::set<std::string> nomes(const std::vector<fs::path>& pastas)
{
    std::set<std::string> r;
    for (const auto& p : pastas) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(p, ec), fim; !ec && it != fim; it.increment(ec))
            r.insert(it->path().string());
    }
    return r;
}

void copiaPasta(const fs::path& de, const fs::path& para)
{
    fs::copy(de, para, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Starts orvela-cli with `argumentos` on `home` and sends it SIGKILL once
// `pronto()` holds (asked without pause) and `atraso` more has passed.
// True when the kill landed before the command ended.
bool mataQuando(const fs::path& home, const std::vector<std::string>& argumentos,
                const std::function<bool()>& pronto, std::chrono::microseconds atraso)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const fs::path saida = home / "saida.txt";
        freopen(saida.c_str(), "w", stdout);
        freopen(saida.c_str(), "a", stderr);
        std::vector<const char*> argv{ORVELA_CLI_PATH, "--home", home.c_str()};
        for (const auto& a : argumentos)
            argv.push_back(a.c_str());
        argv.push_back(nullptr);
        execv(ORVELA_CLI_PATH, const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int estado = 0;
    while (std::chrono::steady_clock::now() < limite) {
        if (waitpid(pid, &estado, WNOHANG) == pid)
            return false;
        if (pronto())
            break;
    }
    if (atraso.count())
        std::this_thread::sleep_for(atraso);
    kill(pid, SIGKILL);
    waitpid(pid, &estado, 0);
    return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

bool existe(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(p, ec);
}

// A name under `pasta` that `antes` did not have and that holds one of the
// `partes` ("a|b").
bool apareceu(const fs::path& pasta, const std::set<std::string>& antes, const std::string& partes)
{
    std::error_code ec;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        if (antes.count(it->path().string()))
            continue;
        size_t i = 0;
        while (i <= partes.size()) {
            const size_t barra = std::min(partes.find('|', i), partes.size());
            if (nome.find(partes.substr(i, barra - i)) != std::string::npos)
                return true;
            i = barra + 1;
        }
    }
    return false;
}

class PastaAposMorte : public ::testing::Test {
protected:
    static inline PastaTemporaria* base = nullptr;
    static inline fs::path copia;   // a backup of the declaration, for the restore
    static inline fs::path volume;  // a declaration file, for the import

    static void SetUpTestSuite()
    {
        base = new PastaTemporaria;
        {
            Store store(base->programa());
            declaracaoLimpa(store, 2, 5000);
            volume = geraVolumes(store, base->caminho()).at(0);
        }
        // A backup of another declaration: one establishment of other bonds.
        PastaTemporaria outra;
        {
            Store store(outra.programa());
            declaracaoLimpa(store, 1, 8000);
        }
        copia = base->caminho() / "Tuka2009_backup.bkp";
        ASSERT_EQ(rodaCli(outra.caminho(), "copia gravar " + aspasShell(copia.string())).codigo, 0);
        // The state every kill starts from is the one a finished command leaves.
        ASSERT_EQ(rodaCli(base->caminho(), "info").codigo, 0);
    }
    static void TearDownTestSuite()
    {
        delete base;
        base = nullptr;
    }

    // A copy of the base program folder.
    static void preparaPrograma(const fs::path& home)
    {
        fs::remove_all(home);
        fs::create_directories(home);
        copiaPasta(base->caminho() / "dados", home / "dados");
        fs::create_directories(home / "Transmite");
    }
};

TEST_F(PastaAposMorte, IndexarMortoDeixaAPastaUtilizavelComAsMesmasTabelas)
{
    PastaTemporaria p;
    const fs::path home = p.caminho() / "programa";
    preparaPrograma(home);
    const auto antes = tabelas(home);
    const fs::path diario = home / "dados" / "referencia.db-journal";

    // Points of the run: the n-th time the reference file's journal shows up
    // (an index of a reference table being rebuilt), and plain delays.
    struct Ponto {
        int aparicao;
        int atrasoUs;
    };
    const Ponto pontos[] = {{1, 0},   {2, 0},   {3, 0}, {5, 0},    {8, 0},    {12, 0},
                            {1, 200}, {4, 500}, {0, 0}, {0, 3000}, {0, 20000}};
    int interrompidas = 0, comDiario = 0;
    for (const auto& ponto : pontos) {
        SCOPED_TRACE("aparição " + std::to_string(ponto.aparicao) + ", atraso " +
                     std::to_string(ponto.atrasoUs) + " us");
        preparaPrograma(home);
        int vistas = 0;
        bool havia = false;
        auto pronto = [&] {
            const bool ha = existe(diario);
            if (ha && !havia)
                ++vistas;
            havia = ha;
            return vistas >= ponto.aparicao;
        };
        if (!mataQuando(home, {"indexar"}, pronto, std::chrono::microseconds(ponto.atrasoUs)))
            continue;
        ++interrompidas;
        comDiario += existe(diario);

        // The first command after the kill finds the folder as it was.
        const auto info = rodaCli(home, "info");
        ASSERT_EQ(info.codigo, 0) << info.err;
        EXPECT_FALSE(existe(diario));
        EXPECT_EQ(tabelas(home), antes);
        // And every other command works on it.
        for (const char* comando :
             {"tabelas listar", "responsavel mostrar", "volumes", "verificar", "indexar"}) {
            const auto r = rodaCli(home, comando);
            EXPECT_EQ(r.codigo, 0) << comando << ": " << r.err;
        }
    }
    std::cout << "  " << interrompidas << " mortes durante o indexar, " << comDiario
              << " deixaram o diário da referência\n";
    EXPECT_GT(comDiario, 0) << "nenhuma morte deixou o diário: o teste não exercitou a recuperação";
}

// Each writer killed at several points while its temporaries exist; then any
// command (info) runs, and the folders hold nothing the run had made.
TEST_F(PastaAposMorte, NadaFicaDeUmaExecucaoMorta)
{
    PastaTemporaria p;
    const fs::path home = p.caminho() / "programa";
    const fs::path fora = p.caminho() / "fora";
    struct Caso {
        const char* nome;
        std::vector<std::string> argumentos;
        fs::path onde;      // where its temporary shows up
        std::string parte;  // part of that temporary's name
        std::string final;  // what a completed run leaves (allowed)
    } casos[] = {
        {"copia gravar (instantâneo)",
         {"copia", "gravar", (fora / "c.bkp").string()},
         fora,
         "c.bkp.",
         "c.bkp"},
        {"copia gravar (pasta do programa)",
         {"copia", "gravar", (fora / "c.bkp").string()},
         home / "dados",
         "copia-|externo",
         "c.bkp"},
        {"copia restaurar", {"copia", "restaurar", copia.string()}, home / "dados", "Work", ""},
        {"importar", {"importar", volume.string()}, home / "dados", "R01TXZZZ", ""},
    };
    int interrompidas = 0;
    for (const auto& c : casos)
        for (int atrasoUs : {0, 2000, 20000}) {
            SCOPED_TRACE(std::string(c.nome) + ", atraso " + std::to_string(atrasoUs) + " us");
            preparaPrograma(home);
            fs::remove_all(fora);
            fs::create_directories(fora);
            const auto antes = nomes({home, fora});
            const bool morto = mataQuando(
                home, c.argumentos, [&] { return apareceu(c.onde, antes, c.parte); },
                std::chrono::microseconds(atrasoUs));
            if (!morto)
                continue;
            ++interrompidas;
            const auto info = rodaCli(home, "info");
            ASSERT_EQ(info.codigo, 0) << info.err;
            std::set<std::string> restos;
            for (const auto& n : nomes({home, fora}))
                if (!antes.count(n) && fs::path(n).filename() != c.final &&
                    !std::set<std::string>{"saida.txt", "stderr.txt", ".orvela.lock"}.count(
                        fs::path(n).filename().string()))
                    restos.insert(n);
            EXPECT_TRUE(restos.empty()) << ::testing::PrintToString(restos);
        }
    std::cout << "  " << interrompidas << " mortes durante os comandos\n";
    EXPECT_GE(interrompidas, 4);
}

}  // namespace
