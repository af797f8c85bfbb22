#pragma once

namespace orvela {

// Tool tip of a command or button whose window is not part of the program yet.
inline constexpr const char* kDisponivelEmBreve = "Disponível em breve";

}  // namespace orvela
