#pragma once
#include <string>
#include <string_view>

namespace orvela::cp1252 {

// Declaration files are single-byte Windows-1252; inside the program text is
// UTF-8. These are the only conversions between the two.

// UTF-8 -> Windows-1252. False when the text is not valid UTF-8 or holds a
// character the code page cannot represent; `invalido` then receives that
// character (or the bad bytes) as UTF-8, and `saida` is left unspecified.
bool deUtf8(std::string_view utf8, std::string& saida, std::string* invalido = nullptr);

// Windows-1252 -> UTF-8. Never fails: the five bytes the code page leaves
// undefined (81, 8D, 8F, 90, 9D) become the C1 controls of the same number,
// so any file can be shown and a round trip keeps every byte.
std::string paraUtf8(std::string_view bytes);

// Number of characters of a UTF-8 text (code points); a stray byte counts as one.
std::size_t caracteres(std::string_view utf8);

}  // namespace orvela::cp1252
