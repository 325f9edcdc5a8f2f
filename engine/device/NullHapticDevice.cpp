/*
 * Finds the null device through Haptics::device(), which creates one if none is installed, and
 * counts recorded calls by kind.
 */
#include "engine/device/NullHapticDevice.h"

#include <algorithm>

#include "engine/device/Haptics.h"

namespace engine {

NullHapticDevice* NullHapticDevice::Installed() { return dynamic_cast<NullHapticDevice*>(&Haptics::device()); }

int NullHapticDevice::Count(HapticKind kind) const {
    return static_cast<int>(std::count(played_.begin(), played_.end(), kind));
}

}  // namespace engine
