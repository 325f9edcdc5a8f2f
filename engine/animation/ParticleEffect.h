#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {

// A visual effect's playback state for the drawing driver (sparks, smoke, a blast). It plays for
// duration seconds of the game clock (or of real time with useUnscaledTime) and then stops by
// itself, unless it loops. With playOnAwake it starts every time it becomes enabled on an active
// object; deactivating or disabling it stops it.
class ParticleEffect : public Behaviour {
public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool useUnscaledTime = false;

    // Starts from the beginning (also when already playing). Does nothing on an inactive or disabled
    // effect, which cannot be seen.
    void Play();
    void Stop();
    // Holds the effect where it is; Play goes on from there.
    void Pause();

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !isPlaying() && !paused_; }
    // Seconds into the current run (into the current cycle when looping).
    float time() const;
    // How many times the effect was started: a driver restarts its particles when this changes.
    uint32_t playCount() const { return playCount_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    double Clock() const;
    double Elapsed() const;

    bool started_ = false;  // Play ran and Stop has not
    bool paused_ = false;
    double elapsedBefore_ = 0.0;  // run time gathered before the last resume
    double resumedAt_ = 0.0;      // clock reading at the last Play or resume
    uint32_t playCount_ = 0;
};

}  // namespace engine
