/*
 * Records the findings of a declaration check as rows of te8errwa and tracks how the run ended.
 * inicia drops the old table and resets the counters and flags; the first grava of a run recreates
 * the table and prepares one Insercao that every later row reuses. erro and aviso write one row
 * per Linha, and only erro counts toward the limit, warning through Dialogos once when the count
 * passes it. resultado turns the flags into the run's outcome.
 */
#include "core/store/ErrosConsistencia.h"

#include <stdexcept>

namespace orvela {

const char* const ErrosConsistencia::kAvisoLimite =
    "Quantidade de erros excede o valor máximo permitido. Será exibido aproximadamente as 100 primeiras "
    "ocorrências\n\rVisualize/Imprima os erros e após a correção, inicie novamente a análise da declaração.";

namespace {

// First n characters of a UTF-8 text: the error list shows what fits its
// column rather than failing the whole run over one long value.
std::string cabe(std::string_view s, int n)
{
    // i walks bytes and chars counts the characters started; a byte whose top two bits are 10
    // continues a character. For "ação" with n=2: 'a' makes 1, the two bytes of 'ç' make 2, and
    // the first byte of 'ã' stops at i=3, giving "aç".
    size_t i = 0;
    int chars = 0;
    while (i < s.size()) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == n)
                break;
            ++chars;
        }
        ++i;
    }
    return std::string(s.substr(0, i));
}

std::string zeros6(int n)
{
    std::string s = std::to_string(n);
    // Pads to six digits: 42 becomes "000042"; seven digits or more are kept whole.
    return s.size() < 6 ? std::string(6 - s.size(), '0') + s : s;
}

}  // namespace

ErrosConsistencia::ErrosConsistencia(Store& store, Dialogos& dialogos)
    : store_(store), dialogos_(dialogos), tabela_(Esquema::instancia().tabela("te8errwa")), linha_(tabela_)
{
}

ErrosConsistencia::~ErrosConsistencia() = default;

void ErrosConsistencia::inicia()
{
    // With no Insercao, the next grava recreates the table, so each run starts with an empty one.
    insercao_.reset();
    store_.removeTabela(tabela_);
    sequencial_ = 0;
    erros_ = 0;
    // The limit returns to its default on every run.
    limite_ = kLimitePadrao;
    haErros_ = false;
    haAvisos_ = false;
    cancelado_ = false;
    avisouLimite_ = false;
}

void ErrosConsistencia::criaTabela()
{
    store_.removeTabela(tabela_);
    store_.criaTabela(tabela_, false);
    // Prepared only after the table exists, and reused for every row until inicia.
    insercao_ = std::make_unique<Insercao>(store_, tabela_);
}

void ErrosConsistencia::grava(std::string_view errwar, char tipoRegistro, std::string_view conteudo,
                              std::string_view lbl, std::string_view retorno)
{
    const bool ehErro = errwar == "err";
    // Both arguments are checked before anything is created or counted, so a bad call leaves the
    // table and the sequence as they were.
    if (!ehErro && errwar != "war")
        throw std::invalid_argument("te8errwa: errwar deve ser \"err\" ou \"war\"");
    if (tipoRegistro != kResponsavel && tipoRegistro != kEstabelecimento && tipoRegistro != kVinculo &&
        tipoRegistro != kTotais)
        throw std::invalid_argument("te8errwa: tipo de registro desconhecido");

    // The first row of the run makes the table anew.
    if (!insercao_)
        criaTabela();
    if (ehErro)
        haErros_ = true;
    else
        haAvisos_ = true;
    // The sequence numbers the run's rows from 1, errors and warnings alike.
    ++sequencial_;

    auto& v = linha_.valores();
    // linha_ is reused across calls; clearing it keeps establishment or bond fields from an
    // earlier row off a responsible or totals row.
    for (auto& campo : v)
        campo.clear();
    linha_["errwar"] = errwar;
    linha_["tiporegistro"] = std::string(1, tipoRegistro);
    linha_["retorno"] = cabe(retorno, 4);
    linha_["lbl"] = cabe(lbl, 4);
    linha_["Conteudo"] = cabe(conteudo, 52);
    linha_["Sequencial"] = zeros6(sequencial_);

    // The identifying fields are copied only when an establishment or a bond is held; rows of
    // other record types leave them empty.
    if ((tipoRegistro == kEstabelecimento || tipoRegistro == kVinculo) && estabelecimento_) {
        const Registro& e = *estabelecimento_;
        linha_["inscricao"] = cabe(e["CoCgcCeiEstabelecimento"], 14);
        linha_["tipoinscricao"] = cabe(e["InInscrEstabelecimento"], 1);
        linha_["prefixo"] = cabe(e["NuPrefixoEstabelecimento"], 2);
        linha_["razaosocial"] = cabe(e["NoRazaoEstabelecimento"], 52);
    }
    if (tipoRegistro == kVinculo && vinculo_) {
        const Registro& b = *vinculo_;
        linha_["copispasep"] = cabe(b["CoPisPasepEmpregado"], 11);
        linha_["noempregado"] = cabe(b["NoEmpregado"], 52);
        linha_["DaAdmissao"] = cabe(b["DaAdmissaoEmpregado"], 8);
        linha_["usoempresa"] = cabe(b["TxUsoEmpregado"], 12);
        linha_["CoCgcVinculado"] = cabe(b["CoCgcVinculado"], 14);
    }
    insercao_->insere(linha_);
}

void ErrosConsistencia::contaErro()
{
    ++erros_;
    // Once a run: the run stops right after the count that passed the limit,
    // and a finding counted several times must not repeat the warning.
    if (erros_ > limite_ && !avisouLimite_) {
        avisouLimite_ = true;
        dialogos_.avisa(kAvisoLimite);
    }
}

void ErrosConsistencia::erro(char tipoRegistro, std::string_view retorno, std::initializer_list<Linha> linhas)
{
    for (const auto& l : linhas)
        grava("err", tipoRegistro, l.conteudo, l.lbl, retorno);
    // Counts the finding, not its rows: an erro with three Linhas writes three rows and adds one
    // to the count.
    contaErro();
}

void ErrosConsistencia::aviso(char tipoRegistro, std::string_view retorno,
                              std::initializer_list<Linha> linhas)
{
    for (const auto& l : linhas)
        grava("war", tipoRegistro, l.conteudo, l.lbl, retorno);
}

ResultadoVerificacao ErrosConsistencia::resultado() const
{
    if (cancelado_)
        return ResultadoVerificacao::Interrompida;
    // Cancellation is checked first, so an interrupted run reports Interrompida even when errors
    // were recorded.
    return resultadoVerificacao(haErros_, haAvisos_);
}

}  // namespace orvela
