#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "core/common/Dialogos.h"
#include "core/common/ProgramFolder.h"
#include "core/declfile/VolumesTransmissao.h"

namespace orvela {

// Where the transmitter program is: ORVELA_TUKANET when set; else
// TukaNet2009/TukaNet2009 in the program folder; else the copy installed with
// the program. When none exists, the program folder's path (so messages and
// checks name the place where it is expected).
std::filesystem::path caminhoTransmissor(const ProgramFolder& pasta);
// A regular file at that path, runnable or not.
bool transmissorPresente(const std::filesystem::path& programa);
// Why a present transmitter cannot be run by this user; "" when it can.
std::string motivoTransmissorInexecutavel(const std::filesystem::path& programa);

// How long a transmitter may take before it is ended, unless told otherwise.
inline constexpr std::chrono::minutes LimitePadraoTransmissor{30};
// ORVELA_TUKANET_LIMITE (whole seconds, above zero) when set, else the default.
// A value that is not such a number is refused with std::invalid_argument.
std::chrono::milliseconds limiteTransmissor();
// "30 minutos", "1 minuto e 5 segundos", "2 segundos".
std::string textoDuracao(std::chrono::milliseconds d);

// How the wait for the transmitter ends it: after `limite`, or as soon as
// `cancelar` turns true; `aCadaPasso` runs a few dozen times a second while
// it waits (the window paints and takes its "&Cancelar" there).
struct EsperaTransmissor {
    std::chrono::milliseconds limite = LimitePadraoTransmissor;
    const std::atomic<bool>* cancelar = nullptr;
    std::function<void()> aCadaPasso;
    // Once the transmitter is gone, before anything is told to the user.
    std::function<void()> aoTerminar;
};

enum class FimTransmissor {
    Terminou,       // codigo: its exit status
    NaoIniciou,     // codigo: the errno of the start
    Sinal,          // codigo: the signal that ended it
    TempoEsgotado,  // ended by us after the time limit
    Cancelado       // ended by us on the user's request
};
struct ExecucaoTransmissor {
    FimTransmissor fim = FimTransmissor::NaoIniciou;
    int codigo = -1;
};

// Starts the transmitter with no arguments, its input from /dev/null,
// ORVELA_HOME set to the program folder and in a process group of its own,
// and waits for it. On the time limit or a cancel the whole group gets
// SIGTERM, then SIGKILL two seconds later, and is reaped before returning.
ExecucaoTransmissor executaTransmissor(const std::filesystem::path& programa, const ProgramFolder& pasta,
                                       const EsperaTransmissor& espera = {});

enum class Preparo {
    Pronta,      // hand-over file written; start the transmitter
    Recusada,    // told the user; go on with the next volume
    ParaComando  // told the user; stop the whole command
};

enum class ResultadoEntrega {
    Transmitida,
    NaoConcluida,    // the transmitter failed, or left no receipt
    ReciboInvalido,  // it left a receipt that does not stand; moved aside
    TempoEsgotado,   // ended after the time limit
    Cancelada,       // ended on the user's request
    Recusada,
    ComandoInterrompido
};

// The hand-over of volumes to the transmitter, shared by the transmission
// window (which runs the program itself, so it keeps painting) and the
// command-line tool. Every refusal is told through `dialogos`.
class Transmissao {
public:
    Transmissao(ProgramFolder pasta, Dialogos& dialogos, std::string anoBase = "2009");

    // The refusals of one volume, then the hand-over file (written and read
    // back before anything is started), then the checks for the transmitter.
    Preparo prepara(const VolumeListado& volume, bool comCertificado);
    const std::filesystem::path& programa() const { return programa_; }

    // After the transmitter ended: the volume was delivered only when the
    // transmitter ended with status 0 and left a receipt that stands
    // (motivoReciboInvalido). Otherwise the user is told what happened, a
    // receipt it left is moved aside, and the volume stays "Gravada".
    ResultadoEntrega conclui(const std::filesystem::path& volume, const ExecucaoTransmissor& execucao);

    // prepara, executaTransmissor and conclui in one call: what the window
    // and the command-line tool run for each volume.
    ResultadoEntrega transmite(const VolumeListado& volume, bool comCertificado,
                               const EsperaTransmissor& espera = {});

private:
    ProgramFolder pasta_;
    Dialogos& dialogos_;
    std::string ano_;
    std::filesystem::path programa_;
    std::chrono::milliseconds limite_ = LimitePadraoTransmissor;  // of the last run, for its message
};

// Texts the window and the tool show.
std::string mensagemJaTransmitida();
std::string mensagemNaoAnalisada();
std::string mensagemNomeForaDoPadrao();
std::string mensagemSemCertificacao();
std::string mensagemTransmissorAusente(const std::string& anoBase);
std::string mensagemFalhaTroca(const std::filesystem::path& arquivo, const std::string& motivo);
// "A transmissão do arquivo "NOME" não foi concluída: CAUSA.\nA declaração
// continua gravada e pode ser transmitida novamente."
std::string mensagemEntregaNaoConcluida(const std::filesystem::path& volume, const std::string& causa);
std::string mensagemTransmissorInexecutavel(const std::filesystem::path& programa, const std::string& anoBase,
                                            const std::string& motivo);

}  // namespace orvela
