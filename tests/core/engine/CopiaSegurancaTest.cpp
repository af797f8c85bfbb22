#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <map>

#include "core/engine/CopiaSeguranca.h"
#include "core/engine/DeclaracaoTeste.h"
#include "support/PastaTemporaria.h"

using namespace orvela;
namespace fs = std::filesystem;

namespace {

using Entrada = std::pair<std::string, std::string>;  // name, content

std::string leArquivo(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<Entrada> entradasDoZip(const fs::path& p)
{
    int erro = 0;
    zip_t* za = zip_open(p.c_str(), ZIP_RDONLY, &erro);
    EXPECT_NE(za, nullptr);
    std::vector<Entrada> r;
    for (zip_int64_t i = 0; za && i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        std::string conteudo(st.size, '\0');
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        EXPECT_EQ(zip_fread(f, conteudo.data(), st.size), zip_int64_t(st.size));
        zip_fclose(f);
        r.push_back({st.name, conteudo});
    }
    if (za)
        zip_discard(za);
    return r;
}

void escreveZip(const fs::path& p, const std::vector<Entrada>& entradas)
{
    int erro = 0;
    zip_t* za = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(za, nullptr);
    for (const auto& [nome, conteudo] : entradas) {
        zip_source_t* s = zip_source_buffer(za, conteudo.data(), conteudo.size(), 0);
        ASSERT_GE(zip_file_add(za, nome.c_str(), s, ZIP_FL_ENC_UTF_8), 0) << nome;
    }
    ASSERT_EQ(zip_close(za), 0);
}

std::string sha256(const std::string& dados)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(dados.data(), dados.size(), md, &n, EVP_sha256(), nullptr);
    char hex[3];
    std::string r;
    for (unsigned i = 0; i < n; ++i) {
        snprintf(hex, sizeof hex, "%02x", md[i]);
        r += hex;
    }
    return r;
}

std::string trocaLinha(std::string manifesto, const std::string& chave, const std::string& valor)
{
    auto i = manifesto.find(chave + "=");
    auto fim = manifesto.find('\n', i);
    return manifesto.replace(i, fim - i, chave + "=" + valor);
}

class CopiaSegurancaTest : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};
    fs::path copia = pasta.caminho() / "Tuka2009_backup.bkp";

    void SetUp() override { teste::declaracaoLimpa(store, 2, 20); }

    // Every row of the three tables, every column, in a fixed order.
    std::vector<std::string> conteudo()
    {
        std::vector<std::string> r;
        for (const char* t : {"BD8Resp", "BD8Emp", "BD8Vinc"}) {
            SQLite::Statement st(store.db(),
                                 std::string("SELECT * FROM main.") + t + " ORDER BY 1, 2, 3, 4, 5, 6");
            while (st.executeStep()) {
                std::string l = t;
                for (int i = 0; i < st.getColumnCount(); ++i)
                    l += "|" + st.getColumn(i).getString();
                r.push_back(l);
            }
        }
        return r;
    }
    void alteraStore()
    {
        store.db().exec("DELETE FROM BD8Vinc WHERE rowid % 3 = 0");
        store.db().exec("UPDATE BD8Emp SET NoRazaoEstabelecimento = 'OUTRO NOME'");
        store.db().exec("DELETE FROM BD8Resp");
    }
    ino_t inode()
    {
        struct stat st {};
        stat((pasta.caminho() / "dados" / "orvela.db").c_str(), &st);
        return st.st_ino;
    }
};

