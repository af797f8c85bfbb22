#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/common/Registro.h"
#include "core/store/Store.h"

namespace SQLite {
class Statement;
}

namespace orvela {

// A value that does not fit its field. The message is the user's.
class ErroCampo : public std::runtime_error {
public:
    ErroCampo(std::string tabela, std::string campo, std::string mensagem)
        : std::runtime_error(std::move(mensagem)), tabela(std::move(tabela)), campo(std::move(campo))
    {
    }
    std::string tabela;
    std::string campo;
};

// Trailing blanks are not kept (fields are fixed-width text, right-trimmed).
std::string semBrancosADireita(std::string_view s);
// Number of characters of a UTF-8 text.
size_t contaCaracteres(std::string_view s);

// Refuses a row whose value is longer than its field or a logical field that is
// not "", "0" or "1". Never cuts a value.
void validaRegistro(const Registro& r);

// Prepared INSERT for one table, reused for many rows (imports, copies).
class Insercao {
public:
    Insercao(Store& store, const Tabela& t);
    ~Insercao();
    void insere(const Registro& r);

private:
    const Tabela& tabela_;
    std::unique_ptr<SQLite::Statement> st_;
};

// Reads rows of a table: SELECT of every field, with an optional condition and
// order (SQL text of ours; values go in `parametros`, bound in order).
std::vector<Registro> seleciona(Store& store, const Tabela& t, const std::string& condicao = {},
                                const std::vector<std::string>& parametros = {},
                                const std::string& ordem = {});

// Streams the rows one by one (for large tables).
class Cursor {
public:
    Cursor(Store& store, const Tabela& t, const std::string& condicao = {},
           const std::vector<std::string>& parametros = {}, const std::string& ordem = {});
    ~Cursor();
    bool proximo();
    const Registro& atual() const { return atual_; }

private:
    const Tabela& tabela_;
    std::unique_ptr<SQLite::Statement> st_;
    Registro atual_;
};

// The row whose primary key equals the key fields of `chave`.
std::optional<Registro> buscaPorChave(Store& store, const Registro& chave);
// Rewrites the row whose primary key is that of `antiga` with the values of `nova`.
// Returns the number of rows changed.
int atualizaPorChave(Store& store, const Registro& antiga, const Registro& nova);
int excluiPorChave(Store& store, const Registro& chave);

void insere(Store& store, const Registro& r);
long long contaLinhas(Store& store, const Tabela& t);

}  // namespace orvela
