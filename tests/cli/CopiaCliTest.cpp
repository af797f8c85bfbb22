#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <fstream>

#include "cli/RodaCli.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

long long conta(const std::filesystem::path& home, const char* sql)
{
    Store store{ProgramFolder(home)};
    return store.db().execAndGet(sql).getInt64();
}

TEST(CopiaCli, GravaERestauraAsDeclaracoes)
{
    teste::PastaTemporaria pasta;
    {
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
        store.db().exec(
            "DELETE FROM BD8Vinc WHERE rowid > 10; UPDATE BD8Emp SET NoRazaoEstabelecimento = 'X'");
    }
    auto r = teste::rodaCli(pasta.caminho(), "copia restaurar " + teste::aspasShell(arquivo));
    EXPECT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, "Restauração da cópia bem sucedida.\nBD8Resp 1, BD8Emp 2, BD8Vinc 30 linhas.\n");
    EXPECT_EQ(conta(pasta.caminho(), "SELECT count(*) FROM BD8Vinc"), 30);
    EXPECT_EQ(conta(pasta.caminho(), "SELECT count(*) FROM BD8Emp WHERE NoRazaoEstabelecimento = 'X'"), 0);
}

TEST(CopiaCli, ArquivoRecusadoSaiComDoisEMensagemEmPortugues)
{
    teste::PastaTemporaria pasta;
    {
        Store store(pasta.programa());
        teste::declaracaoLimpa(store, 1, 3);
    }
    const auto lixo = pasta.caminho() / "lixo.bkp";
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
        EXPECT_EQ(r.err.rfind(c.mensagem, 0), 0u) << r.err;
        EXPECT_EQ(conta(pasta.caminho(), "SELECT count(*) FROM BD8Vinc"), 3);
    }
}

TEST(IndexarCli, RecriaOsIndices)
{
    teste::PastaTemporaria pasta;
    {
        Store store(pasta.programa());
        store.db().exec("DROP INDEX main.\"BD8VINC.PX\"");
    }
    auto r = teste::rodaCli(pasta.caminho(), "--json indexar");
    EXPECT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, "{\"ok\": true, \"indices\": 24, \"mensagem\": \"Arquivos indexados com sucesso.\"}\n");
    EXPECT_EQ(conta(pasta.caminho(), "SELECT count(*) FROM sqlite_master WHERE name = 'BD8VINC.PX'"), 1);
}

}  // namespace
