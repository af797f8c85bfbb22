/*
 * Tests `AnalisadorArquivo`, which reads a declaration file into a store, checks its consistency
 * and, only when no errors remain, rewrites it as a stamped volume through `grava`. The fixture
 * keeps two folders: the source store writes the declaration file, and the target store analyses
 * it. The tests cover a clean file, one volume of a partition rewritten under its own name, a file
 * with errors that must not be written, and the bond-count limit that separates plain analysis
 * from partitioning. Call order matters: `analisa` first, then `podeGravar`, then `grava`.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <filesystem>

#include "core/declfile/GravacaoTeste.h"
#include "core/declfile/ugHashCompara.h"
#include "core/engine/AnalisadorArquivo.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "support/HashIndependente.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

class Analisador : public ::testing::Test {
protected:
    PastaTemporaria origem, alvo;
    // Each store lives in its own temporary folder, so analysing a file never reads the data that
    // produced it.
    Store fonte{origem.programa()};
    Store store{alvo.programa()};
    DialogosRoteirizados dialogos;

    // The source store's declaration as one volume.
    fs::path geraArquivo()
    {
        DialogosRoteirizados d;
        GeracaoDeclaracao g(fonte, d);
        ParametrosGeracao p;
        // A capacity of 0 here, unlike the 200 × 552 used for the partition, yields the single
        // volume that `.at(0)` takes.
        p.destino = DestinoVolumes{origem.caminho() / "v", 'C', false, 0};
        p.opcoes.dataGeracao = "15012010";
        auto r = g.executa(p);
        EXPECT_EQ(r.resultado, ResultadoGeracao::Sucesso) << r.mensagem;
        return r.volumes.at(0).caminho;
    }
    // Sums the rows of both declaration tables in the target store; the tests expect zero after
    // analysing and writing.
    long long linhasDeclaracao()
    {
        return contaLinhas(store, Esquema::instancia().tabela("BD8Emp")) +
               contaLinhas(store, Esquema::instancia().tabela("BD8Vinc"));
    }
};

TEST_F(Analisador, ArquivoLimpoEhRegravadoComHashSemTocarNaBase)
{
    declaracaoLimpa(fonte, 2, 3);
    const fs::path arquivo = geraArquivo();
    AnalisadorArquivo a(store, dialogos);
    ASSERT_EQ(a.analisa(arquivo), FimAnalisador::Analisado);
    // The 6 matches the 2 × 3 passed to `declaracaoLimpa` above.
    EXPECT_EQ(a.analiseEstrutura().registros2, 6);
    EXPECT_TRUE(a.desfecho() == Desfecho::SemOcorrencias || a.desfecho() == Desfecho::SoAvisos)
        << descreve(ocorrencias(store));
    ASSERT_TRUE(a.podeGravar());

    ResultadoGeracaoDeclaracao r;
    // `grava` signals success with "0000" and reports the volumes it wrote through `r`.
    ASSERT_EQ(a.grava(DestinoVolumes{alvo.caminho() / "saida", 'C', false, 0}, "", r), "0000");
    ASSERT_EQ(r.resultado, ResultadoGeracao::Sucesso) << r.mensagem;
    ASSERT_EQ(r.volumes.size(), 1u);
    EXPECT_TRUE(verificaVolume(r.volumes[0].caminho));
    // Records 1 and 2 as the original has them, sequence numbers aside.
    auto r1 = registros(leArquivo(arquivo));
    auto r2 = registros(leArquivo(r.volumes[0].caminho));
    ASSERT_EQ(r1.size(), r2.size());
    // The first and last records are skipped: the header's marks and the trailer can legitimately
    // differ after rewriting.
    for (size_t j = 1; j + 1 < r1.size(); ++j)
        EXPECT_EQ(r1[j].substr(6), r2[j].substr(6)) << "registro " << j;
    EXPECT_EQ(linhasDeclaracao(), 0);
}

TEST_F(Analisador, VolumeDeUmaParticaoEhRegravadoSobSeuNomeSemTocarNosOutros)
{
    // Two volumes as the partition writes them; volume 02 begins with the
    // second establishment, so its own record 0 names another one than the set's name.
    declaracaoLimpa(fonte, 2, 150);
    const fs::path particao = origem.caminho() / "particao";
    {
        DialogosRoteirizados d;
        GeracaoDeclaracao g(fonte, d);
        ParametrosGeracao p;
        // 200 × 552 bytes holds 200 records, so 2 establishments with 150 bonds need two volumes.
        p.destino = DestinoVolumes{particao, 'C', false, 200 * 552};
        p.opcoes.particao = true;
        p.opcoes.dataGeracao = "15012010";
        const auto r = g.executa(p);
        ASSERT_EQ(r.resultado, ResultadoGeracao::Sucesso) << r.mensagem;
        ASSERT_EQ(r.volumes.size(), 2u);
    }
    const std::vector<std::string> nomes = {"Tuka2009_" + cnpj(0) + "0101G.dec",
                                            "Tuka2009_" + cnpj(0) + "0102G.dec"};
    // `em` takes the 14-character inscription from record 0 of the second volume.
    ASSERT_NE(em(registros(leArquivo(particao / nomes[1]))[0], 7, 14), cnpj(0));

    const fs::path transmite = store.pasta().transmite();
    for (size_t k : {0u, 1u}) {
        SCOPED_TRACE(nomes[k]);
        // The folder is rebuilt from the partition copies on each pass, so the previous pass's
        // rewrite cannot affect this one.
        fs::remove_all(transmite);
        fs::create_directories(transmite);
        for (const auto& n : nomes)
            fs::copy_file(particao / n, transmite / n);
        const std::string antes = leArquivo(transmite / nomes[k]);
        const std::string outro = leArquivo(transmite / nomes[1 - k]);

        dialogos.vistos.clear();
        AnalisadorArquivo a(store, dialogos);
        ASSERT_EQ(a.analisa(transmite / nomes[k]), FimAnalisador::Analisado);
        ASSERT_TRUE(a.podeGravar()) << descreve(ocorrencias(store));
        // The queued answer accepts the overwrite question that `grava` asks about the existing
        // file.
        dialogos.responde(Resposta::Sim);
        ResultadoGeracaoDeclaracao r;
        ASSERT_EQ(a.grava(destinoTransmissao(transmite), "", r), "0000");
        ASSERT_EQ(r.resultado, ResultadoGeracao::Sucesso) << r.mensagem;
        ASSERT_EQ(r.volumes.size(), 1u);
        EXPECT_EQ(r.volumes[0].caminho, transmite / nomes[k]);
        // The one question is about the volume analysed.
        ASSERT_FALSE(dialogos.vistos.empty());
        EXPECT_EQ(dialogos.vistos.back().texto,
                  "Existe um arquivo de nome \"" + nomes[k] + "\" no drive C: .\nAutoriza gravar sobre?");

        std::vector<std::string> presentes;
        for (const auto& e : fs::directory_iterator(transmite))
            presentes.push_back(e.path().filename().string());
        std::sort(presentes.begin(), presentes.end());
        EXPECT_EQ(presentes, nomes);
        // The other volume must stay byte-for-byte as it was.
        EXPECT_TRUE(leArquivo(transmite / nomes[1 - k]) == outro) << nomes[1 - k] << " mudou";

        // The same records 1 and 2, no longer marked as a partition piece,
        // under a hash that MD5 computed here confirms.
        const std::string novo = leArquivo(transmite / nomes[k]);
        const auto rn = registros(novo), ra = registros(antes);
        ASSERT_EQ(rn.size(), ra.size());
        for (size_t j = 1; j + 1 < rn.size(); ++j)
            EXPECT_TRUE(rn[j] == ra[j]) << "registro " << j;
        // The partition mark " P" becomes "A " once the volume is rewritten standalone.
        EXPECT_EQ(em(ra[0], 397, 2), " P");
        EXPECT_EQ(em(rn[0], 397, 2), "A ");
        // Partition pieces are unstamped, so the area was blank before the rewrite.
        EXPECT_EQ(antes.substr(antes.size() - 34, 32), std::string(32, ' '));
        EXPECT_EQ(novo.substr(novo.size() - 34, 32), md5ComAreaEmBranco(novo));
    }
}

TEST_F(Analisador, ArquivoComErrosNaoPodeSerGravado)
{
    declaracaoLimpa(fonte, 1, 2);
    // Setting `CoTipoRaca` to '5' on one bond makes the declaration carry an error.
    fonte.db().exec("UPDATE BD8Vinc SET CoTipoRaca = '5' WHERE NuSequencialRegistro = '000002'");
    AnalisadorArquivo a(store, dialogos);
    ASSERT_EQ(a.analisa(geraArquivo()), FimAnalisador::Analisado);
    EXPECT_TRUE(a.desfecho() == Desfecho::SoErros || a.desfecho() == Desfecho::ErrosEAvisos);
    // Bit 2 of the consistency result marks that errors were found.
    EXPECT_EQ(numero(a.resultadoConsistencia()) & 2, 2);
    EXPECT_FALSE(a.podeGravar());
    ResultadoGeracaoDeclaracao r;
    // Writing a file that cannot be written is a logic error, and the output folder is never
    // created.
    EXPECT_THROW(a.grava(DestinoVolumes{alvo.caminho() / "saida", 'C', false, 0}, "", r), std::logic_error);
    EXPECT_FALSE(fs::exists(alvo.caminho() / "saida"));
}

TEST_F(Analisador, TotalDeVinculosDecideEntreAnalisarEParticionar)
{
    // Refused: over 50000 by the analyser, under 50000 by the partition.
    struct Caso {
        long long vinculos;
        bool recusaAnalisador, recusaParticao;
    } casos[] = {{50001, true, false}, {49999, false, true}, {50000, false, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.vinculos);
        fs::path f = origem.caminho() / "decl.txt";
        std::string r0(550, '0');
        // Offset 22 holds the record type, here '0' for the header, ahead of the record 9 that
        // carries the total.
        r0[22] = '0';
        gravaArquivo(f, r0 + "\r\n" + registro9(k.vinculos) + "\r\n");
        for (bool particao : {false, true}) {
            AnalisadorArquivo a(store, dialogos);
            a.setParticao(particao);
            const bool recusa = particao ? k.recusaParticao : k.recusaAnalisador;
            const auto fim = a.analisa(f);
            // A file that passes the size check goes on to the structure analysis, which this one fails.
            EXPECT_EQ(fim, recusa ? FimAnalisador::TamanhoRecusado : FimAnalisador::FalhaEstrutura)
                << particao;
            if (recusa) {
                EXPECT_NE(dialogos.vistos.back().texto.find(particao ? "não necessita ser particionada"
                                                                     : "possui mais de 50.000 registros"),
                          std::string::npos);
            }
        }
    }
}

}  // namespace
}  // namespace orvela::teste
