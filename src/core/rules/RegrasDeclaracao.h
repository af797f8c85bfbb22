/*
 * Declares the validation rules for the address, identity, responsible-party, establishment and
 * union-contribution fields, all as free functions in namespace orvela plus one small checker
 * class. Each rule takes its inputs as non-owning string_views, so callers only need to keep the
 * texts alive for the duration of the call, and each returns a freshly built std::string code.
 * Rules that depend on lookup tables receive a Referencias by const reference. Year-dependent
 * rules default to AnoBase from Programa.h unless the caller passes another year.
 */
#pragma once
#include <string>
#include <string_view>

#include "core/common/Programa.h"
#include "core/rules/ConfiguracaoNomes.h"
#include "core/rules/Primitivas.h"
#include "core/rules/Referencias.h"

// Field rules of the responsible-party and establishment records, and the
// union-contribution rules that bonds share. Each takes field texts as stored
// and returns a message code ("0000" when the value is acceptable). Flags are
// texts "1" (set) or anything else (clear) unless a rule says otherwise.

namespace orvela {

// True when a text flag is set ("1").
inline bool flagLigada(std::string_view f)
{
    // The text is passed through Apara before an exact comparison with "1", so any other result,
    // including "true" or "S", counts as clear.
    return Apara(f) == "1";
}

// ---- address and identity ---------------------------------------------------

std::string CriticaDaGeracao(std::string_view daGeracao, int anoBase = AnoBase);
// The retification flag is passed as text alongside its date, so the rule can judge the date
// together with the flag rather than on its own.
std::string CriticaDaRetificacao(std::string_view inRetificacao, std::string_view daRetificacao,
                                 int anoBase = AnoBase);
std::string CriticaPrefixo(std::string_view prefixo);
// Takes the name rules explicitly as a ConfiguracaoNomes, which lets a caller validate against a
// configuration other than the installed one.
std::string CriticaNome(std::string_view nome, std::string_view inscricao, const ConfiguracaoNomes& cfg);
// Overload with no configuration argument, for callers that rely on the installed configuration
// described in its own comment.
std::string CriticaNome(std::string_view nome, std::string_view inscricao);  // installed configuration
std::string CriticaLogradouro(std::string_view logradouro);
std::string CriticaNumeroEndereco(std::string_view numero);
std::string CriticaComplemento(std::string_view complemento);
std::string CriticaNumeroOuComplemento(std::string_view numero, std::string_view complemento);
std::string CriticaBairro(std::string_view bairro);
std::string CriticaCep(std::string_view cep);
// Municipality and state checks take Referencias because validity comes from the reference tables,
// not from the format of the code alone.
std::string CriticaMunicipio(std::string_view codigo, const Referencias& ref);
std::string CriticaNomeMunicipio(std::string_view nome, std::string_view codigoMunicipio,
                                 const Referencias& ref);
std::string CriticaUf(std::string_view sgUf, const Referencias& ref);
std::string CriticaUfMunicipio(std::string_view codigoMunicipio, std::string_view sgUf,
                               const Referencias& ref);
// The strictness switch is a text like the other flags, not a bool, so callers pass the stored
// field value directly.
std::string CriticaCepMunicipio(std::string_view cep, std::string_view codigoMunicipio,
                                std::string_view estrito, const Referencias& ref);
std::string CriticaCepUf(std::string_view cep, std::string_view coUf, const Referencias& ref);
std::string CriticaDdd(std::string_view ddd);
std::string CriticaTelefone(std::string_view telefone);
std::string CriticaDddTelefone(std::string_view ddd, std::string_view telefone);
std::string CriticaDddUf(std::string_view ddd, std::string_view coUf);
std::string CriticaEmail(std::string_view email);
std::string CriticaTextoUso(std::string_view texto);
std::string CriticaObrigatorio(std::string_view valor, std::string_view flag);

// The fixed CEP prefixes and area codes accepted per state.
bool CepAceitoNaUf(int coUf, long prefixoCep, bool* ufConhecida = nullptr);
// Both prefix checks take numeric values, so callers convert the CEP prefix and area code before
// calling. The optional ufConhecida out-pointer defaults to nullptr, so a caller that does not
// need that extra answer can simply leave it out.
bool DddAceitoNaUf(int coUf, int ddd, bool* ufConhecida = nullptr);

// Municipality, CEP and state together, for the address fields of the forms.
class TCriticaTuka {
public:
    // Bundles the looked-up municipality name, state abbreviation, status code and code into one
    // value, so callers get every result from a single call.
    struct Resultado {
        std::string nomeMunicipio;
        std::string sgUf;
        std::string status;  // "0" all agree, "1" bad municipality, "2" CEP outside the
                             // municipality, "3" CEP outside the state, "4" passes without CEP range
        std::string codigo;
    };
    // Only a reference to the tables is stored, not a copy. The Referencias object must therefore
    // outlive this checker, and the reference member also prevents copy assignment.
    explicit TCriticaTuka(const Referencias& ref) : ref_(ref) {}
    // The method is const and the only state it uses is the stored reference, so one instance can
    // check many municipality and CEP pairs in turn.
    Resultado Critica(std::string_view codigoMunicipio, std::string_view cep) const;

private:
    const Referencias& ref_;
};

// ---- responsible party ------------------------------------------------------

std::string CriticaTipoInscricaoResp(std::string_view tipo);
std::string CriticaInscricaoResp(std::string_view inscricao, std::string_view tipo);
std::string CriticaCpfResponsavel(std::string_view cpf);
std::string CriticaCpfInscricao(std::string_view cpf, std::string_view inscricao, std::string_view tipo);
std::string CriticaNomeResponsavel(std::string_view nome);
std::string CriticaNascimento(std::string_view daNascimento);
// Unlike CriticaNascimento, this rule also takes the base year, so the same birth date can be
// accepted for one year and refused for an earlier one.
std::string CriticaMaioridade(std::string_view daNascimento, int anoBase = AnoBase);
std::string CriticaCrc(std::string_view crc);
std::string CriticaCrcRetificacao(std::string_view crc, std::string_view indicador);

// ---- establishment ------------------------------------------------------------

std::string CriticaTipoInscricaoEstab(std::string_view tipo);
std::string CriticaInscricaoTipo(std::string_view inscricao, std::string_view tipo);
std::string CriticaCeiVinculado(std::string_view ceiVinculado);
std::string CriticaCeiVinculadoTipo(std::string_view tipo, std::string_view ceiVinculado);
std::string CriticaCnae(std::string_view cnae, const Referencias& ref);
std::string CriticaCnaeNome(std::string_view cnae, std::string_view nome);
std::string CriticaNatJur(std::string_view natJur, const Referencias& ref);
std::string CriticaNatJurNome(std::string_view natJur, std::string_view nome);
std::string CriticaPorte(std::string_view porte);
std::string CriticaOptanteSimples(std::string_view optante);
// Checks the Simples option and company size together, as opposed to CriticaOptanteSimples and
// CriticaPorte, which each check one field alone.
std::string CriticaSimplesPorte(std::string_view optante, std::string_view porte);
std::string CriticaAtividadeAnoBase(std::string_view atividade);
std::string CriticaSemEmpregados(std::string_view indicador);
std::string CriticaSemEmpregadosTipo(std::string_view indicador, std::string_view tipo,
                                     std::string_view inscricaoVinculada);
std::string CriticaMesDataBase(std::string_view mes);
std::string CriticaMesDataBaseSemEmpregados(std::string_view mes, std::string_view indicador);
std::string CriticaEncerramento(std::string_view indicador, std::string_view daEncerramento,
                                std::string_view ano, std::string_view flagArquivo);
std::string CriticaParticipaPat(std::string_view indicador);
std::string CriticaQtdPat(std::string_view quantidade);
std::string CriticaTotalPat(std::string_view indicador, std::string_view maior5, std::string_view menor5);
std::string CriticaPercentualPat(std::string_view percentual);
// Receives the indicator and six percentage fields separately. The individual format of each
// percentage is checked by CriticaPercentualPat.
std::string CriticaPercentuaisPat(std::string_view indicador, std::string_view p1, std::string_view p2,
                                  std::string_view p3, std::string_view p4, std::string_view p5,
                                  std::string_view p6);
std::string CriticaCentralizadora(std::string_view cnpjCentralizada, std::string_view cnpjProprio,
                                  std::string_view flag);

// ---- union contributions (establishments and bonds) --------------------------

std::string CriticaCnpjEntidade(std::string_view cnpj, std::string_view tipo, std::string_view flagA,
                                std::string_view flagB);
std::string CriticaCnpjEntidadeProprio(std::string_view cnpj, std::string_view inscricaoPropria,
                                       std::string_view flagA);
std::string CriticaEntidadeTrab(std::string_view cnpj, const Referencias& ref);
std::string CriticaEntidadeEmpreg(std::string_view cnpj, const Referencias& ref);
std::string CriticaValorEntidade(std::string_view valor);
std::string CriticaValorEntidadeVinc(std::string_view valor);
std::string CriticaValorSemCnpj(std::string_view cnpj, std::string_view valor, std::string_view tipo,
                                std::string_view flag, std::string_view tipoVinculo);
// The caller passes only the first digit of the legal-nature code rather than the whole code,
// alongside the no-employees flag and the Simples option.
std::string CriticaSindicalCentralizada(std::string_view cnpjSindical, std::string_view cnpjCentralizada,
                                        std::string_view semEmpregados, std::string_view flag,
                                        std::string_view optanteSimples,
                                        std::string_view natJurPrimeiroDigito);
std::string CriticaCentralizadaDupla(std::string_view cnpj1, std::string_view cnpj2, std::string_view flag);
std::string CriticaCentralizadaTipo(std::string_view tipo, std::string_view cnpj,
                                    std::string_view inCentralizada, std::string_view flag);
std::string CriticaSindicalizado(std::string_view indicador);
std::string CriticaSindicalizadoCnpj(std::string_view cnpj, std::string_view indicador,
                                     std::string_view flagA);
// Takes the second entity CNPJ and the unionised indicator, while CriticaSindicalizadoCnpj checks
// the first CNPJ with an additional flag.
std::string CriticaSindicalizadoSeg(std::string_view cnpjSegundo, std::string_view indicador);
std::string CriticaSegundaAssociativa(std::string_view primeira, std::string_view segunda);

}  // namespace orvela
