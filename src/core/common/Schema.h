#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvela {

// Which database file of the store a table lives in.
enum class Banco { Declaracao, Referencia, Trabalho };

// Schema name under which each file is attached to the connection.
const char* nomeEsquema(Banco b);

struct Campo {
    std::string nome;
    int largura = 0;      // characters; 0 for a logical field
    bool logico = false;  // stored as 0/1, read as "0"/"1"/""
};

struct Indice {
    std::string arquivo;              // "BD8EMP.PX": also the index's name in the store
    std::string nome;                 // "Main", "ISgUf"
    std::vector<std::string> campos;  // key fields in order
    bool primario = true;             // unique, ordered
    bool semCaixa = false;            // case-insensitive secondary (options 8)
};

struct Tabela {
    std::string nome;
    Banco banco = Banco::Declaracao;
    std::vector<Campo> campos;
    std::vector<Indice> indices;

    // Position of a field by name, compared without regard to case; -1 when absent.
    int posicao(std::string_view campo) const;
    const Campo& campo(std::string_view nome) const;  // throws std::out_of_range
    std::vector<int> chave() const;                   // positions of the primary index, if any

private:
    friend class Esquema;
    std::unordered_map<std::string, int> porNome_;
};

// The one place where the store's tables are declared.
class Esquema {
public:
    static const Esquema& instancia();

    const Tabela& tabela(std::string_view nome) const;  // throws std::out_of_range
    const Tabela* procura(std::string_view nome) const;
    const std::vector<Tabela>& tabelas() const { return tabelas_; }

    // The 25 tables start-up requires, in the order it tests them.
    const std::vector<std::string>& obrigatorias() const { return obrigatorias_; }
    // The indexes start-up recreates when missing, in order.
    std::vector<const Indice*> indicesVerificados() const;

    // Builds a table like `modelo` under another name in another file (te8Emp from BD8Emp).
    static Tabela copia(const Tabela& modelo, std::string nome, Banco banco);

private:
    Esquema();
    void adiciona(Tabela t);
    std::vector<Tabela> tabelas_;
    std::vector<std::string> obrigatorias_;
    std::unordered_map<std::string, int> porNome_;
};

std::string minusculas(std::string_view s);

}  // namespace orvela
