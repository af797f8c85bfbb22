/*
 * Checks a file chosen for viewing with the base-year structure analysis and turns the outcome
 * into a FimConsulta. The viewer then reads the records that the analysis leaves in the te8
 * copies. The remaining functions format those stored values as display text (inscription, phone,
 * CEP, date, company size, heading, sex, permit, disability), and each depends only on its
 * arguments.
 */
#include "core/engine/ConsultaArquivo.h"

#include "core/common/ArquivoComum.h"
#include "core/common/Programa.h"
#include "core/declfile/ugHashCompara.h"
#include "core/engine/ImportacaoDeclaracao.h"
#include "core/rules/AnoReferencia.h"
#include "core/rules/Formatos.h"
#include "core/rules/Primitivas.h"

namespace orvela {

namespace fs = std::filesystem;

ConsultaArquivo::ConsultaArquivo(Store& store, Dialogos& dialogos, Progresso& progresso)
    : store_(store), dialogos_(dialogos), progresso_(progresso)
{
}

FimConsulta ConsultaArquivo::analisa(const fs::path& arquivo)
{
    // A missing or non-regular file is reported through the dialogs and ends the call before the
    // analysis runs, so te8 keeps whatever an earlier analysis left there.
    if (!arquivoComumOuAvisa(arquivo, dialogos_))
        return FimConsulta::ArquivoInexistente;
    TAnaliseEstrutura::Opcoes op;
    op.anoBase = std::to_string(AnoBase);
    // analise_ lives as long as this object, so the previous-year mode is set on every call and
    // never inherited from an earlier one.
    analise_.setAnoAnterior(false);
    const auto r = analise_.Analisa(store_, arquivo, op, progresso_, dialogos_);
    // A rectifying file is shown like a correct one; any result not listed here, including a
    // future one, is reported as unreadable.
    switch (r.resultado) {
    case kEstruturaCorreta:
    case kEstruturaRetificadora: return FimConsulta::Correta;
    case kEstruturaComFalha: return FimConsulta::FalhaEstrutura;
    case kEstruturaInterrompida: return FimConsulta::Interrompida;
    default: return FimConsulta::Ilegivel;
    }
}

std::string numeroReciboConsulta(const fs::path& arquivo)
{
    return std::string(Apara(codigoRecibo(arquivo)));
}

std::string inscricaoConsulta(std::string_view inscricao, std::string_view tipo)
{
    if (tipo == "1" || tipo == "3" || tipo == "4")
        return FormataInscricao(inscricao, tipo);
    return std::string(inscricao);
}

std::string telefoneConsulta(std::string_view ddd, std::string_view numero)
{
    std::string r;
    // Both parts are trimmed first, so blanks and all-zero values count as absent: ddd "011" with
    // an empty number gives "(011)" alone, and ddd "000" with a number gives the formatted number
    // with no parentheses.
    ddd = Apara(ddd);
    numero = Apara(numero);
    if (!ddd.empty() && !SoZeros(ddd))
        r = "(" + std::string(ddd) + ")";
    if (!numero.empty() && !SoZeros(numero))
        r += FormataTelefone(numero);
    return r;
}

std::string cepConsulta(std::string_view cep)
{
    cep = Apara(cep);
    if (cep.empty() || SoZeros(cep))
        return {};
    // A CEP that is not eight characters long after trimming is shown trimmed but unformatted;
    // "12345678" becomes "12345-678".
    if (cep.size() != 8)
        return std::string(cep);
    return std::string(cep.substr(0, 5)) + "-" + std::string(cep.substr(5));
}

std::string dataConsulta(std::string_view d)
{
    d = Apara(d);
    if (d.empty() || SoZeros(d))
        return {};
    return FormataData(d);
}

std::string porteConsulta(std::string_view porte, std::string_view optanteSimples)
{
    // An unknown size code gives empty text, so an opting company with code "9" shows only " e
    // Opta pelo Simples", with its leading space.
    std::string r = porte == "1"   ? "Microempresa"
                    : porte == "2" ? "Pequeno Porte"
                    : porte == "3" ? "Outros"
                    : porte == "4" ? "Microempreend. Ind."
                                   : "";
    if (optanteSimples == "1")
        r += " e Opta pelo Simples";
    return r;
}

bool declaracaoAntecipada(const Registro& e, int anoBase)
{
    return EncerramentoNoAnoSeguinte(std::to_string(anoBase), e["DaEncerramentoAtividade"]);
}

std::string cabecalhoEstabelecimento(const Registro& e, int anoBase)
{
    // The heading depends only on the closing date: for base year N, a closing date in N+1 gives
    // "Antecipação Ano-Base N+1", and every other date gives "Declaração Ano-Base N".
    return declaracaoAntecipada(e, anoBase) ? "Antecipação Ano-Base " + std::to_string(anoBase + 1)
                                            : "Declaração Ano-Base " + std::to_string(anoBase);
}

std::string sexoConsulta(std::string_view inSexo)
{
    return inSexo == "1" ? "M" : inSexo == "2" ? "F" : "";
}

std::string alvaraConsulta(std::string_view inAlvara)
{
    // Both "1" and "X" mean a permit is held; anything else, blank included, reads "Não".
    return inAlvara == "1" || inAlvara == "X" ? "Sim" : "Não";
}

std::string deficienciaConsulta(std::string_view indicador, std::string_view codigo, const Referencias& ref)
{
    // Only indicator "1" looks the code up; any other indicator ignores the code entirely.
    if (indicador != "1")
        return " -  Não é deficiente";
    return codigoDescrito(codigo, ref.descricao(TabelaRef::Deficiencia, codigo));
}

}  // namespace orvela
