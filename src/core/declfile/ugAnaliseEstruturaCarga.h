#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/declfile/ugClArquivo.h"
#include "core/rules/Referencias.h"
#include "core/store/Store.h"

namespace orvela {

// The establishment whose records 2 are being read.
struct EstabelecimentoLido {
    std::string anoBase;        // the four characters given to AnBase (may be blanks)
    std::string inscricao;      // 14 bytes as read
    std::string prefixo;        // 2 bytes as read
    std::string vinculado;      // "00" + positions 283-294
    std::string tipoInscricao;  // position 279
    bool semVinculos = false;   // position 280 is "1"
    long long linha = 0;        // rowid of its te8Emp row
};

// An establishment already in te8Emp.
struct EstabelecimentoRepetido {
    std::string sequencia, inscricao, prefixo;
};

// Loads the records of an analysed file into te8Resp, te8Emp and te8Vinc. Rows
// go through prepared statements bound straight from the record buffer; text
// is turned from Windows-1252 into UTF-8 on the way. Runs inside the caller's
// transaction.
class CargaTe8 {
public:
    struct Parametros {
        bool anoAnterior = false;  // previous year's layout
        bool importacao = false;
        std::string anoEsperado;
    };
    CargaTe8(Store& store, const LayoutArquivo& layout, Parametros p);
    ~CargaTe8();

    // te8Emp with its indexes, te8Vinc and te8Resp without; any earlier ones
    // are replaced.
    static void criaTabelas(Store& store);
    static void removeTabelas(Store& store);
    // After a correct load: the primary index of te8Vinc.
    static void criaIndiceVinculos(Store& store);

    // Record 0; returns the CREA code as loaded.
    std::string registro0(std::string_view reg);

    std::optional<EstabelecimentoRepetido>
    procuraEstabelecimento(std::string_view anoBase, std::string_view inscricao, std::string_view prefixo);
    // Record 1 of `e` (whose fields the caller has read); sets e.linha.
    void registro1(std::string_view reg, EstabelecimentoLido& e);
    void registro2(std::string_view reg, const EstabelecimentoLido& e);
    // The counts of an establishment whose records 2 have all been read.
    void fechaEstabelecimento(const EstabelecimentoLido& e, long long vinculos, long long estrangeiros);
    void registro9(std::string_view reg);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace orvela
