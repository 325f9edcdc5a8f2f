#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class RoofUpgradeController;

namespace GameAssets::Scripts::UI {

// The notification dot of the roof's tab: shown while the bank covers some roof upgrade.
class RoofDotListener : public engine::Behaviour {
public:
    // Set by the scene builder.
    engine::Ref<engine::GameObject> roofDot;
    engine::Ref<RoofUpgradeController> roof;

    void Start() override;
    void OnDestroy() override;

private:
    void OnAffordableChanged(bool affordable);
};

}  // namespace GameAssets::Scripts::UI
