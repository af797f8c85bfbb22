#include <gtest/gtest.h>

#include <string>

#include "core/rules/AnoReferencia.h"
#include "core/rules/CausasDesligamento.h"

using namespace orvela;

TEST(AnoReferencia, AnoBaseOuSeguintePeloEncerramento)
{
    struct Caso {
        const char *anoBase, *indicador, *data, *esperado;
    } casos[] = {
        {"2009", "2", "00000000", "2009"},
        {"2009", "2", "15062010", "2009"},  // not marked as closing: the date does not count
        {"2009", "1", "30062009", "2009"},
        {"2009", "1", "30062010", "2010"},  // anticipated declaration
        {"2009", " 1", "30062010", "2010"},
        // Closing dates outside B and B + 1 (refused by the closing check) and a missing one.
        {"2009", "1", "30062008", "2010"},
        {"2009", "1", "30062012", "2010"},
        {"2009", "1", "", "2010"},
        {"2008", "1", "31122009", "2009"},
        {" 2009 ", "1", "30062009", "2009"},
        {"", "1", "30062010", ""},
        {"ABCD", "1", "30062010", "ABCD"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(AnoReferencia(k.anoBase, k.indicador, k.data), k.esperado)
            << k.anoBase << " " << k.indicador << " " << k.data;
}

// Whatever the closing box says: the establishment form asks and the file
// consultation heads the record by the date alone.
TEST(AnoReferencia, EncerramentoNoAnoSeguinte)
{
    struct Caso {
        const char *anoBase, *data;
        bool esperado;
    } casos[] = {
        {"2009", "30062010", true},  {"2009", "30062009", false}, {"2009", "30062011", false},
        {"2009", "30062008", false}, {"2008", "31122009", true},  {" 2009 ", "01012010", true},
        {"2009", "3006201", false},  {"2009", "", false},         {"2009", "3006ABCD", false},
        {"", "30062010", false},     {"ABCD", "30062010", false}, {"2009", "00000000", false},
    };
    for (const auto& k : casos)
        EXPECT_EQ(EncerramentoNoAnoSeguinte(k.anoBase, k.data), k.esperado) << k.anoBase << " " << k.data;
}

TEST(CausasDesligamento, ClassesDeCausa)
{
    struct Caso {
        const char* causa;
        bool semData, aviso, semRescisao, continua;
    } casos[] = {
        {"", true, false, false, false},    {"00", true, false, false, true},
        {"10", false, false, false, false}, {"11", false, true, false, false},
        {"21", false, true, false, false},  {"22", false, false, true, false},
        {"30", false, false, true, false},  {"31", false, false, true, false},
        {"40", false, false, true, false},  {"50", false, false, true, false},
        {"60", false, false, false, false}, {"70", false, false, false, false},
        {"71", true, false, true, true},    {"78", true, false, true, true},
        {"80", true, false, true, false},   {"79", false, false, false, false},
        {" 71", true, false, true, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.causa);
        EXPECT_EQ(CausaSemDataDesligamento(k.causa), k.semData);
        EXPECT_EQ(CausaPermiteAvisoPrevio(k.causa), k.aviso);
        EXPECT_EQ(CausaSemRescisao(k.causa), k.semRescisao);
        EXPECT_EQ(CausaContinuaNoAnoSeguinte(k.causa), k.continua);
        EXPECT_EQ(CausaAposentadoriaSemRescisao(k.causa), k.semData && k.semRescisao);
    }
}
