#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "game/menu/AudioPlayer.h"
#include "game/menu/AudioStreamCash.h"
#include "game/menu/SoundsDictionary.h"

// The game's one entry point for sound: a music track at a time and short effects over it, by key.
// It must exist before the game scene initializes its controllers (their start plays "mainMenu").
class Sound : public engine::Behaviour {
public:
    static constexpr float musicVolume = 0.1f;
    static constexpr float sfxVolume = 0.2f;
    // At most this many instances of one effect sound at the same time.
    static constexpr int maxSfxInstances = 2;

    // Set when the component is created.
    static inline engine::Static<engine::Ref<Sound>> instance;

    // Set by the scene builder.
    engine::Ref<Fenn::AudioPlayer> _music;
    engine::Ref<Fenn::AudioPlayer> _sfx;
    engine::Ref<SoundsDictionary> sounds;
    engine::Ref<AudioStreamCash> audioStreamCash;

    // Instances of each effect key still playing. A key keeps its entry once played (0 when nothing of it
    // plays), so a sound played again reuses its slot instead of allocating a new one.
    std::map<std::string, int, std::less<>> activeSfx;

    // Instances of the effect of key playing now.
    int playing(std::string_view key) const;

    static Fenn::AudioPlayer* music();
    static Fenn::AudioPlayer* sfx();
    // The Sound, its music player, that player's source and the source's clip all exist.
    static bool musicClipExists();

    // The music of key, looping or once, replacing (and restarting) the running track. Nothing while
    // the music source's volume is 0, or when key has no clip.
    static void PlayMusic(std::string_view key, bool loop);
    // The effect of key once, unless its volume is 0, two instances of it are playing already, or it has
    // no clip. An instance counts until the clip's length has passed on the game clock.
    static void PlaySFX(std::string_view key);
    // Mute or unmute; a muted source keeps playing silently.
    static void EnableMusic(bool en);
    static void EnableSound(bool en);

    // Publishes the instance and serves the game scene's music start.
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::AudioClip> FindSound(std::string_view key) const;
    // The routine holds the count itself: map entries never move, and a key copied into every play's
    // routine would allocate for keys past the short-string size.
    engine::Routine ReleaseSfx(int* count, float seconds);
};
