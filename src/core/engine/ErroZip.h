#pragma once
#include <string>

typedef struct zip_error zip_error_t;

namespace orvela {

// What a failed operation on a zip archive means to the user, in Portuguese:
// libzip's English texts ("Not a zip archive", "Write error: No space left on
// device") become what happened, with the system's cause when it has one.
std::string descreveErroZip(const zip_error_t* erro);
// The same for a code returned by zip_open.
std::string descreveErroZip(int codigoZip);

}  // namespace orvela
