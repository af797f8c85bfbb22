/*
 * Runs orvela-cli end to end through its analyse, import, check and generate commands, reading
 * exit codes, plain text and one-line JSON. SetUpTestSuite builds the declaration files once,
 * through a throwaway store and the generation run: a clean file, a rectifying copy, the clean
 * data with one race code outside the table, and a file whose record 9 alone declares 50001 bonds.
 * These files sit in a static temporary folder that TearDownTestSuite deletes. Each test gets a
 * fresh home folder; roda runs the CLI there, and executa and responsavel open the store between
 * runs to change it.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cli/RodaCli.h"
#include "core/declfile/GravacaoTeste.h"
#include "core/declfile/ugHashCompara.h"
#include "core/engine/CopiaRetificacao.h"
#include "core/engine/DeclaracaoTeste.h"
#include "core/rules/Formatos.h"
#include "support/HashIndependente.h"
#include "support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace orvela::teste {
namespace {

// A JSON string value.
const std::string S = R"("(?:[^"\\]|\\.)*")";

// One row of the consistency report, every field in order.
const std::regex kOcorrencia("\\{\"errwar\": " + S + ", \"inscricao\": " + S + ", \"tipoinscricao\": " + S +
                             ", \"prefixo\": " + S + ", \"tiporegistro\": " + S + ", \"retorno\": " + S +
                             ", \"razaosocial\": " + S + ", \"copispasep\": " + S +
                             ", \"noempregado\": " + S + ", \"DaAdmissao\": " + S + ", \"usoempresa\": " + S +
                             ", \"lbl\": " + S + ", \"Conteudo\": " + S + ", \"Sequencial\": " + S +
                             ", \"CoCgcVinculado\": " + S + ", \"texto\": " + S + "\\}");

// Counts occurrences that do not overlap, because each search restarts after the previous match;
// for example, conta("aaaa", "aa") gives 2.
size_t conta(const std::string& texto, const std::string& parte)
{
    size_t n = 0;
    for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + parte.size()))
        ++n;
    return n;
}

// A folder that does not exist yields an empty list. Sorting makes the order independent of the
// directory iterator, so index 0 is the first volume or part by name.
std::vector<fs::path> volumesEm(const fs::path& pasta)
{
    std::vector<fs::path> r;
    if (fs::exists(pasta))
        for (auto& e : fs::directory_iterator(pasta))
            r.push_back(e.path());
    std::sort(r.begin(), r.end());
    return r;
}

// Records 1 and 2 of two files are equal field by field (sequence numbers aside).
void mesmosRegistros(const fs::path& a, const fs::path& b)
{
    auto r1 = registros(leArquivo(a));
    auto r2 = registros(leArquivo(b));
    ASSERT_EQ(r1.size(), r2.size());
    for (size_t j = 1; j + 1 < r1.size(); ++j)
        EXPECT_EQ(r1[j].substr(6), r2[j].substr(6)) << "registro " << j;
}

// Declaration files made once through the store and the generation run: a
// clean one (two establishments of three bonds, no consistency error) and the
// same with one bad race code.
class MotorCli : public ::testing::Test {
protected:
    // The store is local to this function and discarded at its end; only the generated files in
    // the heap-held temporary folder are kept for every test in the suite.
    static void SetUpTestSuite()
    {
        arquivos_ = new PastaTemporaria;
        PastaTemporaria p;
        Store s(p.programa());
        // Two establishments of three bonds each, which gives the six type-2 records that the text
        // analysis expects later.
        declaracaoLimpa(s, 2, 3);
        limpo_ = geraVolumes(s, arquivos_->caminho() / "limpo").at(0);
        retificadora_ = geraRetificadora(s, arquivos_->caminho() / "retificadora");
        // Changed only after the clean and rectifying volumes are written, so the error file
        // differs from the clean one in this single bond, whose race code 5 later appears as error
        // 0481.
        s.db().exec("UPDATE BD8Vinc SET CoTipoRaca = '5' WHERE NuSequencialRegistro = '000002'");
        comErros_ = geraVolumes(s, arquivos_->caminho() / "erros").at(0);
        // Only record 9 matters to the size check: it declares 50001 bonds.
        grande_ = arquivos_->caminho() / "grande.txt";
        // A 550-character record 0; index 22 holds the record type, the same position the
        // partition test reads as '1' or '2'. The file holds only this record and record 9, enough
        // for the refusal by size that happens before any analysis.
        std::string r0(550, '0');
        r0[22] = '0';
        gravaArquivo(grande_, r0 + "\r\n" + registro9(50001) + "\r\n");
    }
    // A rectifying volume of the first establishment's first two bonds.
    static fs::path geraRetificadora(Store& s, const fs::path& pasta)
    {
        EstabelecimentoRetificacao e{"2009", cnpj(0), "01", {}};
        // Bonds come in sequence-number order, and only the first two are kept, so the rectifying
        // volume declares one establishment with two bonds.
        for (const auto& v : seleciona(s, Esquema::instancia().tabela("BD8Vinc"),
                                       "CoCgcCeiEstabelecimento = ?", {cnpj(0)}, "NuSequencialRegistro"))
            if (e.vinculos.size() < 2)
                e.vinculos.push_back({v["CoPisPasepEmpregado"], v["DaAdmissaoEmpregado"], v["NoEmpregado"],
                                      v["NuSequencialRegistro"], v["InInscrEstabelecimento"],
                                      v["CoCgcVinculado"], v["DaDesligamentoEmpregado"], v["CoCbo"]});
        // copiaRetificacao returns "0000" when the copy succeeds; the generation below works on
        // that copy.
        EXPECT_EQ(copiaRetificacao(s, {e}), "0000");
        // No rectification date of its own: the run stamps the generation date.
        s.db().exec("UPDATE te8Resp SET DaRetificacao = ''");
        DialogosRoteirizados d;
        GeracaoDeclaracao g(s, d);
        ParametrosGeracao p;
        p.destino = DestinoVolumes{pasta, 'C', false, 0};
        // The generation date and CREA are fixed; 590123456789 is the same CREA that
        // RetificadoraSoEhGravadaComCreaValido accepts when the file is written again.
        p.opcoes.dataGeracao = "15012010";
        p.opcoes.retificacao = true;
        p.opcoes.deCopias = true;
        p.opcoes.crea = "590123456789";
        auto r = g.executa(p);
        EXPECT_EQ(r.resultado, ResultadoGeracao::Sucesso) << r.mensagem;
        // at(0) throws if the run produced no volume, which fails the setup instead of leaving an
        // empty path.
        return r.volumes.at(0).caminho;
    }
    static void TearDownTestSuite()
    {
        delete arquivos_;
        arquivos_ = nullptr;
    }

    // Prefix set at build time; the files themselves are fixed inputs, such as falha-1909.txt,
    // which fails the structure check.
    static std::string fixture(const char* nome)
    {
        return std::string(ORVELA_TEST_FIXTURES) + "/estrutura/" + nome;
    }

    SaidaCli roda(const std::string& argumentos)
    {
        // Every run made through this helper also checks that stderr held no carriage-return
        // redraw.
        auto s = rodaCli(home.caminho(), argumentos);
        // stderr is a file here: no progress bar.
        EXPECT_EQ(s.err.find("\r["), std::string::npos) << argumentos;
        return s;
    }
    // What the store holds, for SQL the test needs to change it; closed before the next run.
    void executa(const std::string& sql)
    {
        Store s(home.programa());
        s.db().exec(sql);
    }
    // An import leaves the responsible party out; generation needs it.
    void responsavel()
    {
        Store s(home.programa());
        // Inserts the responsible party into BD8Resp, which the later gerar runs need.
        insere(s, responsavelLimpo(Esquema::instancia().tabela("BD8Resp")));
    }

    PastaTemporaria home;
    static PastaTemporaria* arquivos_;
    static fs::path limpo_, comErros_, grande_, retificadora_;
};

// Static members defined once; arquivos_ is null outside the suite's lifetime.
PastaTemporaria* MotorCli::arquivos_ = nullptr;
fs::path MotorCli::limpo_, MotorCli::comErros_, MotorCli::grande_, MotorCli::retificadora_;

TEST_F(MotorCli, AnalisarJsonTrazEstruturaEConsistencia)
{
    struct Caso {
        const char* nome;
        std::string arquivo;
        std::string extra;
        int codigo;
        bool consistencia;  // the consistency part is an object (null otherwise)
        bool erros;         // and has "err" rows
    };
    // Exit 0 for the clean file, 1 when the consistency check finds errors, and 1 with a null
    // consistency part when the structure check fails first.
    const Caso casos[] = {
        {"limpo", limpo_.string(), "", 0, true, false},
        {"com erros", comErros_.string(), "", 1, true, true},
        {"falha de estrutura", fixture("falha-1909.txt"), "", 1, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto s = roda("--json analisar " + aspasShell(c.arquivo) + c.extra);
        EXPECT_EQ(s.codigo, c.codigo) << s.err;
        // Exactly one object, on one line.
        ASSERT_FALSE(s.out.empty());
        // Exactly one newline, and it is the last character, so the output is one JSON object on
        // one line.
        EXPECT_EQ(conta(s.out, "\n"), 1u);
        EXPECT_EQ(s.out.back(), '\n');

        // Its structure part is what `estrutura --json` prints for the file.
        auto e = roda("--json estrutura " + aspasShell(c.arquivo));
        ASSERT_FALSE(e.out.empty());
        // The structure output without its trailing newline, followed by the start of the
        // consistency part; the analyser output must begin with exactly this text.
        const std::string inicio =
            "{\"estrutura\": " + e.out.substr(0, e.out.size() - 1) + ", \"consistencia\": ";
        EXPECT_EQ(s.out.substr(0, inicio.size()), inicio) << s.out;

        // std::min keeps substr inside the string when the output is shorter than the expected
        // prefix, because that prefix check has already reported the mismatch.
        const std::string resto = s.out.substr(std::min(inicio.size(), s.out.size()));
        if (!c.consistencia) {
            EXPECT_EQ(resto, "null}\n");
            continue;
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_search(resto, m, std::regex(R"(^\{"resultado": (\d), "ocorrencias": \[)")))
            << resto;
        const int resultado = std::stoi(m[1]);
        // Bit 2 of the result is set when there are errors; for example, a result of 3 means
        // errors and 1 means none.
        EXPECT_EQ((resultado & 2) != 0, c.erros) << resultado;
        // Every row that opens with "errwar" must also match the full row pattern, so both counts
        // must be equal.
        const size_t linhas = conta(resto, "{\"errwar\": ");
        EXPECT_EQ(size_t(std::distance(std::sregex_iterator(resto.begin(), resto.end(), kOcorrencia),
                                       std::sregex_iterator())),
                  linhas);
        EXPECT_EQ(conta(resto, "\"errwar\": \"err\"") > 0, c.erros);
        if (c.erros) {
            // The row for the bond changed to race 5 has code 0481 and the establishment's company
            // name.
            EXPECT_NE(resto.find(R"("retorno": "0481", "razaosocial": "PADARIA PAO QUENTE LTDA")"),
                      std::string::npos)
                << resto;
        }
    }

    // A missing file: the one error object, the same as `estrutura` gives.
    const std::string ausente = aspasShell((arquivos_->caminho() / "nao-existe.dec").string());
    auto semArquivo = roda("--json analisar " + ausente);
    EXPECT_EQ(semArquivo.codigo, 2);
    // rfind at position 0 returning 0 means the output starts with this error object.
    EXPECT_EQ(semArquivo.out.rfind(
                  "{\"erro\": {\"codigo\": 2, \"mensagem\": \"O arquivo especificado não existe.", 0),
              0u)
        << semArquivo.out;

    // Refused by size before any analysis: neither part, and the reason on stderr.
    struct Recusa {
        std::string argumentos;
        const char* motivo;
    } recusas[] = {{aspasShell(grande_.string()), "\"Particionar Arquivo\""},
                   {aspasShell(limpo_.string()) + " --particionar", "não necessita ser particionada"}};
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.argumentos);
        auto s = roda("--json analisar " + r.argumentos);
        EXPECT_EQ(s.codigo, 1);
        EXPECT_EQ(s.out, "{\"estrutura\": null, \"consistencia\": null}\n");
        EXPECT_NE(s.err.find(r.motivo), std::string::npos) << s.err;
    }

    // Bad command lines.
    EXPECT_EQ(roda("analisar").codigo, 2);
    EXPECT_EQ(roda("analisar " + aspasShell(limpo_.string()) + " --opcao-desconhecida").codigo, 2);
}

TEST_F(MotorCli, AnalisarJsonMostraAsLinhasDoTelefoneDoMinimoEDaGratificacao)
{
    // No area code nor telephone on the establishment; the first bond with two
    // months below the proportional minimum; the second with a bonus and no dismissal.
    PastaTemporaria p;
    fs::path arquivo;
    {
        Store s(p.programa());
        declaracaoLimpa(s, 1, 2);
        s.db().exec("UPDATE BD8Emp SET NuDDD = '', NuTelefone = ''");
        s.db().exec("UPDATE BD8Vinc SET VaMaioEmpregado = '000050000', VaJunhoEmpregado = '000050000' "
                    "WHERE NuSequencialRegistro = '000001'");
        s.db().exec("UPDATE BD8Vinc SET VaGlobalGratificacoes = '00010000', QtCompGratificacoes = '02' "
                    "WHERE NuSequencialRegistro = '000002'");
        arquivo = geraVolumes(s, p.caminho() / "volumes").at(0);
    }
    auto s = roda("--json analisar " + aspasShell(arquivo.string()));
    EXPECT_EQ(s.codigo, 1) << s.err;
    std::vector<std::string> linhas;
    // Collects only the rows that match the full pattern; com and deCodigo then count them by
    // code, severity and label.
    for (auto it = std::sregex_iterator(s.out.begin(), s.out.end(), kOcorrencia);
         it != std::sregex_iterator(); ++it)
        linhas.push_back(it->str());
    auto com = [&](const std::string& errwar, const std::string& retorno, const std::string& lbl) {
        return size_t(std::count_if(linhas.begin(), linhas.end(), [&](const std::string& l) {
            return l.find("\"errwar\": \"" + errwar + "\"") != std::string::npos &&
                   l.find("\"retorno\": \"" + retorno + "\"") != std::string::npos &&
                   l.find("\"lbl\": \"" + lbl + "\"") != std::string::npos;
        }));
    };
    // deCodigo counts a code whatever its severity or label; together with com, it shows the code
    // appears once and only with that severity and label.
    auto deCodigo = [&](const std::string& retorno) {
        return size_t(std::count_if(linhas.begin(), linhas.end(), [&](const std::string& l) {
            return l.find("\"retorno\": \"" + retorno + "\"") != std::string::npos;
        }));
    };
    EXPECT_EQ(com("war", "3102", "1613"), 1u) << s.out;
    EXPECT_EQ(com("war", "3102", "1614"), 1u) << s.out;
    EXPECT_EQ(deCodigo("3728"), 1u) << s.out;
    EXPECT_EQ(com("war", "3728", "1634"), 1u) << s.out;
    EXPECT_EQ(deCodigo("3675"), 1u) << s.out;
    EXPECT_EQ(com("war", "3675", "3664"), 1u) << s.out;
}

TEST_F(MotorCli, AnalisarGravaSoOArquivoSemErros)
{
    const fs::path saida = home.caminho() / "saida";
    auto s =
        roda("--json analisar " + aspasShell(limpo_.string()) + " --gravar " + aspasShell(saida.string()));
    ASSERT_EQ(s.codigo, 0) << s.err;
    auto vols = volumesEm(saida);
    ASSERT_EQ(vols.size(), 1u);
    EXPECT_EQ(vols[0].filename(), limpo_.filename());
    EXPECT_NE(s.out.find(R"("gravacao": {"resultado": 0, "volumes": [")" + vols[0].string() + "\"]}}"),
              std::string::npos)
        << s.out;
    // The rewritten volume passes verificaVolume and keeps the same records 1 and 2 as its input.
    EXPECT_TRUE(verificaVolume(vols[0]));
    mesmosRegistros(limpo_, vols[0]);
    // The rewritten file passes the analyser too.
    EXPECT_EQ(roda("analisar " + aspasShell(vols[0].string())).codigo, 0);

    const fs::path outra = home.caminho() / "outra";
    // A file with errors is not written: exit 1, a message on stdout and an output folder that
    // does not exist or is empty.
    s = roda("analisar " + aspasShell(comErros_.string()) + " --gravar " + aspasShell(outra.string()));
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.out.find("O arquivo tem erros e não foi gravado."), std::string::npos) << s.out;
    EXPECT_TRUE(volumesEm(outra).empty());

    // The analyser never writes the declaration store.
    Store store(home.programa());
    EXPECT_EQ(contaLinhas(store, Esquema::instancia().tabela("BD8Emp")), 0);
}

TEST_F(MotorCli, RetificadoraSoEhGravadaComCreaValido)
{
    auto s = roda("--json analisar " + aspasShell(retificadora_.string()));
    ASSERT_EQ(s.codigo, 0) << s.out;
    // The rectifying file passes, with one establishment record and the two bond records chosen in
    // geraRetificadora.
    EXPECT_EQ(s.out.rfind(R"({"estrutura": {"resultado": 8, "registros1": 1, "registros2": 2,)", 0), 0u)
        << s.out;

    const fs::path saida = home.caminho() / "saida";
    struct Caso {
        const char* crea;
        int codigo;
        std::string json;  // what follows the consistency part
    } casos[] = {
        {"", 1, R"(, "crea": "0040"})"},              // not 12 digits
        {"123456789012", 1, R"(, "crea": "3734"})"},  // not a receipt code
        {"000000000000", 1, R"(, "crea": "3734"})"},  // a rectification needs one
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.crea);
        s = roda("--json analisar " + aspasShell(retificadora_.string()) + " --gravar " +
                 aspasShell(saida.string()) + " --crea '" + c.crea + "'");
        EXPECT_EQ(s.codigo, c.codigo);
        // Compares the end of the output: the expected tail plus its newline, with std::min
        // guarding an output shorter than that.
        EXPECT_EQ(s.out.substr(s.out.size() - std::min(s.out.size(), c.json.size() + 1)), c.json + "\n");
        // A refused CREA leaves the output folder without files.
        EXPECT_TRUE(volumesEm(saida).empty());
    }
    s = roda("analisar " + aspasShell(retificadora_.string()) + " --gravar " + aspasShell(saida.string()) +
             " --crea 590123456789");
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    auto vols = volumesEm(saida);
    ASSERT_EQ(vols.size(), 1u);
    EXPECT_EQ(vols[0].filename(), retificadora_.filename());
    // In the name pattern GerarJsonListaOsVolumes checks, the nine-character prefix, a 14-digit
    // inscription and four digits put index 27 on the letter that is G for an ordinary volume;
    // here it must be R.
    EXPECT_EQ(vols[0].filename().string().substr(27, 1), "R");
    mesmosRegistros(retificadora_, vols[0]);
}

TEST_F(MotorCli, AnalisarEmTextoDizOQueAchou)
{
    auto s = roda("analisar " + aspasShell(comErros_.string()));
    EXPECT_EQ(s.codigo, 1);
    for (const char* parte : {"Estrutura: estrutura correta", "registros tipo 1: 2, tipo 2: 6",
                              "ERRO  0481 Código de raça/cor não encontrado na tabela.", "Estabelecimento ",
                              "Vínculo ", "Raça/Cor: 5", "Consistência: 1 erro(s) e "})
        EXPECT_NE(s.out.find(parte), std::string::npos) << parte << "\n" << s.out;

    s = roda("analisar " + aspasShell(fixture("falha-1909.txt")));
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.out.find("A análise não poderá ser realizada."), std::string::npos) << s.out;
    EXPECT_EQ(s.out.find("Consistência:"), std::string::npos);

    s = roda("analisar " + aspasShell((arquivos_->caminho() / "nao-existe.dec").string()));
    EXPECT_EQ(s.codigo, 2);
    EXPECT_NE(s.err.find("O arquivo especificado não existe."), std::string::npos) << s.err;
}

TEST_F(MotorCli, ImportarVerificarEGerar)
{
    // Into an empty store.
    auto s = roda("importar " + aspasShell(limpo_.string()));
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    EXPECT_NE(s.out.find("Os estabelecimentos selecionados foram importados."), std::string::npos);
    // One summary line per establishment, each with three bonds read and imported, so the text
    // appears twice.
    EXPECT_EQ(conta(s.out, "no arquivo 000003, importados 000003, duplicados 000000, desligados 000000"), 2u)
        << s.out;

    s = roda("--json verificar");
    EXPECT_EQ(s.codigo, 0) << s.out;
    EXPECT_EQ(s.out.find("\"errwar\": \"err\""), std::string::npos) << s.out;
    EXPECT_EQ(s.out.rfind("{\"resultado\": ", 0), 0u) << s.out;

    // Without a responsible party nothing is written.
    const fs::path destino = home.caminho() / "volumes";
    // With no responsible party in the store, generation stops with exit 1 and writes nothing.
    s = roda("gerar --destino " + aspasShell(destino.string()) + " --data 15012010");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(
        s.out.find("Ocorreu um erro durante a gravação do arquivo de declaração TUKA2009. Não há dados do "
                   "responsável pela declaração."),
        std::string::npos)
        << s.out;
    EXPECT_TRUE(volumesEm(destino).empty());

    // Written again: the same records 1 and 2.
    responsavel();
    s = roda("gerar --destino " + aspasShell(destino.string()) + " --data 15012010");
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    auto vols = volumesEm(destino);
    ASSERT_EQ(vols.size(), 1u);
    EXPECT_NE(s.out.find("Volume 1: " + vols[0].string() + " (2 estabelecimento(s), 6 vínculo(s))"),
              std::string::npos)
        << s.out;
    EXPECT_TRUE(verificaVolume(vols[0]));
    mesmosRegistros(limpo_, vols[0]);

    // A second import finds every bond there already.
    s = roda("--json importar " + aspasShell(limpo_.string()));
    ASSERT_EQ(s.codigo, 0) << s.err;
    // Every bond is already in the store, so each of the two establishments reports three
    // duplicates and no imports.
    EXPECT_EQ(conta(s.out, R"("NuTotalDuplicados": "000003", "NuTotalImportados": "000000", "CoImp": "", )"
                           R"("Seq": "", "texto": "")"),
              2u)
        << s.out;

    // One establishment with an error: the run says so, and the other alone is clean.
    const std::string a = cnpj(0), b = cnpj(1);
    // All three bonds of the second establishment get race 5, so the full check reports three
    // errors; the first establishment alone still checks clean.
    executa("UPDATE BD8Vinc SET CoTipoRaca = '5' WHERE CoCgcCeiEstabelecimento = '" + b + "'");
    s = roda("verificar");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.out.find("ERRO  0481"), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("Consistência: 3 erro(s)"), std::string::npos) << s.out;
    // The filter accepts the formatted inscription here and bare digits for the first
    // establishment, each followed by /01.
    s = roda("--json verificar --estabelecimentos " + aspasShell(FormataInscricao(b, "1") + "/01"));
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(conta(s.out, "\"retorno\": \"0481\""), 3u) << s.out;
    EXPECT_EQ(roda("verificar --estabelecimentos " + a + "/01").codigo, 0);

    // Only the chosen establishment; its inscription now has another linked CEI in the store.
    executa("UPDATE BD8Emp SET CoCgcVinculado = '00123456789012' WHERE CoCgcCeiEstabelecimento = '" + a +
            "'");
    s = roda("--json importar " + aspasShell(limpo_.string()) + " --estabelecimentos " + a + "/01");
    ASSERT_EQ(s.codigo, 0) << s.err;
    // Only the establishment named in the filter is imported.
    EXPECT_EQ(conta(s.out, "\"AnBase\": "), 1u) << s.out;
    EXPECT_NE(s.out.find(R"("NuPrefixoEstabelecimento": "G0")"), std::string::npos) << s.out;
    EXPECT_NE(s.out.find(
                  R"("NuTotalImportados": "000003", "CoImp": "1505", "Seq": "001", "texto": "Inscrição e )"
                  R"(prefixo já cadastrados com outro CEI vinculado: o estabelecimento foi importado com um )"
                  R"(novo prefixo."})"),
              std::string::npos)
        << s.out;
    s = roda("importar " + aspasShell(limpo_.string()) + " --estabelecimentos " + a + "/01");
    EXPECT_NE(s.out.find("  001 1505 Inscrição e prefixo já cadastrados"), std::string::npos) << s.out;

    // Usage errors and refusals.
    struct Caso {
        std::string argumentos;
        int codigo;
        const char* mensagem;  // on stderr, or on stdout for a refused file
    } casos[] = {
        {"importar " + aspasShell(limpo_.string()) + " --estabelecimentos 99999999000191/01", 2,
         "não está no arquivo"},
        {"importar " + aspasShell(limpo_.string()) + " --estabelecimentos " + a, 2, "INSCRICAO/PREFIXO"},
        {"importar " + aspasShell(limpo_.string()) + " --ano-anterior", 1,
         "A importação não poderá ser realizada."},
        {"importar " + aspasShell(grande_.string()), 1, "\"Particionar Arquivo\""},
        {"importar " + aspasShell((home.caminho() / "nada.txt").string()), 2,
         "O arquivo especificado não existe."},
        {"verificar --estabelecimentos 99999999000191/01", 2, "não existe no ano-base 2009"},
        {"gerar --destino " + aspasShell(destino.string()) + " --data 31122009", 2, "Data de geração"},
        {"gerar --destino " + aspasShell(destino.string()) +
             " --data 15012010 --estabelecimentos 99999999000191/01",
         2, "não existe no ano-base 2009"},
        // Without --data, outside the delivery year: the rule's message.
        {"gerar", 2, "Data de geração"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos);
        s = roda(c.argumentos);
        EXPECT_EQ(s.codigo, c.codigo) << s.out << s.err;
        EXPECT_NE((s.err + s.out).find(c.mensagem), std::string::npos) << s.out << s.err;
    }
}

TEST_F(MotorCli, GerarJsonListaOsVolumes)
{
    ASSERT_EQ(roda("importar " + aspasShell(limpo_.string())).codigo, 0);
    responsavel();
    const fs::path destino = home.caminho() / "volumes";
    // Only the second establishment is selected, so the volume holds one type-1 record and that
    // establishment's three bonds.
    auto s = roda("--json gerar --destino " + aspasShell(destino.string()) +
                  " --data 15012010 --estabelecimentos " + cnpj(1) + "/01");
    ASSERT_EQ(s.codigo, 0) << s.err;
    auto vols = volumesEm(destino);
    ASSERT_EQ(vols.size(), 1u);
    EXPECT_EQ(vols[0].filename().string(), "Tuka2009_" + cnpj(1) + "0101G.dec");
    EXPECT_EQ(s.out, R"({"resultado": 0, "volumes": [{"numero": 1, "arquivo": ")" + vols[0].string() +
                         R"(", "registros1": 1, "registros2": 3}]})"
                         "\n");
}

TEST_F(MotorCli, GerarComErrosNaoGravaNada)
{
    ASSERT_EQ(roda("importar " + aspasShell(limpo_.string())).codigo, 0);
    responsavel();
    const fs::path destino = home.caminho() / "volumes";
    struct Caso {
        const char* nome;
        std::string sql;
        const char* codigo;
        const char* conteudo;  // what the error list shows of the field
    } casos[] = {
        {"raça fora da tabela", "UPDATE BD8Vinc SET CoTipoRaca = '5' WHERE rowid = 2", "0481", "5"},
        // A NUL would be written into the fixed-width record.
        {"caractere de controle",
         "UPDATE BD8Vinc SET CoTipoRaca = '2', NoEmpregado = 'ANA' || char(0) || 'X' "
         "WHERE rowid = 2",
         "0020", R"(NoEmpregado: ANA\\x00X)"},  // "\x00" as JSON writes it
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(c.sql);
        auto s = roda("--json gerar --destino " + aspasShell(destino.string()) + " --data 15012010");
        EXPECT_EQ(s.codigo, 1) << s.out << s.err;
        EXPECT_TRUE(volumesEm(destino).empty());
        // Errors leave an empty volume list, together with a consistency part that has err rows.
        EXPECT_NE(s.out.find("\"volumes\": [], \"consistencia\": {\"resultado\": "), std::string::npos)
            << s.out;
        EXPECT_NE(s.out.find(std::string("\"errwar\": \"err\"")), std::string::npos) << s.out;
        EXPECT_NE(s.out.find(std::string("\"retorno\": \"") + c.codigo + "\""), std::string::npos) << s.out;
        EXPECT_NE(s.out.find(std::string("\"Conteudo\": \"") + c.conteudo + "\""), std::string::npos)
            << s.out;

        // The text output states the same refusal, and still no file is written.
        s = roda("gerar --destino " + aspasShell(destino.string()) + " --data 15012010");
        EXPECT_EQ(s.codigo, 1);
        EXPECT_NE(s.out.find(std::string("ERRO  ") + c.codigo), std::string::npos) << s.out;
        EXPECT_NE(s.out.find("nenhum arquivo foi gravado"), std::string::npos) << s.out;
        EXPECT_TRUE(volumesEm(destino).empty());
    }
}

TEST(MotorCliParticao, CortaUmArquivoGrandeEmVolumesDoTamanhoAceito)
{
    PastaTemporaria origem, home;
    fs::path arquivo;
    {
        // One file of 50001 bonds: written with room enough for all of them.
        Store s(origem.programa());
        declaracaoLimpa(s, 1, 50001);
        // The size limit is large enough that the whole declaration fits in one volume.
        arquivo = geraVolumes(s, origem.caminho() / "grande", 100'000'000).at(0);
    }
    // Analysed whole, without --particionar, the file fails with exit 1.
    EXPECT_EQ(rodaCli(home.caminho(), "analisar " + aspasShell(arquivo.string())).codigo, 1);

    const fs::path saida = home.caminho() / "partes";
    auto s = rodaCli(home.caminho(), "analisar " + aspasShell(arquivo.string()) + " --particionar --gravar " +
                                         aspasShell(saida.string()));
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    // Partitioning only cuts and writes the parts; no consistency check is printed.
    EXPECT_EQ(s.out.find("Consistência"), std::string::npos) << s.out;
    auto vols = volumesEm(saida);
    ASSERT_EQ(vols.size(), 2u);
    long long vinculos = 0;
    for (const auto& v : vols) {
        SCOPED_TRACE(v.filename().string());
        EXPECT_NE(s.out.find("Gravado: " + v.string()), std::string::npos) << s.out;
        const auto regs = registros(leArquivo(v));
        // At column 396, each part's first record carries " P", and each part restarts with an
        // establishment record, as index 22 shows.
        EXPECT_EQ(regs.front().substr(396, 2), " P");
        EXPECT_EQ(regs.at(1)[22], '1');  // each part starts with the establishment
        vinculos +=
            std::count_if(regs.begin(), regs.end(), [](const std::string& r) { return r[22] == '2'; });
        // A part is not a finished volume until it is analysed and written again.
        EXPECT_FALSE(verificaVolume(v));  // no hash until each part is analysed
    }
    // The first part holds 50000 records, and the bond records of both parts add up to the 50001
    // generated.
    EXPECT_EQ(registros(leArquivo(vols[0])).size(), 50000u);
    EXPECT_EQ(vinculos, 50001);

    // Part 02 analysed on its own comes back as part 02, with its hash; part 01 stays as it was.
    const std::string parte1 = leArquivo(vols[0]);
    s = rodaCli(home.caminho(),
                "analisar " + aspasShell(vols[1].string()) + " --gravar " + aspasShell(saida.string()));
    ASSERT_EQ(s.codigo, 0) << s.out << s.err;
    // Writing into the folder that already holds the part reports the existing name on stderr,
    // then replaces the file; the set of files stays the same.
    EXPECT_NE(s.err.find("Existe um arquivo de nome \"" + vols[1].filename().string()), std::string::npos)
        << s.err;
    EXPECT_EQ(volumesEm(saida), vols);
    EXPECT_TRUE(leArquivo(vols[0]) == parte1);
    const std::string parte2 = leArquivo(vols[1]);
    // At least three 552-byte records (550 characters plus CRLF) are needed before the hash at the
    // end can be read.
    ASSERT_GE(parte2.size(), 3u * 552);
    EXPECT_EQ(parte2.substr(396, 2), "A ");
    // The 32 characters just before the final CRLF must equal the MD5 computed with its area left
    // blank.
    EXPECT_EQ(parte2.substr(parte2.size() - 34, 32), md5ComAreaEmBranco(parte2));
}

}  // namespace
}  // namespace orvela::teste
