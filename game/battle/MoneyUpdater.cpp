/*
 * Shows a saved integer on a label and redraws it when the save item reports a change. Each method
 * looks the item up again by key, so a missing item means no subscription and a shown 0.
 */
#include "game/battle/MoneyUpdater.h"

#include <string>

#include "engine/ui/Text.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

namespace {

// 0 in a scene without the save store.
int Saved() {
    const auto* item = Fenn::Saves::Int.Find(Fenn::Key_Save::money);
    return item ? item->Value() : 0;
}

}  // namespace

void MoneyUpdater::Subscribe() {
    if (auto* item = Fenn::Saves::Int.Find(Fenn::Key_Save::money)) item->onChanged.Add(this, &MoneyUpdater::UpdateValue);
}

void MoneyUpdater::Unsubscribe() {
    if (auto* item = Fenn::Saves::Int.Find(Fenn::Key_Save::money)) {
        item->onChanged.Remove(this, &MoneyUpdater::UpdateValue);
    }
}

void MoneyUpdater::UpdateValue() {
    if (engine::Text* label = text()) label->SetText(std::to_string(Saved()));
}
