#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli/RodaCli.h"
#include "core/declfile/ugHashCompara.h"
#include "core/store/Responsavel.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

std::string leTudo(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// From a fresh program folder with no window: a payroll file imported, its
// responsible party taken from the same file, checked, written and delivered.
class TransmissaoCli : public ::testing::Test {
protected:
    PastaTemporaria origem;
    PastaTemporaria home;
    fs::path arquivo;

    void SetUp() override
    {
        ::setenv("ORVELA_TUKANET", ORVELA_TUKANET_PATH, 1);
        Store s(origem.programa());
        declaracaoLimpa(s, 2, 3);
        arquivo = geraVolumes(s, origem.caminho() / "folha").at(0);
    }
    void TearDown() override { ::unsetenv("ORVELA_TUKANET"); }

    SaidaCli roda(const std::string& args) { return rodaCli(home.caminho(), args); }
};

TEST_F(TransmissaoCli, DaImportacaoAEntregaSemJanela)
{
    auto s = roda("importar " + aspasShell(arquivo.string()));
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    s = roda("gerar --data 15032010");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.out.find("Não há dados do responsável pela declaração."), std::string::npos) << s.out;

    s = roda("responsavel definir --de-arquivo " + aspasShell(arquivo.string()));
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    s = roda("--json responsavel mostrar");
    ASSERT_EQ(s.codigo, 0) << s.err;
    EXPECT_NE(s.out.find("\"CoCpfResponsavel\": \"12345678909"), std::string::npos) << s.out;

    s = roda("verificar");
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    s = roda("gerar --data 15032010");
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    const std::string nome = "Tuka2009_" + cnpj(0) + "0101G.dec";
    const fs::path volume = home.caminho() / "Transmite" / nome;
    ASSERT_TRUE(fs::exists(volume)) << s.out;

    s = roda("--json volumes");
    EXPECT_NE(s.out.find("\"arquivo\": \"" + nome + "\", \"caminho\": \"" + volume.string() +
                         "\", \"estado\": \"Gravada\""),
              std::string::npos)
        << s.out;

    s = roda("transmitir " + nome);
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    s = roda("--json volumes");
    EXPECT_NE(s.out.find("\"estado\": \"Transmitida\", \"crea\": \"590"), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("\"estabelecimentos\": \"2\", \"vinculos\": \"6\""), std::string::npos) << s.out;

    const std::string recibo = leTudo(caminhoRecibo(volume));
    ASSERT_GE(recibo.size(), 100u);
    char crc[16];
    std::snprintf(crc, sizeof crc, "%010lu",
                  crc32(0L, reinterpret_cast<const Bytef*>(recibo.data()), 90) & 0xFFFFFFFFul);
    EXPECT_EQ(recibo.substr(90, 10), crc);
    EXPECT_NE(s.out.find("\"crea\": \"590" + recibo.substr(0, 9) + "\""), std::string::npos) << s.out;

    // Delivered once: refused, and the tool says so.
    s = roda("transmitir " + volume.string());
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.err.find("Declaração já transmitida."), std::string::npos) << s.err;
}

// The responsible party typed field by field, as a person with no payroll
// file of their own would; the imported file's responsible party stays out.
TEST_F(TransmissaoCli, ResponsavelDigitadoAteOProtocolo)
{
    auto s = roda(
        "responsavel definir InInscrResponsavel=1 CoCgcCeiResponsavel=11222333000181 "
        "'NoResponsavelArquivo=EMPRESA MODELO LTDA' 'EdLogradouroRespArquivo=AVENIDA PAULISTA' "
        "NuLogradouroRespArquivo=1000 'TxComplementoRespArquivo=SALA 1' 'NoBairroRespArquivo=BELA VISTA' "
        "CoCepRespArquivo=01310100 CoMunicipioRespArquivo=3550308 NuFoneDDD=11 NuFoneAssinante=32345678 "
        "TxEMailRespArquivo=contato@modelo.com.br CoCpfResponsavel=11144477735 "
        "'NoResponsavelDeclaracao=JOSE DA SILVA' DaNascimentoRespArquivo=15031970");
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    s = roda("importar " + aspasShell(arquivo.string()));
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    s = roda("gerar --data 15032010");
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    s = roda("--json responsavel mostrar");
    EXPECT_NE(s.out.find("\"NoResponsavelArquivo\": \"EMPRESA MODELO LTDA\""), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("\"DaGeracao\": \"15032010\""), std::string::npos) << s.out;

    const std::string nome = "Tuka2009_" + cnpj(0) + "0101G.dec";
    const std::string volume = leTudo(home.caminho() / "Transmite" / nome);
    ASSERT_GE(volume.size(), 552u);
    EXPECT_EQ(volume.substr(24, 14), "11222333000181");
    EXPECT_EQ(volume.substr(39, 19), "EMPRESA MODELO LTDA");
    EXPECT_EQ(volume.substr(222, 17), "20000000015032010");

    s = roda("transmitir " + nome);
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    const fs::path pdf = home.caminho() / "protocolo.pdf";
    s = roda("relatorio protocolo --pdf " + aspasShell(pdf.string()));
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    EXPECT_EQ(leTudo(pdf).substr(0, 5), "%PDF-");
}

