/*
 * Builds 550-character declaration records for the structure analysis tests. registroBase fills a
 * record with spaces and writes the common header: sequence at 1-6, inscription at 7-20, prefix at
 * 21-22 and type at 23. registro0, registro1, registro2 and registro9 then write their type's
 * fields over it through poe, which takes 1-based positions. ArquivoTeste keeps records in file
 * order, numera renumbers them and bytes joins them; arquivoPadrao assembles a whole sample file.
 */
#pragma once
// Hand-made declaration files for the structure analysis tests.
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace orvela::teste {

inline constexpr const char* kInscA = "12345678000195";
inline constexpr const char* kInscB = "11222333000181";

// Overwrites v.size() characters from the 1-based position pos, so poe(r, 7, insc) fills indices 6
// to 19 for a 14-digit inscription and the length stays 550 while the text fits.
inline void poe(std::string& r, int pos, std::string_view v)
{
    r.replace(size_t(pos - 1), v.size(), v);
}

inline std::string registroBase(char tipo, std::string_view insc, std::string_view prefixo)
{
    std::string r(550, ' ');
    poe(r, 1, "000000");
    poe(r, 7, insc);
    poe(r, 21, prefixo);
    // Index 22 is position 23, the type byte just after the prefix at 21-22.
    r[22] = tipo;
    return r;
}

inline std::string registro0(std::string_view insc = kInscA, std::string_view prefixo = "01")
{
    auto r = registroBase('0', insc, prefixo);
    poe(r, 24, "1");
    poe(r, 25, "99888777000166");
    poe(r, 39, "1");
    poe(r, 40, "  Contabil Exemplo Ltda");
    poe(r, 80, "Rua das Flores");
    poe(r, 120, "100");
    poe(r, 166, "70000000");
    poe(r, 174, "5300108");
    poe(r, 181, "BRASILIA");
    poe(r, 211, "DF");
    poe(r, 223, "2");
    poe(r, 224, "00000000");
    poe(r, 232, "15012010");
    poe(r, 285, "Maria Responsavel");
    poe(r, 357, "0550");
    poe(r, 361, "12345678909");
    poe(r, 372, "000000000000");
    poe(r, 384, "01011970");
    poe(r, 392, "V0101");
    poe(r, 397, "A ");
    return r;
}

inline std::string registro1(std::string_view insc, std::string_view prefixo, char tuka)
{
    auto r = registroBase('1', insc, prefixo);
    poe(r, 24, "Empresa Exemplo");
    poe(r, 162, "70000000");
    poe(r, 170, "5300108");
    poe(r, 264, "4711302");
    poe(r, 271, "2062");
    poe(r, 275, "01");
    poe(r, 277, "05");
    poe(r, 279, "1");
    // Index 279 is position 280, so the flag lands after the '1' at 279 instead of replacing it.
    r[279] = tuka;
    poe(r, 281, "00000000000000");
    poe(r, 295, "2009");
    poe(r, 299, "2");
    poe(r, 300, "1");
    poe(r, 301, "2");
    // The 42 zeros reach position 343; the writes at 332, 333 and 341 overwrite their tail.
    poe(r, 302, "000000000000000000000000000000000000000000");
    poe(r, 332, "2");
    poe(r, 333, "00000000");
    poe(r, 341, "00000000000000000000000");
    poe(r, 364, "00000000000000000000000");
    poe(r, 387, "00000000000000000000000");
    poe(r, 410, "00000000000000000000000");
    poe(r, 433, "1");
    poe(r, 434, "2");
    poe(r, 435, "00000000000000");
    poe(r, 449, "2");
    return r;
}

inline std::string registro2(std::string_view insc, std::string_view prefixo,
                             std::string_view nacionalidade = "10")
{
    auto r = registroBase('2', insc, prefixo);
    poe(r, 24, "12345678919");
    poe(r, 35, "Joao da Silva");
    poe(r, 87, "01011980");
    poe(r, 95, nacionalidade);
    poe(r, 97, "0000");
    poe(r, 101, "07");
    poe(r, 127, "01022009");
    poe(r, 135, "2");
    poe(r, 136, "000150000");
    poe(r, 145, "1");
    poe(r, 146, "44");
    poe(r, 148, "411005");
    poe(r, 154, "10");
    poe(r, 156, "00");
    poe(r, 158, "0000");
    // Twelve nine-digit amounts at 162, 171, ..., 261 fill positions 162 to 269.
    for (int p = 162; p < 270; p += 9)
        poe(r, p, "000150000");
    poe(r, 292, "1");
    poe(r, 305, "1");
    poe(r, 495, "5300108");
    poe(r, 538, "2");
    return r;
}

inline std::string registro9(std::string_view insc, std::string_view prefixo, std::string_view total1,
                             std::string_view total2)
{
    auto r = registroBase('9', insc, prefixo);
    poe(r, 24, total1);
    poe(r, 30, total2);
    poe(r, 36, "02");
    return r;
}

// A file as a list of 550-character records.
struct ArquivoTeste {
    std::vector<std::string> regs;

    // Sequence numbers 1, 2, 3 ... in order.
    ArquivoTeste& numera()
    {
        for (size_t i = 0; i < regs.size(); ++i) {
            std::string s = std::to_string(i + 1);
            // Left-pads with zeros to six digits: record 12 gets 000012.
            poe(regs[i], 1, std::string(6 - s.size(), '0') + s);
        }
        return *this;
    }
    std::string bytes(std::string_view fim = "\r\n") const
    {
        std::string b;
        for (const auto& r : regs)
            b += r + std::string(fim);
        return b;
    }
};

// 0, A with two bonds, B without bonds, 9.
inline ArquivoTeste arquivoPadrao()
{
    // Two type-1 and two type-2 records, matching the trailer totals 000002 and 000002; the
    // trailer carries B's inscription.
    ArquivoTeste a{{registro0(), registro1(kInscA, "01", '0'), registro2(kInscA, "01"),
                    registro2(kInscA, "01", "20"), registro1(kInscB, "01", '1'),
                    registro9(kInscB, "01", "000002", "000002")}};
    // The comma operator numbers the records first, then returns a.
    return a.numera(), a;
}

inline void gravaBytes(const std::string& caminho, std::string_view bytes)
{
    std::ofstream(caminho, std::ios::binary) << bytes;
}

}  // namespace orvela::teste
