#include "framework/services/ads/Hack.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/Environment.h"
#include "framework/persistence/Key_Product.h"
#include "framework/services/purchases/Purchases.h"

namespace Fenn {

void Hack::SetRelease() {
    engine::PlayerPrefs::SetInt(releasedKey, 1);
    engine::PlayerPrefs::Save();
}

void Hack::Initialize() {
    if (engine::PlayerPrefs::GetInt(releasedKey, 0) == 1 || alwaysRelease) {
        release_ = true;
        InitCompleted();
        return;
    }
    if (Environment::editor) {
        release_ = false;
        InitCompleted();
        return;
    }
    StartCoroutine(DecideByPrice());
}

engine::Routine Hack::DecideByPrice() {
    if (!_iap) {
        engine::Debug::LogError("Hack: no purchases manager to wait for; release mode stays off.");
        release_ = false;
        InitCompleted();
        co_return;
    }
    co_await engine::Wait::Until([this] { return !_iap || _iap->initialized(); });
    release_ = _iap && PriceTest(Purchases::GetPriceString(std::string(Key_Product::no_ads)), hackPrice);
    InitCompleted();
}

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
