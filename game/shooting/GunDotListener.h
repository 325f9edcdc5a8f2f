#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GunUpgradeSystem;

namespace GameAssets::Scripts::UI {

// The notification dot of the gun's tab: shown while the bank covers some gun upgrade.
class GunDotListener : public engine::Behaviour {
public:
    // Set by the scene builder.
    engine::Ref<engine::GameObject> gunDot;
    engine::Ref<GunUpgradeSystem> gun;

    void Start() override;
    void OnDestroy() override;

private:
    void OnAffordableChanged(bool affordable);
};

}  // namespace GameAssets::Scripts::UI