TEST_F(TransmissaoCli, TransmissorQueFalhaDeixaOVolumeGravadaESaiComUm)
{
    ASSERT_EQ(roda("importar " + aspasShell(arquivo.string())).codigo, 0);
    ASSERT_EQ(roda("responsavel definir --de-arquivo " + aspasShell(arquivo.string())).codigo, 0);
    ASSERT_EQ(roda("gerar --data 15032010").codigo, 0);
    const std::string nome = "Tuka2009_" + cnpj(0) + "0101G.dec";
    ::setenv("ORVELA_TUKANET_FALHA", "1", 1);
    auto s = roda("--json transmitir " + nome);
    ::unsetenv("ORVELA_TUKANET_FALHA");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.out.find("\"resultado\": \"nao-concluida\", \"estado\": \"Gravada\""), std::string::npos)
        << s.out;
    EXPECT_NE(s.err.find("não foi concluída"), std::string::npos) << s.err;

    const struct {
        std::string args;
        int codigo;
        std::string texto;
    } casos[] = {
        {"transmitir Tuka2009_nada.dec", 2, "volume não encontrado na pasta de transmissão"},
        {"transmitir /tmp/" + nome, 2, "o volume deve estar na pasta de transmissão"},
    };
    for (const auto& c : casos) {
        s = roda(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.args;
        EXPECT_NE(s.err.find(c.texto), std::string::npos) << s.err;
    }
}

TEST_F(TransmissaoCli, ResponsavelRecusadoNomeiaOCampoENadaGrava)
{
    ASSERT_EQ(roda("responsavel definir --de-arquivo " + aspasShell(arquivo.string())).codigo, 0);
    const std::string antes = roda("--json responsavel mostrar").out;

    // A CPF with a wrong check digit, then a birth date that makes a minor.
    std::string cpfErrado = "12345678909";
    cpfErrado.back() = cpfErrado.back() == '0' ? '1' : '0';
    auto s = roda("--json responsavel definir CoCpfResponsavel=" + cpfErrado);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.out.find("\"resultado\": \"recusado\", \"campo\": \"CoCpfResponsavel\""), std::string::npos)
        << s.out;
    EXPECT_NE(s.out.find("\"mensagem\": \""), std::string::npos);
    EXPECT_EQ(s.out.find("\"mensagem\": \"\""), std::string::npos) << s.out;
    s = roda("responsavel definir DaNascimentoRespArquivo=01012000");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.err.find("DaNascimentoRespArquivo: "), std::string::npos) << s.err;
    EXPECT_EQ(roda("--json responsavel mostrar").out, antes);

    // Accepted: the number is kept with six digits.
    s = roda("responsavel definir NuLogradouroRespArquivo=45 NoResponsavelDeclaracao=JOANA SOUZA");
    EXPECT_EQ(s.codigo, 2);  // a value with a blank is two arguments
    s = roda("responsavel definir NuLogradouroRespArquivo=45 'NoResponsavelDeclaracao=JOANA SOUZA'");
    ASSERT_EQ(s.codigo, 0) << s.err;
    s = roda("--json responsavel mostrar");
    EXPECT_NE(s.out.find("\"NuLogradouroRespArquivo\": \"000045\""), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("\"NoResponsavelDeclaracao\": \"JOANA SOUZA\""), std::string::npos) << s.out;

    EXPECT_EQ(roda("responsavel definir").codigo, 2);
    EXPECT_EQ(roda("responsavel definir NaoExiste=1").codigo, 2);
}

TEST_F(TransmissaoCli, AjudaDoGerarDizQuandoADataEhNecessaria)
{
    const auto s = roda("gerar --help");
    EXPECT_EQ(s.codigo, 0);
    EXPECT_NE(s.out.find("--data"), std::string::npos);
    EXPECT_NE(s.out.find("necessária quando hoje não está nesse ano"), std::string::npos) << s.out;
}

}  // namespace
}  // namespace orvela::teste
