/*
 * Tests the volume writer and the helpers that name its files. `nomeVolume` and `volumeDoNome` map
 * between a volume's file name and its base and number. `GravadorVolumes` takes `estabelecimento`,
 * then `vinculo` calls, then `conclui`, and splits records across numbered volumes by capacity and
 * a record count. It asks its questions through a scripted `Dialogos`, so the tests can check the
 * exact texts and choose each answer. `VolumesTest` gives each test a temporary "Transmite" folder
 * and a `gera` helper that runs one establishment through a writer, keeping its volumes and
 * result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "GravacaoTeste.h"
#include "core/declfile/ugDriveDisquete.h"
#include "core/declfile/ugHashCompara.h"
#include "support/PastaTemporaria.h"

using namespace orvela;
using orvela::teste::em;
namespace fs = std::filesystem;

namespace {

// Expected names of volumes 1 and 2 for inscription 12345678000195, prefix "00", base year 2009
// and a non-rectifying run; they differ only in the two-digit volume number.
const std::string kNome01 = "Tuka2009_123456780001950001G.dec";
const std::string kNome02 = "Tuka2009_123456780001950002G.dec";

// Records a question and answers through a script; a hook may act on the
// "disk" when it is asked for (as a user changing diskettes would).
class DialogosComAcao : public DialogosRoteirizados {
public:
    // Runs before the scripted answer is taken, so a test can change the folder's contents between
    // the writer's question and its next look at the disk.
    std::function<void(const std::string&)> aoMostrar;
    Resposta mostra(TipoDialogo tipo, std::string_view texto, Botoes botoes) override
    {
        if (aoMostrar)
            aoMostrar(std::string(texto));
        return DialogosRoteirizados::mostra(tipo, texto, botoes);
    }
};

// Keeps only the texts, in the order they were shown, so a test can compare the whole sequence of
// questions at once.
std::vector<std::string> textos(const DialogosRoteirizados& d)
{
    std::vector<std::string> r;
    for (const auto& v : d.vistos)
        r.push_back(v.texto);
    return r;
}

std::vector<std::string> arquivos(const fs::path& pasta)
{
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta))
        r.push_back(e.path().filename().string());
    // Sorted because `directory_iterator` gives no fixed order, and the tests compare against
    // sorted lists.
    std::sort(r.begin(), r.end());
    return r;
}

class VolumesTest : public ::testing::Test {
protected:
    fs::path transmite() const { return pasta.caminho() / "Transmite"; }

    // One establishment with `n` bonds to the transmission folder.
    ResultadoGeracao gera(long n, std::uintmax_t capacidade = 0, Dialogos* d = nullptr)
    {
        // The fixture's `dialogos` is used unless another is given. The third field is true only
        // in the diskette tests, and the drive letter is the one that appears in the question
        // texts. The default capacity of 0 still holds 49998 records 1 and 2 in one volume, as a
        // later test shows.
        GravadorVolumes g({transmite(), 'C', false, capacidade}, opcoes, resp, d ? *d : dialogos);
        // The last argument tells the helper whether bonds follow, so an empty run (`n` = 0) is
        // still a valid establishment.
        g.estabelecimento(teste::estabelecimento("12345678000195", "00", n > 0));
        for (long i = 0; i < n; ++i)
            g.vinculo(vinc);
        // `conclui` closes the last volume; `volumes()` and `resultado()` are read only after it.
        g.conclui();
        volumes = g.volumes();
        return g.resultado();
    }

    teste::PastaTemporaria pasta;
    Registro resp = teste::responsavel();
    Registro vinc = teste::vinculo("12345678901");
    // `dataGeracao` ("15012010") is changed by some tests before a second run so that rewritten
    // content would differ from the earlier file.
    OpcoesGeracao opcoes{"2009", false, false, false, "15012010", ""};
    // Shared by every `gera` call in a test, so `vistos` and queued answers carry over from one
    // run to the next.
    DialogosComAcao dialogos;
    std::vector<VolumeGravado> volumes;
};

}  // namespace

TEST(NomeVolumeTest, NameIsBaseYearInscriptionPrefixNumberAndKind)
{
    EXPECT_EQ(nomeVolume("2009", "12345678000195", "00", 1, false), kNome01);
    // A rectification ends in "R" instead of "G". Inscription and prefix run together, and the
    // number is zero-padded to two digits ("12").
    EXPECT_EQ(nomeVolume("2009", "00123456789012", "07", 12, true), "Tuka2009_001234567890120712R.dec");
    // Number 100 takes three digits, so the name grows from 32 to 33 characters.
    EXPECT_EQ(nomeVolume("2009", "12345678000195", "00", 100, false).size(), 33u);
}

TEST(NomeVolumeTest, VolumeNameGivesItsSetAndNumber)
{
    struct Caso {
        std::string nome;
        bool retificacao;
        std::optional<std::pair<std::string, int>> volume;
    } casos[] = {
        {kNome02, false, {{"1234567800019500", 2}}},
        {nomeVolume("2009", "00123456789012", "07", 12, true), true, {{"0012345678901207", 12}}},
        {nomeVolume("2009", "12345678000195", "00", 100, false), false, {{"1234567800019500", 100}}},
        {"TUKA2009_123456780001950002G.DEC", false, {{"1234567800019500", 2}}},
        // Not this run's kind, year or form of a volume name.
        {kNome02, true, std::nullopt},
        {"Tuka2008_123456780001950002G.dec", false, std::nullopt},
        {"Tuka2009_123456780001950000G.dec", false, std::nullopt},
        {"Tuka2009_12345678000195000AG.dec", false, std::nullopt},
        {"Tuka2009_1234567800019500002G.dec", false, std::nullopt},
        {"Tuka2009_123456780001950002G.txt", false, std::nullopt},
        {"folha-dezembro.txt", false, std::nullopt},
        {"", false, std::nullopt},
    };
    // Each name is read as a volume of year "2009" with the case's kind. The base is the 16
    // characters of inscription plus prefix. Upper case still matches, but another kind, year,
    // number 00, a non-digit, an extra digit or another extension gives no volume.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto v = volumeDoNome(c.nome, "2009", c.retificacao);
        ASSERT_EQ(v.has_value(), c.volume.has_value());
        if (v) {
            EXPECT_EQ(v->base, c.volume->first);
            EXPECT_EQ(v->numero, c.volume->second);
        }
    }
}

TEST_F(VolumesTest, EstablishmentWithoutBondsGivesThreeRecords)
{
    ASSERT_EQ(gera(0), ResultadoGeracao::Sucesso);  // the folder is made when missing
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].caminho, transmite() / kNome01);
    // `nome` is the 28-character name without ".dec".
    EXPECT_EQ(volumes[0].nome, kNome01.substr(0, 28));
    EXPECT_EQ(arquivos(transmite()), std::vector<std::string>{kNome01});  // no temporary left

    const auto regs = teste::registros(teste::leArquivo(volumes[0].caminho));
    ASSERT_EQ(regs.size(), 3u);
    // Three records of 552 bytes each: 0, 1 and 9.
    EXPECT_EQ(teste::leArquivo(volumes[0].caminho).size(), 3u * 552);
    // Records start with a six-digit sequence, then the inscription and prefix, then the record
    // type at position 23.
    EXPECT_EQ(em(regs[0], 1, 23), "00000112345678000195000");
    EXPECT_EQ(em(regs[1], 1, 23), "00000212345678000195001");
    EXPECT_EQ(em(regs[1], 280, 1), "1");
    // Record 9 ends this span with two six-digit counts: one record 1 and zero records 2.
    EXPECT_EQ(em(regs[2], 1, 35), "00000312345678000195009000001000000");
    // Record 9 repeats the base of record 1.
    EXPECT_EQ(em(regs[2], 7, 16), em(regs[1], 7, 16));
    EXPECT_TRUE(verificaVolume(volumes[0].caminho));
    EXPECT_TRUE(dialogos.vistos.empty());
}

TEST_F(VolumesTest, BondsSpillIntoANewVolumeBehindTheirRecordOneAgain)
{
    // Room for five records 1 and 2: bytes >= C - 3552 once five are written.
    const std::uintmax_t c = 5 * 552 + 3552;
    ASSERT_EQ(gera(7, c), ResultadoGeracao::Sucesso);
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[1].caminho, transmite() / kNome02);
    EXPECT_EQ(volumes[0].registros1, 1);
    EXPECT_EQ(volumes[0].registros2, 4);
    EXPECT_EQ(volumes[1].registros1, 1);
    EXPECT_EQ(volumes[1].registros2, 3);

    const auto v2 = teste::registros(teste::leArquivo(volumes[1].caminho));
    ASSERT_EQ(v2.size(), 6u);
    // Expected type of each record in volume 2, in order: 0, 1, 2, 2, 2, 9.
    const char* tipos = "012229";
    for (std::size_t i = 0; i < v2.size(); ++i) {
        char seq[24];
        // Sequence numbers restart at 000001 in each volume.
        std::snprintf(seq, sizeof seq, "%06zu", i + 1);
        EXPECT_EQ(em(v2[i], 1, 6), seq);
        EXPECT_EQ(v2[i][22], tipos[i]);
    }
    // Record 9 of volume 2 counts only its own one record 1 and three records 2.
    EXPECT_EQ(em(v2[5], 24, 12), "000001000003");
    EXPECT_TRUE(verificaVolume(volumes[0].caminho));
    EXPECT_TRUE(verificaVolume(volumes[1].caminho));
}

TEST_F(VolumesTest, EstablishmentWithBondsIsNotBegunInTheLastSlot)
{
    // Five records 1 and 2 fit (C - 3552); an establishment with bonds is not
    // begun once four are written (C - 4104), one without bonds still is.
    const std::uintmax_t c = 5 * 552 + 3552;
    for (bool comVinculos : {false, true}) {
        SCOPED_TRACE(comVinculos ? "with bonds" : "without bonds");
        // Emptied between iterations so the second run finds no earlier volume and asks no
        // overwrite question.
        for (const auto& e : fs::directory_iterator(pasta.caminho()))
            fs::remove_all(e.path());
        GravadorVolumes g({transmite(), 'C', false, c}, opcoes, resp, dialogos);
        ASSERT_TRUE(g.estabelecimento(teste::estabelecimento("12345678000195", "00")));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(g.vinculo(vinc));
        ASSERT_TRUE(g.estabelecimento(teste::estabelecimento("12345678000276", "00", comVinculos)));
        if (comVinculos) {
            ASSERT_TRUE(g.vinculo(vinc));
        }
        ASSERT_TRUE(g.conclui());
        ASSERT_EQ(g.volumes().size(), comVinculos ? 2u : 1u);
        EXPECT_EQ(g.variosVolumes(), comVinculos);
        const auto v1 = teste::registros(teste::leArquivo(g.volumes()[0].caminho));
        // Record 9 names the last establishment of its volume.
        EXPECT_EQ(em(v1.back(), 7, 16), comVinculos ? "1234567800019500" : "1234567800027600");
        if (comVinculos) {
            const auto v2 = teste::registros(teste::leArquivo(g.volumes()[1].caminho));
            EXPECT_EQ(em(v2[0], 7, 16), "1234567800027600");  // record 0 names the volume's first one
            // Record 0, the establishment's record 1, its bond and record 9.
            EXPECT_EQ(v2.size(), 4u);
        }
    }
}

TEST_F(VolumesTest, FullCapacityVolumeHoldsAtMost49998RecordsOneAndTwo)
{
    // 49997 bonds plus one record 1 is 49998, and with records 0 and 9 the file is 50000 × 552
    // bytes.
    ASSERT_EQ(gera(49997), ResultadoGeracao::Sucesso);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(fs::file_size(volumes[0].caminho), 50000u * 552);

    // One more bond exceeds the limit, so volume 2 opens with record 1 again (type at index 22)
    // and the last bond.
    ASSERT_EQ(gera(49998), ResultadoGeracao::Sucesso);
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].registros2, 49997);
    EXPECT_EQ(volumes[1].registros1, 1);
    EXPECT_EQ(volumes[1].registros2, 1);
    const auto v2 = teste::registros(teste::leArquivo(volumes[1].caminho));
    ASSERT_EQ(v2.size(), 4u);
    EXPECT_EQ(v2[1][22], '1');
}

TEST_F(VolumesTest, ExistingVolumeIsReplacedAfterOneQuestionPerRun)
{
    // Capacity 6312 and five bonds give six records 1 and 2, so two volumes.
    ASSERT_EQ(gera(5, 5 * 552 + 3552), ResultadoGeracao::Sucesso);  // two volumes
    ASSERT_EQ(volumes.size(), 2u);
    // The rerun asks about the existing kNome01 only. kNome02 is then replaced without a second
    // question.
    ASSERT_EQ(gera(5, 5 * 552 + 3552), ResultadoGeracao::Sucesso);
    ASSERT_EQ(dialogos.vistos.size(), 1u);
    EXPECT_EQ(dialogos.vistos[0].texto,
              "Existe um arquivo de nome \"" + kNome01 + "\" no drive C: .\nAutoriza gravar sobre?");
    EXPECT_EQ(dialogos.vistos[0].tipo, TipoDialogo::Confirmacao);
    EXPECT_EQ(arquivos(transmite()), (std::vector<std::string>{kNome01, kNome02}));

    // No interrupts the run and leaves the old volume alone.
    const std::string antes = teste::leArquivo(transmite() / kNome01);
    // Queues No for the next question.
    dialogos.responde(Resposta::Nao);
    // A new date makes any rewrite differ from `antes`, so the equality below shows the file was
    // not touched.
    opcoes.dataGeracao = "16012010";
    EXPECT_EQ(gera(1), ResultadoGeracao::Interrompida);
    EXPECT_EQ(teste::leArquivo(transmite() / kNome01), antes);
    EXPECT_EQ(arquivos(transmite()), (std::vector<std::string>{kNome01, kNome02}));
}

TEST_F(VolumesTest, TransmittedVolumeIsKeptAndTheNextNumberWritten)
{
    ASSERT_EQ(gera(1), ResultadoGeracao::Sucesso);
    // A ".rec" file with the stem of volume 01 marks that volume as transmitted.
    teste::gravaArquivo(transmite() / "Tuka2009_123456780001950001G.rec", "512345678\r\n");
    const std::string entregue = teste::leArquivo(transmite() / kNome01);

    opcoes.dataGeracao = "16012010";
    // The transmitted volume is kept, and after one question the run writes the next number
    // instead.
    ASSERT_EQ(gera(1), ResultadoGeracao::Sucesso);
    ASSERT_EQ(dialogos.vistos.size(), 1u);
    EXPECT_EQ(dialogos.vistos[0].texto,
              " A declaração \"" + kNome01 +
                  "\" no drive C: .\njá foi transmitida. Deseja gravar mesmo assim? "
                  "(O arquivo existente será preservado)");
    EXPECT_EQ(teste::leArquivo(transmite() / kNome01), entregue);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].caminho, transmite() / kNome02);

    dialogos.responde(Resposta::Nao);
    // No to the transmitted question stops the run.
    EXPECT_EQ(gera(1), ResultadoGeracao::Interrompida);
}

TEST_F(VolumesTest, AFolderThatCannotBeWrittenFailsTheRunAndSaysWhy)
{
    // A file where the folder should be: nothing can be created in it. A
    // folder is not a drive to retry, and this is no stop by the user.
    fs::remove_all(transmite());
    // A plain file now stands at the folder's path.
    teste::gravaArquivo(transmite(), "x");
    EXPECT_EQ(gera(1), ResultadoGeracao::Falha);
    // No question is shown: the run ends as Falha, not as Interrompida.
    EXPECT_TRUE(textos(dialogos).empty());
    EXPECT_TRUE(volumes.empty());
}

TEST_F(VolumesTest, AnEarlierVolumeThatCannotBeReplacedFailsTheRunAndLeavesNothing)
{
    // A non-empty folder under the volume's name cannot be replaced.
    fs::create_directories(transmite() / kNome01 / "dentro");
    // An unrelated file in the folder must stay in place after the failure.
    teste::gravaArquivo(transmite() / "outro.dec", "x");
    GravadorVolumes g({transmite(), 'C', false, 0}, opcoes, resp, dialogos);
    g.estabelecimento(teste::estabelecimento("12345678000195", "00"));
    g.vinculo(vinc);
    EXPECT_FALSE(g.conclui());
    EXPECT_EQ(g.resultado(), ResultadoGeracao::Falha);
    // The error message names the volume that could not be replaced.
    EXPECT_NE(g.mensagemErro().find(kNome01), std::string::npos) << g.mensagemErro();
    EXPECT_EQ(textos(dialogos), (std::vector<std::string>{"Existe um arquivo de nome \"" + kNome01 +
                                                          "\" no drive C: .\nAutoriza gravar sobre?"}));
    // A failed run reports no volumes even though writing had begun.
    EXPECT_TRUE(g.volumes().empty());
    EXPECT_EQ(arquivos(transmite()), (std::vector<std::string>{kNome01, "outro.dec"}));
}

TEST_F(VolumesTest, BadValueFailsTheRunAndLeavesNoPartialVolume)
{
    // Only the folder is given; the other options keep their defaults.
    GravadorVolumes g({transmite()}, opcoes, resp, dialogos);
    ASSERT_TRUE(g.estabelecimento(teste::estabelecimento("12345678000195", "00")));
    ASSERT_TRUE(g.vinculo(vinc));
    Registro ruim = vinc;
    // A comma in a numeric field cannot be written.
    ruim["VaMarcoEmpregado"] = "12,50";
    EXPECT_FALSE(g.vinculo(ruim));
    // After one failure the writer refuses every later call.
    EXPECT_FALSE(g.vinculo(vinc));  // nothing more after a failure
    EXPECT_FALSE(g.conclui());
    EXPECT_EQ(g.resultado(), ResultadoGeracao::Falha);
    EXPECT_NE(g.mensagemErro().find("VaMarcoEmpregado"), std::string::npos);
    // The folder is left empty, with no partial volume.
    EXPECT_TRUE(arquivos(transmite()).empty());
}

TEST_F(VolumesTest, StopRequestIsConfirmedBeforeItTakesEffect)
{
    const std::uintmax_t c = 5 * 552 + 3552;
    GravadorVolumes g({transmite(), 'C', false, c}, opcoes, resp, dialogos);
    ASSERT_TRUE(g.estabelecimento(teste::estabelecimento("12345678000195", "00")));
    // Only marks the request; the question is asked at the next `vinculo`, answered by the next
    // queued answer.
    g.solicitaParada();
    dialogos.responde(Resposta::Nao);
    ASSERT_TRUE(g.vinculo(vinc));  // No: the run goes on
    // Six bonds in all: volume 1 takes record 1 and four bonds, and volume 2 gets record 1 and the
    // rest.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(g.vinculo(vinc));  // volume 01 complete, 02 open
    g.solicitaParada();
    dialogos.responde(Resposta::Sim);
    // Yes takes effect at once: this bond is refused and the run is Interrompida.
    EXPECT_FALSE(g.vinculo(vinc));
    EXPECT_EQ(g.resultado(), ResultadoGeracao::Interrompida);
    EXPECT_EQ(textos(dialogos), (std::vector<std::string>{"Deseja interromper?", "Deseja interromper?"}));
    // A set is whole or absent: the finished volume goes with the one being written.
    EXPECT_TRUE(arquivos(transmite()).empty());
}

TEST_F(VolumesTest, DisketteMustBeEmptyAndEachVolumeAsksForItsDisk)
{
    const fs::path drive = pasta.caminho() / "disquete";
    const fs::path guardados = pasta.caminho() / "guardados";
    fs::create_directories(drive);
    fs::create_directories(guardados);
    teste::gravaArquivo(drive / "outro.txt", "x");
    // Asked for a diskette, the user clears the disk (as if a new one went in).
    dialogos.aoMostrar = [&](const std::string& texto) {
        // `rfind` from position 0 is a prefix test on the question text.
        if (texto.rfind("Insira o disquete", 0) == 0)
            for (const auto& e : fs::directory_iterator(drive))
                fs::rename(e.path(), guardados / e.path().filename());
    };
    GravadorVolumes g({drive, 'A', true, 5 * 552 + 3552}, opcoes, resp, dialogos);
    // Checks the drive before any record is written; the first question comes from here because
    // the disk holds "outro.txt".
    ASSERT_TRUE(g.preparaDestino());
    ASSERT_TRUE(g.estabelecimento(teste::estabelecimento("12345678000195", "00")));
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(g.vinculo(vinc));
    ASSERT_TRUE(g.conclui());
    EXPECT_EQ(textos(dialogos), (std::vector<std::string>{"O disco a ser gravado não pode conter arquivos.",
                                                          "Insira o disquete # 1\nno drive A:",
                                                          "Insira o disquete # 2\nno drive A:"}));
    // Volume 01 was moved aside when diskette 2 was asked for, so only volume 02 stays on the
    // drive.
    EXPECT_EQ(arquivos(guardados), (std::vector<std::string>{kNome01, "outro.txt"}));
    EXPECT_EQ(arquivos(drive), std::vector<std::string>{kNome02});
}

TEST_F(VolumesTest, ARewrittenVolumeOfASetKeepsItsNameAndNumber)
{
    // Volume 02 of a set whose first establishment was another one: written
    // onto an empty diskette as volume 02, without asking for diskette 2 first.
    const fs::path drive = pasta.caminho() / "disquete";
    fs::create_directories(drive);
    // Writes this run as volume 2 of the set whose base is kNome01's establishment.
    opcoes.volumeDoConjunto = VolumeDoConjunto{"1234567800019500", 2};
    GravadorVolumes g({drive, 'A', true, 100000}, opcoes, resp, dialogos);
    ASSERT_TRUE(g.estabelecimento(teste::estabelecimento("12345678000276", "00", false)));
    ASSERT_TRUE(g.conclui());
    // No question appears, not even "Insira o disquete".
    EXPECT_TRUE(dialogos.vistos.empty()) << textos(dialogos).front();
    // The file takes the set's base and number, not the name of the establishment written.
    EXPECT_EQ(arquivos(drive), std::vector<std::string>{kNome02});
    ASSERT_EQ(g.volumes().size(), 1u);
    EXPECT_EQ(g.volumes()[0].numero, 2);
    // Its record 0 still names the establishment it begins with.
    EXPECT_EQ(em(teste::registros(teste::leArquivo(drive / kNome02))[0], 7, 16), "1234567800027600");
}

TEST_F(VolumesTest, DisketteHoldingOnlyTheVolumeAboutToBeWrittenIsAccepted)
{
    const fs::path drive = pasta.caminho() / "disquete";
    fs::create_directories(drive);
    // The only file on the diskette has the name of the volume about to be written.
    teste::gravaArquivo(drive / kNome01, "velho");
    GravadorVolumes g({drive, 'A', true, 100000}, opcoes, resp, dialogos);
    ASSERT_TRUE(g.estabelecimento(teste::estabelecimento("12345678000195", "00", false)));
    ASSERT_TRUE(g.conclui());
    EXPECT_EQ(textos(dialogos), std::vector<std::string>{"Existe um arquivo de nome \"" + kNome01 +
                                                         "\" no drive A: .\nAutoriza gravar sobre?"});
    // Size 3 × 552 shows that the new volume replaced the five-byte old file.
    EXPECT_EQ(fs::file_size(drive / kNome01), 3u * 552);
}

TEST_F(VolumesTest, DisketteRefusals)
{
    // Too small a disk.
    const fs::path drive = pasta.caminho() / "disquete";
    fs::create_directories(drive);
    {
        // The run fails at the first establishment with this capacity and writes nothing.
        GravadorVolumes g({drive, 'A', true, 1409}, opcoes, resp, dialogos);
        EXPECT_FALSE(g.estabelecimento(teste::estabelecimento("12345678000195", "00", false)));
        EXPECT_EQ(g.resultado(), ResultadoGeracao::Falha);
        EXPECT_EQ(textos(dialogos).back(), "Espaço disponível para gravação abaixo do mínimo aceitável.");
        EXPECT_TRUE(arquivos(drive).empty());
    }
    // No disk: retry, then give up.
    dialogos.vistos.clear();
    // Answers in order: retry (Ok), give up (Cancelar), confirm the stop (Sim).
    dialogos.responde(Resposta::Ok);
    dialogos.responde(Resposta::Cancelar);
    dialogos.responde(Resposta::Sim);
    // The path does not exist, so each check finds no disk in drive B.
    GravadorVolumes g({pasta.caminho() / "sem-disco", 'B', true}, opcoes, resp, dialogos);
    EXPECT_FALSE(g.preparaDestino());
    EXPECT_EQ(g.resultado(), ResultadoGeracao::Interrompida);
    EXPECT_EQ(textos(dialogos),
              (std::vector<std::string>{
                  "Disquete com problema ou não há disquete no drive B:",
                  "Disquete com problema ou não há disquete no drive B:", "Deseja interromper?"}));
}

TEST_F(VolumesTest, ObserverSeesEachEstablishmentOfEachVolume)
{
    struct Eventos : ObservadorVolumes {
        std::vector<std::string> log;
        void estabelecimentoGravado(int v, const Registro& e, bool primeiro) override
        {
            // "P" marks an establishment that is the first one of its volume.
            log.push_back("1 " + std::to_string(v) + " " + e["NuPrefixoEstabelecimento"] +
                          (primeiro ? " P" : ""));
        }
        void estabelecimentoConcluido(int v, const Registro& e, long n) override
        {
            log.push_back("fim " + std::to_string(v) + " " + e["NuPrefixoEstabelecimento"] + " " +
                          std::to_string(n));
        }
        void volumeConcluido(const VolumeGravado& v) override
        {
            log.push_back("vol " + std::to_string(v.numero) + " " + std::to_string(v.registros1) + "/" +
                          std::to_string(v.registros2));
        }
    } eventos;
    // Capacity 6312 allows five records 1 and 2 per volume.
    GravadorVolumes g({transmite(), 'C', false, 5 * 552 + 3552}, opcoes, resp, dialogos, semProgresso(),
                      &eventos);
    g.estabelecimento(teste::estabelecimento("12345678000195", "01"));
    g.vinculo(vinc);
    g.estabelecimento(teste::estabelecimento("12345678000195", "02"));
    for (int i = 0; i < 3; ++i)
        g.vinculo(vinc);
    ASSERT_TRUE(g.conclui());
    // Volume 1 gets 01's record 1 and bond plus 02's record 1 and two bonds, five in all. The
    // third bond of 02 opens volume 2 behind a new record 1, so 02 is reported once per volume, as
    // first in volume 2.
    EXPECT_EQ(eventos.log, (std::vector<std::string>{"1 1 01 P", "fim 1 01 1", "1 1 02", "fim 1 02 2",
                                                     "vol 1 2/3", "1 2 02 P", "fim 2 02 1", "vol 2 1/1"}));
}
