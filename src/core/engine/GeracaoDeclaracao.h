#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "core/common/Dialogos.h"
#include "core/common/Progresso.h"
#include "core/declfile/ugDriveDisquete.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "core/store/Store.h"

namespace orvela {

struct ParametrosGeracao {
    // With a selection, exactly those establishments (by key) in that order;
    // without, every row of the source table in key order.
    bool usaSelecao = false;
    std::vector<ChaveEstabelecimento> selecao;
    DestinoVolumes destino;
    OpcoesGeracao opcoes;     // year, rectifying, from the te8 copies, partition, date, CREA
    std::string horaGeracao;  // HHMMSS for the protocol; may be empty
};

struct ResultadoGeracaoDeclaracao {
    ResultadoGeracao resultado = ResultadoGeracao::Sucesso;
    std::vector<VolumeGravado> volumes;  // the set written; none after a failure or a stop
    bool variosVolumes = false;
    std::string mensagem;  // why it failed
};

// The generation run: writes the declaration volumes from the store or from
// the te8 copies and fills the protocol tables te8ProID and te8ProES. A failed
// or interrupted run leaves no volume of its set and removes the protocol tables;
// the declaration store is only read.
class GeracaoDeclaracao {
public:
    GeracaoDeclaracao(Store& store, Dialogos& dialogos, Progresso& progresso = semProgresso());
    ResultadoGeracaoDeclaracao executa(const ParametrosGeracao& parametros);
    // From any thread or a progress callback; the run confirms with "Deseja interromper?".
    void solicitaParada();

private:
    Store& store_;
    Dialogos& dialogos_;
    Progresso& progresso_;
    std::atomic<bool> parada_{false};
    std::atomic<GravadorVolumes*> gravador_{nullptr};
};

// The message a caller shows for a failed run: "Ocorreu um erro durante a
// gravação do arquivo de declaração TUKA2009."
std::string mensagemFalhaGeracao(const std::string& anoBase);
// "A gravação do arquivo "TUKA2009" interrompida pelo usuário!"
std::string mensagemInterrupcaoGeracao(const std::string& anoBase);

}  // namespace orvela
