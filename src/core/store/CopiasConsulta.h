#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/common/Registro.h"
#include "core/store/Store.h"

// The copies of a consulted declaration file (te8Resp, te8Emp, te8Vinc) as
// the consultation windows read them; a missing table reads as empty. Only
// removeCopiasConsulta writes.

namespace orvela {

std::optional<Registro> responsavelConsultado(Store& store);
// Every establishment of the file, in key order.
std::vector<Registro> estabelecimentosConsultados(Store& store);

enum class OrdemEmpregados { Pis, Nome };

// One line of the employee list. The whole bond is read only when it is
// shown, so a list of any size costs a few texts per line.
struct EmpregadoConsultado {
    std::string pis, admissao, nome, nascimento;
    std::vector<std::string> chave;  // the row's key fields, in key order
};

// The bonds of `estabelecimento` (its base year, inscription and prefix; a
// blank prefix takes the bonds whose prefix is empty).
std::vector<EmpregadoConsultado> empregadosConsultados(Store& store, const Registro& estabelecimento,
                                                       OrdemEmpregados ordem);
// The whole bond of a line of that list.
std::optional<Registro> vinculoConsultado(Store& store, const EmpregadoConsultado& empregado);

// Drops the three copies, all or none.
void removeCopiasConsulta(Store& store);

}  // namespace orvela
