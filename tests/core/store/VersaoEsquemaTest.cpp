#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/store/SchemaVersao.h"
#include "core/store/Store.h"
#include "core/store/VerificacaoInicial.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;
using namespace orvela;

namespace {

// A store written by the program before its files carried a version: the
// reference declaration, a consistency run and a generation run (so the
// protocol and error tables have rows too). Its reference file is left out:
// the store loads a new one.
const fs::path kLojaSemVersao = fs::path(ORVELA_TEST_FIXTURES) / "loja-sem-versao";

using Linhas = std::map<std::string, std::vector<std::string>>;

// Every row of every table of one file, each as "column=value|...".
Linhas linhas(SQLite::Database& db, const std::string& esquema)
{
    Linhas r;
    std::vector<std::string> tabelas;
    SQLite::Statement t(db,
                        "SELECT name FROM " + esquema + ".sqlite_master WHERE type = 'table' ORDER BY name");
    while (t.executeStep())
        tabelas.push_back(t.getColumn(0).getString());
    for (const auto& nome : tabelas) {
        auto& lista = r[nome];
        SQLite::Statement st(db, "SELECT * FROM " + esquema + ".\"" + nome + "\" ORDER BY rowid");
        while (st.executeStep()) {
            std::string s;
            for (int i = 0; i < st.getColumnCount(); ++i)
                s += std::string(st.getColumnName(i)) + "=" + st.getColumn(i).getString() + "|";
            lista.push_back(s);
        }
    }
    return r;
}

int versao(const fs::path& arquivo)
{
    SQLite::Database db(arquivo.string(), SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA user_version").getInt();
}

class VersaoEsquema : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dados());
        for (const char* a : {"orvela.db", "trabalho.db"})
            fs::copy_file(kLojaSemVersao / a, dados() / a);
    }
    fs::path dados() const { return pasta.caminho() / "dados"; }
    Linhas antes(const char* arquivo)
    {
        SQLite::Database db((dados() / arquivo).string(), SQLite::OPEN_READWRITE);
        return linhas(db, "main");
    }
    void executa(const char* arquivo, const std::string& sql)
    {
        SQLite::Database db((dados() / arquivo).string(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }

    teste::PastaTemporaria pasta;
};

TEST_F(VersaoEsquema, LojaSemVersaoPassaAVersaoAtualSemPerderLinhas)
{
    ASSERT_EQ(versao(dados() / "orvela.db"), 0);
    ASSERT_EQ(versao(dados() / "trabalho.db"), 0);
    const Linhas declaracao = antes("orvela.db");
    const Linhas trabalho = antes("trabalho.db");
    // What the fixture holds, counted when it was made.
    EXPECT_EQ(declaracao.at("BD8Resp").size(), 1u);
    EXPECT_EQ(declaracao.at("BD8Emp").size(), 2u);
    EXPECT_EQ(declaracao.at("BD8Vinc").size(), 5u);
    EXPECT_EQ(trabalho.at("te8ProES").size(), 2u);
    EXPECT_EQ(trabalho.at("te8ProID").size(), 1u);

    for (int vez = 0; vez < 2; ++vez) {  // the second opening finds nothing to do
        Store store(pasta.programa());
        EXPECT_EQ(versaoBanco(store, Banco::Declaracao), kVersaoEsquema);
        EXPECT_EQ(versaoBanco(store, Banco::Referencia), kVersaoEsquema);
        EXPECT_EQ(versaoBanco(store, Banco::Trabalho), kVersaoEsquema);
        EXPECT_EQ(linhas(store.db(), "main"), declaracao);
        EXPECT_EQ(linhas(store.db(), "te"), trabalho);
        DialogosRoteirizados d;
        EXPECT_TRUE(verificaArquivosObrigatorios(store, d).ok);
    }
    EXPECT_EQ(versao(dados() / "orvela.db"), kVersaoEsquema);
}

TEST_F(VersaoEsquema, NovaLojaJaNasceNaVersaoAtual)
{
    teste::PastaTemporaria nova;
    Store store(nova.programa());
    for (Banco b : {Banco::Declaracao, Banco::Referencia, Banco::Trabalho})
        EXPECT_EQ(versaoBanco(store, b), kVersaoEsquema);
}

// Two programs opening the same old store at once: one upgrades, the other
// waits and finds the files up to date; neither fails nor loses a row.
TEST_F(VersaoEsquema, DuasAberturasAoMesmoTempoAtualizamUmaVez)
{
    {
        Store primeira(pasta.programa());  // makes the reference file
    }
    for (const char* a : {"orvela.db", "referencia.db", "trabalho.db"})
        executa(a, "PRAGMA user_version = 0");
    executa("orvela.db", "ALTER TABLE BD8Vinc DROP COLUMN TxUsoEmpregado");
    const auto vinculos = antes("orvela.db").at("BD8Vinc").size();

    std::string erros[2];
    std::thread t[2];
    for (int i = 0; i < 2; ++i)
        t[i] = std::thread([&, i] {
            try {
                Store s(pasta.programa());
            } catch (const std::exception& e) {
                erros[i] = e.what();
            }
        });
    for (auto& x : t)
        x.join();
    EXPECT_EQ(erros[0], "");
    EXPECT_EQ(erros[1], "");
    Store store(pasta.programa());
    for (Banco b : {Banco::Declaracao, Banco::Referencia, Banco::Trabalho})
        EXPECT_EQ(versaoBanco(store, b), kVersaoEsquema);
    EXPECT_TRUE(colunasAusentes(store, Esquema::instancia().tabela("BD8Vinc")).empty());
    EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM BD8Vinc").getInt64(), (long long)vinculos);
}

// A file of an older program that lacks a table or columns gets them, empty,
// and keeps every row and value it had.
TEST_F(VersaoEsquema, TabelasEColunasQueFaltamSaoCriadasVazias)
{
    executa("orvela.db", "ALTER TABLE BD8Vinc DROP COLUMN TxUsoEmpregado; "
                         "ALTER TABLE BD8Vinc DROP COLUMN InSindicalizadoVinculo; "
                         "ALTER TABLE BD8Emp DROP COLUMN InAvisoCnae; DROP TABLE BD8Resp");
    executa("trabalho.db", "ALTER TABLE te8ProES DROP COLUMN DaEncerramentoAtividade");
    const Linhas vinculos = antes("orvela.db");
    const Linhas trabalho = antes("trabalho.db");

    Store store(pasta.programa());
    EXPECT_TRUE(store.existeTabela("BD8Resp"));
    for (const char* t : {"BD8Vinc", "BD8Emp", "BD8Resp", "te8ProES"})
        EXPECT_TRUE(colunasAusentes(store, Esquema::instancia().tabela(t)).empty()) << t;
    EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM BD8Resp").getInt(), 0);

    // The old columns keep their values; the new ones read empty.
    SQLite::Statement st(store.db(), "SELECT CoPisPasepEmpregado, NoEmpregado, TxUsoEmpregado, "
                                     "InSindicalizadoVinculo FROM BD8Vinc ORDER BY rowid");
    std::vector<std::string> lidos;
    while (st.executeStep()) {
        lidos.push_back(st.getColumn(0).getString() + " " + st.getColumn(1).getString());
        EXPECT_EQ(st.getColumn(2).getString(), "");
        EXPECT_EQ(st.getColumn(3).getString(), "");
    }
    // A logical column comes back unset.
    SQLite::Statement e(store.db(), "SELECT NoRazaoEstabelecimento, InAvisoCnae FROM BD8Emp ORDER BY rowid");
    ASSERT_TRUE(e.executeStep());
    EXPECT_EQ(e.getColumn(0).getString(), "Padaria Pao de Acucar & Cia Ltda");
    EXPECT_TRUE(e.getColumn(1).isNull());
    ASSERT_EQ(lidos.size(), vinculos.at("BD8Vinc").size());
    for (size_t i = 0; i < lidos.size(); ++i) {
        const auto& antiga = vinculos.at("BD8Vinc")[i];
        EXPECT_NE(antiga.find("CoPisPasepEmpregado=" + lidos[i].substr(0, 11) + "|"), std::string::npos);
    }
    EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM te.te8ProES").getInt(),
              int(trabalho.at("te8ProES").size()));
}

