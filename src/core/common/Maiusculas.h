#pragma once
#include <string>
#include <string_view>

namespace orvela {

// The program's one upper-casing of text (UTF-8), for what the user types, the
// declaration file and every comparison in capitals. Besides a-z it turns the
// small letters of Windows-1252 into their capitals of the same code page
// (ã -> Ã, ç -> Ç, ÿ -> Ÿ, š -> Š, œ -> Œ, ž -> Ž), so a name in capitals keeps
// its accents and stays writable to the file. A letter with no single capital
// in that code page (ß, µ) and every other character are left as they are, as
// are bytes that are not UTF-8; the text keeps its length in bytes.
std::string Maiusculas(std::string_view texto);

}  // namespace orvela
