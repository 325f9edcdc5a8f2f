#pragma once

#include <SDL.h>

#include <memory>

#include "engine/device/HapticDevice.h"

namespace engine {

// Rumble through the first haptic device SDL finds. Open() gives null when there is none, and the
// engine keeps its null device: haptics are then simply absent.
class SdlHapticDevice : public HapticDevice {
public:
    static std::unique_ptr<SdlHapticDevice> Open();
    ~SdlHapticDevice() override;

    void Play(HapticKind kind) override;

private:
    explicit SdlHapticDevice(SDL_Haptic* haptic) : haptic_(haptic) {}
    SDL_Haptic* haptic_;
};

}  // namespace engine
