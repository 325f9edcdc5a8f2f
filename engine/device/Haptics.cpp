/*
 * Passes each tap or buzz to one process-wide device, which is looked up again on every call.
 * Install and the registered reset both replace that device.
 */
#include "engine/device/Haptics.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "engine/device/NullHapticDevice.h"

namespace engine {
namespace {

// Never freed, like the audio device, so nothing tapping during process exit finds it gone.
std::unique_ptr<HapticDevice>& Installed() {
    static auto* device = new std::unique_ptr<HapticDevice>();
    return *device;
}

const bool registered = ProcessState::Register([] { Installed() = std::make_unique<NullHapticDevice>(); });

}  // namespace

void Haptics::LightTap() { device().Play(HapticKind::LightTap); }

void Haptics::Vibrate() { device().Play(HapticKind::Vibrate); }

HapticDevice& Haptics::device() {
    auto& installed = Installed();
    // Fills the slot on first use, so callers get a valid reference even when nothing was
    // installed.
    if (!installed) installed = std::make_unique<NullHapticDevice>();
    return *installed;
}

void Haptics::Install(std::unique_ptr<HapticDevice> device) {
    if (!device) {
        Debug::LogError("Haptics::Install: no device given; the current one stays.");
        return;
    }
    // Destroys the previous device, so references taken from device() earlier must not be used
    // afterwards.
    Installed() = std::move(device);
}

}  // namespace engine
