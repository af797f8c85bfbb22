#include <gtest/gtest.h>

#include <filesystem>

#include "core/engine/ConsistenciaDeclaracao.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "core/rules/CriticaResponsavel.h"
#include "core/rules/Referencias.h"
#include "core/store/Responsavel.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

// A responsible party typed field by field (the window or `responsavel
// definir`): only what the window shows, then its checks and what it does
// before posting.
Registro responsavelDigitado(Store& store)
{
    const Tabela& t = Esquema::instancia().tabela("BD8Resp");
    const Registro limpo = responsavelLimpo(t);
    Registro r(t);
    for (const char* campo :
         {"InInscrResponsavel", "CoCgcCeiResponsavel", "NoResponsavelArquivo", "EdLogradouroRespArquivo",
          "NuLogradouroRespArquivo", "TxComplementoRespArquivo", "NoBairroRespArquivo", "CoCepRespArquivo",
          "CoMunicipioRespArquivo", "NuFoneDDD", "NuFoneAssinante", "TxEMailRespArquivo", "CoCpfResponsavel",
          "NoResponsavelDeclaracao", "DaNascimentoRespArquivo"})
        r[campo] = limpo[campo];
    Referencias ref(store);
    if (auto f = criticaResponsavel(r, ref))
        ADD_FAILURE() << f->campo << " " << f->codigo;
    normalizaResponsavel(r);
    return r;
}

// Asks to stop at the first record.
class ParaLogo : public Progresso {
public:
    bool pararSolicitado() override { return !pedido_ && (pedido_ = true); }

private:
    bool pedido_ = false;
};

class ResponsavelDigitado : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    Store store{pasta.programa()};
    DialogosRoteirizados dialogos;

    void SetUp() override
    {
        declaracaoLimpa(store, 1, 2);
        store.db().exec("DELETE FROM BD8Resp");
        gravaPrimeiroResponsavel(store, responsavelDigitado(store));
    }

    // The rows the run wrote for the responsible record.
    std::string achadosDoResponsavel(std::optional<std::string> dataGeracao)
    {
        ParametrosConsistencia p;
        p.anoBase = "2009";
        p.verificaResponsavel = true;
        p.dataGeracao = std::move(dataGeracao);
        ConsistenciaDeclaracao(store, dialogos).executa(p);
        std::vector<Ocorrencia> r;
        for (const auto& o : ocorrencias(store))
            if (o.tipo == "0")
                r.push_back(o);
        return descreve(r);
    }
    std::string guardado(const char* campo) { return lePrimeiroResponsavel(store).value()[campo]; }
};

TEST_F(ResponsavelDigitado, CamposQueNenhumaJanelaMostraTemOValorDoArquivo)
{
    EXPECT_EQ(guardado("InRetificacao"), "0");
    EXPECT_EQ(guardado("DaRetificacao"), "00000000");
    EXPECT_EQ(guardado("CoCrea"), "000000000000");
    // No date is made up: a generation records it.
    EXPECT_EQ(guardado("DaGeracao"), "");

    // Values that came from a file are kept.
    Registro r = lePrimeiroResponsavel(store).value();
    r["InRetificacao"] = "1";
    r["DaRetificacao"] = "10022010";
    r["CoCrea"] = "590123456789";
    normalizaResponsavel(r);
    EXPECT_EQ(r["InRetificacao"], "1");
    EXPECT_EQ(r["DaRetificacao"], "10022010");
    EXPECT_EQ(r["CoCrea"], "590123456789");
}

// The generation's consistency run takes the generation's date (known on the
// command line, typed after the run in the wizard); only a run over the
// stored record as it stands asks for a date it has never had.
TEST_F(ResponsavelDigitado, AConsistenciaDaGeracaoNaoAchaNadaNoResponsavel)
{
    EXPECT_EQ(achadosDoResponsavel(std::string("15032010")), "");
    EXPECT_EQ(achadosDoResponsavel(std::string()), "");
    EXPECT_EQ(achadosDoResponsavel(std::string("31122009")), "err 0 0420 1616 [31122009]\n");
    EXPECT_EQ(achadosDoResponsavel(std::nullopt), "err 0 0040 1616 []\n");
}

TEST_F(ResponsavelDigitado, AGeracaoGuardaSuaDataSoQuandoGrava)
{
    ParametrosGeracao p;
    p.destino = DestinoVolumes{pasta.caminho() / "saida", 'C', false, 0};
    p.opcoes.dataGeracao = "15032010";
    p.horaGeracao = "101500";
    {
        // Interrupted: the store is as it was.
        ParaLogo parada;
        dialogos.responde(Resposta::Sim);
        GeracaoDeclaracao g(store, dialogos, parada);
        ASSERT_EQ(g.executa(p).resultado, ResultadoGeracao::Interrompida);
        EXPECT_EQ(guardado("DaGeracao"), "");
        EXPECT_EQ(guardado("HoSenha"), "");
    }
    GeracaoDeclaracao g(store, dialogos);
    const auto r = g.executa(p);
    ASSERT_EQ(r.resultado, ResultadoGeracao::Sucesso) << r.mensagem;
    EXPECT_EQ(guardado("DaGeracao"), "15032010");
    EXPECT_EQ(guardado("HoSenha"), "101500");
    // The stored record now passes as it stands, as the analyser reads it.
    EXPECT_EQ(achadosDoResponsavel(std::nullopt), "");
}

}  // namespace
}  // namespace orvela::teste
