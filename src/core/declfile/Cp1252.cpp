/*
 * Converts text between UTF-8 and Windows-1252. deUtf8 decodes each UTF-8 sequence with
 * decodifica, maps its code point to one byte with paraByte and stops at the first failure.
 * paraUtf8 goes the other way, one byte at a time, through acrescentaUtf8. caracteres counts code
 * points with the same decoder. Bytes below 0x80 and from 0xA0 to 0xFF equal their code points, so
 * only 0x80..0x9F go through kFaixa80.
 */
#include "core/declfile/Cp1252.h"

#include <cstdint>

namespace orvela::cp1252 {

namespace {

// Code points of bytes 0x80..0x9F; the undefined bytes map to themselves.
const char32_t kFaixa80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int paraByte(char32_t cp)
{
    // Any other code point is looked up in the 32-entry table, and its index gives the byte. A
    // code point found nowhere returns -1, which makes deUtf8 fail.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < 32; ++i)
        if (kFaixa80[i] == cp)
            return 0x80 + i;
    return -1;
}

void acrescentaUtf8(std::string& s, char32_t cp)
{
    // Three bytes at most are written; every caller passes a value of 0xFF or less, or one taken
    // from the table. Example: 0xE9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
}

// Decodes one code point at `i`; returns its byte length, or 0 for bad UTF-8.
std::size_t decodifica(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n;
    char32_t minimo;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, minimo = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, minimo = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, minimo = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is bad UTF-8.
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the two-byte minimum of 0x80), values past
    // U+10FFFF and surrogates.
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

}  // namespace

bool deUtf8(std::string_view utf8, std::string& saida, std::string* invalido)
{
    saida.clear();
    // Each accepted sequence yields exactly one byte, so the output is never longer than the
    // input.
    saida.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        std::size_t n = decodifica(utf8, i, cp);
        if (n == 0) {
            // For bad UTF-8 only the single byte at the failing position is reported. For an
            // unrepresentable character, the whole sequence is reported.
            if (invalido)
                *invalido = std::string(utf8.substr(i, 1));
            return false;
        }
        int b = paraByte(cp);
        if (b < 0) {
            if (invalido)
                *invalido = std::string(utf8.substr(i, n));
            return false;
        }
        saida += char(b);
        i += n;
    }
    return true;
}

std::string paraUtf8(std::string_view bytes)
{
    std::string r;
    r.reserve(bytes.size());
    for (unsigned char b : bytes) {
        if (b < 0x80)
            r += char(b);
        else if (b < 0xA0)
            acrescentaUtf8(r, kFaixa80[b - 0x80]);
        else
            acrescentaUtf8(r, b);
    }
    return r;
}

std::size_t caracteres(std::string_view utf8)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        std::size_t k = decodifica(utf8, i, cp);
        // A bad byte moves on by one and counts as one character, so the loop always advances.
        i += k ? k : 1;
        ++n;
    }
    return n;
}

}  // namespace orvela::cp1252
