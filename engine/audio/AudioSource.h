#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays clips through the installed AudioDevice and keeps the playback clock itself, on unscaled
// time (the game's time scale never slows sound): a clip that is not looping stops being played
// once its length has passed (divided by the pitch). AudioListener::pause holds every source.
//
// One main clip (clip, Play) plus any number of overlapping one-shots (PlayOneShot), which follow
// the source's volume, mute, pitch, Pause and Stop. Starting a sound on a paused source resumes it.
// Playing needs an enabled source on an active object; disabling or deactivating it stops it, and
// with playOnAwake its clip starts each time it becomes enabled.
class AudioSource : public Behaviour {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> value);
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float value);
    // Muting keeps everything playing, silently.
    bool mute() const { return mute_; }
    void SetMute(bool value);
    bool loop() const { return loop_; }
    void SetLoop(bool value);
    float pitch() const { return pitch_; }
    // Playback speed, clamped to 0..3.
    void SetPitch(float value);

    bool playOnAwake = true;

    // The clip from the start (or from a time set while stopped), replacing what the clip was doing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // clip once, over whatever is playing, at volume() * volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    // Something of this source is sounding (not while the source is paused; still true while the
    // listener pauses everything).
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;
    void SetTime(float seconds);
    // The device's voice of the main clip (0 when it is not playing) and the one-shots still sounding.
    VoiceId voice() const;
    int playingOneShots() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float scale;
        double playhead;  // clip seconds at anchor
        double anchor;    // listener clock when playhead was taken
    };

    double Position(const Voice& voice) const;
    bool Sounding(const Voice& voice, bool looping) const;
    bool MainSounding() const { return main_ && Sounding(*main_, loop_); }
    float VoiceVolume(const Voice& voice) const;
    // Takes every voice's position now, so a change of pitch or pause applies from this moment.
    void Fold();
    void DropFinishedOneShots();
    template <class F>
    void ForEachSounding(F&& f);
    bool CanPlay(const char* what) const;
    Voice Start(std::shared_ptr<const AudioClip> sound, float scale, bool looping, float startTime);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    float pitch_ = 1.0f;
    bool paused_ = false;
    float startTime_ = 0.0f;  // for the next Play, set while stopped
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
