// Kills a process in the middle of each maintenance operation on a
// 50,000-bond declaration and checks that the store is either exactly as
// before or exactly as after, and sound.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

#include "core/engine/CopiaSeguranca.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/store/Manutencao.h"
#include "support/PastaTemporaria.h"

using namespace orvela;
namespace fs = std::filesystem;

namespace {

// 5 establishments times 10,000 bonds gives the 50,000-bond declaration. Each test works on a
// different establishment index, from 0 to 4.
constexpr int kEstabelecimentos = 5;
constexpr long kVinculosPorEstab = 10000;

ChaveEstabelecimento estab(int i)
{
    return {"2009", teste::cnpj(i), "01"};
}

// A digest of every row of the three declaration tables, in storage order.
std::string digest(Store& store)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
    for (const char* t : {"BD8Resp", "BD8Emp", "BD8Vinc"}) {
        SQLite::Statement st(store.db(), std::string("SELECT * FROM main.") + t + " ORDER BY rowid");
        while (st.executeStep()) {
            for (int i = 0; i < st.getColumnCount(); ++i) {
                std::string v = st.getColumn(i).getString();
                // The 0x1f separator after each value keeps the rows ("ab","c") and ("a","bc")
                // from hashing alike.
                v += '\x1f';
                EVP_DigestUpdate(ctx.get(), v.data(), v.size());
            }
            EVP_DigestUpdate(ctx.get(), "\n", 1);
        }
    }
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    EVP_DigestFinal_ex(ctx.get(), md, &n);
    // Holds the raw digest bytes, not hex; they are only compared for equality.
    return std::string(reinterpret_cast<char*>(md), n);
}

void copiaPasta(const fs::path& de, const fs::path& para)
{
    fs::create_directories(para / "dados");
    for (const char* f : {"orvela.db", "referencia.db", "trabalho.db"})
        fs::copy_file(de / "dados" / f, para / "dados" / f, fs::copy_options::overwrite_existing);
}

class InterrupcaoTest : public ::testing::Test {
protected:
    // A single base folder holds the declaration for the whole suite. It is built once, in
    // SetUpTestSuite, and each run works on a copy of it.
    static inline teste::PastaTemporaria* base = nullptr;
    // Digest of the untouched base; every interrupted run must end either here or at the completed
    // state.
    static inline std::string antes;

    static void SetUpTestSuite()
    {
        base = new teste::PastaTemporaria;
        Store store(base->programa());
        teste::declaracaoLimpa(store, kEstabelecimentos, kVinculosPorEstab);
        antes = digest(store);
    }
    static void TearDownTestSuite()
    {
        delete base;
        base = nullptr;
    }

    using Operacao = std::function<void(Store&)>;

    // Runs the operation to the end on a copy: the state a completed run leaves.
    std::string depoisDe(const Operacao& op)
    {
        teste::PastaTemporaria p;
        copiaPasta(base->caminho(), p.caminho());
        Store store(p.programa());
        op(store);
        return digest(store);
    }

