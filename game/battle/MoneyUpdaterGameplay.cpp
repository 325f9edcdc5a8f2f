/*
 * Keeps a label in step with the battle money by listening to the controller's change event.
 * UpdateValue either writes the amount at once or animates towards it, and both ways record in
 * shownValue the number on screen, which is where the next count begins.
 */
#include "game/battle/MoneyUpdaterGameplay.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"
#include "game/battle/MoneyController.h"

void MoneyUpdaterGameplay::Subscribe() {
    if (MoneyController* money = MoneyController::Instance->Get())
        money->OnMoneyChanged.Add(this, &MoneyUpdaterGameplay::UpdateValue);
}

void MoneyUpdaterGameplay::Unsubscribe() {
    if (MoneyController* money = MoneyController::Instance->Get()) {
        money->OnMoneyChanged.Remove(this, &MoneyUpdaterGameplay::UpdateValue);
    }
}

void MoneyUpdaterGameplay::Show(int value) {
    if (engine::Text* label = text()) label->SetText(std::to_string(value));
}

void MoneyUpdaterGameplay::UpdateValue() {
    const MoneyController* money = MoneyController::Instance->Get();
    const int target = money ? money->GetMoney() : 0;
    if (shop) {
        shownValue = target;
        Show(target);
        return;
    }
    if (target == shownValue) return;
    // A change during the count restarts it from the value shown (the sequence holds both ids' tweens).
    engine::Tween::Kill(this);
    engine::Transform* own = transform();
    // The count and the swelling run together for 0.35 s, then the label shrinks back for 0.15 s.
    // SetTarget(this) ties the sequence to the object that Kill(this) names.
    engine::Tween::Sequence()
        .SetUpdate(true)
        .SetTarget(this)
        .Append(engine::Tween::To([this] { return shownValue; },
                                  [this](int value) {
                                      // Stored at each step, so a count from 100 to 150
                                      // interrupted at 130 goes on from 130.
                                      shownValue = value;
                                      Show(value);
                                  },
                                  target, 0.35f)
                    .SetEase(engine::Ease::OutQuart)
                    .SetId(valueId))
        .Join(engine::DOScale(own, 1.2f, 0.35f).SetEase(engine::Ease::OutQuart).SetId(scaleId))
        .Append(engine::DOScale(own, 1.0f, 0.15f).SetEase(engine::Ease::OutQuad).SetId(scaleId));
}
