#pragma once
#include <exception>
#include <string>

namespace orvela {

// The Portuguese text of an error that reaches a command's user: SQLite's and
// the file system's English texts become what happened and what to do; other
// errors of the program are already Portuguese and pass as they are.
std::string traduzErro(const std::exception& e);

// Whether the error is the disk running out of space (SQLite's or the file system's).
bool erroDiscoCheio(const std::exception& e);

}  // namespace orvela
