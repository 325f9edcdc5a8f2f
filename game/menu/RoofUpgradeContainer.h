#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/menu/RoofUpgradeData.h"

class RoofUpgradeController;
class UpgradeRoofButton;

// One row of the roof page: the upgrade's name, description, icon, level cells and buy button.
class RoofUpgradeContainer : public engine::Behaviour {
public:
    // Set by the row template.
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Image> image;
    std::vector<engine::Ref<engine::Image>> levelImages;
    std::shared_ptr<engine::Sprite> enabledCell;
    std::shared_ptr<engine::Sprite> disabledCell;
    engine::Ref<UpgradeRoofButton> upgradeButton;
    int id = 0;

    // The texts are translation keys when the table has them, else shown as they are.
    void Initialize(const RoofUpgradeData* data, RoofUpgradeController* controller);
    void ValueUpdated();
    void OnDestroy() override;

private:
    engine::Ref<RoofUpgradeController> controller_;
};
