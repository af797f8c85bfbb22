#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/common/FonteTabelas.h"

namespace orvela {

// The reference tables the field rules read, each loaded from the store into
// memory on first use and kept for the life of the object. Look-ups compare the
// stored key text exactly (keys are stored with their leading zeros).
enum class TabelaRef {
    Municipio,      // tb8MUNIC
    Uf,             // TbUf (key CoUf)
    Cnae,           // tb8Cnae
    NatJur,         // tb8NATJU
    Nacionalidade,  // tb8NACIO
    Instrucao,      // tb8INSTR
    TipoAdmissao,   // tb8TPADM
    TipoSalario,    // tb8TPSAL
    Vinculo,        // tb8vinc
    Desligamento,   // tb8DESL
    Cbo,            // tb8cbo
    Raca,           // Tb8raca
    Deficiencia,    // tbDefi
    Afastamento,    // tb8Afast
    MesBase,        // TB8BASE
    Trabalhadores,  // tbTrab: union entities of workers
    Empregadores,   // tbEmpreg: union entities of employers
    Sindical,       // tbSindic
    PisIndevido,    // PISINDEV
    Quantidade
};

const char* nomeTabelaRef(TabelaRef t);

struct DadosMunicipio {
    std::string nome;   // NoMunicipio
    std::string cep;    // CoCep (five-digit prefix, may be empty)
    std::string faixa;  // InFaixa
};

struct FaixaCep {
    std::string cep1Inicial, cep1Final, cep2Inicial, cep2Final;
};

struct FaixaUfCep {
    long inicial = 0;
    long final = 0;
};

struct FlagsCbo {
    bool criticaAna = false;  // InCriticaAna
    bool criticaCbo = false;  // InCriticaCbo
};

class Referencias {
public:
    // Without a store every table is empty (nothing is found).
    Referencias();
    explicit Referencias(FonteTabelas& fonte);
    ~Referencias();
    Referencias(const Referencias&) = delete;
    Referencias& operator=(const Referencias&) = delete;

    // Is `codigo` a key of the table? (For TbUf the key is CoUf.)
    bool existe(TabelaRef tabela, std::string_view codigo) const;
    // The description column of the code (NoMunicipio, NoCnae, ...); empty when absent.
    std::string descricao(TabelaRef tabela, std::string_view codigo) const;

    const DadosMunicipio* municipio(std::string_view codigo) const;
    const FaixaCep* faixaCep(std::string_view codigoMunicipio) const;
    // Rows of tbUfCep for a state code, in table order.
    const std::vector<FaixaUfCep>& faixasUf(std::string_view coUf) const;
    // SgUf of the TbUf row keyed by a two-digit state code; nullopt when none.
    std::optional<std::string> siglaUf(std::string_view coUf) const;
    bool existeSiglaUf(std::string_view sgUf) const;
    // The two-digit code of a state abbreviation as stored (trimmed); "" when none.
    std::string codigoUf(std::string_view sgUf) const;
    std::optional<FlagsCbo> cbo(std::string_view codigo) const;
    // NoEmpregado registered for a PIS in PISINDEV.
    std::optional<std::string> nomePisIndevido(std::string_view pis) const;

    // Fills a table without a store (tests, synthetic runs): key, description.
    void defineLinha(TabelaRef tabela, std::string codigo, std::string descricao = {});
    void defineMunicipio(std::string codigo, DadosMunicipio dados);
    void defineFaixaCep(std::string codigoMunicipio, FaixaCep faixa);
    void defineFaixaUf(std::string coUf, FaixaUfCep faixa);
    void defineUf(std::string coUf, std::string sgUf);
    void defineCbo(std::string codigo, FlagsCbo flags);

private:
    struct Dados;
    Dados& dados() const;
    void carrega(TabelaRef t) const;
    void carregaFaixas() const;

    FonteTabelas* fonte_ = nullptr;
    mutable std::unique_ptr<Dados> dados_;
};

}  // namespace orvela
