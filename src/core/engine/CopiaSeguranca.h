#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/common/Progresso.h"
#include "core/store/Store.h"

// Backup and restore of the declaration tables (BD8Resp, BD8Emp, BD8Vinc).
//
// A backup is a consistent snapshot of the declaration database, taken while
// the program runs, packed in a zip archive with a small manifest. A restore
// checks the whole archive before it touches the store, extracts the snapshot
// into the work folder, checks it again there, and only then replaces the
// three tables in one transaction from the attached copy. The store's own
// files are never overwritten or deleted.

namespace orvela {

inline constexpr const char* kEntradaBanco = "orvela.db";
inline constexpr const char* kEntradaManifesto = "manifesto.txt";

// The texts the backup and restore windows and the command line show.
namespace textos_copia {
inline constexpr const char* kGravacaoOk = "Gravação da cópia bem sucedida.";
inline constexpr const char* kRestauracaoOk = "Restauração da cópia bem sucedida.";
inline constexpr const char* kExtensaoInvalida = "Extensao inválida de arquivo de backup.";
inline constexpr const char* kInexistente = "Arquivo inexistente.";
inline constexpr const char* kNaoEhCopia = "Esse não é um arquivo de backup TUKA válido";
inline constexpr const char* kErroRestauracao = "Ocorreu um erro durante o processo de restauração.";
inline constexpr const char* kConfirmaRestauracao =
    "Ao restaurar a Base de Dados do ORVELA, os dados existentes nela serão perdidos.\r\nVocê confirma a "
    "operação?";
inline constexpr const char* kCancelaGravacao = "Cancelar o processo de Backup ?";
inline constexpr const char* kCancelaRestauracao = "Cancelar o processo de Restore ?";
// "Ocorreu um erro durante o processo de backup: [" + text + "]."
std::string erroGravacao(std::string_view texto);
}  // namespace textos_copia

// "Tuka2009": the title a backup carries and a restore requires.
std::string tituloCopia();
// The name proposed for a backup: the data folder + "Tuka2009_backup.bkp".
std::filesystem::path arquivoCopiaProposto(const ProgramFolder& pasta);
// "Tuka2009_noupdate.bkp": a backup of this name is restored without the store upgrade.
std::string nomeCopiaSemAtualizacao();
// The restore's work folder (data folder + "Work").
std::filesystem::path pastaTrabalhoRestauracao(const ProgramFolder& pasta);

struct ManifestoCopia {
    std::string titulo;
    std::string versaoPrograma;
    int versaoEsquema = 0;
    std::string anoBase;
    std::string sha256;  // of the snapshot, 64 hex digits
    long long linhasResp = 0, linhasEmp = 0, linhasVinc = 0;

    std::string texto() const;
    // Empty optional-like: `ok` false when a line is missing or malformed.
    static bool le(std::string_view texto, ManifestoCopia& m);
};

// The declaration schema's version: the store's PRAGMA user_version.
int versaoEsquemaDeclaracao(Store& store);

struct LimitesCopia {
    std::uint64_t banco = std::uint64_t(8) << 30;  // extracted snapshot
    std::uint64_t manifesto = 64 * 1024;
};

enum class SituacaoCopia { Concluida, Cancelada, Recusada, Falhou };

struct ResultadoCopia {
    SituacaoCopia situacao = SituacaoCopia::Concluida;
    std::string mensagem;  // the text shown to the user
    std::string detalhe;   // why, for the command line and the error box
    ManifestoCopia manifesto;
    std::uintmax_t tamanhoArquivo = 0;
    bool ok() const { return situacao == SituacaoCopia::Concluida; }
};

// Writes the backup into `arquivo` (complete or not at all: a temporary name
// renamed at the end). Progress in per mille; a stop request cancels it.
ResultadoCopia gravaCopiaSeguranca(Store& store, const std::filesystem::path& arquivo,
                                   Progresso& progresso = semProgresso());

// Checks `arquivo` and replaces the declaration tables with its content.
// A stop request is honoured until the replacement starts.
ResultadoCopia restauraCopiaSeguranca(Store& store, const std::filesystem::path& arquivo,
                                      Progresso& progresso = semProgresso(),
                                      const LimitesCopia& limites = {});

}  // namespace orvela
