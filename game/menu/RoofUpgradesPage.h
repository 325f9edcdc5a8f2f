#pragma once

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/menu/Page.h"

class RoofUpgradeController;

// The roof page: one row per upgrade, built from the row template the first time the page is shown.
class RoofUpgradesPage : public Page {
public:
    // Set by the scene builder.
    engine::Ref<RoofUpgradeController> roofUpgradeController;
    engine::Ref<engine::Transform> parent;
    engine::Prefab rowTemplate;

    void Initialize() override;
};
