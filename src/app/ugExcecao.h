#pragma once
#include <exception>
#include <functional>

namespace orvela {

// The handler for errors no window handles: one dialog with everything the
// store reported, then the end of the program. Also called directly by the
// few operations that catch errors themselves.
void ORVELAExcecaoGeral(const std::exception* erro);

// How the handler ends the program (tests replace it).
void defineEncerramento(std::function<void()> encerra);

}  // namespace orvela
