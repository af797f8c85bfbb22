#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Dialogos.h"
#include "core/common/PedidoParada.h"
#include "core/common/Progresso.h"
#include "core/common/Registro.h"
#include "core/declfile/ugGravaRegistro.h"

namespace orvela {

// Room in a volume of the transmission folder: 50004 records of 552 bytes.
inline constexpr std::uintmax_t CapacidadeTransmite = 27602208;
// A record 1 or 2 is not begun when fewer than this many bytes are left...
inline constexpr std::uintmax_t ReservaVolume = 3552;
// ...and an establishment with bonds needs room for its record 1 and one record 2.
inline constexpr std::uintmax_t ReservaComVinculo = 4104;
// Below this a target is refused.
inline constexpr std::uintmax_t CapacidadeMinima = 1410;

// "Tuka2009_" + inscription (14) + prefix (2) + volume number (two digits or
// more) + "G"/"R" + ".dec".
std::string nomeVolume(std::string_view anoBase, std::string_view inscricao, std::string_view prefixo,
                       int numero, bool retificacao);

// A volume of a set, as its name tells it: the inscription and prefix of the
// set's first establishment (16 characters) and the volume number.
struct VolumeDoConjunto {
    std::string base;
    int numero = 1;
};
// The volume a file name stands for, when it is a volume name of `anoBase` with
// the "G"/"R" mark of `retificacao` ("Tuka2009_..." or any case of it, with
// its ".dec"); nullopt for any other name.
std::optional<VolumeDoConjunto> volumeDoNome(std::string_view nomeArquivo, std::string_view anoBase,
                                             bool retificacao);

// A diskette holds anything at all; the transmission folder holds a ".dec".
bool arquivosPresentes(const std::filesystem::path& pasta, bool disquete);

// Whether a diskette target can be read; on failure asks to retry or to give
// up ("Deseja interromper?"). False when the user gives up.
bool unidadePronta(const std::filesystem::path& pasta, char letra, Dialogos& dialogos);
// Asks for diskette number `numero`, then waits for the drive. False when the user gives up.
bool pedeDisquete(const std::filesystem::path& pasta, char letra, int numero, Dialogos& dialogos);

// Where the volumes of a run go. On this platform "Drive C:" is the program
// folder's Transmite/; a mounted removable medium is a diskette target.
struct DestinoVolumes {
    std::filesystem::path pasta;
    char letra = 'C';               // only for messages
    bool disquete = false;          // empty-disk rule; capacity is the disk's size
    std::uintmax_t capacidade = 0;  // 0 for the rule above
};
// "Drive C:": the transmission folder of the program folder.
inline DestinoVolumes destinoTransmissao(const std::filesystem::path& pastaTransmite)
{
    return DestinoVolumes{pastaTransmite, 'C', false, 0};
}

// What a run writes, as the generation wizard, rectification or analyser set it.
struct OpcoesGeracao {
    std::string anoBase = "2009";
    bool retificacao = false;  // "R" volumes, record 0 rectification mark and dates
    bool deCopias = false;     // rows come from the te8 copies
    bool particao = false;     // " P" and no hash
    std::string dataGeracao;   // ddmmaaaa; may be empty (analyser)
    std::string crea;          // the program's current CREA code
    // Rewriting one volume of an earlier set (the analyser over "...02G.dec"):
    // the run is named and numbered from it, and the set's other volumes stay.
    std::optional<VolumeDoConjunto> volumeDoConjunto;
};

struct VolumeGravado {
    int numero = 0;
    std::filesystem::path caminho;  // final path of the ".dec"
    std::string nome;               // file name without extension
    long registros1 = 0;
    long registros2 = 0;
};

// Hooks for the protocol tables of the generation run.
class ObservadorVolumes {
public:
    virtual ~ObservadorVolumes() = default;
    // A record 1 was written into `volume`; `primeiroDoVolume` for the volume's first one.
    virtual void estabelecimentoGravado(int volume, const Registro& estabelecimento, bool primeiroDoVolume) {}
    // The records 2 of that establishment in that volume are all written.
    virtual void estabelecimentoConcluido(int volume, const Registro& estabelecimento, long vinculos) {}
    // A volume got its record 9, was closed, stamped and put under its name.
    virtual void volumeConcluido(const VolumeGravado& volume) {}
};

enum class ResultadoGeracao { Sucesso = 0, Falha = 1, Interrompida = 2 };

// Writes one run's volumes, fed one establishment and one bond at a time:
//
//   GravadorVolumes g(destino, opcoes, responsavel, dialogos, progresso);
//   if (g.preparaDestino())
//       for each establishment: g.estabelecimento(emp); for each bond: g.vinculo(v);
//   g.conclui();           // record 9, hash, final name of the last volume
//   g.resultado();
//
// Before each record the run reads a stop request (solicitaParada, or
// Progresso::pararSolicitado, which should report each press once) and asks
// "Deseja interromper?": Yes interrupts, No goes on. Progress is reported
// through Progresso::avanca with the number of records 1 and 2 written so far;
// the caller sets the total with Progresso::inicia.
//
// Every call returns false once the run has failed or was interrupted. In a
// folder the whole set is written under temporary names of this run
// ("<volume>.dec.<pid>-<n>.tmp") and gets its ".dec" names only in conclui(),
// when every volume is complete and stamped; older volumes of the same
// declaration beyond the new count go in the same step (a journalled step:
// see DiarioVolumes.h). A failure or a stop removes every temporary file and
// leaves the folder as it was; a run that was killed is settled, and its
// temporary files removed, by the next run into the folder. On diskettes
// each volume is its own medium and gets its name when complete.
class GravadorVolumes {
public:
    GravadorVolumes(DestinoVolumes destino, OpcoesGeracao opcoes, const Registro& responsavel,
                    Dialogos& dialogos, Progresso& progresso = semProgresso(),
                    ObservadorVolumes* observador = nullptr);
    ~GravadorVolumes();
    GravadorVolumes(const GravadorVolumes&) = delete;
    GravadorVolumes& operator=(const GravadorVolumes&) = delete;

