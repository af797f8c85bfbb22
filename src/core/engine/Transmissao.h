#pragma once
#include <filesystem>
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
bool transmissorPresente(const std::filesystem::path& programa);

// Starts the transmitter with no arguments, ORVELA_HOME set to the program
// folder, and waits for it without a time limit. Its exit status, or -1 when
// it could not be started or did not end normally.
int executaTransmissor(const std::filesystem::path& programa, const ProgramFolder& pasta);

enum class Preparo {
    Pronta,      // hand-over file written; start the transmitter
    Recusada,    // told the user; go on with the next volume
    ParaComando  // told the user; stop the whole command
};

enum class ResultadoEntrega { Transmitida, NaoConcluida, Recusada, ComandoInterrompido };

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

    // After the transmitter ended: a receipt beside the volume means it was
    // delivered; without one the volume stays "Gravada" and the user is told.
    ResultadoEntrega conclui(const std::filesystem::path& volume);

    // prepara, executaTransmissor and conclui in one call.
    ResultadoEntrega transmite(const VolumeListado& volume, bool comCertificado);

private:
    ProgramFolder pasta_;
    Dialogos& dialogos_;
    std::string ano_;
    std::filesystem::path programa_;
};

// Texts the window and the tool show.
std::string mensagemJaTransmitida();
std::string mensagemNaoAnalisada();
std::string mensagemNomeForaDoPadrao();
std::string mensagemSemCertificacao();
std::string mensagemTransmissorAusente(const std::string& anoBase);
std::string mensagemFalhaTroca(const std::filesystem::path& arquivo, const std::string& motivo);
std::string mensagemEntregaNaoConcluida(const std::filesystem::path& volume, const std::string& anoBase);

}  // namespace orvela
