#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/FonteTabelas.h"
#include "core/common/Programa.h"
#include "core/rules/ConfiguracaoNomes.h"
#include "core/rules/Referencias.h"

namespace orvela {

// What a rule called by name may need besides its arguments: the base year,
// the reference tables (opened on first use) and the name configuration.
class ContextoRegras {
public:
    using AbreTabelas = std::function<std::unique_ptr<FonteTabelas>()>;

    // The store is opened by `abreTabelas` only when a rule reads a reference table.
    explicit ContextoRegras(AbreTabelas abreTabelas = {});
    // Uses tables the caller keeps alive (tests, benchmarks).
    explicit ContextoRegras(const Referencias& referencias);
    ~ContextoRegras();

    int anoBase = AnoBase;

    const Referencias& referencias();
    const ConfiguracaoNomes& nomes();
    void defineNomes(ConfiguracaoNomes cfg);

private:
    AbreTabelas abreTabelas_;
    std::unique_ptr<FonteTabelas> tabelas_;
    std::unique_ptr<Referencias> proprias_;
    const Referencias* referencias_ = nullptr;
    std::unique_ptr<ConfiguracaoNomes> nomes_;
};

// A primitive or rule callable by name with text arguments. The result is a
// message code (or "X"), "true"/"false", or formatted text.
struct EntradaCatalogo {
    std::string nome;
    std::vector<std::string> argumentos;
    std::function<std::string(const std::vector<std::string>& args, ContextoRegras& contexto)> funcao;
};

class CatalogoRegras {
public:
    // Every primitive and rule, registered once.
    static const CatalogoRegras& instancia();

    void adiciona(std::string nome, std::vector<std::string> argumentos,
                  decltype(EntradaCatalogo::funcao) funcao);
    const EntradaCatalogo* procura(std::string_view nome) const;  // first entry of that name
    const std::vector<EntradaCatalogo>& entradas() const { return entradas_; }

private:
    std::vector<EntradaCatalogo> entradas_;
};

// The registration functions, one per group of rules, called by instancia().
void catalogaPrimitivas(CatalogoRegras& c);
void catalogaRegrasDeclaracao(CatalogoRegras& c);
void catalogaRegrasVinculo(CatalogoRegras& c);

// Helpers for registrations.
inline std::string textoLogico(bool b)
{
    return b ? "true" : "false";
}

}  // namespace orvela
