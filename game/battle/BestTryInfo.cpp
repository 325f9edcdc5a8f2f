/*
 * Shows the saved level as a number of days on a text label, and refreshes the label through the
 * save item's change event.
 */
#include "game/battle/BestTryInfo.h"

#include <string>

#include "engine/ui/Text.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

namespace {

// 0 in a scene without the save store.
int Saved() {
    const auto* item = Fenn::Saves::Int.Find(Fenn::Key_Save::level);
    return item ? item->Value() : 0;
}

}  // namespace

void BestTryInfo::Subscribe() {
    if (auto* item = Fenn::Saves::Int.Find(Fenn::Key_Save::level)) item->onChanged.Add(this, &BestTryInfo::UpdateValue);
}

// Must name the same object and method as Subscribe, and looks the item up again because no
// pointer to it is kept.
void BestTryInfo::Unsubscribe() {
    if (auto* item = Fenn::Saves::Int.Find(Fenn::Key_Save::level)) {
        item->onChanged.Remove(this, &BestTryInfo::UpdateValue);
    }
}

void BestTryInfo::UpdateValue() {
    if (engine::Text* label = text()) {
        label->SetText("Best Try: \n" + std::to_string(Saved()) + " Days");
    }
}
