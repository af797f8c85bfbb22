#pragma once
#include <string>

namespace orvela {

// A message code is four digits as text (it is data: the message table, the
// error table and the files carry it as such). "0000" is the one code that
// means nothing was found.
inline const std::string kSemOcorrencia = "0000";

inline bool semOcorrencia(const std::string& codigo)
{
    return codigo == kSemOcorrencia;
}

}  // namespace orvela
