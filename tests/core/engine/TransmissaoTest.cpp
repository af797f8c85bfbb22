/*
 * Exercises the hand-over of generated volumes to the external transmitter named by
 * ORVELA_TUKANET, and what follows from it. Each fixture test generates a volume with
 * GeracaoDeclaracao and writes the Tukanet.ini exchange file. It runs either the test transmitter
 * or a shell script, then reads back the receipt, the listing from listaVolumes and the dialogs
 * Transmissao raised. The receipt is a 100-character line plus CRLF whose fields are compared
 * against the volume's bytes, CRCs and MD5. Environment variables set and cleared by Ambiente
 * switch the transmitter, force its failure or change its time limit.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "core/common/Clock.h"
#include "core/declfile/Cp1252.h"
#include "core/declfile/ReciboEntrega.h"
#include "core/declfile/TrocaTransmissor.h"
#include "core/declfile/VolumesTransmissao.h"
#include "core/declfile/ugHashCompara.h"
#include "core/engine/CopiaRetificacao.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "core/engine/Transmissao.h"
#include "core/store/AcessoTabela.h"
#include "support/HashIndependente.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string leTudo(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void gravaTudo(const fs::path& p, const std::string& s)
{
    // Truncates and writes in binary so CRLF endings and altered bytes reach the disk exactly as
    // given.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << s;
}

// Zero-pads to ten digits, the width of the receipt's CRC fields; for example 305419896 becomes
// "0305419896".
std::string dezDigitos(unsigned long v)
{
    char b[16];
    std::snprintf(b, sizeof b, "%010lu", v);
    return b;
}

// CRC-32 of the bytes starting from 0; the mask keeps 32 bits where unsigned long is wider, so the
// value never exceeds 4294967295 and always fits dezDigitos' ten digits.
unsigned long zlibCrc(const std::string& s)
{
    return crc32(0L, reinterpret_cast<const Bytef*>(s.data()), uInt(s.size())) & 0xFFFFFFFFul;
}

// Sets an environment variable for the life of the object.
class Ambiente {
public:
    // The third argument 1 overwrites any value already set under that name.
    Ambiente(const char* nome, const std::string& valor) : nome_(nome) { ::setenv(nome, valor.c_str(), 1); }
    // Unsets outright rather than restoring, so when an inner Ambiente for the same name ends, the
    // variable is gone even if an outer one had set it.
    ~Ambiente() { ::unsetenv(nome_); }

private:
    // Only the pointer is kept, so the name must outlive the object, as the string literals passed
    // here do.
    const char* nome_;
};

// Each test gets a fresh temporary folder, a store holding declaracaoLimpa(store, 2, 3), which the
// listing reads back as 2 establishments and 6 bonds, and a scripted dialog sink whose vistos
// records every dialog raised.
class Transmite : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    Store store{pasta.programa()};
    DialogosRoteirizados dialogos;
    // Points every test at the test transmitter by default; tests that install their own script or
    // path override it with a nested Ambiente.
    Ambiente transmissor{"ORVELA_TUKANET", ORVELA_TUKANET_PATH};

    void SetUp() override
    {
        pasta.programa().garante();
        declaracaoLimpa(store, 2, 3);
    }

    // Generates one volume into the Transmite folder dated 15032010 and returns its path, or an
    // empty path when generation produced none, with the failed expectation already recorded.
    fs::path volume(bool particao = false, bool retificacao = false)
    {
        DialogosRoteirizados d;
        GeracaoDeclaracao g(store, d);
        ParametrosGeracao p;
        p.destino = destinoTransmissao(pasta.programa().transmite());
        p.opcoes.dataGeracao = "15032010";
        p.opcoes.particao = particao;
        p.opcoes.retificacao = retificacao;
        // The first bond (lowest NuSequencialRegistro) of cnpj(0) goes through copiaRetificacao,
        // which must return "0000"; generation is then told to read the copies and carry the given
        // CREA.
        if (retificacao) {
            // The first establishment's first bond, through the scratch copies.
            EstabelecimentoRetificacao e{"2009", cnpj(0), "01", {}};
            const auto v = seleciona(store, Esquema::instancia().tabela("BD8Vinc"),
                                     "CoCgcCeiEstabelecimento = ?", {cnpj(0)}, "NuSequencialRegistro")
                               .at(0);
            e.vinculos.push_back({v["CoPisPasepEmpregado"], v["DaAdmissaoEmpregado"], v["NoEmpregado"],
                                  v["NuSequencialRegistro"], v["InInscrEstabelecimento"], v["CoCgcVinculado"],
                                  v["DaDesligamentoEmpregado"], v["CoCbo"]});
            EXPECT_EQ(copiaRetificacao(store, {e}), "0000");
            p.opcoes.deCopias = true;
            p.opcoes.crea = "590123456789";
        }
        auto r = g.executa(p);
        EXPECT_EQ(r.resultado, ResultadoGeracao::Sucesso) << r.mensagem;
        return r.volumes.empty() ? fs::path() : r.volumes.front().caminho;
    }

    // Writes the exchange file without the certificate flag and runs the configured transmitter to
    // the end, returning its exit code; callers treat 0 as delivered.
    int entrega(const fs::path& v)
    {
        EXPECT_EQ(gravaArquivoTroca(pasta.caminho(), Troca{v, false}), "");
        const auto e = executaTransmissor(ORVELA_TUKANET_PATH, pasta.programa());
        EXPECT_EQ(e.fim, FimTransmissor::Terminou);
        return e.codigo;
    }

    // A transmitter of our own: a shell script in the program folder.
    fs::path script(const std::string& nome, const std::string& corpo)
    {
        // owner_all gives the owner read, write and execute, so the script runs through its
        // shebang line.
        const fs::path p = pasta.caminho() / nome;
        gravaTudo(p, "#!/bin/sh\n" + corpo + "\n");
        fs::permissions(p, fs::perms::owner_all);
        return p;
    }

    // Returns the 2009 listing entry whose path equals v; a missing entry records a failure and
    // returns a default VolumeListado so the test can go on.
    VolumeListado listado(const fs::path& v)
    {
        for (auto& x : listaVolumes(pasta.programa().transmite(), "2009").volumes)
            if (x.caminho == v)
                return x;
        ADD_FAILURE() << v << " não listado";
        return {};
    }
};

TEST_F(Transmite, ReciboDoTransmissorDeTesteTemCadaCampoCalculadoDoVolume)
{
    const fs::path v = volume();
    // Kept before delivery to prove at the end that the transmitter only reads the volume.
    const std::string bytes = leTudo(v);
    // Times taken on both sides of the delivery: the receipt's minute-precision stamp must match
    // one of them, which tolerates a minute boundary crossed during the run.
    const Data antes = relogio::agora();
    ASSERT_EQ(entrega(v), 0);
    const Data depois = relogio::agora();

    const std::string rec = leTudo(caminhoRecibo(v));
    // Fields checked below: 0-8 receipt number starting with 5, 9-22 inscription, 23-32 volume
    // CRC, 33-37 establishments, 38-43 bonds, 44-55 ddmmaaaa plus hhmm, 58-89 MD5, 90-99 CRC of
    // the first 90 characters.
    ASSERT_EQ(rec.size(), 102u) << rec;
    EXPECT_EQ(rec.substr(100), "\r\n");
    // The test reads the volume as lines of 550 characters plus CRLF, so r9 is the last line
    // without its terminator and 552 + 6 is column 6 of the second line.
    const std::string r9 = bytes.substr(bytes.size() - 552, 550);
    EXPECT_EQ(rec[0], '5');
    EXPECT_EQ(rec.substr(9, 14), bytes.substr(552 + 6, 14));  // first record 1
    EXPECT_EQ(rec.substr(9, 14), cnpj(0));
    EXPECT_EQ(rec.substr(23, 10), dezDigitos(zlibCrc(bytes)));  // whole volume
    EXPECT_EQ(rec.substr(33, 5), "00002");
    EXPECT_EQ(rec.substr(38, 6), "000006");
    // The receipt's totals, 2 establishments and 6 bonds, are the same twelve digits the last line
    // carries at columns 23-34.
    EXPECT_EQ(r9.substr(23, 12), "000002000006");
    const std::string quando = rec.substr(44, 12);
    EXPECT_TRUE(quando == antes.ddmmaaaa() + antes.hhmmss().substr(0, 4) ||
                quando == depois.ddmmaaaa() + depois.hhmmss().substr(0, 4))
        << quando;
    // The MD5 must equal md5ComAreaEmBranco of the volume and also the 32 characters the last line
    // holds from column 518.
    EXPECT_EQ(rec.substr(58, 32), md5ComAreaEmBranco(bytes));
    EXPECT_EQ(rec.substr(58, 32), r9.substr(518, 32));
    EXPECT_EQ(rec.substr(90, 10), dezDigitos(zlibCrc(rec.substr(0, 90))));
    EXPECT_EQ(leTudo(v), bytes);  // the volume itself is untouched
}

TEST_F(Transmite, TransmissorDeTesteNaoDeixaReciboQuandoNaoPodeEntregar)
{
    struct Caso {
        const char* nome;
        std::function<void(const fs::path&)> prepara;
    };
    // Each case breaks one condition of delivery after the exchange file is written; the test
    // transmitter must then exit with code 1 and leave no receipt.
    const Caso casos[] = {
        {"falha pedida", [](const fs::path&) { ::setenv("ORVELA_TUKANET_FALHA", "1", 1); }},
        {"caractere alterado",
         [](const fs::path& v) {
             std::string b = leTudo(v);
             // Switching between X and Y always changes the byte, whatever it held, so the volume
             // no longer matches its own checks.
             b[552 + 30] = b[552 + 30] == 'X' ? 'Y' : 'X';
             gravaTudo(v, b);
         }},
        {"volume apagado", [](const fs::path& v) { fs::remove(v); }},
        {"arquivo de troca ausente", [this](const fs::path&) { fs::remove(arquivoTroca(pasta.caminho())); }},
    };
    // volume() runs generation again for each case, so a volume deleted or altered by one case is
    // rebuilt before the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const fs::path v = volume();
        ASSERT_EQ(gravaArquivoTroca(pasta.caminho(), Troca{v, false}), "");
        c.prepara(v);
        // The first case sets ORVELA_TUKANET_FALHA itself; it is cleared right after this run so
        // it cannot leak into later cases.
        const auto e = executaTransmissor(ORVELA_TUKANET_PATH, pasta.programa());
        EXPECT_EQ(e.fim, FimTransmissor::Terminou);
        EXPECT_EQ(e.codigo, 1);
        ::unsetenv("ORVELA_TUKANET_FALHA");
        EXPECT_FALSE(fs::exists(caminhoRecibo(v)));
    }
}

TEST_F(Transmite, ArquivoDeTrocaTemUmaLinhaComOCaminhoEOIndicadorDeCertificado)
{
    // Name layout: year at column 4, 14-digit inscription at 9, prefix at 23, sequence at 25 and a
    // kind letter at 27 (G here, R for a retification).
    const fs::path v = pasta.programa().transmite() / "Tuka2009_1122233300018101001G.dec";
    ASSERT_EQ(gravaArquivoTroca(pasta.caminho(), Troca{v, true}), "");
    // One line: the volume path directly followed by the flag, 1 with certificate and 2 without,
    // ended by CRLF; the second write replaces the file instead of appending.
    EXPECT_EQ(leTudo(pasta.caminho() / "Tukanet.ini"), v.string() + "1\r\n");
    ASSERT_EQ(gravaArquivoTroca(pasta.caminho(), Troca{v, false}), "");
    EXPECT_EQ(leTudo(pasta.caminho() / "Tukanet.ini"), v.string() + "2\r\n");
    // Nothing but the file itself is left in the folder.
    int n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(pasta.caminho()))
        ++n;
    // Exactly three entries prove no temporary file survived the two writes.
    EXPECT_EQ(n, 3);  // dados, Transmite, Tukanet.ini
}

TEST_F(Transmite, ListagemMostraColunasEEstadosDosVolumes)
{
    const fs::path gravada = volume();
    ASSERT_EQ(entrega(gravada), 0);
    const VolumeListado t = listado(gravada);
    EXPECT_EQ(t.estado, EstadoVolume::Transmitida);
    // The listed CREA is 590 followed by the receipt's nine-digit number; number 512345678 lists
    // as 590512345678.
    EXPECT_EQ(t.crea, "590" + leTudo(caminhoRecibo(gravada)).substr(0, 9));
    // The 14 inscription digits are shown as XX.XXX.XXX/XXXX-XX.
    EXPECT_EQ(t.inscricao, cnpj(0).substr(0, 2) + "." + cnpj(0).substr(2, 3) + "." + cnpj(0).substr(5, 3) +
                               "/" + cnpj(0).substr(8, 4) + "-" + cnpj(0).substr(12, 2));
    EXPECT_EQ(t.prefixo, "01");
    EXPECT_EQ(t.sequencial, "01");
    EXPECT_EQ(t.estabelecimentos, "2");
    EXPECT_EQ(t.vinculos, "6");
    EXPECT_FALSE(t.retificadora);
    EXPECT_FALSE(t.particionado);
    EXPECT_FALSE(t.razaoSocial.empty());
    // The company name is column 23 of the second line, 52 characters, converted from CP1252; only
    // the listing's own length is compared, so the listing may shorten the field.
    EXPECT_EQ(t.razaoSocial,
              cp1252::paraUtf8(leTudo(gravada).substr(552 + 23, 52)).substr(0, t.razaoSocial.size()));

    // Without its receipt the volume is back to written.
    fs::rename(caminhoRecibo(gravada), pasta.caminho() / "recibo");
    EXPECT_EQ(listado(gravada).estado, EstadoVolume::Gravada);
    EXPECT_EQ(listado(gravada).crea, " ");

    const fs::path particao = pasta.caminho() / "p.dec";
    fs::rename(gravada, particao);
    const fs::path p = volume(true);
    const VolumeListado np = listado(p);
    // A partitioned volume lists as not analysed, a state Transmissao refuses to send, as the
    // refusals test shows.
    EXPECT_EQ(np.estado, EstadoVolume::NaoAnalisada);
    EXPECT_TRUE(np.particionado);
    fs::remove(p);

    const VolumeListado r = listado(volume(false, true));
    EXPECT_TRUE(r.retificadora);
    EXPECT_EQ(r.estado, EstadoVolume::Gravada);
    // Column 27 of the file name carries R for a retification, where a plain volume has G.
    EXPECT_EQ(r.arquivo.substr(27, 1), "R");
}

TEST_F(Transmite, VolumeAlteradoFicaForaDaListagemENomeForaDoPadraoNaoEListado)
{
    const fs::path v = volume();
    fs::copy_file(v, pasta.programa().transmite() / "Outro2009_x.dec");
    std::string b = leTudo(v);
    b[552 + 30] = b[552 + 30] == 'X' ? 'Y' : 'X';
    gravaTudo(v, b);
    // The altered volume is reported only in danificados, and the copy whose name is outside the
    // pattern appears nowhere.
    const auto l = listaVolumes(pasta.programa().transmite(), "2009");
    EXPECT_TRUE(l.volumes.empty());
    ASSERT_EQ(l.danificados.size(), 1u);
    EXPECT_EQ(mensagemErroEstrutura(l.danificados[0]),
              "O arquivo \"" + v.filename().string() +
                  "\" possui erro de estrutura.\nDelete o arquivo e gere novamente.");
}

TEST_F(Transmite, EntregaRecusaOuTransmiteCadaVolume)
{
    const fs::path v = volume();
    Transmissao t(pasta.programa(), dialogos);
    // A Gravada volume is sent without any dialog and then lists as Transmitida, since its receipt
    // now exists.
    EXPECT_EQ(t.transmite(listado(v), false), ResultadoEntrega::Transmitida);
    EXPECT_TRUE(dialogos.vistos.empty());
    EXPECT_EQ(listado(v).estado, EstadoVolume::Transmitida);

    // Already delivered, not analysed, name of 33 characters.
    VolumeListado naoAnalisado = listado(v);
    naoAnalisado.estado = EstadoVolume::NaoAnalisada;
    VolumeListado longo = listado(v);
    longo.estado = EstadoVolume::Gravada;
    longo.caminho = v.parent_path() / "Tuka2009_11222333000181011000G.dec";
    const struct {
        VolumeListado volume;
        TipoDialogo tipo;
        std::string texto;
    } recusas[] = {
        {listado(v), TipoDialogo::Aviso, "Declaração já transmitida."},
        {naoAnalisado, TipoDialogo::Aviso,
         "A Declaração ainda não foi Analisada. Clique no Botão \"Analisar Arquivo\" para validar a "
         "declaração"},
        {longo, TipoDialogo::Erro,
         "A declaração não pode ser transmitida: nome do arquivo fora do padrão. Gere o arquivo novamente "
         "para "
         "transmissão."},
    };
    // Each refusal must raise exactly one dialog of the given kind and text; vistos is cleared so
    // dialogs from earlier steps do not count.
    for (const auto& r : recusas) {
        dialogos.vistos.clear();
        EXPECT_EQ(t.transmite(r.volume, false), ResultadoEntrega::Recusada);
        ASSERT_EQ(dialogos.vistos.size(), 1u);
        EXPECT_EQ(dialogos.vistos[0].tipo, r.tipo);
        EXPECT_EQ(dialogos.vistos[0].texto, r.texto);
    }
}

TEST_F(Transmite, TransmissorQueTerminaSemReciboDeixaAVolumeGravada)
{
    const fs::path v = volume();
    // With this variable the test transmitter exits with an error and writes no receipt, which
    // ends as NaoConcluida.
    Ambiente falha("ORVELA_TUKANET_FALHA", "1");
    Transmissao t(pasta.programa(), dialogos);
    EXPECT_EQ(t.transmite(listado(v), false), ResultadoEntrega::NaoConcluida);
    ASSERT_EQ(dialogos.vistos.size(), 1u);
    EXPECT_EQ(dialogos.vistos[0].tipo, TipoDialogo::Erro);
    EXPECT_NE(dialogos.vistos[0].texto.find("não foi concluída"), std::string::npos);
    EXPECT_NE(dialogos.vistos[0].texto.find(v.filename().string()), std::string::npos);
    EXPECT_EQ(listado(v).estado, EstadoVolume::Gravada);
}

// A receipt counts only when the transmitter succeeded and the receipt names
// this volume; anything else is told, moved aside, and the volume can be sent again.
TEST_F(Transmite, SoUmReciboValidoDeUmTransmissorBemSucedidoMarcaAEntrega)
{
    const fs::path v = volume();
    ASSERT_EQ(entrega(v), 0);
    const std::string bom = leTudo(caminhoRecibo(v)).substr(0, 100);
    fs::remove(caminhoRecibo(v));
    // A field changed, with the line's CRC made right again.
    auto altera = [&](std::size_t pos, const std::string& valor) {
        // Overwrites one field of the good line and rebuilds the last ten characters with
        // crcRecibo, so the line's own check passes and only the field's content is wrong.
        std::string l = bom;
        l.replace(pos, valor.size(), valor);
        return l.substr(0, 90) + crcRecibo(l) + "\r\n";
    };
    std::string crcErrado = bom;
    // Column 95 lies inside the line CRC at 90-99, so only that check breaks.
    crcErrado[95] = crcErrado[95] == '1' ? '2' : '1';
    const struct {
        const char* nome;
        std::string recibo;  // what the transmitter leaves ("" none)
        int saida;
        ResultadoEntrega resultado;
        std::string causa;
    } casos[] = {
        {"sai com erro depois de gravar um recibo válido", bom + "\r\n", 1, ResultadoEntrega::NaoConcluida,
         "terminou com erro (código 1)"},
        {"CRC da linha errado", crcErrado + "\r\n", 0, ResultadoEntrega::ReciboInvalido,
         "código de verificação (CRC)"},
        {"linha curta", bom.substr(0, 60) + "\r\n", 0, ResultadoEntrega::ReciboInvalido, "tem 60 caracteres"},
        {"inscrição de outro estabelecimento", altera(9, cnpj(1)), 0, ResultadoEntrega::ReciboInvalido,
         "inscrição do recibo"},
        {"totais de outro volume", altera(33, "00009"), 0, ResultadoEntrega::ReciboInvalido, "totais"},
        {"hash de outro volume", altera(58, std::string(32, 'A')), 0, ResultadoEntrega::ReciboInvalido,
         "hash"},
        {"CRC de outro arquivo", altera(23, "0000000001"), 0, ResultadoEntrega::ReciboInvalido,
         "CRC do arquivo"},
        {"data impossível", altera(44, "31022010"), 0, ResultadoEntrega::ReciboInvalido, "data ou a hora"},
        {"número com letras", altera(0, "5ABCDEFGH"), 0, ResultadoEntrega::ReciboInvalido,
         "número do recibo"},
        {"sem recibo", "", 0, ResultadoEntrega::NaoConcluida, "terminou sem gravar o recibo de entrega"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const fs::path modelo = pasta.caminho() / "modelo.rec";
        gravaTudo(modelo, c.recibo);
        // With a receipt the script copies the model into the receipt path before exiting with the
        // case's code; with none it only exits.
        const std::string copia =
            c.recibo.empty() ? "" : "cp '" + modelo.string() + "' '" + caminhoRecibo(v).string() + "'\n";
        // The script replaces the transmitter for this case; on scope exit the variable is unset,
        // not restored.
        Ambiente a("ORVELA_TUKANET", script("falso", copia + "exit " + std::to_string(c.saida)).string());
        dialogos.vistos.clear();
        Transmissao t(pasta.programa(), dialogos);
        EXPECT_EQ(t.transmite(listado(v), false), c.resultado);
        ASSERT_EQ(dialogos.vistos.size(), 1u);
        EXPECT_EQ(dialogos.vistos[0].tipo, TipoDialogo::Erro);
        const std::string& texto = dialogos.vistos[0].texto;
        // rfind from position 0 only matches at the start, so this asserts the message begins with
        // the prefix.
        EXPECT_EQ(
            texto.rfind("A transmissão do arquivo \"" + v.filename().string() + "\" não foi concluída: ", 0),
            0u)
            << texto;
        EXPECT_NE(texto.find(c.causa), std::string::npos) << texto;
        EXPECT_NE(texto.find("pode ser transmitida novamente"), std::string::npos) << texto;
        // Moved aside, never read as a receipt again.
        EXPECT_FALSE(fs::exists(caminhoRecibo(v)));
        // A rejected receipt is renamed with the .invalido suffix, byte for byte unchanged, and
        // deleted here so the next case starts clean.
        if (!c.recibo.empty()) {
            EXPECT_NE(texto.find("posto de lado como \""), std::string::npos) << texto;
            EXPECT_EQ(leTudo(fs::path(caminhoRecibo(v).string() + ".invalido")), c.recibo);
            fs::remove(fs::path(caminhoRecibo(v).string() + ".invalido"));
        }
        EXPECT_EQ(listado(v).estado, EstadoVolume::Gravada);
    }
    // Still sendable: the real transmitter delivers it.
    Transmissao t(pasta.programa(), dialogos);
    EXPECT_EQ(t.transmite(listado(v), false), ResultadoEntrega::Transmitida);
}

TEST_F(Transmite, ReciboQueNaoCorrespondeAoVolumeNaoOMarcaComoTransmitida)
{
    const fs::path v = volume();
    // This line has 14 characters instead of 100, so the listing rejects it on length alone.
    gravaTudo(caminhoRecibo(v), "qualquer coisa\r\n");
    const auto l = listaVolumes(pasta.programa().transmite(), "2009");
    ASSERT_EQ(l.volumes.size(), 1u);
    EXPECT_EQ(l.volumes[0].estado, EstadoVolume::Gravada);
    EXPECT_EQ(l.volumes[0].crea, " ");
    ASSERT_EQ(l.recibosInvalidos.size(), 1u);
    EXPECT_EQ(mensagemReciboRecusado(l.recibosInvalidos[0]),
              "O recibo \"" + caminhoRecibo(v).filename().string() + "\" não comprova a entrega de \"" +
                  v.filename().string() + "\": a primeira linha do recibo tem 14 caracteres, e não 100.");
    // The stray receipt goes aside before the transmitter runs, and the delivery counts.
    Transmissao t(pasta.programa(), dialogos);
    // Transmissao moves the stray receipt aside first, so the receipt checked afterwards is the
    // one the transmitter wrote.
    EXPECT_EQ(t.transmite(l.volumes[0], false), ResultadoEntrega::Transmitida);
    EXPECT_TRUE(dialogos.vistos.empty());
    EXPECT_EQ(listado(v).estado, EstadoVolume::Transmitida);
    EXPECT_EQ(leTudo(fs::path(caminhoRecibo(v).string() + ".invalido")), "qualquer coisa\r\n");
}

// A transmitter that hangs, and the process it started, end at the time limit
// or on a cancel; the volume stays sendable.
TEST_F(Transmite, TransmissorQueNaoTerminaEEncerradoNoLimiteOuAoCancelar)
{
    const fs::path v = volume();
    const fs::path filho = pasta.caminho() / "filho.pid";
    // The script starts a long sleep in the background, records its pid and waits, so ending the
    // script alone would leave the sleep running.
    Ambiente a("ORVELA_TUKANET",
               script("preso", "sleep 300 &\necho $! > '" + filho.string() + "'\nwait").string());
    std::atomic<bool> cancelar{false};
    // Counts calls to the cancel case's callback, which makes cancelar true from the 21st call on;
    // the five-minute limit means only the cancel can end that case.
    int passos = 0;
    const struct {
        const char* nome;
        EsperaTransmissor espera;
        ResultadoEntrega resultado;
        std::string causa;
    } casos[] = {
        {"limite",
         {std::chrono::milliseconds(1500), nullptr, {}, {}},
         ResultadoEntrega::TempoEsgotado,
         "não terminou no tempo limite de 2 segundos e foi encerrado"},
        {"cancelar",
         {std::chrono::minutes(5), &cancelar, [&] { cancelar = ++passos > 20; }, {}},
         ResultadoEntrega::Cancelada,
         "a transmissão foi cancelada e o TukaNet2009 foi encerrado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        fs::remove(filho);
        dialogos.vistos.clear();
        const auto inicio = std::chrono::steady_clock::now();
        Transmissao t(pasta.programa(), dialogos);
        EXPECT_EQ(t.transmite(listado(v), false, c.espera), c.resultado);
        // Both cases must end far sooner than the script's 300-second sleep.
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(30));
        ASSERT_EQ(dialogos.vistos.size(), 1u);
        EXPECT_NE(dialogos.vistos[0].texto.find(c.causa), std::string::npos) << dialogos.vistos[0].texto;
        // What the transmitter started went with it.
        const pid_t neto = pid_t(std::stol(leTudo(filho)));
        // kill with signal 0 only probes whether the process exists; it is polled for up to 100 ×
        // 20 ms = 2 s to let termination finish.
        for (int i = 0; i < 100 && ::kill(neto, 0) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_NE(::kill(neto, 0), 0) << "o processo iniciado pelo transmissor continua vivo";
        // No receipt was written, so the volume is still Gravada and can be sent again.
        EXPECT_EQ(listado(v).estado, EstadoVolume::Gravada);
    }
}

TEST_F(Transmite, TransmissorQueExisteMasNaoExecutaDizPorQue)
{
    const fs::path v = volume();
    const fs::path semPermissao = script("sem-permissao", "exit 0");
    // Without the execute bits the owner keeps only read and write, so the file is found but
    // cannot run.
    fs::permissions(semPermissao, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path lixo = pasta.caminho() / "lixo";
    gravaTudo(lixo, "isto não é um programa\n");
    // Executable yet neither a binary nor a script with a shebang, so starting it fails.
    fs::permissions(lixo, fs::perms::owner_all);
    const struct {
        fs::path programa;
        ResultadoEntrega resultado;
        std::string texto;
    } casos[] = {
        {semPermissao, ResultadoEntrega::Recusada,
         "O programa TukaNet2009 foi encontrado em " + semPermissao.string() +
             ", mas não pode ser executado: o arquivo não tem permissão de execução."},
        {lixo, ResultadoEntrega::NaoConcluida,
         "o TukaNet2009 (" + lixo.string() +
             ") não pôde ser iniciado: o arquivo não é um programa que este sistema execute."},
    };
    for (const auto& c : casos) {
        Ambiente a("ORVELA_TUKANET", c.programa.string());
        dialogos.vistos.clear();
        Transmissao t(pasta.programa(), dialogos);
        EXPECT_EQ(t.transmite(listado(v), false), c.resultado);
        ASSERT_EQ(dialogos.vistos.size(), 1u);
        EXPECT_EQ(dialogos.vistos[0].tipo, TipoDialogo::Erro);
        EXPECT_NE(dialogos.vistos[0].texto.find(c.texto), std::string::npos) << dialogos.vistos[0].texto;
        // Neither case may be reported as a missing transmitter.
        EXPECT_EQ(dialogos.vistos[0].texto.find("não encontrado"), std::string::npos);
    }
}

TEST(LimiteTransmissor, PadraoTrintaMinutosOuAVariavelEmSegundos)
{
    ::unsetenv("ORVELA_TUKANET_LIMITE");
    // Without ORVELA_TUKANET_LIMITE the limit is 30 minutes.
    EXPECT_EQ(limiteTransmissor(), std::chrono::minutes(30));
    EXPECT_EQ(textoDuracao(limiteTransmissor()), "30 minutos");
    {
        Ambiente a("ORVELA_TUKANET_LIMITE", "65");
        EXPECT_EQ(limiteTransmissor(), std::chrono::seconds(65));
        // 65 seconds splits into 1 minute and 5 seconds, each unit taking singular or plural on
        // its own.
        EXPECT_EQ(textoDuracao(limiteTransmissor()), "1 minuto e 5 segundos");
    }
    // Zero, negative, suffixed and non-numeric values all throw instead of falling back to the
    // default.
    for (const char* ruim : {"0", "-3", "10s", "abc"}) {
        Ambiente a("ORVELA_TUKANET_LIMITE", ruim);
        EXPECT_THROW(limiteTransmissor(), std::invalid_argument) << ruim;
    }
}

TEST_F(Transmite, ArquivoDeTrocaQueNaoPodeSerGravadoImpedeOInicioDoTransmissor)
{
    const fs::path v = volume();
    // A folder where the hand-over file belongs: the rename over it fails.
    fs::create_directories(pasta.caminho() / "Tukanet.ini" / "ocupado");
    // The result is ComandoInterrompido, and the single error dialog names the exchange file's
    // path.
    Transmissao t(pasta.programa(), dialogos);
    EXPECT_EQ(t.transmite(listado(v), false), ResultadoEntrega::ComandoInterrompido);
    ASSERT_EQ(dialogos.vistos.size(), 1u);
    EXPECT_EQ(dialogos.vistos[0].tipo, TipoDialogo::Erro);
    EXPECT_NE(dialogos.vistos[0].texto.find((pasta.caminho() / "Tukanet.ini").string()), std::string::npos);
    // No receipt exists, since the transmission stops at the exchange file.
    EXPECT_FALSE(fs::exists(caminhoRecibo(v)));
    // No temporary file is left behind.
    for (auto& e : fs::directory_iterator(pasta.caminho()))
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
}

TEST_F(Transmite, SemTransmissorAvisaOuParaQuandoPedeCertificado)
{
    const fs::path v = volume();
    Ambiente ausente("ORVELA_TUKANET", (pasta.caminho() / "nao-existe").string());
    Transmissao t(pasta.programa(), dialogos);
    // Without a transmitter and without certificate, delivery is refused with a warning that
    // TukaNet2009 is needed.
    EXPECT_EQ(t.transmite(listado(v), false), ResultadoEntrega::Recusada);
    // Asking for the certificate with no transmitter ends as ComandoInterrompido with an error
    // instead.
    EXPECT_EQ(t.transmite(listado(v), true), ResultadoEntrega::ComandoInterrompido);
    ASSERT_EQ(dialogos.vistos.size(), 2u);
    EXPECT_EQ(dialogos.vistos[0].tipo, TipoDialogo::Aviso);
    EXPECT_EQ(dialogos.vistos[0].texto.rfind(
                  "A transmissão da declaração via internet é feita com a utilização\n", 0),
              0u);
    EXPECT_NE(dialogos.vistos[0].texto.find("do programa TukaNet2009, não encontrado nesse computador."),
              std::string::npos);
    EXPECT_EQ(dialogos.vistos[1].tipo, TipoDialogo::Erro);
    EXPECT_EQ(
        dialogos.vistos[1].texto.rfind("Sua versão do TukaNet não tem suporte à certificação digital.\n", 0),
        0u);
    EXPECT_FALSE(fs::exists(caminhoRecibo(v)));
}

TEST(CaminhoTransmissor, VariavelDepoisPastaDoPrograma)
{
    PastaTemporaria pasta;
    ::unsetenv("ORVELA_TUKANET");
    // The local copy sits in a TukaNet2009 folder inside the program folder, under the same name.
    const fs::path local = pasta.caminho() / "TukaNet2009" / "TukaNet2009";
    // Not there yet: the installed copy or, failing that, the expected place.
    fs::create_directories(local.parent_path());
    fs::copy_file(ORVELA_TUKANET_PATH, local);
    // With the variable unset, the copy in the program folder is chosen.
    EXPECT_EQ(caminhoTransmissor(pasta.programa()), local);
    EXPECT_TRUE(transmissorPresente(local));
    // The variable wins over the local copy, even when it names a path that does not exist.
    Ambiente a("ORVELA_TUKANET", "/outro/TukaNet2009");
    EXPECT_EQ(caminhoTransmissor(pasta.programa()), "/outro/TukaNet2009");
}

}  // namespace
}  // namespace orvela::teste
