#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

// A delivery made from this program folder: a volume with its receipt.
struct ReciboConhecido {
    std::string crea;  // the receipt code as a rectification quotes it ("590" + 9 characters)
    std::filesystem::path volume;
    bool retificadora = false;  // the volume itself rectified an earlier delivery
    // Inscription (14) and prefix (2) of every establishment the volume carries.
    std::vector<std::string> estabelecimentos;
};

// The volumes "Tuka" + year + "*.dec" of `pasta` (the transmission folder)
// whose receipt is there and verifies, in name order. A receipt whose CRC
// does not match, or whose number gives no receipt code, is not a delivery.
std::vector<ReciboConhecido> recibosConhecidos(const std::filesystem::path& pasta, std::string_view anoBase);

}  // namespace orvela
