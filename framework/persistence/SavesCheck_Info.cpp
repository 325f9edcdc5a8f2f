#include "framework/persistence/SavesCheck_Info.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

namespace Fenn {
namespace {

// Found, not indexed: before the store has defined its items (or after a reset) there is nothing to
// follow, and that must not throw from a widget.
Saves::ItemBool* AdsItem() { return Saves::Bool.Find(Key_Save::ads_enabled); }
Saves::ItemInt* TestCountItem() { return Saves::Int.Find(Key_Save::test_count); }

}  // namespace

void SavesCheck_Info::Subscribe() {
    if (auto* ads = AdsItem()) ads->onChanged.Add(this, &SavesCheck_Info::UpdateValue);
    if (auto* count = TestCountItem()) count->onChanged.Add(this, &SavesCheck_Info::UpdateValue);
}

void SavesCheck_Info::Unsubscribe() {
    if (auto* ads = AdsItem()) ads->onChanged.Remove(this, &SavesCheck_Info::UpdateValue);
    if (auto* count = TestCountItem()) count->onChanged.Remove(this, &SavesCheck_Info::UpdateValue);
}

void SavesCheck_Info::UpdateValue() {
    auto* ads = AdsItem();
    auto* count = TestCountItem();
    if (!ads || !count) {
        engine::Debug::LogError("SavesCheck_Info on '" + gameObject()->name +
                                "': the save store has not defined \"ads\" and \"test\" yet.");
        return;
    }
    if (_adsCheck) _adsCheck->SetColor(ads->Value() ? engine::Color::green() : engine::Color::red());
    if (_testCountValue) _testCountValue->SetText(fmt::format("Счетчик = {}", count->Value()));
}

}  // namespace Fenn
