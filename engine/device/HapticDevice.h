#pragma once

namespace engine {

enum class HapticKind { LightTap, Vibrate };

// The phone's vibration motor as the engine asks for it. The installed device is process-wide
// (Haptics::Install); the reset puts a fresh NullHapticDevice back.
class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    virtual void Play(HapticKind kind) = 0;
};

}  // namespace engine
