#pragma once

#include <memory>

#include "engine/device/HapticDevice.h"

namespace engine {

// Touch feedback. Game code decides whether the player wants it (the saved vibration switch);
// these calls always reach the installed device.
class Haptics {
public:
    // A short, light tap: a button press, a placed card, a shot.
    static void LightTap();
    static void Vibrate();

    static HapticDevice& device();
    // Takes over the feedback; null logs an error and changes nothing.
    static void Install(std::unique_ptr<HapticDevice> device);
};

}  // namespace engine
