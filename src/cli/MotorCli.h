#pragma once
// What the engine subcommands (analisar, importar, verificar, gerar) share:
// the terminal progress bar, the terminal dialogs, the establishment list
// option and the reports of the consistency run.
#include <optional>
#include <string>
#include <vector>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "core/common/Dialogos.h"
#include "core/common/Progresso.h"
#include "core/common/Registro.h"
#include "core/common/ResultadoVerificacao.h"
#include "core/declfile/ugAnaliseEstrutura.h"
#include "core/store/Store.h"

namespace orvela::cli {

// A bar on stderr when stderr is a terminal. Ctrl-C asks the run to stop
// (the run confirms, and the terminal dialogs say yes).
class BarraTerminal : public Progresso {
public:
    BarraTerminal();
    ~BarraTerminal() override;
    void inicia(long long total, std::string_view texto) override;
    void avanca(long long atual) override;
    bool pararSolicitado() override;

private:
    void limpa();
    bool terminal_;
    long long total_ = 0;
    int ultimo_ = -1;
    std::string texto_;
};

// Tells the user on stderr and answers every question with yes.
class DialogosTerminal : public Dialogos {
public:
    Resposta mostra(TipoDialogo tipo, std::string_view texto, Botoes botoes) override;
    // The last message told, for the --json report of a refusal.
    const std::string& ultimaFalha() const { return ultimaFalha_; }

private:
    std::string ultimaFalha_;
};

struct ChaveCli {
    std::string inscricao;  // digits only, 14 with leading zeros
    std::string prefixo;
};
// "INSC/PREFIXO,INSC/PREFIXO": separators of the inscription are allowed.
// Throws std::invalid_argument for an item without "/".
std::vector<ChaveCli> leEstabelecimentos(const std::string& lista);

// The base year's establishments in key order and, for each, whether `lista`
// names it (every one when `lista` is empty). A malformed list or a key the
// store does not have throws ErroCli (exit 2).
struct EstabelecimentosEscolhidos {
    std::vector<Registro> linhas;
    std::vector<bool> escolhido;
};
EstabelecimentosEscolhidos escolheEstabelecimentos(Store& store, const std::string& ano,
                                                   const std::string& lista);
// The list of --estabelecimentos, or ErroCli (exit 2) when malformed.
std::vector<ChaveCli> leEstabelecimentosCli(const std::string& lista);

// The same object as `orvela-cli estrutura --json`.
Json jsonEstrutura(Store& store, const ResultadoAnalise& r);
void imprimeEstrutura(Store& store, const ResultadoAnalise& r);

// {"resultado": N, "ocorrencias": [every te8errwa field and "texto"]}.
Json jsonConsistencia(Store& store, ResultadoVerificacao resultado);
void imprimeConsistencia(Store& store, ResultadoVerificacao resultado);

// What a file-reading command leaves behind: the copies of the file's records
// go; its findings and summary (te8errwa, te8stru, te8Imp) stay for
// "orvela-cli relatorio".
void removeCopiasDoArquivo(Store& store);

// Removes them when the command ends, however it ends; a failure there does
// not hide the command's own outcome.
class CopiasRemovidasAoSair {
public:
    explicit CopiasRemovidasAoSair(Store& store) : store_(store) {}
    ~CopiasRemovidasAoSair();
    CopiasRemovidasAoSair(const CopiasRemovidasAoSair&) = delete;
    CopiasRemovidasAoSair& operator=(const CopiasRemovidasAoSair&) = delete;

private:
    Store& store_;
};

}  // namespace orvela::cli
