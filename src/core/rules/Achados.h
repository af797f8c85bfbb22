#pragma once
#include <string>
#include <vector>

namespace orvela {

enum class Gravidade { Erro, Aviso };

// One row of a finding: the label (a message code naming the field in the
// error list) and the content shown beside it.
struct LinhaAchado {
    std::string rotulo;
    std::string conteudo;
};

// What a record check found: a message code, whether it is an error or a
// warning, the rows it is listed with, and the store column it is about (the
// first row whose content is a field of the record; empty when none is).
struct Achado {
    std::string codigo;
    Gravidade gravidade = Gravidade::Erro;
    std::vector<LinhaAchado> linhas;
    std::string campo;

    bool erro() const { return gravidade == Gravidade::Erro; }
};

// Where a record check puts its findings, in the order it finds them.
class SaidaAchados {
public:
    virtual ~SaidaAchados() = default;
    virtual void registra(const Achado& achado) = 0;
    // True when the receiver wants nothing more (a run past its error limit,
    // or stopped by the user): the check returns at its next stopping point.
    virtual bool parou() const { return false; }
};

// Keeps every finding.
class ColetaAchados : public SaidaAchados {
public:
    void registra(const Achado& achado) override { achados.push_back(achado); }
    std::vector<Achado> achados;
};

}  // namespace orvela