TEST_F(CopiaSegurancaTest, GravaAlteraERestauraDeixaAsTabelasComoNaCopia)
{
    const auto original = conteudo();
    auto g = gravaCopiaSeguranca(store, copia);
    ASSERT_TRUE(g.ok()) << g.detalhe;
    EXPECT_EQ(g.mensagem, "Gravação da cópia bem sucedida.");
    EXPECT_FALSE(fs::exists(copia.string() + ".gravando"));

    // The archive: the manifest and the snapshot, nothing else; the manifest
    // counts what the snapshot holds and carries its hash.
    auto entradas = entradasDoZip(copia);
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_EQ(entradas[0].first, "manifesto.txt");
    EXPECT_EQ(entradas[1].first, "orvela.db");
    const std::string& m = entradas[0].second;
    EXPECT_NE(m.find("titulo=Tuka2009\n"), std::string::npos);
    EXPECT_NE(m.find("ano_base=2009\n"), std::string::npos);
    EXPECT_NE(m.find("linhas_BD8Resp=1\nlinhas_BD8Emp=2\nlinhas_BD8Vinc=40\n"), std::string::npos) << m;
    EXPECT_NE(m.find("sha256=" + sha256(entradas[1].second) + "\n"), std::string::npos) << m;

    const auto arquivoStore = inode();
    alteraStore();
    ASSERT_NE(conteudo(), original);

    auto r = restauraCopiaSeguranca(store, copia);
    ASSERT_TRUE(r.ok()) << r.mensagem << " " << r.detalhe;
    EXPECT_EQ(r.mensagem, "Restauração da cópia bem sucedida.");
    EXPECT_EQ(conteudo(), original);
    EXPECT_EQ(inode(), arquivoStore);  // the tables were replaced, not the file
    EXPECT_FALSE(fs::exists(pastaTrabalhoRestauracao(store.pasta())));
    EXPECT_EQ(store.db().execAndGet("PRAGMA integrity_check").getString(), "ok");

    // Any mix of capitals in the extension is accepted.
    const fs::path maiuscula = pasta.caminho() / "COPIA.BkP";
    fs::copy_file(copia, maiuscula);
    alteraStore();
    EXPECT_TRUE(restauraCopiaSeguranca(store, maiuscula).ok());
    EXPECT_EQ(conteudo(), original);
}

TEST_F(CopiaSegurancaTest, CopiaSemAsColunasDeDescricaoRestauraComOuSemAtualizacao)
{
    // A backup made before the description columns existed.
    ASSERT_TRUE(gravaCopiaSeguranca(store, copia).ok());
    auto entradas = entradasDoZip(copia);
    const fs::path antigo = pasta.caminho() / "antigo.db";
    {
        std::ofstream(antigo, std::ios::binary) << entradas[1].second;
        SQLite::Database db(antigo.string(), SQLite::OPEN_READWRITE);
        db.exec("ALTER TABLE BD8Emp DROP COLUMN TxtCnae; ALTER TABLE BD8Vinc DROP COLUMN TxtCBO");
        db.exec("VACUUM");
    }
    const std::string banco = leArquivo(antigo);
    const std::string manifesto = trocaLinha(entradas[0].second, "sha256", sha256(banco));
    store.db().exec("UPDATE BD8Emp SET TxtCnae = 'X'; UPDATE BD8Vinc SET TxtCBO = 'Y'");
    for (const char* nome : {"Tuka2009_noupdate.bkp", "velho.bkp"}) {
        escreveZip(pasta.caminho() / nome, {{"manifesto.txt", manifesto}, {"orvela.db", banco}});
        store.db().exec("UPDATE BD8Vinc SET NoEmpregado = 'MUDADO'");
        auto r = restauraCopiaSeguranca(store, pasta.caminho() / nome);
        ASSERT_TRUE(r.ok()) << nome << ": " << r.detalhe;
        EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM BD8Vinc WHERE NoEmpregado = 'MUDADO'").getInt(),
                  0);
        EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM BD8Emp WHERE TxtCnae = ''").getInt(), 2)
            << nome;
        EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM BD8Vinc WHERE TxtCBO = ''").getInt(), 40)
            << nome;
    }
}

