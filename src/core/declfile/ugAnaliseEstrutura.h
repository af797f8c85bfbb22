#pragma once
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/Dialogos.h"
#include "core/common/PedidoParada.h"
#include "core/common/Progresso.h"
#include "core/declfile/ugClArquivo.h"
#include "core/store/Store.h"

namespace orvela {

// Results of an analysis.
inline constexpr int kEstruturaCorreta = 0;
inline constexpr int kEstruturaComFalha = 1;      // the fault is described in te8stru
inline constexpr int kEstruturaIlegivel = 2;      // the file could not be read or copied
inline constexpr int kEstruturaInterrompida = 4;  // the user stopped it
inline constexpr int kEstruturaRetificadora = 8;  // correct, and record 0 marks a rectification

// Working copies made in the data folder are named "R01TXZZZ.<run>.$$$", one
// name per run, so two runs never share a copy.
inline constexpr const char* kCopiaAnalise = "R01TXZZZ.";

struct ResultadoAnalise {
    int resultado = kEstruturaCorreta;
    long long registros1 = 0;  // records 1 loaded
    long long registros2 = 0;  // records 2 loaded
};

// The one reader of declaration files: checks the structure record by record
// through a fixed buffer and loads the file into te8Resp, te8Emp and te8Vinc.
// The first structural fault ends the run and is described in te8stru; the
// te8 tables are then dropped. One object serves one wizard and may analyse
// several files in turn.
class TAnaliseEstrutura {
public:
    TAnaliseEstrutura();

    // Read with the previous year's layout (the import of last year's files).
    void setAnoAnterior(bool anterior) { anoAnterior_ = anterior; }
    bool anoAnterior() const { return anoAnterior_; }

    struct Opcoes {
        std::string anoBase = "2009";  // expected base year, four digits
        bool importacao = false;       // amounts of another year are not taken
        bool analisador = false;
        bool mantemCopia = false;  // keep the working copy after a correct run (see copia())
    };

    // Analyses `arquivo` into the store's te8 tables. Progress goes from 0 to
    // 100 (the copy takes it to 8); Progresso::pararSolicitado is polled at
    // each step of the bar and should report each press once. A stop request
    // (from there or SolicitaParada) is confirmed with "Deseja interromper?".
    // A file that cannot be copied is warned about through `dialogos` and
    // gives kEstruturaIlegivel. Store errors propagate after the te8 tables
    // have been dropped.
    ResultadoAnalise Analisa(Store& store, const std::filesystem::path& arquivo, const Opcoes& opcoes,
                             Progresso& progresso, Dialogos& dialogos);

    // May be called from another thread or from a progress callback while
    // Analisa runs.
    void SolicitaParada() { parada_.solicita(); }

    // The CREA code (positions 372-383 of record 0, right-trimmed) of the last
    // analysed file whose record 0 was read: it becomes the program's current
    // CREA code. Empty when no record 0 was read.
    const std::optional<std::string>& crea() const { return crea_; }

    const LayoutArquivo& layout() const { return layout_; }
    // The working copy of the last run (kept only with mantemCopia).
    const std::filesystem::path& copia() const { return copia_; }

private:
    friend class AnaliseEmCurso;
    bool anoAnterior_ = false;
    LayoutArquivo layout_;
    std::filesystem::path copia_;
    PedidoParada parada_;
    std::optional<std::string> crea_;
};

// A byte as a fault report shows it: itself (as UTF-8) when it is printable
// or a letter, else its two hexadecimal digits and "(hexadecimal)".
std::string mostraByte(unsigned char c);

}  // namespace orvela
