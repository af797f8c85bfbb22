/*
 * Tests that a volume is stamped with an MD5 hash and that a receipt line is checked with a CRC.
 * In a volume, the hash is 32 uppercase hex characters just before the final CR LF, and the area
 * is hashed as blanks. `hashFileGenerate` computes the hash, `carimbaVolume` writes it into the
 * area, and `verificaVolume` compares the two. Volumes written as partition pieces keep the area
 * blank, so they do not verify. Receipts are checked through `crcRecibo`, `verificaRecibo`,
 * `leDadosRecibo` and the `.dec`-to-`.rec` path lookup used by `codigoRecibo`.
 */
#include <gtest/gtest.h>

#include "GravacaoTeste.h"
#include "core/declfile/ugDriveDisquete.h"
#include "core/declfile/ugHashCompara.h"
#include "support/HashIndependente.h"
#include "support/PastaTemporaria.h"

using namespace orvela;
namespace fs = std::filesystem;

namespace {

class HashTest : public ::testing::Test {
protected:
    // A volume of one establishment with two bonds, written by the volume writer.
    fs::path geraVolume(bool particao = false)
    {
        DestinoVolumes destino{pasta.caminho() / "Transmite"};
        OpcoesGeracao opcoes;
        opcoes.dataGeracao = "15012010";
        opcoes.particao = particao;
        GravadorVolumes g(destino, opcoes, resp, dialogos);
        EXPECT_TRUE(g.estabelecimento(teste::estabelecimento("12345678000195", "00")));
        EXPECT_TRUE(g.vinculo(teste::vinculo("12345678901", "ana souza")));
        EXPECT_TRUE(g.vinculo(teste::vinculo("10987654321", "bruno lima")));
        EXPECT_TRUE(g.conclui());
        // One establishment with two bonds fits one volume of five 552-byte records, as the size
        // check below expects.
        EXPECT_EQ(g.volumes().size(), 1u);
        return g.volumes().at(0).caminho;
    }

    teste::PastaTemporaria pasta;
    Registro resp = teste::responsavel();
    DialogosRoteirizados dialogos;
};

// Pads or cuts the text to exactly 90 characters and appends its ten-digit CRC, giving the
// 100-character line that `verificaRecibo` accepts.
std::string reciboValido(std::string primeiros90)
{
    primeiros90.resize(90, ' ');
    return primeiros90 + crcRecibo(primeiros90);
}

}  // namespace