// A backup whose snapshot is a store written before its files carried a
// version (and before one of today's columns): the restore brings it up by
// the store's own upgrade steps and keeps every row and value.
TEST_F(CopiaSegurancaTest, CopiaDaVersaoMaisAntigaEhAtualizadaAoSerRestaurada)
{
    const fs::path antigo = pasta.caminho() / "antigo.db";
    fs::copy_file(fs::path(ORVELA_TEST_FIXTURES) / "loja-sem-versao" / "orvela.db", antigo);
    const char* tabelas[] = {"BD8Resp", "BD8Emp", "BD8Vinc"};
    // What the restored tables must hold, read straight from the old file:
    // each of today's columns in the store's order, "" where the file has none.
    std::vector<std::string> esperado;
    std::map<std::string, long long> linhas;
    {
        SQLite::Database db(antigo.string(), SQLite::OPEN_READWRITE);
        ASSERT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 0);
        db.exec("ALTER TABLE BD8Vinc DROP COLUMN TxUsoEmpregado; VACUUM");
        for (const char* t : tabelas) {
            std::string colunas;
            SQLite::Statement c(store.db(),
                                std::string("SELECT name FROM pragma_table_info('") + t + "', 'main')");
            while (c.executeStep()) {
                const std::string nome = c.getColumn(0).getString();
                SQLite::Statement tem(db, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
                tem.bind(1, t);
                tem.bind(2, nome);
                colunas += (colunas.empty() ? "" : ", ") + (tem.executeStep() ? "\"" + nome + "\"" : "''");
            }
            SQLite::Statement st(db, "SELECT " + colunas + " FROM " + t + " ORDER BY 1, 2, 3, 4, 5, 6");
            while (st.executeStep()) {
                std::string l = t;
                for (int i = 0; i < st.getColumnCount(); ++i)
                    l += "|" + st.getColumn(i).getString();
                esperado.push_back(l);
                ++linhas[t];
            }
        }
    }
    ASSERT_EQ(linhas["BD8Vinc"], 5);
    ASSERT_TRUE(gravaCopiaSeguranca(store, copia).ok());
    const std::string banco = leArquivo(antigo);
    std::string manifesto = entradasDoZip(copia)[0].second;
    manifesto = trocaLinha(manifesto, "versao_esquema", "0");
    manifesto = trocaLinha(manifesto, "sha256", sha256(banco));
    for (const char* t : tabelas)
        manifesto = trocaLinha(manifesto, std::string("linhas_") + t, std::to_string(linhas[t]));
    escreveZip(copia, {{"manifesto.txt", manifesto}, {"orvela.db", banco}});

    auto r = restauraCopiaSeguranca(store, copia);
    ASSERT_TRUE(r.ok()) << r.mensagem << " " << r.detalhe;
    EXPECT_EQ(conteudo(), esperado);
    EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM BD8Vinc WHERE TxUsoEmpregado = ''").getInt(), 5);
    EXPECT_EQ(store.db().execAndGet("PRAGMA integrity_check").getString(), "ok");
}

