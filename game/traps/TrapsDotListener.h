#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class BuyTrapController;

namespace GameAssets::Scripts::UI {

// The notification dot of the traps tab: shown while the bank covers some locked trap type.
class TrapsDotListener : public engine::Behaviour {
public:
    // Set by the scene builder.
    engine::Ref<engine::GameObject> trapDot;
    engine::Ref<BuyTrapController> traps;

    void Start() override;
    void OnDestroy() override;

private:
    void OnAffordableChanged(bool affordable);
};

}  // namespace GameAssets::Scripts::UI