TEST_F(VersaoEsquema, ArquivoDeVersaoMaisNovaNaoEhAbertoNemAlterado)
{
    executa("trabalho.db", "PRAGMA user_version = 7");
    const Linhas declaracao = antes("orvela.db");
    try {
        Store store(pasta.programa());
        FAIL() << "a loja foi aberta";
    } catch (const ErroVersaoEsquema& e) {
        EXPECT_NE(std::string(e.what()).find("trabalho.db"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("versão mais nova"), std::string::npos) << e.what();
    }
    EXPECT_EQ(versao(dados() / "trabalho.db"), 7);
    EXPECT_EQ(versao(dados() / "orvela.db"), 0);
    EXPECT_EQ(antes("orvela.db"), declaracao);
}

// A declaration file attached beside the store (a copy being restored) goes
// through the same upgrade steps: the old fixture, short of a column and a
// table, comes out at this version with every row; a newer one is refused
// and left alone.
TEST_F(VersaoEsquema, ArquivoAnexadoPassaPelosMesmosPassos)
{
    const fs::path copia = pasta.caminho() / "copia.db";
    fs::copy_file(kLojaSemVersao / "orvela.db", copia);
    {
        SQLite::Database db(copia.string(), SQLite::OPEN_READWRITE);
        db.exec("ALTER TABLE BD8Vinc DROP COLUMN TxUsoEmpregado; DROP TABLE BD8Resp");
    }
    const Linhas antigas = [&] {
        SQLite::Database db(copia.string(), SQLite::OPEN_READONLY);
        return linhas(db, "main");
    }();
    teste::PastaTemporaria nova;
    Store store(nova.programa());
    SQLite::Statement anexa(store.db(), "ATTACH DATABASE ? AS copia");
    anexa.bind(1, copia.string());
    anexa.exec();
    {
        SQLite::Transaction tr(store.db());
        atualizaEsquemaAnexo(store, Banco::Declaracao, "copia");
        tr.commit();
    }
    EXPECT_EQ(store.db().execAndGet("PRAGMA copia.user_version").getInt(), kVersaoEsquema);
    for (const char* t : {"BD8Resp", "BD8Emp", "BD8Vinc"})
        EXPECT_TRUE(colunasAusentes(store, Esquema::instancia().tabela(t), "copia").empty()) << t;
    EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM copia.BD8Vinc WHERE TxUsoEmpregado = ''").getInt(),
              int(antigas.at("BD8Vinc").size()));
    EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM copia.BD8Emp").getInt(),
              int(antigas.at("BD8Emp").size()));
    // The store's own file is not touched.
    EXPECT_EQ(store.db().execAndGet("SELECT count(*) FROM main.BD8Vinc").getInt(), 0);

    store.db().exec("PRAGMA copia.user_version = 7");
    EXPECT_THROW(atualizaEsquemaAnexo(store, Banco::Declaracao, "copia"), ErroVersaoEsquema);
    EXPECT_EQ(store.db().execAndGet("PRAGMA copia.user_version").getInt(), 7);
}

// The start-up check looks at columns too: a reference table without one of
// its columns is reported as the missing table.
TEST(VerificacaoColunas, TabelaDeReferenciaSemUmaColunaFalhaNaPartida)
{
    teste::PastaTemporaria pasta;
    Store store(pasta.programa());
    store.liberaReferencia(true);
    store.db().exec("ALTER TABLE ref.tb8NACIO DROP COLUMN NoNacionalidade");
    store.liberaReferencia(false);
    DialogosRoteirizados d;
    auto r = verificaArquivosObrigatorios(store, d);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.tabelaAusente, "tb8NACIO");
    EXPECT_EQ(r.colunaAusente, "NoNacionalidade");
    EXPECT_TRUE(r.indicesRecriados.empty());
}

}  // namespace
