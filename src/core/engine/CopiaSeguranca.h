#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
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
inline constexpr const char* kArquivoExiste = "O arquivo já existe; a cópia não foi gravada.";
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

// The largest snapshot a restore extracts. A declaration file holds at most
// 999,999 records; in the store a bond row with every field at its full width
// and its key in the index takes about 2.2 KB (plain letters; its text fields
// all in accented letters add some 0.75 KB). 3 KiB for each record of the
// largest file bounds the store of any real declaration.
inline constexpr std::uint64_t kMaximoBancoCopia = 999999ull * 3072ull;

struct LimitesCopia {
    std::uint64_t banco = kMaximoBancoCopia;  // extracted snapshot
    std::uint64_t manifesto = 64 * 1024;
    // Free bytes of the data folder; measured when absent. The snapshot is
    // written there and then copied into the store, so it may take at most
    // half of them.
    std::optional<std::uintmax_t> espacoLivre;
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
// Only a ".bkp" name is written, and an existing file is replaced only with
// `substituir` (and never when it is a folder or anything but a file).
ResultadoCopia gravaCopiaSeguranca(Store& store, const std::filesystem::path& arquivo,
                                   Progresso& progresso = semProgresso(), bool substituir = false);

// Checks `arquivo` and replaces the declaration tables with its content.
// Refused, the store untouched: another base year (in the manifest or in any
// row), a schema this program neither knows nor can upgrade, any table, view
// or trigger besides the declaration tables and their indexes, and a snapshot
// larger than `limites` allow, whatever sizes the archive declares.
// A stop request is honoured until the replacement starts.
ResultadoCopia restauraCopiaSeguranca(Store& store, const std::filesystem::path& arquivo,
                                      Progresso& progresso = semProgresso(),
                                      const LimitesCopia& limites = {});

}  // namespace orvela
