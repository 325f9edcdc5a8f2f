#include "engine/animation/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

// The run is measured from clock readings rather than added up in Update, so an effect started in
// the middle of a frame ends exactly duration later whatever the order of updates.
double ParticleEffect::Clock() const {
    return useUnscaledTime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
}

double ParticleEffect::Elapsed() const {
    if (!started_) return 0.0;
    return elapsedBefore_ + (paused_ ? 0.0 : Clock() - resumedAt_);
}

void ParticleEffect::Play() {
    if (!isActiveAndEnabled()) return;
    if (paused_ && started_) {
        paused_ = false;
        resumedAt_ = Clock();
        return;
    }
    started_ = true;
    paused_ = false;
    elapsedBefore_ = 0.0;
    resumedAt_ = Clock();
    ++playCount_;
}

void ParticleEffect::Stop() {
    started_ = false;
    paused_ = false;
    elapsedBefore_ = 0.0;
}

void ParticleEffect::Pause() {
    if (!isPlaying()) return;
    elapsedBefore_ = Elapsed();
    paused_ = true;
}

bool ParticleEffect::isPlaying() const {
    if (!started_ || paused_) return false;
    return loop || Elapsed() < duration;
}

float ParticleEffect::time() const {
    const double elapsed = Elapsed();
    if (!started_) return 0.0f;
    if (!loop) return static_cast<float>(std::min<double>(elapsed, std::max(0.0f, duration)));
    return duration > 0.0f ? static_cast<float>(std::fmod(elapsed, static_cast<double>(duration))) : 0.0f;
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() { Stop(); }

}  // namespace engine
