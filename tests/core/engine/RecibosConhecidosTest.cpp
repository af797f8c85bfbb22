#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/declfile/RecibosConhecidos.h"
#include "core/declfile/VolumesTransmissao.h"
#include "core/declfile/ugHashCompara.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/engine/Transmissao.h"
#include "support/PastaTemporaria.h"

using namespace orvela;
using namespace orvela::teste;
namespace fs = std::filesystem;

TEST(RecibosConhecidos, OnlyReceiptsThatStandForTheirVolumeOfTheYear)
{
    PastaTemporaria pasta;
    pasta.programa().garante();
    Store store(pasta.programa());
    declaracaoLimpa(store, 2, 1);
    const fs::path dir = pasta.programa().transmite();
    const auto v = geraVolumes(store, dir);
    ASSERT_EQ(v.size(), 1u);
    {
        // Delivered through the stand-in transmitter, which writes the receipt.
        ::setenv("ORVELA_TUKANET", ORVELA_TUKANET_PATH, 1);
        DialogosRoteirizados d;
        Transmissao t(pasta.programa(), d);
        const auto lista = listaVolumes(dir, "2009");
        ASSERT_EQ(lista.volumes.size(), 1u);
        EXPECT_EQ(t.transmite(lista.volumes[0], false), ResultadoEntrega::Transmitida);
        ::unsetenv("ORVELA_TUKANET");
    }
    std::string linha = *primeiraLinhaRecibo(caminhoRecibo(v[0]));

    // The same volume under other names: its receipt with one figure
    // altered, no receipt at all, and a delivery of another year.
    const std::string nome = v[0].filename().string();
    auto outro = [&](const std::string& ano, const char* numero) {
        std::string n = nome;
        n.replace(4, 4, ano);
        n.replace(25, 2, numero);
        fs::copy_file(v[0], dir / n);
        return dir / n;
    };
    std::string estragada = linha;
    estragada[38] = estragada[38] == '9' ? '8' : '9';  // the count of bonds
    std::ofstream(caminhoRecibo(outro("2009", "02")), std::ios::binary) << estragada << "\r\n";
    outro("2009", "03");
    fs::copy_file(caminhoRecibo(v[0]), caminhoRecibo(outro("2008", "01")));

    const auto r = recibosConhecidos(dir, "2009");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].crea, codigoRecibo(v[0]));
    EXPECT_EQ(r[0].crea.size(), 12u);
    EXPECT_EQ(r[0].volume, v[0]);
    EXPECT_FALSE(r[0].retificadora);
    EXPECT_EQ(r[0].estabelecimentos, (std::vector<std::string>{cnpj(0) + "01", cnpj(1) + "01"}));
    EXPECT_EQ(recibosConhecidos(dir, "2008").size(), 1u);
    EXPECT_TRUE(recibosConhecidos(pasta.caminho() / "nenhuma", "2009").empty());
}
