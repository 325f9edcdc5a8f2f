#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class RoofUpgradeController;

// A fitting of the house (a scene object) shown only while roof upgrade id has a level above 0.
class UpgradeRoofObject : public engine::Behaviour {
public:
    // Set by the scene builder.
    engine::Ref<RoofUpgradeController> roofUpgradeController;
    int id = 0;

    // Called once the model has read its levels (the controllers' initialization).
    void Initialize();
    void OnDestroy() override;

private:
    void ValueUpdated();
    bool subscribed_ = false;
};