TEST_F(HashTest, StampedVolumeVerifiesAndAnyEditedCharacterBreaksIt)
{
    const fs::path v = geraVolume();
    const std::string original = teste::leArquivo(v);
    ASSERT_EQ(original.size(), 5u * 552);
    // For 2760 bytes the area spans offsets 2726 to 2757: the last 34 bytes minus the closing CR
    // LF.
    const std::string area = original.substr(original.size() - 34, 32);
    EXPECT_EQ(area, hashFileGenerate(v));
    EXPECT_EQ(area.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_TRUE(verificaVolume(v));

    // One character of a name, of a number, of the hash itself, the line end.
    for (std::size_t pos :
         {std::size_t(552 * 2 + 40), std::size_t(552 * 3 + 170), original.size() - 20, original.size() - 1}) {
        std::string editado = original;
        // Swapping to 'Y' when the byte is already 'X' guarantees the byte really changes.
        editado[pos] = editado[pos] == 'X' ? 'Y' : 'X';
        teste::gravaArquivo(v, editado);
        EXPECT_FALSE(verificaVolume(v)) << "byte " << pos;
    }
    // Restoring the original bytes shows that the failures came only from the edits.
    teste::gravaArquivo(v, original);
    EXPECT_TRUE(verificaVolume(v));
}

TEST_F(HashTest, HashIgnoresTheHashAreaAndMissingFilesFail)
{
    const fs::path v = geraVolume();
    std::string bytes = teste::leArquivo(v);
    const std::string hash = hashFileGenerate(v);
    // Blanking the area leaves the computed hash unchanged, but the stored area no longer matches
    // it until `carimbaVolume` writes it back.
    bytes.replace(bytes.size() - 34, 32, std::string(32, ' '));
    teste::gravaArquivo(v, bytes);
    EXPECT_EQ(hashFileGenerate(v), hash);  // stamping does not change it
    EXPECT_FALSE(verificaVolume(v));
    EXPECT_TRUE(carimbaVolume(v));
    EXPECT_TRUE(verificaVolume(v));

    // A missing file yields an empty hash rather than an error.
    EXPECT_EQ(hashFileGenerate(pasta.caminho() / "nao-existe.dec"), "");
    EXPECT_FALSE(verificaVolume(pasta.caminho() / "nao-existe.dec"));
    teste::gravaArquivo(pasta.caminho() / "curto.dec", "abc");
    // Three bytes cannot hold the 34-byte tail, so both verifying and stamping fail.
    EXPECT_FALSE(verificaVolume(pasta.caminho() / "curto.dec"));
    EXPECT_FALSE(carimbaVolume(pasta.caminho() / "curto.dec"));
}

TEST_F(HashTest, HashAreaIsHashedAsBlanks)
{
    // 66 "A", the 32-byte area, "AA": MD5 of the file with the area blank,
    // whatever the area holds.
    const std::string fixo = "57DCBE885A044C01B4E60FEC35A5E239";
    for (char area : {' ', 'Z', '\0'}) {
        const fs::path f = pasta.caminho() / "cem.dec";
        // 66 + 32 + 2 = 100 bytes, so the 32 varied bytes sit exactly at size − 34. Even NUL bytes
        // there are replaced by blanks before hashing.
        teste::gravaArquivo(f, std::string(66, 'A') + std::string(32, area) + "AA");
        EXPECT_EQ(hashFileGenerate(f), fixo) << int(area);
    }

    // A real volume against MD5 of its bytes with the area blanked here.
    const fs::path v = geraVolume();
    // `md5ComAreaEmBranco` is a separate MD5 computation, so the two results check each other.
    const std::string esperado = teste::md5ComAreaEmBranco(teste::leArquivo(v));
    ASSERT_EQ(esperado.size(), 32u);
    EXPECT_EQ(hashFileGenerate(v), esperado);
}

TEST_F(HashTest, PartitionVolumeKeepsBlanksInTheHashArea)
{
    const fs::path v = geraVolume(true);
    const std::string bytes = teste::leArquivo(v);
    EXPECT_EQ(bytes.substr(bytes.size() - 34, 32), std::string(32, ' '));
    // Offsets 396–397 of the first record carry the partition mark.
    EXPECT_EQ(bytes.substr(396, 2), " P");
    EXPECT_FALSE(verificaVolume(v));
}

TEST(ReciboTest, CrcIsZlibCrc32AsTenDigits)
{
    EXPECT_EQ(crcRecibo("123456789"), "3421780262");  // the standard check value
    // The decimal value is zero-padded to ten digits, so the CRC of nothing prints as ten zeros.
    EXPECT_EQ(crcRecibo(""), "0000000000");
    const std::string linha = reciboValido("512345678");
    EXPECT_TRUE(verificaRecibo(linha));
    std::string alterada = linha;
    // Offset 20 is inside the 90 covered characters, so the stored CRC no longer matches.
    alterada[20] = '9';
    EXPECT_FALSE(verificaRecibo(alterada));
    // A line under 100 characters lacks a whole CRC and is refused.
    EXPECT_FALSE(verificaRecibo(linha.substr(0, 99)));
    // Only the first 90 characters are covered.
    EXPECT_TRUE(verificaRecibo(linha + "resto"));
}

TEST(ReciboTest, CrcCoversExactlyTheFirstNinetyCharacters)
{
    // CRC-32 of the 90 characters computed apart (zlib.crc32 in Python).
    const std::string linha = "512345678"
                              "11222333000181"
                              "0123456789"
                              "00012"
                              "001234"
                              "20012010"
                              "1435"
                              "  "
                              "0123456789ABCDEF0123456789ABCDEF"
                              "2564858490";
    // The nine fields add up to 9+14+10+5+6+8+4+2+32 = 90 characters, and the CRC makes 100.
    ASSERT_EQ(linha.size(), 100u);
    EXPECT_EQ(crcRecibo(linha), "2564858490");
    EXPECT_TRUE(verificaRecibo(linha));
    // The first character and the last two covered characters (offsets 88 and 89) show the
    // coverage reaches both ends.
    for (std::size_t pos : {std::size_t(0), std::size_t(88), std::size_t(89)}) {
        std::string alterada = linha;
        alterada[pos] = alterada[pos] == 'G' ? 'H' : 'G';
        EXPECT_FALSE(verificaRecibo(alterada)) << "posição " << pos + 1;
    }
}

TEST(ReciboTest, FieldsAreFormattedAsTheProtocolPrintsThem)
{
    const std::string linha =
        reciboValido(std::string("512345678") + "11222333000181" + "0123456789" + "00012" + "001234" +
                     "20012010" + "1435" + "  " + "0123456789ABCDEF0123456789ABCDEF");
    ASSERT_TRUE(verificaRecibo(linha));
    const DadosRecibo d = leDadosRecibo(linha);
    // With a leading '5', the nine-digit code gains the "590" prefix: "512345678" prints as
    // "590512345678".
    EXPECT_EQ(d.crea, "590512345678");
    EXPECT_EQ(d.cnpj, "11.222.333/0001-81");
    EXPECT_EQ(d.crcArquivo, "0123456789");
    EXPECT_EQ(d.qtdEstab, "12");
    EXPECT_EQ(d.qtdVinc, "1.234");
    // The date field carries the " às " joiner, so the time can follow it directly.
    EXPECT_EQ(d.data, "20/01/2010 às ");
    EXPECT_EQ(d.hora, "14:35");
    EXPECT_EQ(d.hash, "0123.4567.89AB.CDEF.0123.4567.89AB.CDEF");
    EXPECT_EQ(d.crcRecibo, linha.substr(90));

    // A CEI is not a valid CNPJ; another first character prints the number alone.
    const DadosRecibo cei = leDadosRecibo(reciboValido(std::string("712345678") + "00123456789012"));
    EXPECT_EQ(cei.crea, "712345678");
    // Under a '7' the 14-character field "00123456789012" prints as its last twelve digits, split
    // 5-5-2.
    EXPECT_EQ(cei.cnpj, "12345.67890-12");

    const std::pair<const char*, const char*> quantidades[] = {
        {"00000", "0"}, {"00999", "999"}, {"01000", "1.000"}, {"123456", "123.456"}, {"000001", "1"}};
    for (auto [d, esperado] : quantidades)
        EXPECT_EQ(quantidadeRecibo(d), esperado) << d;
}

TEST(ReciboTest, ReceiptIsFoundByTheFinalExtensionOnly)
{
    teste::PastaTemporaria pasta;
    // A folder whose name holds ".dec" must not be touched.
    const fs::path dir = pasta.caminho() / "copias.dec" / "x";
    fs::create_directories(dir);
    const fs::path v = dir / "Tuka2009_123456780001950001G.dec";
    // Only the trailing ".dec" is swapped, so the "copias.dec" folder stays in the path.
    EXPECT_EQ(caminhoRecibo(v), dir / "Tuka2009_123456780001950001G.rec");
    EXPECT_EQ(caminhoRecibo(dir / "VOLUME.DEC"), dir / "VOLUME.REC");
    // The extension is matched in any case. "DEC" maps to "REC" and "Dec" to lower case.
    EXPECT_EQ(caminhoRecibo(dir / "volume.Dec"), dir / "volume.rec");
    EXPECT_TRUE(caminhoRecibo(dir / "volume.txt").empty());

    // A single blank stands for a volume that has no receipt file.
    EXPECT_EQ(codigoRecibo(v), " ");  // no receipt
    const std::pair<const char*, const char*> casos[] = {
        {"512345678resto", "590512345678"},
        {"312345678", "390312345678"},
        {"912345678", "990912345678"},
        {"123456789", ""},
        {"", ""},
    };
    for (auto [linha, codigo] : casos) {
        // Only the start of the receipt's first line decides the code. An unknown first digit or
        // an empty line gives "".
        teste::gravaArquivo(caminhoRecibo(v), std::string(linha) + "\r\nsegunda linha\r\n");
        EXPECT_EQ(codigoRecibo(v), codigo) << linha;
    }
}
