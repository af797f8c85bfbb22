/*
 * Runs `GeracaoDeclaracao` end to end over a store in a temporary folder. Each test first fills
 * the store with a sample declaration. It then calls `executa` with a fixed generation date and
 * hour and inspects the result, the files left in `destino`, and the protocol tables `te8ProID`
 * and `te8ProES`. The cases cover one volume, an establishment with no bonds, a split into
 * volumes, a stop by the user, a write failure and a missing establishment. A last group builds
 * rectification copies with `copiaRetificacao` and generates an 'R' volume from them.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>

#include "core/declfile/GravacaoTeste.h"
#include "core/declfile/ugHashCompara.h"
#include "core/engine/CopiaRetificacao.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

// A progress sink that asks to stop exactly once: at the first poll after the reported step
// reaches `passo_`.
class ParadaNoPasso : public Progresso {
public:
    explicit ParadaNoPasso(long long passo) : passo_(passo) {}
    void avanca(long long a) override { atual_ = a; }
    // The assignment inside the condition sets `pedido_`, so this poll returns true and every
    // later poll returns false.
    bool pararSolicitado() override { return !pedido_ && atual_ >= passo_ && (pedido_ = true); }

private:
    long long passo_;
    long long atual_ = 0;
    bool pedido_ = false;
};

class Geracao : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    Store store{pasta.programa()};
    DialogosRoteirizados dialogos;
    fs::path destino = pasta.caminho() / "saida";

    // The date and hour are fixed so that the protocol rows checked below have known values; a
    // capacity of 0 asks for a single volume.
    ParametrosGeracao parametros(std::uintmax_t capacidade = 0)
    {
        ParametrosGeracao p;
        p.destino = DestinoVolumes{destino, 'C', false, capacidade};
        p.opcoes.dataGeracao = "15012010";
        p.horaGeracao = "101500";
        return p;
    }
    // Returns -1 when the table is absent, which tells "never created or dropped" apart from
    // "created but empty".
    long long linhas(const char* tabela)
    {
        if (!store.existeTabela(tabela))
            return -1;
        // The protocol tables are read through the `te` schema of the store's connection.
        SQLite::Statement st(store.db(), std::string("SELECT count(*) FROM te.") + tabela);
        st.executeStep();
        return st.getColumn(0).getInt64();
    }
    std::vector<std::string> arquivos()
    {
        std::vector<std::string> r;
        if (fs::exists(destino))
            for (auto& e : fs::directory_iterator(destino))
                r.push_back(e.path().filename().string());
        // Sorting makes two listings comparable whatever order the directory is walked in.
        std::sort(r.begin(), r.end());
        return r;
    }
    std::string umaLinha(const std::string& sql)
    {
        SQLite::Statement st(store.db(), sql);
        // Returns "<nada>" when the query yields no row, so the failure message shows that the
        // table was empty.
        return st.executeStep() ? st.getColumn(0).getString() : std::string("<nada>");
    }
};

TEST_F(Geracao, UmVolumeComProtocoloEHash)
{
    declaracaoLimpa(store, 2, 3);
    GeracaoDeclaracao g(store, dialogos);
    auto r = g.executa(parametros());
    ASSERT_EQ(r.resultado, ResultadoGeracao::Sucesso) << r.mensagem;
    ASSERT_EQ(r.volumes.size(), 1u);
    EXPECT_EQ(r.volumes[0].caminho.filename().string(), "Tuka2009_" + cnpj(0) + "0101G.dec");
    EXPECT_TRUE(verificaVolume(r.volumes[0].caminho));
    // Each record takes 552 bytes in the file. Here there are 10 records: record 0, two records 1,
    // six records 2 (2 establishments × 3 bonds) and record 9.
    EXPECT_EQ(fs::file_size(r.volumes[0].caminho), 552u * 10);
    // The protocol holds 2 establishments, 6 bonds and the fixed date and hour from `parametros`.
    EXPECT_EQ(umaLinha("SELECT NuEstabelecimentos || '/' || NuVinculos || '/' || DaGeracao || '/' || HoSenha "
                       "FROM te.te8ProID"),
              "000002/000006/15012010/101500");
    EXPECT_EQ(umaLinha("SELECT group_concat(NuVinculosEstabelecimento) FROM te.te8ProES"), "000003,000003");
}

TEST_F(Geracao, SemEmpregadosGravaRegistros019)
{
    declaracaoLimpa(store, 1, 0);
    GeracaoDeclaracao g(store, dialogos);
    auto p = parametros();
    p.usaSelecao = true;
    p.selecao = {{"2009", cnpj(0), "01"}};
    auto r = g.executa(p);
    ASSERT_EQ(r.resultado, ResultadoGeracao::Sucesso) << r.mensagem;
    // Three records: 0, the establishment's 1, and 9, with no record 2.
    EXPECT_EQ(fs::file_size(r.volumes.at(0).caminho), 552u * 3);
    EXPECT_EQ(linhas("te8ProID"), 1);
    EXPECT_EQ(umaLinha("SELECT NuVinculosEstabelecimento FROM te.te8ProES"), "000000");
}

TEST_F(Geracao, VolumeCheioRepeteORegistro1NoSeguinte)
{
    declaracaoLimpa(store, 1, 8);
    GeracaoDeclaracao g(store, dialogos);
    // Room for five records 1 or 2 a volume.
    auto r = g.executa(parametros(ReservaVolume + 5 * 552));
    ASSERT_EQ(r.resultado, ResultadoGeracao::Sucesso) << r.mensagem;
    ASSERT_EQ(r.volumes.size(), 2u);
    EXPECT_TRUE(r.variosVolumes);
    EXPECT_EQ(r.volumes[0].registros1 + r.volumes[1].registros1, 2);
    EXPECT_EQ(r.volumes[0].registros2 + r.volumes[1].registros2, 8);
    std::string v2 = leArquivo(r.volumes[1].caminho);
    // Byte 22 is the record type, so this reads the type of the second record in the second
    // volume.
    EXPECT_EQ(v2[552 + 22], '1');  // after record 0, the establishment again
    EXPECT_EQ(linhas("te8ProID"), 2);
    // Each volume's protocol row counts only the bonds in that volume: 4 and 4.
    EXPECT_EQ(umaLinha("SELECT group_concat(NuVinculosEstabelecimento) FROM te.te8ProES"), "000004,000004");
}

TEST_F(Geracao, InterrupcaoNaoDeixaVolumeNemProtocolo)
{
    declaracaoLimpa(store, 1, 8);
    // The bond count is taken before the runs, to show that neither run changes `BD8Vinc`.
    const long long antes = contaLinhas(store, Esquema::instancia().tabela("BD8Vinc"));
    {
        ParadaNoPasso p(3);
        // The scripted answer refuses the interruption, so the run goes on and leaves its volume
        // in `destino`.
        dialogos.responde(Resposta::Nao);  // "Deseja interromper?" No: goes on
        GeracaoDeclaracao g(store, dialogos, p);
        EXPECT_EQ(g.executa(parametros()).resultado, ResultadoGeracao::Sucesso);
    }
    {
        // The first volume is complete when the stop comes in the second:
        // the set is whole or absent, so it goes too, and the earlier set stays.
        const auto antesDaParada = arquivos();
        // With five records a volume, step 7 falls inside the second volume.
        ParadaNoPasso p(7);
        dialogos.responde(Resposta::Sim);
        GeracaoDeclaracao g(store, dialogos, p);
        auto r = g.executa(parametros(ReservaVolume + 5 * 552));
        EXPECT_EQ(r.resultado, ResultadoGeracao::Interrompida);
        EXPECT_TRUE(r.volumes.empty());
        // The files of the earlier successful run are still there, and no file of this run is.
        EXPECT_EQ(arquivos(), antesDaParada);
    }
    // After the interrupted run, neither protocol table is left in the store.
    EXPECT_EQ(linhas("te8ProID"), -1);
    EXPECT_EQ(linhas("te8ProES"), -1);
    EXPECT_EQ(contaLinhas(store, Esquema::instancia().tabela("BD8Vinc")), antes);
}

TEST_F(Geracao, FalhaDeGravacaoNaoDeixaNenhumVolume)
{
    declaracaoLimpa(store, 1, 8);
    // The last bond cannot be written: its January amount is not a number.
    store.db().exec(
        "UPDATE BD8Vinc SET VaJaneiroEmpregado = '0001A0000' WHERE NuSequencialRegistro = '000008'");
    GeracaoDeclaracao g(store, dialogos);
    // Five records 1 or 2 a volume: the bad bond falls in the second.
    auto r = g.executa(parametros(ReservaVolume + 5 * 552));
    EXPECT_EQ(r.resultado, ResultadoGeracao::Falha);
    // The failure message names the field that could not be written.
    EXPECT_NE(r.mensagem.find("VaJaneiroEmpregado"), std::string::npos) << r.mensagem;
    // Neither the complete first volume nor any part of the second is left,
    // under its name or a temporary one.
    EXPECT_TRUE(r.volumes.empty());
    EXPECT_TRUE(arquivos().empty());
    EXPECT_EQ(linhas("te8ProID"), -1);
    EXPECT_EQ(linhas("te8ProES"), -1);
}

TEST_F(Geracao, EstabelecimentoSumidoFalha)
{
    declaracaoLimpa(store, 1, 1);
    GeracaoDeclaracao g(store, dialogos);
    auto p = parametros();
    p.usaSelecao = true;
    // The sample has one establishment, so `cnpj(5)` matches nothing in the store.
    p.selecao = {{"2009", cnpj(0), "01"}, {"2009", cnpj(5), "01"}};
    auto r = g.executa(p);
    EXPECT_EQ(r.resultado, ResultadoGeracao::Falha);
    ASSERT_FALSE(dialogos.vistos.empty());
    EXPECT_EQ(dialogos.vistos.back().texto, "Erro na leitura dos dados para gravação do arquivo Tuka2009!");
    EXPECT_TRUE(arquivos().empty());
    EXPECT_EQ(linhas("te8ProID"), -1);
}

// ---- rectification copy -------------------------------------------------------

VinculoEscolhido escolhe(Store& store, const std::string& insc, const std::string& seq)
{
    auto v = seleciona(store, Esquema::instancia().tabela("BD8Vinc"),
                       "CoCgcCeiEstabelecimento = ? AND NuSequencialRegistro = ?", {insc, seq});
    const Registro& r = v.at(0);
    return {r["CoPisPasepEmpregado"],
            r["DaAdmissaoEmpregado"],
            r["NoEmpregado"],
            r["NuSequencialRegistro"],
            r["InInscrEstabelecimento"],
            r["CoCgcVinculado"],
            r["DaDesligamentoEmpregado"],
            r["CoCbo"]};
}

TEST_F(Geracao, CopiaDeRetificacaoGeraVolumeR)
{
    declaracaoLimpa(store, 2, 3);
    std::vector<EstabelecimentoRetificacao> escolha{
        {"2009", cnpj(0), "01", {escolhe(store, cnpj(0), "000001"), escolhe(store, cnpj(0), "000003")}},
        {"2009", cnpj(1), "01", {escolhe(store, cnpj(1), "000005")}}};
    // Twice: the responsible row is replaced, never stacked.
    ASSERT_EQ(copiaRetificacao(store, escolha), "0000");
    ASSERT_EQ(copiaRetificacao(store, escolha), "0000");
    // After the second copy there is still one responsible row, with two establishments and the
    // three chosen bonds.
    EXPECT_EQ(linhas("te8Resp"), 1);
    EXPECT_EQ(linhas("te8Emp"), 2);
    EXPECT_EQ(linhas("te8Vinc"), 3);

    GeracaoDeclaracao g(store, dialogos);
    auto p = parametros();
    p.opcoes.retificacao = true;
    p.opcoes.deCopias = true;
    p.opcoes.crea = "590123456789";
    auto r = g.executa(p);
    ASSERT_EQ(r.resultado, ResultadoGeracao::Sucesso) << r.mensagem;
    ASSERT_EQ(r.volumes.size(), 1u);
    // A rectification volume's name ends in 'R'.
    EXPECT_EQ(r.volumes[0].nome.back(), 'R');
    auto regs = registros(leArquivo(r.volumes[0].caminho));
    std::string tipos;
    for (auto& x : regs)
        tipos += x[22];
    // Record types in file order: 0; the first establishment with its two bonds; the second with
    // its one; then 9.
    EXPECT_EQ(tipos, "0122129");
}

TEST_F(Geracao, CopiaDeRetificacaoRecusaSumidoERepetido)
{
    declaracaoLimpa(store, 1, 2);
    auto v1 = escolhe(store, cnpj(0), "000001");
    ASSERT_EQ(copiaRetificacao(store, {{"2009", cnpj(0), "01", {v1}}}), "0000");
    auto sumido = v1;
    sumido.nome = "Outro Nome";
    // With a changed name the bond is no longer found, which gives code "1925". An establishment
    // absent from the store gives the same code.
    EXPECT_EQ(copiaRetificacao(store, {{"2009", cnpj(0), "01", {sumido}}}), "1925");
    EXPECT_EQ(copiaRetificacao(store, {{"2009", cnpj(3), "01", {}}}), "1925");
    // A bond chosen twice in one establishment gives code "1926".
    EXPECT_EQ(copiaRetificacao(store, {{"2009", cnpj(0), "01", {v1, escolhe(store, cnpj(0), "000002"), v1}}}),
              "1926");
    // A refused copy leaves the earlier one in place.
    EXPECT_EQ(linhas("te8Vinc"), 1);
    EXPECT_EQ(linhas("te8Resp"), 1);
}

}  // namespace
}  // namespace orvela::teste
