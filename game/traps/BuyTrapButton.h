#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "framework/core/ButtonHandler.h"

class TrapDataDatabase;
struct TrapData;

// The buy button of a locked trap type on the menu's traps page: its unlock price in the affordable or
// unaffordable colour against the banked money; a click the bank covers pays and unlocks the type for
// good, so the battle shop may offer it from its next draw.
class BuyTrapButton : public Fenn::ButtonHandler {
public:
    // Set by the card template.
    engine::Ref<engine::Text> costText;
    engine::Color affordableColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color unaffordableColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    // Raised once the type is unlocked, so the list can tell again whether the bank covers another.
    engine::Event<> Bought;

    bool CanBuy() const { return _canBuy; }
    int Cost() const { return _cost; }

    // An unlocked type hides the button and listens to nothing.
    void Initialize(const TrapData& trapData, bool unlocked,
                    std::shared_ptr<TrapDataDatabase> trapDataDatabase);
    void OnDestroy() override;

protected:
    void OnClick() override;

private:
    void CheckPrice();

    bool _canBuy = false;
    bool listening_ = false;
    int _cost = 0;
    std::shared_ptr<TrapDataDatabase> _trapDataDatabase;
    const TrapData* _trapData = nullptr;
};
