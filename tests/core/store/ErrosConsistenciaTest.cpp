/*
 * Exercises ErrosConsistencia, which writes each finding of a check run as a row of the te8errwa
 * table in the store. A run begins with inicia, after which no table exists. estabelecimento and
 * vinculo then hand it pointers to the current records, whose identification fields are read at
 * each later write. grava writes one row, while erro and aviso write one row per pair they get;
 * all rows are numbered by a six-digit Sequencial from 000001. erros, haErros, haAvisos,
 * excedeuLimite and resultado report what the run found.
 */
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include "core/store/ErrosConsistencia.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

// Establishment with the identification fields that rows of types 1 and 2 copy; the table name
// lets the same values fill BD8Emp or te8Emp.
Registro estabelecimento(const char* tabela)
{
    Registro r(Esquema::instancia().tabela(tabela));
    r["AnBase"] = "2009";
    r["CoCgcCeiEstabelecimento"] = "12345678000195";
    r["InInscrEstabelecimento"] = "1";
    r["NuPrefixoEstabelecimento"] = "01";
    r["NoRazaoEstabelecimento"] = "PADARIA SÃO JOÃO";
    return r;
}

// Bond of the same establishment, with the fields a type 2 row adds to the establishment's.
Registro vinculo(const char* tabela)
{
    Registro r(Esquema::instancia().tabela(tabela));
    r["AnBase"] = "2009";
    r["CoCgcCeiEstabelecimento"] = "12345678000195";
    r["NuPrefixoEstabelecimento"] = "01";
    r["CoPisPasepEmpregado"] = "12345678919";
    r["NoEmpregado"] = "MARIA DA CONCEIÇÃO";
    r["DaAdmissaoEmpregado"] = "01032009";
    r["TxUsoEmpregado"] = "MATR 77";
    r["CoCgcVinculado"] = "00123456789012";
    return r;
}

// Members are built in declaration order: the folder before the store that lives in it, and the
// store before the recorder that writes to it.
class ErrosConsistenciaTest : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};
    DialogosRoteirizados dialogos;
    ErrosConsistencia erros{store, dialogos};
    const Tabela& te8errwa = Esquema::instancia().tabela("te8errwa");

    // Every row of te8errwa, ordered by Sequencial so that positions match the order of writing.
    std::vector<Registro> linhas() { return seleciona(store, te8errwa, {}, {}, "Sequencial"); }
};

}  // namespace

TEST_F(ErrosConsistenciaTest, EachRecordTypeCarriesItsOwnIdentification)
{
    // The store's tables and the copies of a loaded file name the fields alike.
    for (auto [emp, vinc] : {std::pair{"BD8Emp", "BD8Vinc"}, std::pair{"te8Emp", "te8Vinc"}}) {
        SCOPED_TRACE(emp);
        auto e = estabelecimento(emp);
        auto v = vinculo(vinc);
        erros.inicia();
        erros.estabelecimento(&e);
        erros.vinculo(&v);
        // The record type decides how much identification is copied: none for 0, the
        // establishment's for 1, and the establishment's plus the bond's for 2; type 9 carries no
        // inscrição.
        erros.grava("err", '0', "ABC", "1604", "0010");
        erros.grava("war", '1', "0", "1661", "1670");
        erros.grava("err", '2', "31022009", "1632", "0390");
        erros.grava("war", '9', "", "1599", "0055");

        auto r = linhas();
        ASSERT_EQ(r.size(), 4u);
        EXPECT_EQ(r[0].valores(), (std::vector<std::string>{"err", "", "", "", "0", "0010", "", "", "", "",
                                                            "", "1604", "ABC", "000001", ""}));
        EXPECT_EQ(r[1].valores(),
                  (std::vector<std::string>{"war", "12345678000195", "1", "01", "1", "1670",
                                            "PADARIA SÃO JOÃO", "", "", "", "", "1661", "0", "000002", ""}));
        EXPECT_EQ(r[2].valores(), (std::vector<std::string>{"err", "12345678000195", "1", "01", "2", "0390",
                                                            "PADARIA SÃO JOÃO", "12345678919",
                                                            "MARIA DA CONCEIÇÃO", "01032009", "MATR 77",
                                                            "1632", "31022009", "000003", "00123456789012"}));
        EXPECT_EQ(r[3]["tiporegistro"], "9");
        EXPECT_EQ(r[3]["inscricao"], "");
        EXPECT_EQ(r[3]["Sequencial"], "000004");
    }
}

TEST_F(ErrosConsistenciaTest, WritingFollowsTheCurrentRowsAndRefusesUnknownKinds)
{
    auto e = estabelecimento("BD8Emp");
    auto v = vinculo("BD8Vinc");
    erros.inicia();
    erros.estabelecimento(&e);
    erros.vinculo(&v);
    erros.grava("err", '2', "x", "1625", "0160");
    // Only the pointer was kept, so this change shows in the next row without calling vinculo
    // again.
    v["CoPisPasepEmpregado"] = "10987654329";  // the run moved on to the next bond
    erros.grava("err", '2', "x", "1625", "0160");
    // Kinds other than err and war, and record type 3, throw before anything is written.
    EXPECT_THROW(erros.grava("erro", '1', "", "1602", "0060"), std::invalid_argument);
    EXPECT_THROW(erros.grava("err", '3', "", "1602", "0060"), std::invalid_argument);

    // A value longer than its column is cut to fit rather than stopping the run.
    const std::string longo = "ÇÃO" + std::string(60, 'x');
    erros.grava("err", '1', longo, "1604", "0020");

    auto r = linhas();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]["copispasep"], "12345678919");
    EXPECT_EQ(r[1]["copispasep"], "10987654329");
    // The cut counts characters, not bytes: three accented letters plus 49 x make 52.
    EXPECT_EQ(r[2]["Conteudo"], "ÇÃO" + std::string(49, 'x'));
    // The two refused calls took no number, so the third row written is 000003.
    EXPECT_EQ(r[2]["Sequencial"], "000003");
}

