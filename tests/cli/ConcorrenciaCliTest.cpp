/*
 * Tests how the command-line program behaves when several runs share a program folder or a
 * destination, and how it reports bad input. It runs the program as a separate process through
 * rodaCli and rodaComando. It checks the exit codes: 0 for success, 2 for a refused file or
 * argument, and 3 when another run holds the folder. With --json it also checks the single JSON
 * error object. The suite fixture builds two volumes once: A from a small declaration, and B from
 * a larger one without A's establishment. Any establishment of B found after an import therefore
 * shows that the two files were mixed.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "cli/RodaCli.h"
#include "core/common/TravaPasta.h"
#include "core/declfile/GravacaoTeste.h"
#include "core/declfile/ugHashCompara.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/store/AcessoTabela.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

// The one JSON object a --json run printed, or a failure when there is not exactly one.
nlohmann::json objetoUnico(const SaidaCli& s)
{
    // Exactly one newline means the whole output is a single line.
    EXPECT_EQ(std::count(s.out.begin(), s.out.end(), '\n'), 1) << s.out;
    try {
        auto j = nlohmann::json::parse(s.out);
        EXPECT_TRUE(j.is_object()) << s.out;
        return j;
    } catch (const std::exception& e) {
        // A parse failure is recorded as a test failure and returns a null value, so the caller's
        // later checks fail instead of throwing.
        ADD_FAILURE() << "não é JSON: " << s.out;
        return {};
    }
}

std::vector<std::string> estabelecimentos(const fs::path& home)
{
    // Opens its own Store on the folder and reads the registrations stored in BD8Emp.
    Store s{ProgramFolder(home)};
    std::vector<std::string> r;
    for (const auto& e :
         seleciona(s, Esquema::instancia().tabela("BD8Emp"), {}, {}, "CoCgcCeiEstabelecimento"))
        r.push_back(e["CoCgcCeiEstabelecimento"]);
    return r;
}

bool restaCopiaDeTrabalho(const fs::path& home)
{
    // A file in "dados" whose name starts with R01TXZZZ counts as a left-over working copy;
    // AScratchCopyLeftByAKilledRunIsRemovedByTheNext plants one on purpose.
    for (auto& e : fs::directory_iterator(home / "dados"))
        if (e.path().filename().string().rfind("R01TXZZZ", 0) == 0)
            return true;
    return false;
}

// Two declaration files of different establishments: A a small one, B a
// larger one whose structure analysis takes a while.
class ConcorrenciaCli : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Created on the heap so that the two volumes outlive each test; TearDownTestSuite deletes
        // it.
        arquivos_ = new PastaTemporaria;
        {
            // Each declaration is built in a temporary program folder that is removed at the end
            // of its scope; only the generated volume under arquivos_ stays.
            PastaTemporaria p;
            Store s(p.programa());
            declaracaoLimpa(s, 1, 3);
            a_ = geraVolumes(s, arquivos_->caminho() / "a").at(0);
        }
        PastaTemporaria p;
        Store s(p.programa());
        declaracaoLimpa(s, 4, 4000);
        // B leaves out A's establishment.
        s.db().exec("DELETE FROM BD8Emp WHERE CoCgcCeiEstabelecimento = '" + cnpj(0) + "'");
        s.db().exec("DELETE FROM BD8Vinc WHERE CoCgcCeiEstabelecimento = '" + cnpj(0) + "'");
        b_ = geraVolumes(s, arquivos_->caminho() / "b").at(0);
    }
    static void TearDownTestSuite()
    {
        delete arquivos_;
        arquivos_ = nullptr;
    }

    PastaTemporaria home;
    static PastaTemporaria* arquivos_;
    static fs::path a_, b_;
};

PastaTemporaria* ConcorrenciaCli::arquivos_ = nullptr;
fs::path ConcorrenciaCli::a_, ConcorrenciaCli::b_;

TEST_F(ConcorrenciaCli, ImportWhileAnotherCommandAnalysesIsRefusedOrImportsItsOwnFile)
{
    // The establishments that importing A alone yields, taken from a separate, throwaway folder.
    std::set<std::string> deA;
    {
        PastaTemporaria p;
        ASSERT_EQ(rodaCli(p.caminho(), "importar " + aspasShell(a_.string())).codigo, 0);
        for (auto& e : estabelecimentos(p.caminho()))
            deA.insert(e);
    }
    ASSERT_FALSE(deA.empty());
    ASSERT_EQ(rodaCli(home.caminho(), "info").codigo, 0);
    int recusas = 0;
    // Four rounds. The import starts 0, 50, 100 and 150 ms after the analysis of B, so it meets
    // that analysis at different stages.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto estrutura = std::async(std::launch::async, [&] {
            return rodaComando(std::string(ORVELA_CLI_PATH) + " --home " +
                                   aspasShell(home.caminho().string()) + " estrutura " +
                                   aspasShell(b_.string()),
                               home.caminho() / "erros-estrutura.txt");
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50 * i));
        auto importa = rodaCli(home.caminho(), "importar " + aspasShell(a_.string()));
        auto e = estrutura.get();
        // The analysis itself may get exit 3 when the import took the folder first.
        EXPECT_TRUE(e.codigo == 0 || e.codigo == 3) << e.err;
        if (importa.codigo == 3) {
            ++recusas;
            EXPECT_NE(importa.err.find("Outro ORVELA está usando a pasta do programa"), std::string::npos)
                << importa.err;
        } else {
            ASSERT_EQ(importa.codigo, 0) << importa.err;
        }
        // Whatever order the two runs took, home must hold only A's establishments.
        for (auto& est : estabelecimentos(home.caminho()))
            EXPECT_TRUE(deA.count(est)) << "importou " << est << " do outro arquivo";
        EXPECT_FALSE(restaCopiaDeTrabalho(home.caminho()));
    }
    // Only reported, not asserted: how often the import was refused depends on timing.
    std::printf("  importações recusadas: %d de 4\n", recusas);
}

TEST_F(ConcorrenciaCli, WritersWaitForTheWindowsLockAndReadersShareIt)
{
    ASSERT_EQ(rodaCli(home.caminho(), "info").codigo, 0);
    {
        // What the windows hold for their whole run.
        TravaPasta janelas(home.caminho(), TravaPasta::Modo::Exclusiva);
        auto s = rodaCli(home.caminho(), "--json importar " + aspasShell(a_.string()));
        EXPECT_EQ(s.codigo, 3);
        auto j = objetoUnico(s);
        EXPECT_EQ(j["erro"]["codigo"], 3);
        EXPECT_NE(j["erro"]["mensagem"].get<std::string>().find("Outro ORVELA"), std::string::npos);
        EXPECT_EQ(rodaCli(home.caminho(), "info").codigo, 3);
    }
    {
        // A shared lock lets the read-only commands run but still refuses "estrutura"; once it is
        // released, the same command succeeds.
        TravaPasta leitor(home.caminho(), TravaPasta::Modo::Compartilhada);
        EXPECT_EQ(rodaCli(home.caminho(), "info").codigo, 0);
        EXPECT_EQ(rodaCli(home.caminho(), "tabelas listar").codigo, 0);
        EXPECT_EQ(rodaCli(home.caminho(), "estrutura " + aspasShell(a_.string())).codigo, 3);
    }
    EXPECT_EQ(rodaCli(home.caminho(), "estrutura " + aspasShell(a_.string())).codigo, 0);
}

TEST_F(ConcorrenciaCli, TwoGenerationsIntoOneFolderNeverBlend)
{
    // Two program folders with the same establishment under two names: their
    // volumes have the same file name, in the same destination.
    PastaTemporaria outra, saida;
    for (auto* p : {&home, &outra}) {
        Store s(p->programa());
        declaracaoLimpa(s, 1, 3000);
    }
    {
        Store s(outra.programa());
        s.db().exec("UPDATE BD8Emp SET NoRazaoEstabelecimento = 'OUTRA RAZAO LTDA'");
    }
    const fs::path destino = saida.caminho() / "volumes";
    // Each run writes its errors to its own file, so concurrent runs do not mix their diagnostics.
    auto gerar = [&](const PastaTemporaria& p, const char* erros) {
        return rodaComando(std::string(ORVELA_CLI_PATH) + " --home " + aspasShell(p.caminho().string()) +
                               " gerar --data 15012010 --destino " + aspasShell(destino.string()),
                           saida.caminho() / erros);
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto a = std::async(std::launch::async, [&] { return gerar(home, "a.txt"); });
        auto b = std::async(std::launch::async, [&] { return gerar(outra, "b.txt"); });
        // The same folder twice at once: one waits for the other or is refused.
        auto c = std::async(std::launch::async, [&] { return gerar(home, "c.txt"); });
        for (auto* f : {&a, &b, &c}) {
            auto r = f->get();
            EXPECT_TRUE(r.codigo == 0 || r.codigo == 3) << r.out << r.err;
        }
        std::vector<fs::path> vols;
        for (auto& e : fs::directory_iterator(destino))
            vols.push_back(e.path());
        // However the runs interleave, the destination ends up with exactly one volume file.
        ASSERT_EQ(vols.size(), 1u);
        EXPECT_EQ(vols[0].extension(), ".dec");
        const std::string bytes = leArquivo(vols[0]);
        // One declaration's whole volume, its hash good.
        EXPECT_NE(bytes.find("PADARIA") == std::string::npos, bytes.find("OUTRA RAZAO") == std::string::npos);
        EXPECT_TRUE(verificaVolume(vols[0]));
        // A fixed record count, which a cut-off or merged volume would not match.
        EXPECT_EQ(registros(bytes).size(), 3003u);
    }
}

TEST_F(ConcorrenciaCli, AScratchCopyLeftByAKilledRunIsRemovedByTheNext)
{
    ASSERT_EQ(rodaCli(home.caminho(), "info").codigo, 0);
    // The planted file stands for the working copy of a run that was killed; the next "estrutura"
    // must remove it.
    gravaArquivo(home.caminho() / "dados" / "R01TXZZZ.99999-1.$$$", std::string(4096, 'x'));
    ASSERT_EQ(rodaCli(home.caminho(), "estrutura " + aspasShell(a_.string())).codigo, 0);
    EXPECT_FALSE(restaCopiaDeTrabalho(home.caminho()));
}

TEST_F(ConcorrenciaCli, SpecialFilesEndPromptlyWithTheirOwnMessage)
{
    const fs::path fifo = home.caminho() / "fila";
    // A FIFO, on which a plain read would block with no writer.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path laco = home.caminho() / "laco";
    // A link that points to itself, so resolving it loops.
    fs::create_symlink(laco, laco);
    struct Caso {
        std::string arquivo;
        const char* mensagem;
    } casos[] = {
        {fifo.string(), "não é um arquivo comum"},
        {"/dev/zero", "não é um arquivo comum"},
        {laco.string(), "links simbólicos em ciclo"},
        {home.caminho().string(), "é uma pasta, não um arquivo"},
        {(home.caminho() / "falta.dec").string(), "não existe"},
    };
    // Every case goes through each of the three file-taking commands, and each must end with exit
    // 2 and its own message.
    for (const char* comando : {"estrutura", "importar", "analisar"})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(comando) + " " + c.arquivo);
            // `timeout`: a hang shows up as exit 124, not as a stuck test.
            auto s = rodaComando("timeout 20 " + std::string(ORVELA_CLI_PATH) + " --home " +
                                     aspasShell(home.caminho().string()) + " --json " + comando + " " +
                                     aspasShell(c.arquivo),
                                 home.caminho() / "erros.txt");
            EXPECT_EQ(s.codigo, 2) << s.out << s.err;
            auto j = objetoUnico(s);
            ASSERT_TRUE(j.contains("erro")) << s.out;
            EXPECT_EQ(j["erro"]["codigo"], 2);
            EXPECT_NE(j["erro"]["mensagem"].get<std::string>().find(c.mensagem), std::string::npos) << s.out;
        }
    // None of the refused files may leave a working copy behind.
    EXPECT_FALSE(restaCopiaDeTrabalho(home.caminho()));
}

TEST_F(ConcorrenciaCli, BadCommandLinesGetOneJsonObjectInPortuguese)
{
    struct Caso {
        std::string argumentos;
        int codigo;
        const char* mensagem;
    } casos[] = {
        {"estrutura", 2, "falta o argumento obrigatório ARQUIVO"},
        {"estrutura x --opcao-desconhecida", 2, "argumento não esperado: --opcao-desconhecida"},
        {"gerar --destino", 2, "falta o valor de --destino"},
        // Without --data, outside the delivery year: the rule's refusal.
        {"gerar", 2, "Data de geração do arquivo posterior"},
        {"", 2, "informe um subcomando"},
        {"tabelas atualizar " + (home.caminho() / "falta").string(), 2, "não existe"},
        {"verificar --estabelecimentos 123", 2, "use INSCRICAO/PREFIXO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos);
        // Each bad line must give exit 2 and the Portuguese text inside the single JSON object.
        auto s = rodaCli(home.caminho(), "--json " + c.argumentos);
        EXPECT_EQ(s.codigo, c.codigo) << s.err;
        auto j = objetoUnico(s);
        EXPECT_EQ(j["erro"]["codigo"], c.codigo);
        const auto m = j["erro"]["mensagem"].get<std::string>();
        EXPECT_NE(m.find(c.mensagem), std::string::npos) << m;
        // Phrases of the argument parser's default English messages must not leak through.
        for (const char* ingles : {"is required", "not expected", "Directory", "does not exist"})
            EXPECT_EQ(m.find(ingles), std::string::npos) << m;
        // Without --json: the same text, once, on stderr.
        auto t = rodaCli(home.caminho(), c.argumentos);
        // Without --json, nothing is printed on stdout.
        EXPECT_EQ(t.out, "");
        EXPECT_NE(t.err.find(c.mensagem), std::string::npos) << t.err;
    }
}

TEST_F(ConcorrenciaCli, HelpIsPortuguese)
{
    // The top-level help and the help of a subcommand and of a nested subcommand must all be in
    // Portuguese.
    for (const char* args : {"--help", "gerar --help", "tabelas atualizar --help"}) {
        SCOPED_TRACE(args);
        auto s = rodaCli(home.caminho(), args);
        EXPECT_EQ(s.codigo, 0);
        EXPECT_NE(s.out.find("Uso:"), std::string::npos) << s.out;
        EXPECT_NE(s.out.find("mostra esta ajuda e sai"), std::string::npos) << s.out;
        for (const char* ingles :
             {"Usage", "Options", "Print this help", "REQUIRED", "Subcommands", "Positionals"})
            EXPECT_EQ(s.out.find(ingles), std::string::npos) << ingles << "\n" << s.out;
        // The parser's default English placeholder for a text value must not appear as a separate
        // word.
        EXPECT_FALSE(std::regex_search(s.out, std::regex("\\bTEXT\\b"))) << s.out;
    }
}

}  // namespace
}  // namespace orvela::teste
