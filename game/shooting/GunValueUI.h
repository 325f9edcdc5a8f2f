#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class GunUpgradeSystem;

// The row of level pips of one gun parameter: pip i is lit while i is below the level.
class GunValueUI : public engine::Behaviour {
public:
    // Set by the scene builder.
    std::shared_ptr<engine::Sprite> enabledSprite;
    std::shared_ptr<engine::Sprite> disabledSprite;
    std::vector<engine::Ref<engine::Image>> images;
    engine::Ref<GunUpgradeSystem> _gunUpgradeSystem;
    int parameter = 0;

    void Initialize();
    void UpdateValues();
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};
