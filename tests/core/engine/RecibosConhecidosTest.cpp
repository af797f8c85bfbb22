#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/declfile/RecibosConhecidos.h"
#include "core/declfile/ugHashCompara.h"
#include "core/engine/DeclaracaoTeste.h"
#include "support/PastaTemporaria.h"

using namespace orvela;
using namespace orvela::teste;
namespace fs = std::filesystem;

namespace {

// A receipt's first line with `numero` in positions 1-9, the rest zeros, and
// its CRC (altered when `estraga`).
std::string recibo(const std::string& numero, bool estraga = false)
{
    std::string l = numero + std::string(90 - numero.size(), '0');
    std::string crc = crcRecibo(l);
    if (estraga)
        crc[9] = crc[9] == '0' ? '1' : '0';
    return l + crc + "\r\n";
}

void grava(const fs::path& p, const std::string& texto)
{
    std::ofstream(p, std::ios::binary) << texto;
}

}  // namespace

TEST(RecibosConhecidos, OnlyVerifiedReceiptsOfTheYearWithTheirEstablishments)
{
    PastaTemporaria pasta;
    pasta.programa().garante();
    Store store(pasta.programa());
    declaracaoLimpa(store, 2, 1);
    const fs::path dir = pasta.programa().transmite();
    const auto v = geraVolumes(store, dir);
    ASSERT_EQ(v.size(), 1u);
    grava(caminhoRecibo(v[0]), recibo("512345678"));

    // The same volume under other names: a receipt whose CRC does not match,
    // no receipt at all, and a delivery of another year.
    std::string nome = v[0].filename().string();
    auto outro = [&](const std::string& ano, const char* numero) {
        std::string n = nome;
        n.replace(4, 4, ano);
        n.replace(25, 2, numero);
        fs::copy_file(v[0], dir / n);
        return dir / n;
    };
    grava(caminhoRecibo(outro("2009", "02")), recibo("512345679", true));
    outro("2009", "03");
    grava(caminhoRecibo(outro("2008", "01")), recibo("312345678"));

    const auto r = recibosConhecidos(dir, "2009");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].crea, "590512345678");
    EXPECT_EQ(r[0].volume, v[0]);
    EXPECT_FALSE(r[0].retificadora);
    EXPECT_EQ(r[0].estabelecimentos, (std::vector<std::string>{cnpj(0) + "01", cnpj(1) + "01"}));
    EXPECT_EQ(recibosConhecidos(dir, "2008").size(), 1u);
    EXPECT_TRUE(recibosConhecidos(pasta.caminho() / "nenhuma", "2009").empty());
}
