#pragma once

#include "engine/device/Haptics.h"

namespace engine {

// The phone itself; Vibrate is a full buzz through the haptic device.
class Handheld {
public:
    static void Vibrate() { Haptics::Vibrate(); }
};

}  // namespace engine
