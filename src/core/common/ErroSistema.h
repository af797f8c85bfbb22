#pragma once
#include <filesystem>
#include <string>
#include <system_error>

namespace orvela {

// The one table of causes: what a failed system call means to the user, in
// Portuguese, without the C library's English text ("não há espaço livre no
// disco", "o disco ou a pasta é somente leitura" and the like). SQLite's
// errors are told through the same causes (traduzErro). Empty for a code it
// does not know.
std::string descreveErroSistema(int codigoErrno);
std::string descreveErroSistema(const std::error_code& ec);
// The same, never empty: an unknown code is named by its number.
std::string causaErroSistema(int codigoErrno);

// Why writing `arquivo` failed, for writers that keep the system's code to
// themselves (Qt's files): what the place says of itself — a folder where
// the file goes, a missing or read-only folder, no permission, a full disk.
// Never empty.
std::string causaFalhaGravacao(const std::filesystem::path& arquivo);

}  // namespace orvela
