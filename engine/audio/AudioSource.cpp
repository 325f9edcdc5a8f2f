/*
 * Tracks what a source is playing by arithmetic rather than by asking the device. Each voice
 * stores a playhead and the listener clock at which it was taken, and its current position,
 * whether it still sounds and the reported time all follow from those two, the pitch and the pause
 * flag. Changes to pitch, loop or pause first fold the elapsed time into the playheads, then tell
 * the device about the voices still sounding.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

double AudioSource::Position(const Voice& voice) const {
    if (paused_) return voice.playhead;
    // A playhead of 2 taken at clock 10 with pitch 1.5 gives 2 + 2 * 1.5 = 5 at clock 12. The
    // result is not wrapped for a looping clip; callers do that.
    return voice.playhead + (AudioListener::playbackClock() - voice.anchor) * pitch_;
}

bool AudioSource::Sounding(const Voice& voice, bool looping) const {
    const double length = voice.clip ? voice.clip->length() : 0.0;
    // A voice without a clip or with an empty one never sounds, even looping. time() relies on
    // this when it divides by the length.
    if (length <= 0.0) return false;
    return looping || Position(voice) < length;
}

float AudioSource::VoiceVolume(const Voice& voice) const {
    return mute_ ? 0.0f : std::clamp(volume_ * voice.scale, 0.0f, 1.0f);
}

// Must run before pitch_ or paused_ changes: Position applies their present values to the whole
// span since the anchor, so a late call would rewrite time already played.
void AudioSource::Fold() {
    const double now = AudioListener::playbackClock();
    auto fold = [&](Voice& voice, bool looping) {
        double position = Position(voice);
        const double length = voice.clip ? voice.clip->length() : 0.0;
        // Seven seconds into a looping clip of 3 seconds folds to 1, so switching the loop off
        // lets the remaining 2 seconds play instead of counting the clip as long finished.
        if (looping && length > 0.0) position = std::fmod(position, length);
        voice.playhead = position;
        voice.anchor = now;
    };
    if (main_) fold(*main_, loop_);
    for (Voice& voice : oneShots_) fold(voice, false);
}

void AudioSource::DropFinishedOneShots() {
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const Voice& voice) { return !Sounding(voice, false); }),
                    oneShots_.end());
}

template <class F>
void AudioSource::ForEachSounding(F&& f) {
    if (MainSounding()) f(*main_);
    for (Voice& voice : oneShots_)
        if (Sounding(voice, false)) f(voice);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    const GameObject* go = gameObject();
    Debug::LogWarning(fmt::format("AudioSource.{}: '{}' is disabled or inactive; nothing plays.", what,
                                  go ? go->name : std::string()));
    return false;
}

// The caller has to store the returned voice, as its id is the only handle for stopping or
// changing the sound later.
AudioSource::Voice AudioSource::Start(std::shared_ptr<const AudioClip> sound, float scale, bool looping,
                                      float startTime) {
    const double now = AudioListener::playbackClock();
    Voice voice{AudioDevice::NextVoiceId(), std::move(sound), scale, startTime, now};
    AudioDevice::current().Play(voice.id, {voice.clip, VoiceVolume(voice), pitch_, looping, startTime});
    return voice;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    if (value == clip_) return;
    if (MainSounding()) AudioDevice::current().Stop(main_->id);
    main_.reset();
    clip_ = std::move(value);
    // A start time was chosen for the old clip and may lie beyond the end of the new one.
    startTime_ = 0.0f;
}

void AudioSource::SetVolume(float value) {
    volume_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    ForEachSounding([&](Voice& voice) { AudioDevice::current().SetVolume(voice.id, VoiceVolume(voice)); });
}

void AudioSource::SetMute(bool value) {
    if (value == mute_) return;
    mute_ = value;
    ForEachSounding([&](Voice& voice) { AudioDevice::current().SetVolume(voice.id, VoiceVolume(voice)); });
}

void AudioSource::SetLoop(bool value) {
    if (value == loop_) return;
    const bool sounding = MainSounding();
    Fold();
    loop_ = value;
    if (sounding) AudioDevice::current().SetLoop(main_->id, value);
}

void AudioSource::SetPitch(float value) {
    // Pitch 0 is allowed and freezes the position, so a sounding voice stays sounding until the
    // pitch changes or it is stopped.
    const float pitch = std::isfinite(value) ? std::clamp(value, 0.0f, 3.0f) : 1.0f;
    if (pitch == pitch_) return;
    Fold();
    pitch_ = pitch;
    ForEachSounding([&](Voice& voice) { AudioDevice::current().SetPitch(voice.id, pitch_); });
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip_) {
        Debug::LogWarning(fmt::format("AudioSource.Play: no clip on '{}'.", gameObject()->name));
        return;
    }
    // The pause covers the whole source, so this resumes paused one-shots too, not just the main
    // clip.
    UnPause();
    if (MainSounding()) AudioDevice::current().Stop(main_->id);
    main_ = Start(clip_, 1.0f, loop_, startTime_);
    // The start time serves a single Play; the next one begins at 0 unless it is set again.
    startTime_ = 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        Debug::LogWarning(fmt::format("AudioSource.PlayOneShot: no clip given on '{}'.", gameObject()->name));
        return;
    }
    UnPause();
    // Finished one-shots otherwise stay in the list until Stop, so this keeps it from growing.
    // Other code has to filter with Sounding.
    DropFinishedOneShots();
    // The scale may exceed 1, because VoiceVolume clamps the product: volume 0.5 with scale 1.5
    // plays at 0.75, volume 1 with the same scale at 1.
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    oneShots_.push_back(Start(std::move(oneShot), scale, false, 0.0f));
}

void AudioSource::Stop() {
    ForEachSounding([&](Voice& voice) { AudioDevice::current().Stop(voice.id); });
    main_.reset();
    oneShots_.clear();
    paused_ = false;
    startTime_ = 0.0f;
}

void AudioSource::Pause() {
    // With nothing sounding the source is not marked as paused.
    if (paused_ || !isPlaying()) return;
    // From here Position returns the bare playhead, so without the fold the voices would jump back
    // to their last anchor.
    Fold();
    paused_ = true;
    ForEachSounding([&](Voice& voice) { AudioDevice::current().Pause(voice.id); });
}

void AudioSource::UnPause() {
    if (!paused_) return;
    // Still paused at this point, so the playheads stay and only the anchors move to now. Clearing
    // paused_ first would count the pause as played time.
    Fold();
    paused_ = false;
    ForEachSounding([&](Voice& voice) { AudioDevice::current().Resume(voice.id); });
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (MainSounding()) return true;
    return playingOneShots() > 0;
}

float AudioSource::time() const {
    if (!MainSounding()) return main_ ? 0.0f : startTime_;
    const double length = main_->clip->length();
    const double position = Position(*main_);
    return static_cast<float>(loop_ ? std::fmod(position, length) : position);
}

void AudioSource::SetTime(float seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    // Seeking a clip that does not loop to its full length ends it, since Sounding needs a
    // position below the length.
    const float clamped = std::clamp(seconds, 0.0f, clip_->length());
    if (!MainSounding()) {
        startTime_ = clamped;
        return;
    }
    Fold();
    // Fold has just moved the anchor to now, so replacing the playhead is enough.
    main_->playhead = clamped;
    AudioDevice::current().Seek(main_->id, clamped);
}

VoiceId AudioSource::voice() const { return MainSounding() ? main_->id : 0; }

int AudioSource::playingOneShots() const {
    const auto sounding = [&](const Voice& voice) { return Sounding(voice, false); };
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(), sounding));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
