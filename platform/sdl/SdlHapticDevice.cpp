/*
 * Holds the first SDL haptic device that can play simple rumble. Open() starts the haptic
 * subsystem and either hands that start to the object, whose destructor undoes it after closing
 * the device, or undoes it itself when no device fits.
 */
#include "platform/sdl/SdlHapticDevice.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {

std::unique_ptr<SdlHapticDevice> SdlHapticDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            Debug::Log(std::string("Haptics: ") + SDL_HapticName(i));
            return std::unique_ptr<SdlHapticDevice>(new SdlHapticDevice(haptic));
        }
        SDL_HapticClose(haptic);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlHapticDevice::~SdlHapticDevice() {
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticDevice::Play(HapticKind kind) {
    // Strength goes from 0 to 1, length is in milliseconds.
    if (kind == HapticKind::LightTap) SDL_HapticRumblePlay(haptic_, 0.35f, 35);
    else SDL_HapticRumblePlay(haptic_, 0.8f, 400);
}

}  // namespace engine
