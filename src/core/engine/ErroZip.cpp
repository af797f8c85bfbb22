/*
 * Turns a libzip error into a Portuguese message. The libzip code picks a fixed phrase, and when
 * libzip marks the error as carrying a system error number, the cause from descreveErroSistema is
 * added after a colon. The int overload wraps a bare code in a temporary zip_error_t, so both
 * overloads share one formatter.
 */
#include "core/engine/ErroZip.h"

#include <zip.h>

#include "core/common/ErroSistema.h"

namespace orvela {

namespace {

// Codes the user would act on in the same way share one phrase; for example, CRC, compressed-data
// and zlib errors all read as damaged data. A code not listed falls out of the switch to the
// generic text with its number, so 99 gives "erro no arquivo zip (código 99)".
std::string textoCodigo(int codigo)
{
    switch (codigo) {
    case ZIP_ER_NOZIP: return "não é um arquivo zip";
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF: return "o arquivo zip está incompleto ou danificado";
    case ZIP_ER_CRC:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_ZLIB: return "os dados compactados estão danificados";
    case ZIP_ER_MULTIDISK: return "arquivo zip dividido em volumes, que esta versão não lê";
    case ZIP_ER_COMPNOTSUPP: return "método de compactação desconhecido";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return "o arquivo zip está protegido por senha";
    case ZIP_ER_EXISTS: return "o arquivo já existe";
    case ZIP_ER_NOENT: return "o arquivo não existe";
    case ZIP_ER_MEMORY: return "memória insuficiente";
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL: return "erro de leitura do arquivo";
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE: return "erro de gravação do arquivo";
    case ZIP_ER_OPEN: return "não foi possível abrir o arquivo";
    case ZIP_ER_TMPOPEN: return "não foi possível criar o arquivo temporário";
    case ZIP_ER_RENAME: return "não foi possível dar ao arquivo o seu nome final";
    case ZIP_ER_REMOVE: return "não foi possível apagar o arquivo";
    case ZIP_ER_CANCELLED: return "operação cancelada";
    }
    return "erro no arquivo zip (código " + std::to_string(codigo) + ")";
}

}  // namespace

std::string descreveErroZip(const zip_error_t* erro)
{
    // zip_error_* take a non-const pointer but only read it.
    auto* e = const_cast<zip_error_t*>(erro);
    const int codigo = zip_error_code_zip(e);
    std::string t = textoCodigo(codigo);
    // Only a ZIP_ET_SYS error carries an errno worth showing; any other second code is ignored. An
    // empty cause leaves the phrase without a trailing colon.
    if (zip_error_system_type(e) == ZIP_ET_SYS) {
        const std::string causa = descreveErroSistema(zip_error_code_system(e));
        if (!causa.empty())
            t += ": " + causa;
    }
    return t;
}

std::string descreveErroZip(int codigoZip)
{
    zip_error_t e;
    // For a code of system type, zip_error_init_with_code takes the current errno as the cause, so
    // errno must still hold it when this is called. zip_error_fini releases what init set up.
    zip_error_init_with_code(&e, codigoZip);
    std::string t = descreveErroZip(&e);
    zip_error_fini(&e);
    return t;
}

}  // namespace orvela