TEST_F(ErrosConsistenciaTest, EachRunStartsFromNoTableAndNumbersFromOne)
{
    SQLite::Transaction tr(store.db());  // the run writes inside its caller's transaction
    erros.inicia();
    EXPECT_FALSE(store.existeTabela(te8errwa));
    erros.erro('0', "0110", {{"1604", ""}});
    erros.aviso('0', "0402", {{"1612", "SP"}, {"1613", "21"}});
    // One row for erro's single pair plus two rows for aviso's two pairs.
    EXPECT_EQ(linhas().size(), 3u);

    // The second inicia removes the first run's three rows, even inside the transaction that is
    // still open.
    erros.inicia();
    // A run with no finding leaves no error table.
    EXPECT_FALSE(store.existeTabela(te8errwa));
    EXPECT_EQ(numero(erros.resultado()), 0);

    erros.aviso('1', "3102", {{"1613", ""}, {"1614", ""}});
    tr.commit();
    auto r = linhas();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["Sequencial"], "000001");
    EXPECT_EQ(r[0]["retorno"], "3102");
    EXPECT_EQ(r[1]["Sequencial"], "000002");
    // Only erro counts toward erros, so this run's warnings leave it at zero.
    EXPECT_EQ(erros.erros(), 0);
}

TEST_F(ErrosConsistenciaTest, ResultSaysWhatWasFound)
{
    // resultado reads as a bit set, 1 for warnings and 2 for errors, so both give 3; a cancelled
    // run gives 4 whatever it found.
    struct Caso {
        const char* nome;
        bool erro, aviso, cancela;
        int resultado;
    };
    const Caso casos[] = {
        {"nada", false, false, false, 0},   {"avisos", false, true, false, 1},
        {"erros", true, false, false, 2},   {"ambos", true, true, false, 3},
        {"cancelada", true, true, true, 4}, {"cancelada sem achados", false, false, true, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        erros.inicia();
        if (c.erro)
            erros.erro('1', "0061", {{"1602", ""}});
        if (c.aviso)
            erros.aviso('1', "3667", {{"3667", "SAO PAULO"}});
        if (c.cancela)
            erros.cancela();
        EXPECT_EQ(numero(erros.resultado()), c.resultado);
        EXPECT_EQ(erros.haErros(), c.erro);
        EXPECT_EQ(erros.haAvisos(), c.aviso);
    }
}

TEST_F(ErrosConsistenciaTest, ThePastLimitErrorWarnsOnceAndKeepsItsRows)
{
    auto e = estabelecimento("BD8Emp");
    SQLite::Transaction tr(store.db());
    erros.inicia();
    erros.estabelecimento(&e);
    // Warnings never count.
    for (int i = 0; i < 300; ++i)
        erros.aviso('1', "3667", {{"3667", "X"}});
    EXPECT_EQ(erros.erros(), 0);

    for (int i = 0; i < 250; ++i)
        erros.erro('1', "1673", {{"1661", "0"}, {"1622", "0"}});
    // Each erro call counts once, even though each one writes two rows here.
    EXPECT_EQ(erros.erros(), 250);
    EXPECT_FALSE(erros.excedeuLimite());
    EXPECT_TRUE(dialogos.vistos.empty());

    // The 251st error passes the limit of 250 and raises a single Aviso dialog; its rows are still
    // written.
    erros.erro('1', "3762", {{"1602", "01"}, {"1604", "OUTRA RAZAO"}});
    EXPECT_TRUE(erros.excedeuLimite());
    ASSERT_EQ(dialogos.vistos.size(), 1u);
    EXPECT_EQ(dialogos.vistos[0].tipo, TipoDialogo::Aviso);
    EXPECT_EQ(
        dialogos.vistos[0].texto,
        "Quantidade de erros excede o valor máximo permitido. Será exibido aproximadamente as 100 primeiras "
        "ocorrências\n\rVisualize/Imprima os erros e após a correção, inicie novamente a análise da "
        "declaração.");
    // A later count in the same check does not repeat the warning.
    erros.contaErro();
    EXPECT_EQ(dialogos.vistos.size(), 1u);
    tr.commit();

    auto r = linhas();
    // 300 warning rows, 250 errors of two rows each, and the two rows of the error past the limit:
    // nothing is dropped.
    ASSERT_EQ(r.size(), 300u + 500u + 2u);
    EXPECT_EQ(r[800]["retorno"], "3762");
    EXPECT_EQ(r[801]["Conteudo"], "OUTRA RAZAO");
    EXPECT_EQ(r[801]["Sequencial"], "000802");
    // Errors and warnings were both found and nothing was cancelled: 2 plus 1.
    EXPECT_EQ(numero(erros.resultado()), 3);

    // The next run starts below the limit again.
    erros.inicia();
    EXPECT_EQ(erros.erros(), 0);
    EXPECT_FALSE(erros.excedeuLimite());
    EXPECT_EQ(erros.limite(), 250);
}
