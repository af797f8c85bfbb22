#pragma once
#include <string>

namespace orvela {

// How a question names the bond it is about: the employee's name, the
// PIS/PASEP (or that there is none) and the admission date.
std::string identificaVinculo(const std::string& nome, const std::string& pis, const std::string& admissao);

}  // namespace orvela
