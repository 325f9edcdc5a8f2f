#pragma once

#include "engine/core/Transform.h"

namespace HV {

class HVManager;

// Builds the publisher SDK: one object (under parent, or a root object when parent is null) holding
// HVManager with its ads, A/B testing and settings parts, and a canvas of its own drawn above the
// game with the ad panels, the consent panel, the rating popup, the settings panel and the debug
// window. Returns the manager; HVManager::instance is set from its Awake (at once when the object is
// active). The boot scene keeps the object across scene changes.
HVManager* BuildPublisherSdk(engine::Transform* parent = nullptr);

// The sorting order of the SDK's canvas: above every canvas of the game.
inline constexpr int kSdkSortingOrder = 30000;

}  // namespace HV
