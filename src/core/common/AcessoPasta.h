#pragma once
#include <stdexcept>

#include "core/common/ProgramFolder.h"

namespace orvela {

// A program folder named as nothing (ORVELA_HOME set but empty, `--home ""`):
// refused, never taken for the default folder. ProgramFolder::fromEnvironment
// throws it for an empty ORVELA_HOME.
class PastaProgramaInvalida : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the folder exists but this user cannot write it (permissions, a
// read-only file system): only reading is possible there. The store's folder
// decides; a folder still without one, the folder itself.
bool pastaSomenteLeitura(const ProgramFolder& pasta);

}  // namespace orvela
