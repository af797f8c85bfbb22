#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "core/common/Dialogos.h"
#include "core/common/Registro.h"
#include "core/common/ResultadoVerificacao.h"
#include "core/store/AcessoTabela.h"
#include "core/store/Store.h"

namespace orvela {

// Findings of a consistency run: the rows of te8errwa, the running number,
// the error counter with its limit and the run's result.
//
// The writer never opens a transaction of its own: the run wraps the whole
// pass in one, and the rows go through a single prepared insert.
class ErrosConsistencia {
public:
    static constexpr int kLimitePadrao = 250;

    // Shown once, when a counted error takes the counter past the limit.
    static const char* const kAvisoLimite;

    // Record types of a row.
    static constexpr char kResponsavel = '0';
    static constexpr char kEstabelecimento = '1';
    static constexpr char kVinculo = '2';
    static constexpr char kTotais = '9';

    ErrosConsistencia(Store& store, Dialogos& dialogos);
    ~ErrosConsistencia();
    ErrosConsistencia(const ErrosConsistencia&) = delete;
    ErrosConsistencia& operator=(const ErrosConsistencia&) = delete;

    // Start of a run: the previous error table goes away, counter and running
    // number start from zero, flags are cleared, the limit is 250.
    void inicia();

    // The rows being checked (BD8Emp/te8Emp and BD8Vinc/te8Vinc). Only the
    // pointer is kept: the caller keeps the row alive (a Cursor's current row
    // works, it is updated in place). nullptr leaves the identification empty.
    void estabelecimento(const Registro* r) { estabelecimento_ = r; }
    void vinculo(const Registro* r) { vinculo_ = r; }

    // Appends one row. errwar is "err" or "war"; tipoRegistro '0', '1', '2'
    // or '9'; anything else is a programming error (std::invalid_argument).
    // Writing does not count: see contaErro().
    void grava(std::string_view errwar, char tipoRegistro, std::string_view conteudo, std::string_view lbl,
               std::string_view retorno);

    // One error finding found: adds one to the counter (after its rows are
    // written) and warns the user when the counter passes the limit.
    void contaErro();

    struct Linha {
        std::string_view lbl;
        std::string_view conteudo;
    };
    // A finding as the run writes it: its rows (label and content each) with
    // the same code, then, for an error, one count.
    void erro(char tipoRegistro, std::string_view retorno, std::initializer_list<Linha> linhas);
    void aviso(char tipoRegistro, std::string_view retorno, std::initializer_list<Linha> linhas);

    void cancela() { cancelado_ = true; }

    bool excedeuLimite() const { return erros_ > limite_; }
    int erros() const { return erros_; }
    int limite() const { return limite_; }
    int linhasGravadas() const { return sequencial_; }
    bool haErros() const { return haErros_; }
    bool haAvisos() const { return haAvisos_; }
    bool cancelado() const { return cancelado_; }

    // Interrompida when cancelled, else what was found.
    ResultadoVerificacao resultado() const;

private:
    void criaTabela();

    Store& store_;
    Dialogos& dialogos_;
    const Tabela& tabela_;
    std::unique_ptr<Insercao> insercao_;
    Registro linha_;
    const Registro* estabelecimento_ = nullptr;
    const Registro* vinculo_ = nullptr;
    int sequencial_ = 0;
    int erros_ = 0;
    int limite_ = kLimitePadrao;
    bool haErros_ = false;
    bool haAvisos_ = false;
    bool cancelado_ = false;
    bool avisouLimite_ = false;
};

}  // namespace orvela
