/*
 * Prepares text for messages and checks it: valorVisivel escapes control bytes and cuts long
 * values, temCaractereControle only detects them, and utf8Valido walks the bytes one sequence at a
 * time.
 */
#include "core/common/TextoVisivel.h"

namespace orvela {

std::string valorVisivel(std::string_view valor, std::size_t maximo)
{
    std::string r;
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < valor.size(); ++i) {
        // The count rises only at lead bytes, and the cut comes before the character that would
        // pass maximo. With maximo 2, "abc" gives "ab..." while "ab" is returned whole. An escape
        // counts as one character.
        const unsigned char c = static_cast<unsigned char>(valor[i]);
        // Count characters, not the continuation bytes of UTF-8.
        if ((c & 0xC0) != 0x80 && caracteres++ == maximo)
            return r + "...";
        if (c < 0x20 || c == 0x7F) {
            static const char* const hex = "0123456789ABCDEF";
            // Other control bytes become two upper-case hex digits: 0x1B gives \x1B and 0x7F gives
            // \x7F.
            r += c == '\r'   ? "\\r"
                 : c == '\n' ? "\\n"
                 : c == '\t' ? "\\t"
                             : std::string("\\x") + hex[c >> 4] + hex[c & 15];
        } else {
            r += char(c);
        }
    }
    return r;
}

bool temCaractereControle(std::string_view texto)
{
    for (unsigned char c : texto)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

bool utf8Valido(std::string_view s, std::size_t* posicao)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned minimo = 0, cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1, cp = c & 0x1F, minimo = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, cp = c & 0x0F, minimo = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, cp = c & 0x07, minimo = 0x10000;
        } else {
            break;
        }
        // A sequence cut off by the end of the text stops the walk, so a lone 0xC3 as the last
        // byte leaves posicao at that byte.
        if (i + n >= s.size())
            break;
        bool ok = true;
        for (std::size_t k = 1; ok && k <= n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if (!ok || cp < minimo || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            break;
        i += n + 1;
    }
    // posicao gets the index where the invalid sequence begins, which is its lead byte, or the
    // size when every sequence is valid; 0xC0 0x80 fails at 0 as an overlong form.
    if (posicao)
        *posicao = i;
    return i == s.size();
}

}  // namespace orvela
