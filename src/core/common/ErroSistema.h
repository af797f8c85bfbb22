#pragma once
#include <string>
#include <system_error>

namespace orvela {

// What a failed file operation means to the user, in Portuguese, without the
// C library's English text: "não há espaço em disco", "a pasta é somente
// leitura" and the like. Empty for a code it does not know.
std::string descreveErroSistema(int codigoErrno);
std::string descreveErroSistema(const std::error_code& ec);

}  // namespace orvela
