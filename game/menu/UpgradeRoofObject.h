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

    // When it starts (after the controllers read their levels), and again by whoever builds it late.
    void Start() override { Initialize(); }
    void Initialize();
    void OnDestroy() override;

private:
    void ValueUpdated();
    bool subscribed_ = false;
};