TEST_F(CopiaSegurancaTest, ArquivoTruncadoCorrompidoOuHostilEhRecusadoSemTocarNoStore)
{
    ASSERT_TRUE(gravaCopiaSeguranca(store, copia).ok());
    const auto boas = entradasDoZip(copia);
    const std::string manifesto = boas[0].second, banco = boas[1].second;
    const std::string bruto = leArquivo(copia);
    const fs::path d = pasta.caminho();

    // Each hostile archive, written before the store is touched.
    auto zipCom = [&](const char* nome, std::vector<Entrada> e) {
        escreveZip(d / nome, e);
        return d / nome;
    };
    std::string corrompido = bruto;
    for (size_t i = bruto.size() / 2; i < bruto.size() / 2 + 64; ++i)
        corrompido[i] = char(corrompido[i] ^ 0x5a);
    std::ofstream(d / "corrompido.bkp", std::ios::binary) << corrompido;
    std::ofstream(d / "truncado.bkp", std::ios::binary) << bruto.substr(0, bruto.size() / 2);
    std::ofstream(d / "copia.zip", std::ios::binary) << bruto;
    std::string lixo(4096, 'x');
    std::string versaoNova;
    {
        const fs::path p = d / "nova.db";
        std::ofstream(p, std::ios::binary) << banco;
        {
            SQLite::Database db(p.string(), SQLite::OPEN_READWRITE);
            db.exec("PRAGMA user_version = 99");
        }
        versaoNova = leArquivo(p);
    }
    const std::string manifestoNovo =
        trocaLinha(trocaLinha(manifesto, "sha256", sha256(versaoNova)), "versao_esquema", "99");

    struct Caso {
        fs::path arquivo;
        const char* mensagem;
        LimitesCopia limites = {};
    };
    LimitesCopia pequeno;
    pequeno.banco = banco.size() - 1;
    const Caso casos[] = {
        {d / "copia.zip", textos_copia::kExtensaoInvalida},
        {d / "nao-existe.bkp", textos_copia::kInexistente},
        {d / "truncado.bkp", textos_copia::kNaoEhCopia},
        {d / "corrompido.bkp", textos_copia::kErroRestauracao},
        {zipCom("extra.bkp", {boas[0], boas[1], {"leiame.txt", "oi"}}), textos_copia::kNaoEhCopia},
        {zipCom("subida.bkp", {boas[0], {"../orvela.db", banco}}), textos_copia::kNaoEhCopia},
        {zipCom("absoluto.bkp", {boas[0], {"/tmp/orvela.db", banco}}), textos_copia::kNaoEhCopia},
        {zipCom("sem-banco.bkp", {boas[0]}), textos_copia::kNaoEhCopia},
        {copia, textos_copia::kNaoEhCopia, pequeno},
        {zipCom("2008.bkp", {{"manifesto.txt", trocaLinha(manifesto, "titulo", "Tuka2008")}, boas[1]}),
         textos_copia::kNaoEhCopia},
        {zipCom("soma.bkp",
                {{"manifesto.txt", trocaLinha(manifesto, "sha256", std::string(64, '0'))}, boas[1]}),
         textos_copia::kErroRestauracao},
        {zipCom("lixo.bkp",
                {{"manifesto.txt", trocaLinha(manifesto, "sha256", sha256(lixo))}, {"orvela.db", lixo}}),
         textos_copia::kErroRestauracao},
        {zipCom("linhas.bkp", {{"manifesto.txt", trocaLinha(manifesto, "linhas_BD8Vinc", "41")}, boas[1]}),
         textos_copia::kErroRestauracao},
        {zipCom("versao.bkp", {{"manifesto.txt", manifestoNovo}, {"orvela.db", versaoNova}}),
         textos_copia::kNaoEhCopia},
    };

    store.db().exec("UPDATE BD8Emp SET NoRazaoEstabelecimento = 'DEPOIS DA COPIA'");
    const auto antes = conteudo();
    for (const auto& c : casos) {
        auto r = restauraCopiaSeguranca(store, c.arquivo, semProgresso(), c.limites);
        EXPECT_EQ(r.situacao, SituacaoCopia::Recusada) << c.arquivo << ": " << r.detalhe;
        EXPECT_EQ(r.mensagem, c.mensagem) << c.arquivo << ": " << r.detalhe;
        EXPECT_EQ(conteudo(), antes) << c.arquivo;
        EXPECT_FALSE(fs::exists(pastaTrabalhoRestauracao(store.pasta()))) << c.arquivo;
    }
    EXPECT_FALSE(fs::exists(d / "orvela.db"));
    EXPECT_FALSE(fs::exists("/tmp/orvela.db"));
}

struct ParaNoMeio : Progresso {
    long long limite;
    long long visto = 0;
    explicit ParaNoMeio(long long l) : limite(l) {}
    void avanca(long long a) override { visto = a; }
    bool pararSolicitado() override { return visto >= limite; }
};

TEST_F(CopiaSegurancaTest, ParadaNoMeioNaoDeixaArquivoNemMudaOStore)
{
    ParaNoMeio paraGravacao(200);
    EXPECT_EQ(gravaCopiaSeguranca(store, copia, paraGravacao).situacao, SituacaoCopia::Cancelada);
    EXPECT_FALSE(fs::exists(copia));
    EXPECT_FALSE(fs::exists(copia.string() + ".gravando"));

    ASSERT_TRUE(gravaCopiaSeguranca(store, copia).ok());
    alteraStore();
    const auto antes = conteudo();
    ParaNoMeio paraRestauracao(1);
    EXPECT_EQ(restauraCopiaSeguranca(store, copia, paraRestauracao).situacao, SituacaoCopia::Cancelada);
    EXPECT_EQ(conteudo(), antes);
}

}  // namespace
