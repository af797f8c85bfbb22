#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "core/common/Dialogos.h"
#include "core/common/Progresso.h"
#include "core/common/Registro.h"
#include "core/declfile/ugAnaliseEstrutura.h"
#include "core/reports/CodigoDescrito.h"
#include "core/rules/Referencias.h"
#include "core/store/Store.h"

namespace orvela {

enum class FimConsulta {
    Correta,             // the file's records are in te8Resp, te8Emp and te8Vinc
    ArquivoInexistente,  // told through the dialogs
    Ilegivel,            // told through the dialogs
    FalhaEstrutura,      // described in te8stru
    Interrompida         // the user stopped the analysis
};

// Reading a declaration file to look at it: the structure analysis of the
// base year (neither import nor analyser), which leaves the file's records in
// the te8 copies until another analysis replaces them.
class ConsultaArquivo {
public:
    ConsultaArquivo(Store& store, Dialogos& dialogos, Progresso& progresso = semProgresso());
    FimConsulta analisa(const std::filesystem::path& arquivo);
    // May be called while analisa runs (from a progress callback).
    void solicitaParada() { analise_.SolicitaParada(); }

private:
    Store& store_;
    Dialogos& dialogos_;
    Progresso& progresso_;
    TAnaliseEstrutura analise_;
};

// The receipt number of a consulted file, from the receipt beside it ("590",
// "390" or "990" and the first nine characters of its first line); blank
// without a receipt or with another first character.
std::string numeroReciboConsulta(const std::filesystem::path& arquivo);

// How the consultation shows the file's values.
// Inscription formatted by its type ("1", "3", "4"), else as stored.
std::string inscricaoConsulta(std::string_view inscricao, std::string_view tipo);
// "(DDD)" and the number, each only when present and not all zeros.
std::string telefoneConsulta(std::string_view ddd, std::string_view numero);
// CEP "99999-999"; blank for a blank or all-zero CEP.
std::string cepConsulta(std::string_view cep);
// "DD/MM/AAAA"; blank for a blank or all-zero date.
std::string dataConsulta(std::string_view ddmmaaaa);
// Company size, and " e Opta pelo Simples" when it opts.
std::string porteConsulta(std::string_view porte, std::string_view optanteSimples);
// Whether the establishment's closing date falls in the year after the base
// year (a declaration made ahead of time: a file's record is headed by its
// date alone, whatever its closing box says), and the heading that says so.
bool declaracaoAntecipada(const Registro& estabelecimento, int anoBase);
std::string cabecalhoEstabelecimento(const Registro& estabelecimento, int anoBase);
std::string sexoConsulta(std::string_view inSexo);      // "M", "F" or blank
std::string alvaraConsulta(std::string_view inAlvara);  // "Sim" or "Não"
// The disability's description, or " -  Não é deficiente".
std::string deficienciaConsulta(std::string_view indicador, std::string_view codigo, const Referencias& ref);

}  // namespace orvela
