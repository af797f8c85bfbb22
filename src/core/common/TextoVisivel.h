#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace orvela {

// A value as a message shows it: control characters escaped (\r, \n, \t,
// \x00) and at most `maximo` characters, then "...".
std::string valorVisivel(std::string_view valor, std::size_t maximo = 60);

// Whether the text holds a control character (below 0x20, or 0x7F).
bool temCaractereControle(std::string_view texto);

// Whether the bytes are well-formed UTF-8; `posicao` gets the first bad byte.
bool utf8Valido(std::string_view texto, std::size_t* posicao = nullptr);

}  // namespace orvela