    // Kills a child running the operation after each delay; returns how many
    // kills landed before the operation had finished.
    int mataEmVariosPontos(const Operacao& op, const std::string& depois)
    {
        int interrompidas = 0;
        // Delays in milliseconds between the child starting the operation and the kill; the short
        // ones aim inside the operation.
        for (int atraso : {0, 3, 10, 30, 100, 300}) {
            teste::PastaTemporaria p;
            copiaPasta(base->caminho(), p.caminho());
            int canal[2];
            EXPECT_EQ(pipe(canal), 0);
            const pid_t filho = fork();
            if (filho == 0) {
                close(canal[0]);
                try {
                    Store store(p.programa());
                    // Sends "i" only after the store is open, so the delay counts from the start
                    // of the operation and not from the opening.
                    if (write(canal[1], "i", 1) != 1)
                        _exit(3);
                    op(store);
                    if (write(canal[1], "f", 1) != 1)
                        _exit(3);
                } catch (...) {
                    // Distinct exit codes set apart a failed pipe write (3), an exception (4) and
                    // success (0); _exit skips the child's static destructors.
                    _exit(4);
                }
                _exit(0);
            }
            close(canal[1]);
            char c = 0;
            EXPECT_EQ(read(canal[0], &c, 1), 1);  // the child has opened the store and starts
            std::this_thread::sleep_for(std::chrono::milliseconds(atraso));
            kill(filho, SIGKILL);
            int estado = 0;
            waitpid(filho, &estado, 0);
            // The parent has closed its write end, so once the child is dead the read returns 0
            // unless "f" was written. No "f" means the kill landed before the operation finished.
            if (read(canal[0], &c, 1) != 1)
                ++interrompidas;
            close(canal[0]);

            // Reopening the store is what must recover any half-written state before the checks.
            Store store(p.programa());
            EXPECT_EQ(store.db().execAndGet("PRAGMA integrity_check").getString(), "ok") << atraso << " ms";
            const std::string agora = digest(store);
            EXPECT_TRUE(agora == antes || agora == depois) << "estado intermediário após " << atraso << " ms";
        }
        return interrompidas;
    }

    void verifica(const Operacao& op)
    {
        const std::string depois = depoisDe(op);
        // If the operation left the digest unchanged, the before and after states could not be
        // told apart, and the check below would prove nothing.
        ASSERT_NE(depois, antes);
        const int interrompidas = mataEmVariosPontos(op, depois);
        std::cout << "  " << interrompidas << " de 6 mortes durante a operação\n";
        // At least one of the 6 kills must land mid-operation, or the run exercised no
        // interruption.
        EXPECT_GT(interrompidas, 0) << "nenhuma morte caiu durante a operação";
    }
};

TEST_F(InterrupcaoTest, ExclusaoMultipla)
{
    verifica([](Store& s) {
        std::vector<ChaveVinculo> marcados;
        auto itens = listaVinculosComChave(s, estab(0), "0");
        // Marks every second bond of establishment 0, i.e. indices 0, 2, 4 and so on.
        for (size_t i = 0; i < itens.size(); i += 2)
            marcados.push_back(itens[i].chave);
        excluiVinculosMarcados(s, estab(0), marcados);
    });
}

TEST_F(InterrupcaoTest, Transferencia)
{
    verifica([](Store& s) {
        std::vector<ChaveVinculo> todos;
        for (auto& i : listaVinculosComChave(s, estab(1), "0"))
            todos.push_back(i.chave);
        transfereVinculos(s, estab(1), {"2009", "00123456789012", "00"}, "3", todos);
    });
}

TEST_F(InterrupcaoTest, AlteracaoDoTipoDeVinculo)
{
    verifica([](Store& s) { alteraTipoVinculo(s, estab(2), "35"); });
}

TEST_F(InterrupcaoTest, ExclusaoDeEstabelecimento)
{
    verifica([](Store& s) { excluiDeclaracao(s, estab(3)); });
}

TEST_F(InterrupcaoTest, Restauracao)
{
    // A backup of another declaration: one establishment fewer, other names.
    teste::PastaTemporaria outra;
    copiaPasta(base->caminho(), outra.caminho());
    const fs::path arquivo = outra.caminho() / "Tuka2009_backup.bkp";
    {
        Store s(outra.programa());
        // Dropping establishment 4 and renaming every employee makes the backup's digest differ
        // from the base, so a restore is a real change.
        excluiDeclaracao(s, estab(4));
        s.db().exec("UPDATE BD8Vinc SET NoEmpregado = 'RESTAURADO ' || rowid");
        ASSERT_TRUE(gravaCopiaSeguranca(s, arquivo).ok());
    }
    verifica([&](Store& s) { ASSERT_TRUE(restauraCopiaSeguranca(s, arquivo).ok()); });
}

}  // namespace
