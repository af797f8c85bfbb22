#include "core/common/Maiusculas.h"

namespace orvela {

std::string Maiusculas(std::string_view texto)
{
    std::string r(texto);
    for (std::size_t i = 0; i < r.size(); ++i) {
        const auto c = static_cast<unsigned char>(r[i]);
        if (c >= 'a' && c <= 'z') {
            r[i] = char(c - 'a' + 'A');
            continue;
        }
        if (i + 1 >= r.size() || (c != 0xC3 && c != 0xC5))
            continue;
        const auto d = static_cast<unsigned char>(r[i + 1]);
        if ((d & 0xC0) != 0x80)
            continue;
        if (c == 0xC3) {
            // U+00E0..U+00FE, but for the division sign U+00F7; U+00FF ÿ is U+0178 Ÿ.
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7)
                r[i + 1] = char(d - 0x20);
            else if (d == 0xBF)
                r[i] = char(0xC5), r[i + 1] = char(0xB8);
        } else if (d == 0x93 || d == 0xA1 || d == 0xBE) {
            // œ U+0153 -> Œ U+0152, š U+0161 -> Š U+0160, ž U+017E -> Ž U+017D.
            r[i + 1] = char(d - 1);
        }
        ++i;
    }
    return r;
}

}  // namespace orvela
