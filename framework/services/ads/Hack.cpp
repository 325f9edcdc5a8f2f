/*
 * Initialize settles the flag by the first source that applies: the preference or alwaysRelease,
 * then the editor, then the product price, which needs a coroutine because purchases initialize
 * separately.
 */
#include "framework/services/ads/Hack.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/Environment.h"
#include "framework/persistence/Key_Product.h"
#include "framework/services/purchases/Purchases.h"

namespace Fenn {

void Hack::SetRelease() {
    // Only the preference is written; release() keeps its value until Initialize runs again.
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
    // _iap is tested again because the wait also ends when it is destroyed. With hackPrice 100,
    // "129 RUB" gives true, while "99 RUB" and "$129" give false.
    release_ = _iap && PriceTest(Purchases::GetPriceString(std::string(Key_Product::no_ads)), hackPrice);
    InitCompleted();
}

}  // namespace Fenn
