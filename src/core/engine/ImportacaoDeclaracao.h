#pragma once
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/common/Dialogos.h"
#include "core/common/PedidoParada.h"
#include "core/common/Programa.h"
#include "core/common/Progresso.h"
#include "core/common/Registro.h"
#include "core/declfile/ugAnaliseEstrutura.h"
#include "core/store/Store.h"

namespace orvela {

// Most records 2 a file may have to be imported or analysed whole.
inline constexpr long long kMaximoVinculosArquivo = 50000;

// What record 9 of a file says before the file is analysed.
struct TotalDeclarado {
    bool legivel = false;                 // the file could be opened and read
    std::optional<long long> registros2;  // the record 9 total of records 2, when found
};
// Finds the last record 9 with the file's own record terminator and stride
// (CR LF, LF, CR or none), skipping a Ctrl-Z tail.
TotalDeclarado totalDeclarado(const std::filesystem::path& arquivo);

inline const char* const kArquivoInexistente =
    "O arquivo especificado não existe.\rVerifique o caminho e o nome do arquivo.";
inline const char* const kArquivoIlegivel = "Erro: Não é possivel ler o arquivo. Feche todos os programas "
                                            "que possam estar utilizando-o e tente novamente";

// A file the readers can open as a regular file; otherwise the user is told
// why (kArquivoInexistente when nothing is there) and false.
bool arquivoComumOuAvisa(const std::filesystem::path& arquivo, Dialogos& dialogos);

// One establishment of the loaded file as the choice list shows it.
struct ItemImportacao {
    std::string anoBase;    // AnBase of the te8Emp row
    std::string inscricao;  // as in te8Emp
    std::string prefixo;
    std::string tipoInscricao;
    std::string nome;
    std::string vinculos;  // NuVinculosEstabelecimento
    std::string texto;     // the list line
};

enum class FimImportacao {
    Concluida,
    ArquivoInexistente,
    Ilegivel,
    GrandeDemais,    // more than 50000 records 2: refused before the analysis
    FalhaEstrutura,  // described in te8stru
    EstruturaInterrompida,
    NadaMarcado,  // "1301"
    Interrompida  // stopped while importing: the store is as it was
};

struct ResultadoImportacao {
    FimImportacao fim = FimImportacao::Concluida;
    std::vector<Registro> linhas;  // te8Imp rows
};

// Imports the establishments and bonds of a declaration file (of the base year
// or of the year before) into the store. The whole import of a choice is one
// transaction: an error or a stop leaves the store as it was.
class ImportacaoDeclaracao {
public:
    ImportacaoDeclaracao(Store& store, Dialogos& dialogos, Progresso& progresso = semProgresso());

    // Checks the file and loads it into the te8 tables (structure analysis).
    // Messages go through `dialogos`.
    FimImportacao analisa(const std::filesystem::path& arquivo, bool anoAnterior);
    // For te8 tables loaded by another step (the analyser's "Corrigir no Orvela").
    void usaCopiasCarregadas(bool anoAnterior)
    {
        anoAnterior_ = anoAnterior;
        anoEscolhido_ = std::to_string(anoAnterior ? AnoBase - 1 : AnoBase);
    }
    bool retificadora() const { return retificadora_; }
    const std::string& anoEscolhido() const { return anoEscolhido_; }

    // The establishments of the loaded file, in key order.
    std::vector<ItemImportacao> itens();
    // "Selecionar Todos": marks in order and stops at the first item with a bad prefix.
    std::vector<ItemImportacao> selecionaTodos(const std::vector<ItemImportacao>& itens);
    // Whether an item may be marked: a prefix of two characters.
    static bool prefixoMarcavel(const ItemImportacao& item);

    ResultadoImportacao importa(const std::vector<ItemImportacao>& marcados);

    void solicitaParada() { parada_.solicita(); }

    // te8 tables of the file, te8Imp and te8stru go when the wizard closes.
    void limpa();

private:
    Store& store_;
    Dialogos& dialogos_;
    Progresso& progresso_;
    TAnaliseEstrutura analise_;
    PedidoParada parada_;
    bool anoAnterior_ = false;
    bool retificadora_ = false;
    std::string anoEscolhido_;
};

// The next candidate for a new prefix: "G0" .. "G9", "GA" .. "GZ", "H0" ...;
// after "Z" comes "0" and after "9" comes "A".
std::string proximoPrefixo(const std::string& prefixo);

}  // namespace orvela
