/*
 * Turns exceptions into Portuguese text for the user and detects a full disk. traduzErro tries
 * SQLite, file-system, system and allocation errors in that order, and anything else returns its
 * own what() text. Both functions mask SQLite codes to the low byte, so every extended code maps
 * to its primary cause.
 */
#include "core/store/TraducaoErro.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/common/ErroSistema.h"

namespace orvela {

namespace {

// SQLite's causes, in the system's words where they are the same cause.
std::string textoSqlite(int codigo)
{
    // The mask sends every extended code to its primary case: SQLITE_IOERR_READ, 266 = 10 + 256,
    // reads as SQLITE_IOERR (10).
    switch (codigo & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "o banco de dados está em uso por outro programa; feche-o ou tente novamente em instantes";
    case SQLITE_FULL: return descreveErroSistema(ENOSPC);
    case SQLITE_READONLY:
        return "o banco de dados não pode ser alterado (arquivo ou pasta somente leitura); verifique as "
               "permissões da pasta do programa";
    case SQLITE_CANTOPEN:
        return "não foi possível abrir o banco de dados; verifique se a pasta do programa existe e se há "
               "permissão de gravação nela";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "o banco de dados está danificado; restaure uma cópia de segurança";
    case SQLITE_IOERR: return descreveErroSistema(EIO) + " do banco de dados";
    case SQLITE_PERM:
    case SQLITE_AUTH: return descreveErroSistema(EACCES) + " ao banco de dados";
    case SQLITE_NOMEM: return descreveErroSistema(ENOMEM);
    case SQLITE_INTERRUPT: return "operação interrompida";
    }
    // Causes not listed above show the whole code as it was given, extended bits included.
    return "erro no banco de dados (código " + std::to_string(codigo) + ")";
}

}  // namespace

std::string traduzErro(const std::exception& e)
{
    // An SQLite exception without a positive code fails every later check and ends with its own
    // what() text.
    if (auto* s = dynamic_cast<const SQLite::Exception*>(&e); s && s->getErrorCode() > 0)
        return textoSqlite(s->getExtendedErrorCode() > 0 ? s->getExtendedErrorCode() : s->getErrorCode());
    // This check comes before the system_error one because filesystem_error derives from
    // system_error; that keeps the path in the text.
    if (auto* f = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
        std::string t = descreveErroSistema(f->code());
        if (t.empty())
            t = "erro no sistema de arquivos (código " + std::to_string(f->code().value()) + ")";
        // The first path goes in front of the text when the error carries one.
        return f->path1().empty() ? t : f->path1().string() + ": " + t;
    }
    // When the system has no description for the code, the error falls through to the checks
    // below.
    if (auto* s = dynamic_cast<const std::system_error*>(&e)) {
        std::string t = descreveErroSistema(s->code());
        if (!t.empty())
            return t;
    }
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return descreveErroSistema(ENOMEM);
    return e.what();
}

bool erroDiscoCheio(const std::exception& e)
{
    if (auto* s = dynamic_cast<const SQLite::Exception*>(&e))
        return (s->getErrorCode() & 0xFF) == SQLITE_FULL;
    // filesystem_error derives from system_error, so a file-system full-disk error is caught here
    // as well.
    if (auto* s = dynamic_cast<const std::system_error*>(&e))
        return s->code() == std::errc::no_space_on_device;
    return false;
}

}  // namespace orvela
