// The release flag's price test, apart from the boot step so the fuzzer can run it alone.
#include <charconv>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "framework/services/ads/Hack.h"

namespace Fenn {

bool Hack::PriceTest(const std::string& price, int hackPrice) {
    engine::Debug::Log("Price = " + price);
    if (price.empty()) {
        engine::Debug::Log("Price is empty");
        return false;
    }
    // The first piece of a split at every run of non-digits: the leading digits, maybe none.
    size_t digits = 0;
    while (digits < price.size() && price[digits] >= '0' && price[digits] <= '9') ++digits;
    const std::string piece = price.substr(0, digits);
    engine::Debug::Log("Splitted Price = " + piece);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return false;
    engine::Debug::Log("Parsed int = " + std::to_string(number));
    return number >= hackPrice;
}

}  // namespace Fenn
