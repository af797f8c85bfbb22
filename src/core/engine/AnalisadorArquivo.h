#pragma once
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include "core/common/Dialogos.h"
#include "core/common/Progresso.h"
#include "core/common/ResultadoVerificacao.h"
#include "core/declfile/ugAnaliseEstrutura.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "core/store/Store.h"

namespace orvela {

class ConsistenciaDeclaracao;

enum class FimAnalisador {
    Analisado,  // structure correct (and, outside partition mode, checked)
    ArquivoInexistente,
    Ilegivel,
    TamanhoRecusado,  // over 50000 records 2 (analyser) or under 50000 (partition)
    FalhaEstrutura,   // described in te8stru
    EstruturaInterrompida,
    ConsistenciaInterrompida,
};

// Outcome of the check as the wizard's second page shows it (never Interrompida:
// a stopped check ends the analysis instead).
using Desfecho = ResultadoVerificacao;

// The analyser of delivered files: structure analysis into the te8 tables,
// the consistency run over them (file flag 1, responsible party checked),
// and, with no error, the rewrite through the generation run. In partition
// mode the consistency run is skipped and the rewrite cuts the file into
// volumes of the transmission folder, marked " P" and without hash. The
// declaration store is never written.
class AnalisadorArquivo {
public:
    AnalisadorArquivo(Store& store, Dialogos& dialogos, Progresso& progresso = semProgresso());

    void setParticao(bool p) { particao_ = p; }
    bool particao() const { return particao_; }

    FimAnalisador analisa(const std::filesystem::path& arquivo);

    int resultadoEstrutura() const { return estrutura_; }
    // Counts of the structure analysis of the last file.
    const ResultadoAnalise& analiseEstrutura() const { return analiseEstrutura_; }
    ResultadoVerificacao resultadoConsistencia() const { return consistencia_; }
    Desfecho desfecho() const { return desfecho_; }
    bool retificadora() const { return retificadora_; }
    // The CREA code of the analysed file's record 0, when it has one.
    const std::optional<std::string>& creaArquivo() const { return analise_.crea(); }
    bool podeGravar() const
    {
        return analisado_ &&
               (particao_ || desfecho_ == Desfecho::SemOcorrencias || desfecho_ == Desfecho::SoAvisos);
    }

    // "&Gravar": the CREA typed (in partition mode the file's own is kept, and
    // an empty destination folder means the transmission folder) (a rectifying file's must pass its rules)
    // and the destination. A refused CREA returns its message code and writes nothing; otherwise "0000" and
    // the generation result in `resultado`.
    std::string grava(const DestinoVolumes& destino, const std::string& crea,
                      ResultadoGeracaoDeclaracao& resultado);

    void solicitaParada();

    // The te8 tables and the error table go when the wizard closes.
    void limpa();

private:
    Store& store_;
    Dialogos& dialogos_;
    Progresso& progresso_;
    TAnaliseEstrutura analise_;
    std::atomic<int> etapa_{0};  // 1 structure, 2 consistency, 3 writing
    std::atomic<bool> parada_{false};
    // The run under way, for solicitaParada from another thread.
    std::atomic<ConsistenciaDeclaracao*> consistenciaAtual_{nullptr};
    std::atomic<GeracaoDeclaracao*> geracao_{nullptr};
    std::filesystem::path arquivo_;  // the file analysed last
    bool particao_ = false;
    bool analisado_ = false;
    bool retificadora_ = false;
    int estrutura_ = 0;
    ResultadoAnalise analiseEstrutura_;
    ResultadoVerificacao consistencia_ = ResultadoVerificacao::SemOcorrencias;
    Desfecho desfecho_ = Desfecho::SemOcorrencias;
};

}  // namespace orvela
