#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/common/Registro.h"
#include "core/rules/Achados.h"

namespace orvela {

class Referencias;

// What every record check needs besides the record.
struct ContextoCriticas {
    const Referencias& ref;
    // The base year B as text.
    std::string anoBase;
    // Records read from a file: several fields the store may leave empty are required.
    bool flagArquivo = false;
    // The two-digit state code of a state abbreviation ("" when none).
    std::function<std::string(std::string_view)> codigoUf;
};

// Reads fields by name through positions looked up once per table (the names
// are literals, so the pointer is the key).
class LeitorCampos {
public:
    const std::string& operator()(const Registro& r, const char* campo);

private:
    const Tabela* tabela_ = nullptr;
    std::unordered_map<const char*, int> cache_;
};

// The shared part of the record checks: findings go to a receiver, and a
// check stops as soon as the receiver wants nothing more.
class CriticaRegistro {
public:
    explicit CriticaRegistro(ContextoCriticas ctx);
    virtual ~CriticaRegistro() = default;

protected:
    // One row of a finding as the checks write it; the content may be a
    // field of the record (then the finding is about that field).
    struct Linha {
        std::string_view lbl;
        std::string_view conteudo;
    };

    // Sets the receiver and the records whose fields the findings may name.
    void inicia(SaidaAchados& saida, const Registro* a, const Registro* b = nullptr);
    bool acabou() const { return saida_->parou(); }
    // One rule over one field: its error, if any, under the field's label;
    // false when the check has to stop.
    bool confere(const std::string& codigo, const char* rotulo, const std::string& conteudo);
    void err(const std::string& codigo, std::initializer_list<Linha> linhas);
    void war(const std::string& codigo, std::initializer_list<Linha> linhas);
    // A control character in any field (NUL included) would break the file's
    // fixed-width records: an error of the record, naming the field.
    void caracteresControle(const Registro& r);
    // The state against municipality and postcode, then the area code against
    // the state; false when the check has to stop.
    bool ufEDdd(const std::string& mun, const std::string& uf, const std::string& cep,
                const std::string& ddd);

    // Street, number, complement (with the number-or-complement pairing) and
    // district; false when the check has to stop.
    bool endereco(const std::string& logradouro, const std::string& numero, const std::string& complemento,
                  const std::string& bairro);

    // A union entity of the record: its CNPJ and amount fields, the kind the
    // rules take, and the labels of the two.
    struct EntidadeSindical {
        const char* cnpj;
        const char* valor;
        const char* tipo;
        const char* rotCnpj;
        const char* rotValor;
    };
    // The entity's CNPJ: required in a file; when given, known among the
    // employers' ("0") or the workers' ("1") entities, not the declarant's own
    // `insc` and valid for its kind. True when given and it passed all of them.
    bool cnpjEntidade(const std::string& cnpj, const EntidadeSindical& en, const std::string& insc,
                      const char* lado);

    static bool ok(std::string_view codigo);
    static bool ausenteOuZeros(std::string_view v);
    static std::string tipoInscricaoTexto(std::string_view tipo);

    ContextoCriticas ctx_;
    std::string flag_;  // the file flag as the rules take it
    LeitorCampos R_, E_, V_;

private:
    void registra(Gravidade g, const std::string& codigo, std::initializer_list<Linha> linhas);
    std::string campoDe(std::string_view conteudo) const;

    SaidaAchados* saida_ = nullptr;
    const Registro* registros_[2] = {nullptr, nullptr};
};

// The responsible-party record (BD8Resp or te8Resp).
class CriticaRegistroResponsavel : public CriticaRegistro {
public:
    using CriticaRegistro::CriticaRegistro;
    // Without `comDataGeracao` the generation date is left to whoever asks for it.
    void executa(const Registro& r, SaidaAchados& saida, bool comDataGeracao = true);
};

}  // namespace orvela
