#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// The ears of the scene (a component, usually on the camera) and the process-wide controls of all
// sound: a pause of everything (sources keep their positions and nothing advances) and the master
// volume. Both return to their defaults (not paused, volume 1) on a process reset.
class AudioListener : public Behaviour {
public:
    static bool pause() { return paused_; }
    static void SetPause(bool value);
    static float volume() { return volume_; }
    // Clamped to 0..1.
    static void SetVolume(float value);

    // The clock sources play on: unscaled seconds with the listener's pauses left out.
    static double playbackClock();

private:
    friend class AudioListenerState;
    static inline bool paused_ = false;
    static inline float volume_ = 1.0f;
    static inline double pausedSince_ = 0.0;
    static inline double pausedTotal_ = 0.0;
};

}  // namespace engine
