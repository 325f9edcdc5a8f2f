/*
 * Keeps the pause and master volume that all sound shares, passes changes on to the current
 * device, and derives from unscaled time a clock that stands still during a pause.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace engine {

class AudioListenerState {
public:
    static void Reset() {
        AudioListener::paused_ = false;
        AudioListener::volume_ = 1.0f;
        AudioListener::pausedSince_ = 0.0;
        AudioListener::pausedTotal_ = 0.0;
    }
};

namespace {
const bool registered = ProcessState::Register([] { AudioListenerState::Reset(); });
}  // namespace

void AudioListener::SetPause(bool value) {
    if (value == paused_) return;
    const double now = Time::unscaledTimeAsDouble();
    if (value) pausedSince_ = now;
    else pausedTotal_ += now - pausedSince_;
    paused_ = value;
    AudioDevice::current().SetPaused(value);
}

void AudioListener::SetVolume(float value) {
    // std::clamp would let NaN through, so a value that is not finite becomes silence.
    volume_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    AudioDevice::current().SetMasterVolume(volume_);
}

double AudioListener::playbackClock() {
    const double now = Time::unscaledTimeAsDouble();
    // Paused at 10 and resumed at 14, the clock reads 10 at both moments and 11 at time 15.
    return now - pausedTotal_ - (paused_ ? now - pausedSince_ : 0.0);
}

}  // namespace engine
