/*
 * Creates a directory under the system temp directory, named from two random_device draws, and
 * removes it with all its contents when the object goes. programa builds a ProgramFolder on the
 * same path, so whatever is opened from it must be closed before the object is destroyed.
 */
#pragma once
#include <filesystem>
#include <random>
#include <string>

#include "core/common/ProgramFolder.h"

namespace orvela::teste {

// A throw-away program folder, removed with the object.
class PastaTemporaria {
public:
    PastaTemporaria()
    {
        std::random_device rd;
        caminho_ = std::filesystem::temp_directory_path() /
                   ("orvela-teste-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(caminho_);
    }
    ~PastaTemporaria()
    {
        std::error_code ec;
        // The error_code overload keeps removal failures from throwing out of the destructor.
        std::filesystem::remove_all(caminho_, ec);
    }
    const std::filesystem::path& caminho() const { return caminho_; }
    ProgramFolder programa() const { return ProgramFolder(caminho_); }

private:
    std::filesystem::path caminho_;
};

}  // namespace orvela::teste
