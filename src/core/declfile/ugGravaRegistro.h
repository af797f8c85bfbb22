#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/common/TextoVisivel.h"

namespace orvela {

class Registro;

// A store value that cannot go into its field as it stands: too long, not of
// the field's kind, or not representable in the file's code page. The record
// is not written; the caller reports the failure.
class ErroGravacao : public std::runtime_error {
public:
    ErroGravacao(char tipoRegistro, std::string campo, std::string valor, const std::string& motivo);
    char tipoRegistro;
    std::string campo;  // store field (or the descriptor label when there is none)
    std::string valor;  // the offending value, UTF-8
    std::string motivo;
};

// What record 0 needs beyond the responsible-party row.
struct CabecalhoArquivo {
    bool retificacao = false;
    bool deCopias = false;    // written from the te8 copies, not from the store
    std::string dataGeracao;  // ddmmaaaa of this run; may be empty
    std::string crea;         // the program's current CREA code
    bool particao = false;    // written by the partition command
};

// Each builder returns one record of 550 Windows-1252 bytes followed by CR LF,
// or throws ErroGravacao. Rows are store rows (BD8Resp/BD8Emp/BD8Vinc or their
// te8 copies) with UTF-8 values.
std::string montaRegistro0(const Registro& responsavel, std::string_view inscricao, std::string_view prefixo,
                           const CabecalhoArquivo& cab);
std::string montaRegistro1(long sequencia, const Registro& estabelecimento);
std::string montaRegistro2(long sequencia, const Registro& vinculo, std::string_view inscricao,
                           std::string_view prefixo);
std::string montaRegistro9(long sequencia, std::string_view inscricao, std::string_view prefixo,
                           long registros1, long registros2, bool deCopias, std::string_view pesquisa);

// Writes the two record-0 dates by the rules of rectification and source.
std::string dataRetificacaoRegistro0(const Registro& responsavel, const CabecalhoArquivo& cab);
std::string dataGeracaoRegistro0(const Registro& responsavel, const CabecalhoArquivo& cab);

// "V0101": minor and release numbers of the program version.
std::string marcaVersao();

}  // namespace orvela