    // Checks the target (diskette ready, folder created when missing) and takes its capacity.
    bool preparaDestino();
    // Record 1 of an establishment (opening a volume when due).
    bool estabelecimento(const Registro& emp);
    // Record 2 of a bond of the last establishment given.
    bool vinculo(const Registro& vinc);
    // Record 9 of the last volume, hash and final name.
    bool conclui();
    // Ends the run as interrupted and removes the volume being written.
    void abandona();

    // From any thread: asks the run to stop before its next record (it confirms first).
    void solicitaParada() { parada_.solicita(); }

    ResultadoGeracao resultado() const { return resultado_; }
    const std::string& mensagemErro() const { return erro_; }
    const std::vector<VolumeGravado>& volumes() const { return volumes_; }
    bool variosVolumes() const { return variosVolumes_; }
    std::uintmax_t capacidade() const { return capacidade_; }
    // Records 1 and 2 written so far, for the caller's progress total.
    long long registrosGravados() const { return gravados_; }

private:
    bool ativo() const { return resultado_ == ResultadoGeracao::Sucesso && !concluido_; }
    bool verificaParada();
    bool abreProximoVolume();
    bool fechaVolume();
    bool gravaRegistro1();
    bool escreve(const std::string& registro);
    void falha(std::string mensagem);
    void interrompe();
    void removeTemporario();
    void removePendentes();
    bool publicaVolumes();
    std::vector<std::string> volumesExcedentes() const;
    std::string textoErroGravacao(const std::filesystem::path& caminho, int codigoErrno) const;

    DestinoVolumes destino_;
    OpcoesGeracao opcoes_;
    const Registro& responsavel_;
    Dialogos& dialogos_;
    Progresso& progresso_;
    ObservadorVolumes* observador_;

    std::uintmax_t capacidade_ = 0;
    bool preparado_ = false;
    ResultadoGeracao resultado_ = ResultadoGeracao::Sucesso;
    std::string erro_;
    bool concluido_ = false;
    PedidoParada parada_;

    // Run state.
    std::string nomeBase_;  // fixed by the first volume
    int numero_ = 0;
    int primeiroNumero_ = 1;
    int abertos_ = 0;
    bool autorizouSobrescrever_ = false;
    bool pedirTroca_ = false;
    bool variosVolumes_ = false;
    long long gravados_ = 0;
    std::vector<VolumeGravado> volumes_;
    // Complete volumes of a folder run still under their temporary names.
    std::vector<std::pair<std::filesystem::path, VolumeGravado>> pendentes_;
    std::string sufixoTemporario_;  // ".<pid>-<n>.tmp", unique per run

    // Current volume.
    bool aberto_ = false;
    std::ofstream arquivo_;
    std::filesystem::path temporario_;
    VolumeGravado atual_;
    long sequencia_ = 0;
    std::string ultimaInscricao_, ultimoPrefixo_;  // last record 1 of the volume, for record 9
    std::uintmax_t bytes_ = 0;

    // Current establishment.
    std::optional<Registro> estab_;
    std::string inscricao_, prefixo_;
    long vinculosNoVolume_ = 0;
    bool estabNoVolume_ = false;
};

}  // namespace orvela
