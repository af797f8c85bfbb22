/*
 * Checks that leCsv parses quoted fields, a leading byte-order mark and both line endings, reports
 * the line of malformed input through ErroCsv, and reads back what escreveCsv writes.
 */
#include <gtest/gtest.h>

#include "core/common/Csv.h"

using namespace orvela;

TEST(Csv, ReadsQuotedFieldsBomAndBothLineEnds)
{
    auto c = leCsv("\xEF\xBB\xBF"
                   "a,b\r\n1,\"x, \"\"y\"\"\"\n2,\"linha\nnova\"\n3,\n");
    EXPECT_EQ(c.cabecalho, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(c.linhas.size(), 3u);
    EXPECT_EQ(c.linhas[0][1], "x, \"y\"");
    EXPECT_EQ(c.linhas[1][1], "linha\nnova");
    EXPECT_EQ(c.linhas[2][1], "");
    EXPECT_EQ(c.numeroLinha[2], 5);
}

TEST(Csv, RefusesMalformedInputWithTheLine)
{
    struct Caso {
        const char* texto;
        long linha;
    } casos[] = {{"a,b\n1\n", 2}, {"a,b\n1,2\n3,\"4\n", 3}, {"a\n1\"2\n", 2}, {"", 1}, {"a\n\"1\"x\n", 2}};
    for (const auto& c : casos) {
        try {
            leCsv(c.texto, "t.csv");
            // Reached only if leCsv accepted malformed text.
            ADD_FAILURE() << c.texto;
        } catch (const ErroCsv& e) {
            EXPECT_EQ(e.linha, c.linha) << c.texto;
        }
    }
}

TEST(Csv, WritesWhatItReads)
{
    std::vector<std::string> campos{"a", "b,c", "d\"e", ""};
    // The four header columns let the written record, with its trailing empty field, read back as
    // four fields.
    auto c = leCsv("h1,h2,h3,h4\n" + escreveCsv(campos) + "\n");
    EXPECT_EQ(c.linhas.at(0), campos);
    // One column: an empty field still makes a record, not a blank line.
    auto u = leCsv("h\n" + escreveCsv({""}) + "\n" + escreveCsv({"x"}) + "\n");
    EXPECT_EQ(u.linhas, (std::vector<std::vector<std::string>>{{""}, {"x"}}));
    // A first field that starts with a byte-order mark keeps it.
    const std::string comBom = "\xEF\xBB\xBFh";
    EXPECT_EQ(leCsv(escreveCsv({comBom}) + "\n").cabecalho, std::vector<std::string>{comBom});
}
