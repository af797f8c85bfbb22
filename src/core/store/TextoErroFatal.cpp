/*
 * Builds the dialog text of an error that ends the program and sorts an exception into one of
 * three kinds. descreveErro picks the kind by the exception's dynamic type and calls the matching
 * text builder. Every text ends with the same closing block from textoFinal.
 */
#include "core/store/TextoErroFatal.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <cstdio>

#include "core/store/AcessoTabela.h"

namespace orvela {

namespace {

const char* kLfCr = "\n\r";
const char* kCrLf = "\r\n";

std::string textoFinal()
{
    return std::string(kLfCr) + kLfCr + "Erro não previsto." + kLfCr +
           "Contatar a CATTUKA comunicando todos os itens da mensagem.";
}

}  // namespace

std::string linhaCodigoMotor(int codigo)
{
    char buf[32];
    // For example, 14 gives "    14 : $000e"; the 32-byte buffer holds the longest int in both
    // forms.
    std::snprintf(buf, sizeof buf, "%6d : $%04x", codigo, unsigned(codigo));
    return buf;
}

std::string textoErroMotor(int codigo, const std::string& mensagemMotor)
{
    // SQLite's primary result code (low byte) is the category of its extended code.
    return "Erro BDE " + linhaCodigoMotor(codigo) + kCrLf + sqlite3_errstr(codigo & 0xFF) + kCrLf +
           mensagemMotor + textoFinal();
}

std::string textoErroBancoDeDados(const std::string& mensagem)
{
    return std::string("Erro DataBase.") + kLfCr + kLfCr + mensagem + textoFinal();
}

std::string textoErroOutro(const std::string& mensagem)
{
    return std::string("Erro fatal.") + kLfCr + kLfCr + mensagem + textoFinal();
}

std::optional<ErroFatal> descreveErro(const std::exception* e)
{
    if (!e)
        return std::nullopt;
    if (auto* s = dynamic_cast<const SQLite::Exception*>(e)) {
        // Without a positive code there is no engine code to show, so the error gets the data
        // layer's text.
        if (s->getErrorCode() > 0) {
            // The extended code is preferred when it is set; textoErroMotor still takes the
            // category from its low byte.
            int codigo = s->getExtendedErrorCode() > 0 ? s->getExtendedErrorCode() : s->getErrorCode();
            return ErroFatal{TipoErroFatal::Motor, textoErroMotor(codigo, s->what()), true};
        }
        return ErroFatal{TipoErroFatal::BancoDeDados, textoErroBancoDeDados(s->what()), true};
    }
    if (dynamic_cast<const ErroCampo*>(e))
        return ErroFatal{TipoErroFatal::BancoDeDados, textoErroBancoDeDados(e->what()), true};
    // An exception whose message is empty gives nothing to show.
    std::string msg = e->what() ? e->what() : "";
    if (msg.empty())
        return std::nullopt;
    return ErroFatal{TipoErroFatal::Outro, textoErroOutro(msg), false};
}

}  // namespace orvela
