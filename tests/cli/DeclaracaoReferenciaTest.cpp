#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "amostras/AmostraDeclaracao.h"
#include "cli/RodaCli.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

// The volume the reference declaration gives, kept byte for byte. After a
// deliberate change to the file writer, run this test with
// ORVELA_REGRAVA_REFERENCIA=1 to write the new volume over it, and review the
// difference before committing it.
const fs::path kReferencia =
    fs::path(ORVELA_TEST_FIXTURES) / "declaracao" / "Tuka2009_114447770001610101G.dec";

std::string conteudo(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Where two files first differ, as record number (from 1) and column (from 1).
std::string primeiraDiferenca(const std::string& a, const std::string& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return "iguais";
    const size_t registro = 552;  // 550 characters and CR LF
    return "registro " + std::to_string(i / registro + 1) + ", coluna " + std::to_string(i % registro + 1) +
           " (tamanhos " + std::to_string(a.size()) + " e " + std::to_string(b.size()) + ")";
}

TEST(DeclaracaoReferencia, GerarComDataFixaDaOArquivoGuardado)
{
    PastaTemporaria home;
    {
        Store s(home.programa());
        amostra::declaracaoReferencia(s);
    }
    const fs::path destino = home.caminho() / "volumes";
    auto r = rodaCli(home.caminho(), "gerar --destino " + aspasShell(destino.string()) + " --data 15012010");
    ASSERT_EQ(r.codigo, 0) << r.out << r.err;

    std::vector<fs::path> volumes;
    for (const auto& e : fs::directory_iterator(destino))
        volumes.push_back(e.path());
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].filename(), kReferencia.filename());
    const std::string gerado = conteudo(volumes[0]);

    if (const char* v = std::getenv("ORVELA_REGRAVA_REFERENCIA"); v && *v) {
        std::ofstream(kReferencia, std::ios::binary | std::ios::trunc) << gerado;
        GTEST_SKIP() << "arquivo de referência regravado: " << kReferencia;
    }
    ASSERT_TRUE(fs::exists(kReferencia)) << kReferencia;
    const std::string guardado = conteudo(kReferencia);
    EXPECT_TRUE(gerado == guardado) << primeiraDiferenca(guardado, gerado);
}

// The reference declaration is a sound one: the consistency run finds no
// error in it, so the golden file stands for a declaration a user can send.
TEST(DeclaracaoReferencia, NaoTemErroDeConsistencia)
{
    PastaTemporaria home;
    {
        Store s(home.programa());
        amostra::declaracaoReferencia(s);
    }
    auto r = rodaCli(home.caminho(), "--json verificar");
    EXPECT_EQ(r.codigo, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("\"errwar\": \"err\""), std::string::npos) << r.out;
}

}  // namespace
}  // namespace orvela::teste
