#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/common/Registro.h"

namespace orvela {

class Referencias;

// The checks of the responsible party's data, shared by the responsible-party
// window, the generation wizard's responsible page and the command-line tool.

// An inscription as typed (digits, without the zeros the store adds) of type
// "1", "3" or "4". `culpaDoTipo` tells whether the type chosen is what fails.
std::string criticaInscricaoResponsavel(std::string_view digitos, std::string_view tipo,
                                        bool* culpaDoTipo = nullptr);
std::string criticaNumeroResponsavel(std::string_view numero);
std::string criticaComplementoResponsavel(std::string_view numero, std::string_view complemento);
// Code and the field it names ("NuFoneAssinante" or "NuFoneDDD").
struct FalhaCampo {
    std::string codigo;
    std::string campo;  // column of BD8Resp
};
std::optional<FalhaCampo> criticaTelefoneResponsavel(std::string_view ddd, std::string_view telefone);
std::string criticaNascimentoResponsavel(std::string_view daNascimento);

// The inscription as it was typed, from its stored form (14 digits).
std::string inscricaoDigitada(std::string_view armazenada, std::string_view tipo);

// Every check in the window's order over a record of BD8Resp; the first that
// fails. The municipality check fills the municipality's name and state.
std::optional<FalhaCampo> criticaResponsavel(Registro& r, const Referencias& ref);

// The fields no window shows, for a declaration that is not a rectification:
// each one still blank takes the value the file writer puts in its place
// (indicator off, rectification date and receipt code as zeros), so the
// record passes the declaration's checks as it is written. The generation
// date stays blank: a generation records it.
void completaCamposOcultos(Registro& r);

// What the window does before posting: street number left-padded with zeros
// to 6, area code and telephone trimmed, and the hidden fields completed.
void normalizaResponsavel(Registro& r);

}  // namespace orvela
