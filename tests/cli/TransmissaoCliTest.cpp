/*
 * Runs orvela-cli from an empty program folder through import, responsible party, verification,
 * generation and transmission, with no window. The transmitter program is chosen through
 * ORVELA_TUKANET. SetUp builds a clean declaration in a separate folder through the core Store and
 * writes it as a payroll file, which the tests then import. The tests check exit codes (0 done, 1
 * refused or not completed, 2 usage), the volume state shown by "volumes" and the receipt
 * checksum. They also check that failures, time limits and signals leave the volume ready to send
 * again and the folder free. setenv changes this process's environment, which every popen child
 * inherits, so TearDown removes ORVELA_TUKANET.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cli/RodaCli.h"
#include "core/declfile/ugHashCompara.h"
#include "core/store/Responsavel.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

std::string leTudo(const fs::path& p)
{
    // Binary mode keeps CRLF bytes, so offsets into the receipt and the volume match the file
    // exactly.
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
        // at(0) throws if no volume was written, which fails the setup. The Store closes when
        // SetUp returns.
        arquivo = geraVolumes(s, origem.caminho() / "folha").at(0);
    }
    void TearDown() override { ::unsetenv("ORVELA_TUKANET"); }

    SaidaCli roda(const std::string& args) { return rodaCli(home.caminho(), args); }

    // The declaration of the file, written into the transmission folder: the volume's name.
    std::string geraVolume()
    {
        // EXPECT is used because gtest's ASSERT macros only work in functions that return void.
        EXPECT_EQ(roda("importar " + aspasShell(arquivo.string())).codigo, 0);
        EXPECT_EQ(roda("responsavel definir --de-arquivo " + aspasShell(arquivo.string())).codigo, 0);
        EXPECT_EQ(roda("gerar --data 15032010").codigo, 0);
        // The name is built from cnpj(0) the same way the tests expect gerar to name the volume.
        return "Tuka2009_" + cnpj(0) + "0101G.dec";
    }
    // A transmitter of our own, named by ORVELA_TUKANET.
    void transmissor(const std::string& corpo)
    {
        const fs::path p = origem.caminho() / "transmissor";
        std::ofstream(p) << "#!/bin/sh\n" << corpo << "\n";
        // Gives the owner read, write and execute rights, so the script can run.
        fs::permissions(p, fs::perms::owner_all);
        ::setenv("ORVELA_TUKANET", p.c_str(), 1);
    }
};

TEST_F(TransmissaoCli, DaImportacaoAEntregaSemJanela)
{
    auto s = roda("importar " + aspasShell(arquivo.string()));
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    s = roda("gerar --data 15032010");
    // Without a responsible party, gerar exits 1 and says why on stdout.
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.out.find("Não há dados do responsável pela declaração."), std::string::npos) << s.out;

    s = roda("responsavel definir --de-arquivo " + aspasShell(arquivo.string()));
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    s = roda("--json responsavel mostrar");
    ASSERT_EQ(s.codigo, 0) << s.err;
    // The CPF here comes from the imported file itself.
    EXPECT_NE(s.out.find("\"CoCpfResponsavel\": \"12345678909"), std::string::npos) << s.out;

    s = roda("verificar");
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    s = roda("gerar --data 15032010");
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    const std::string nome = "Tuka2009_" + cnpj(0) + "0101G.dec";
    const fs::path volume = home.caminho() / "Transmite" / nome;
    ASSERT_TRUE(fs::exists(volume)) << s.out;

    s = roda("--json volumes");
    // A generated volume lives in Transmite under home and is Gravada until it is delivered.
    EXPECT_NE(s.out.find("\"arquivo\": \"" + nome + "\", \"caminho\": \"" + volume.string() +
                         "\", \"estado\": \"Gravada\""),
              std::string::npos)
        << s.out;

    s = roda("transmitir " + nome);
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    s = roda("--json volumes");
    // After delivery, the state is Transmitida and the CREA starts with 590.
    EXPECT_NE(s.out.find("\"estado\": \"Transmitida\", \"crea\": \"590"), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("\"estabelecimentos\": \"2\", \"vinculos\": \"6\""), std::string::npos) << s.out;

    const std::string recibo = leTudo(caminhoRecibo(volume));
    // At least 100 bytes are needed: 90 bytes are checksummed and the next 10 hold the checksum.
    ASSERT_GE(recibo.size(), 100u);
    char crc[16];
    // CRC-32 of the first 90 bytes, masked to 32 bits, printed as ten zero-padded digits. The
    // maximum, 4294967295, also has ten digits.
    std::snprintf(crc, sizeof crc, "%010lu",
                  crc32(0L, reinterpret_cast<const Bytef*>(recibo.data()), 90) & 0xFFFFFFFFul);
    EXPECT_EQ(recibo.substr(90, 10), crc);
    // The CREA shown is "590" followed by the first nine characters of the receipt.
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
    // Quoting keeps each value that contains blanks as one argument.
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
    // 552 bytes covers every substring read below; substr would throw for a start past the end.
    ASSERT_GE(volume.size(), 552u);
    // The typed CNPJ is at offset 24, the typed name at 39, and at 222 a 17-character field ends
    // with the --data date.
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

TEST_F(TransmissaoCli, ReciboDeTransmissorQueFalhouNaoContaEOVolumeSegueTransmissivel)
{
    const std::string nome = geraVolume();
    const fs::path recibo = caminhoRecibo(home.caminho() / "Transmite" / nome);
    // It writes a good receipt, then reports a failure.
    transmissor(std::string("'") + ORVELA_TUKANET_PATH + "'\nexit 1");
    auto s = roda("--json transmitir " + nome);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.out.find("\"resultado\": \"nao-concluida\", \"estado\": \"Gravada\""), std::string::npos)
        << s.out;
    EXPECT_NE(s.err.find("terminou com erro (código 1); o recibo foi posto de lado como \"" +
                         recibo.filename().string() + ".invalido\""),
              std::string::npos)
        << s.err;
    // The receipt was renamed with ".invalido", so nothing is left at its normal path.
    EXPECT_FALSE(fs::exists(recibo));

    // A receipt put there by hand is not a delivery either.
    std::ofstream(recibo) << std::string(100, '5') << "\r\n";
    s = roda("volumes");
    EXPECT_NE(s.out.find(nome + "  Gravada"), std::string::npos) << s.out;
    EXPECT_NE(s.err.find("não comprova a entrega de \"" + nome + "\""), std::string::npos) << s.err;

    // Sent again, this time for real.
    ::setenv("ORVELA_TUKANET", ORVELA_TUKANET_PATH, 1);
    s = roda("transmitir " + nome);
    EXPECT_EQ(s.codigo, 0) << s.err;
    EXPECT_NE(s.out.find(nome + ": Transmitida  CREA 590"), std::string::npos) << s.out;
}

// A transmitter that never ends: the time limit or Ctrl+C ends it, what it
// started goes too, and the program folder is free for the next command.
TEST_F(TransmissaoCli, TransmissorPresoTerminaNoLimiteOuComCtrlCEAPastaFicaLivre)
{
    const std::string nome = geraVolume();
    const fs::path neto = origem.caminho() / "neto.pid";
    // The script starts a background sleep, writes its pid to a file and waits on it, so the
    // script never ends by itself and has a child of its own.
    transmissor("sleep 300 &\necho $! > '" + neto.string() + "'\nwait");
    // Built by hand because some cases add an environment prefix or a subshell around the command.
    const std::string cli = std::string(ORVELA_CLI_PATH) + " --home " + aspasShell(home.caminho().string());
    const struct {
        const char* nome;
        std::string comando;
        std::string texto;
    } casos[] = {
        {"--limite", cli + " transmitir --limite 1 " + nome, "não terminou no tempo limite de 1 segundo"},
        {"ORVELA_TUKANET_LIMITE", "ORVELA_TUKANET_LIMITE=2 " + cli + " transmitir " + nome,
         "não terminou no tempo limite de 2 segundos"},
        {"Ctrl+C", "(" + cli + " transmitir --limite 15 " + nome + " & p=$!; sleep 1; kill -INT $p; wait $p)",
         "a transmissão foi cancelada e o TukaNet2009 foi encerrado"},
        {"SIGTERM",
         "(" + cli + " transmitir --limite 15 " + nome + " & p=$!; sleep 1; kill -TERM $p; wait $p)",
         "a transmissão foi cancelada e o TukaNet2009 foi encerrado"},
    };
    // Cases: --limite 1, a 2-second limit from the environment (hence "segundos" in the plural),
    // and SIGINT or SIGTERM sent after one second. "wait $p" makes the subshell's exit status the
    // tool's own.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the pid file so a stale pid from the previous case cannot be read.
        fs::remove(neto);
        const auto inicio = std::chrono::steady_clock::now();
        auto s = rodaComando(c.comando, home.caminho() / "stderr.txt");
        // 20 seconds is far below the 300-second sleep, which shows the tool stopped the
        // transmitter instead of waiting for it.
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(20));
        EXPECT_EQ(s.codigo, 1);
        EXPECT_NE(s.err.find(c.texto), std::string::npos) << s.err;
        EXPECT_NE(s.err.find("pode ser transmitida novamente"), std::string::npos) << s.err;
        EXPECT_NE(s.out.find(nome + ": Gravada"), std::string::npos) << s.out;
        std::ifstream in(neto);
        long pid = 0;
        ASSERT_TRUE(in >> pid);
        // kill with signal 0 only tests whether the process exists. The loop polls for up to 100 ×
        // 20 ms = 2 s for the background sleep to disappear.
        for (int i = 0; i < 100 && ::kill(pid_t(pid), 0) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_NE(::kill(pid_t(pid), 0), 0) << "o processo iniciado pelo transmissor continua vivo";
        // The lock went with the command.
        s = roda("info");
        EXPECT_EQ(s.codigo, 0) << s.err;
    }
    ::setenv("ORVELA_TUKANET_LIMITE", "0", 1);
    // A limit of 0 is rejected as a usage error, exit 2.
    auto s = roda("transmitir " + nome);
    ::unsetenv("ORVELA_TUKANET_LIMITE");
    EXPECT_EQ(s.codigo, 2);
    EXPECT_NE(s.err.find("ORVELA_TUKANET_LIMITE deve ser um número inteiro de segundos"), std::string::npos)
        << s.err;
}

TEST_F(TransmissaoCli, ResponsavelRecusadoNomeiaOCampoENadaGrava)
{
    ASSERT_EQ(roda("responsavel definir --de-arquivo " + aspasShell(arquivo.string())).codigo, 0);
    const std::string antes = roda("--json responsavel mostrar").out;

    // A CPF with a wrong check digit, then a birth date that makes a minor.
    std::string cpfErrado = "12345678909";
    // Changes the last digit of the valid CPF, so "…909" becomes "…900" and its check digit is
    // wrong.
    cpfErrado.back() = cpfErrado.back() == '0' ? '1' : '0';
    auto s = roda("--json responsavel definir CoCpfResponsavel=" + cpfErrado);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.out.find("\"resultado\": \"recusado\", \"campo\": \"CoCpfResponsavel\""), std::string::npos)
        << s.out;
    EXPECT_NE(s.out.find("\"mensagem\": \""), std::string::npos);
    // The refusal must carry a non-empty message.
    EXPECT_EQ(s.out.find("\"mensagem\": \"\""), std::string::npos) << s.out;
    s = roda("responsavel definir DaNascimentoRespArquivo=01012000");
    EXPECT_EQ(s.codigo, 1);
    // In text mode the rejected field's name leads the message on stderr.
    EXPECT_NE(s.err.find("DaNascimentoRespArquivo: "), std::string::npos) << s.err;
    // Neither refusal may change anything stored.
    EXPECT_EQ(roda("--json responsavel mostrar").out, antes);

    // Accepted: the number is kept with six digits.
    s = roda("responsavel definir NuLogradouroRespArquivo=45 NoResponsavelDeclaracao=JOANA SOUZA");
    // Unquoted, "SOUZA" arrives as an argument with no "=", so the whole command is a usage error.
    EXPECT_EQ(s.codigo, 2);  // a value with a blank is two arguments
    s = roda("responsavel definir NuLogradouroRespArquivo=45 'NoResponsavelDeclaracao=JOANA SOUZA'");
    ASSERT_EQ(s.codigo, 0) << s.err;
    s = roda("--json responsavel mostrar");
    // "45" is stored padded to six digits.
    EXPECT_NE(s.out.find("\"NuLogradouroRespArquivo\": \"000045\""), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("\"NoResponsavelDeclaracao\": \"JOANA SOUZA\""), std::string::npos) << s.out;

    // No assignment at all, or an unknown field name, is a usage error.
    EXPECT_EQ(roda("responsavel definir").codigo, 2);
    EXPECT_EQ(roda("responsavel definir NaoExiste=1").codigo, 2);
}

TEST_F(TransmissaoCli, AjudaDoGerarDizQuandoADataEhNecessaria)
{
    // --help exits 0 and prints its text on stdout.
    const auto s = roda("gerar --help");
    EXPECT_EQ(s.codigo, 0);
    EXPECT_NE(s.out.find("--data"), std::string::npos);
    EXPECT_NE(s.out.find("necessária quando hoje não está nesse ano"), std::string::npos) << s.out;
}

}  // namespace
}  // namespace orvela::teste
