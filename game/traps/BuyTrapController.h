#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/traps/BuyTrapContainer.h"

class TrapDataDatabase;

// The list of the menu's traps page: one card per trap type of the catalogue, in its order, and
// whether the bank covers some locked type (the traps tab's dot and the trap menu's tutorial ask).
class BuyTrapController : public engine::Behaviour {
public:
    // Set by the scene builder.
    std::shared_ptr<TrapDataDatabase> trapDataDatabase;
    engine::Prefab cardTemplate;

    engine::Event<bool> AffordableChanged;
    engine::Ref<BuyTrapContainer> lastTrapContainer;

    void Initialize();
    bool HasAffordableTrap() const;
    BuyTrapContainer* GetLastTrapContainer() const { return lastTrapContainer.Get(); }
    bool Built() const { return built_; }

    void OnDestroy() override;

private:
    void OnMoneyChanged();

    bool built_ = false;
};
