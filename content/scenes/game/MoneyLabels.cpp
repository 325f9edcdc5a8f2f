/*
 * Keeps two labels in step with two amounts: the run's money from MoneyController and the banked
 * money from the save. Each registers its UpdateValue for change events and reads the amount
 * afresh when called.
 */
#include "content/scenes/game/MoneyLabels.h"

#include "engine/ui/Text.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/MoneyController.h"

namespace content::game {

void BattleMoneyLabel::Subscribe() {
    // Without a controller nothing is registered, so one appearing later is not followed until
    // Subscribe runs again.
    if (MoneyController* money = MoneyController::Instance->Get())
        money->OnMoneyChanged.Add(this, &BattleMoneyLabel::UpdateValue);
}

void BattleMoneyLabel::Unsubscribe() {
    if (MoneyController* money = MoneyController::Instance->Get()) {
        money->OnMoneyChanged.Remove(this, &BattleMoneyLabel::UpdateValue);
    }
}

void BattleMoneyLabel::UpdateValue() {
    const MoneyController* money = MoneyController::Instance->Get();
    // With no controller the label shows 0; with no text nothing happens.
    if (engine::Text* label = text()) label->SetText(std::to_string(money ? money->GetMoney() : 0));
}

void BankedMoneyLabel::Subscribe() {
    if (auto* item = Fenn::Saves::Int.Find(Fenn::Key_Save::money))
        item->onChanged.Add(this, &BankedMoneyLabel::UpdateValue);
}

void BankedMoneyLabel::Unsubscribe() {
    // The saved item is looked up again, since no pointer to it is kept.
    if (auto* item = Fenn::Saves::Int.Find(Fenn::Key_Save::money)) {
        item->onChanged.Remove(this, &BankedMoneyLabel::UpdateValue);
    }
}

void BankedMoneyLabel::UpdateValue() {
    const auto* item = Fenn::Saves::Int.Find(Fenn::Key_Save::money);
    if (engine::Text* label = text()) label->SetText(std::to_string(item ? item->Value() : 0));
}

}  // namespace content::game
