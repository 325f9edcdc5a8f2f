#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/menu/Page.h"

class GunUpgradeSystem;
class UpgradeGunValueButton;
class GunValueUI;

namespace GameAssets::Scripts::UI {

// The gun page: the current grade's picture, the three values, and a buy button and pip row per
// parameter. It refreshes at every showing.
class GunUpgradePage : public Page {
public:
    // Set by the scene builder.
    std::vector<std::shared_ptr<engine::Sprite>> gunSprites;
    engine::Ref<engine::Text> ammoValue;
    engine::Ref<engine::Text> reloadTimeValue;
    engine::Ref<engine::Text> damageValue;
    engine::Ref<GunUpgradeSystem> _gunUpgradeSystem;
    engine::Ref<engine::Image> gunImage;
    engine::Ref<engine::Image> windowGunImage;
    std::vector<engine::Ref<UpgradeGunValueButton>> buttons;
    std::vector<engine::Ref<GunValueUI>> values;

    // Not marked initialized: it runs at every activation.
    void Initialize() override;
    void UpdateValues();
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

}  // namespace GameAssets::Scripts::UI
