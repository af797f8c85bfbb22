#pragma once
#include <exception>
#include <optional>
#include <string>

namespace orvela {

// The three kinds of error that end the program, each with the dialog text
// the user is asked to report.
enum class TipoErroFatal { Motor, BancoDeDados, Outro };

struct ErroFatal {
    TipoErroFatal tipo;
    std::string texto;
    bool avisoSonoro;  // the two database kinds beep
};

// "%6d : $%0.4x": decimal code right-aligned in six, then at least four hex digits.
std::string linhaCodigoMotor(int codigo);

std::string textoErroMotor(int codigo, const std::string& mensagemMotor);
std::string textoErroBancoDeDados(const std::string& mensagem);
std::string textoErroOutro(const std::string& mensagem);

// Classifies an error: an SQLite error with its code is the engine's; other
// store errors (a refused field value, a missing row) are the data layer's;
// anything else is fatal. Empty when there is nothing to show.
std::optional<ErroFatal> descreveErro(const std::exception* e);

}  // namespace orvela
