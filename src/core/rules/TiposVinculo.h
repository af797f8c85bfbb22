#pragma once
#include <string_view>

// Classes of bond type (`CoVinculo`). A type is compared as a number, trimmed.

namespace orvela {

// Types with no contractual salary or minimum-wage requirement: "30", "31",
// "35", "95", "96" and "97".
bool VinculoSemSalario(std::string_view tipoVinculo);

// Types whose contractual salary must be given: every type of the bond table
// that is not one of the above. False for a type the table does not have.
bool VinculoExigeSalario(std::string_view tipoVinculo);

}  // namespace orvela
