#pragma once

#include <vector>

#include "engine/device/HapticDevice.h"

namespace engine {

// The device of headless runs and desktops: feels nothing and counts what was asked, for tests.
class NullHapticDevice : public HapticDevice {
public:
    // The installed device if it is a null one, else null.
    static NullHapticDevice* Installed();

    void Play(HapticKind kind) override { played_.push_back(kind); }

    const std::vector<HapticKind>& played() const { return played_; }
    int Count(HapticKind kind) const;
    int lightTaps() const { return Count(HapticKind::LightTap); }
    int vibrations() const { return Count(HapticKind::Vibrate); }

private:
    std::vector<HapticKind> played_;
};

}  // namespace engine
