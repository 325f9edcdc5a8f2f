/*
 * Appends each sound request to a list in the order received, and turns that list into text lines
 * or start counts. Entries hold the clip's name rather than the clip, so the record does not keep
 * clips alive. The list grows until it is cleared.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"

namespace engine {

NullAudioDevice* NullAudioDevice::Installed() {
    // current() creates a null device when the slot is empty, so a null result means another kind
    // of device is installed.
    return dynamic_cast<NullAudioDevice*>(&AudioDevice::current());
}

void NullAudioDevice::Play(VoiceId voice, const VoiceStart& start) {
    // A start without a clip is still recorded, under an empty name.
    const std::string clip = start.clip ? start.clip->name() : std::string();
    calls_.push_back({Kind::Play, voice, clip, start.volume, start.loop, start.pitch, start.startTime});
}

std::vector<std::string> NullAudioDevice::Lines() const {
    std::vector<std::string> lines;
    for (const Call& c : calls_) {
        switch (c.kind) {
            case Kind::Play:
                // Loop, pitch and start appear only when they differ from the defaults. Voice 3
                // playing shot at 0.5, looping, from second 2 at pitch 1, gives "play 3 shot 0.5
                // loop from 2".
                lines.push_back(fmt::format("play {} {} {:g}{}{}{}", c.voice, c.clip, c.value,
                                            c.flag ? " loop" : "",
                                            c.pitch != 1.0f ? fmt::format(" pitch {:g}", c.pitch) : "",
                                            c.start != 0.0f ? fmt::format(" from {:g}", c.start) : ""));
                break;
            case Kind::Stop: lines.push_back(fmt::format("stop {}", c.voice)); break;
            case Kind::Pause: lines.push_back(fmt::format("pause {}", c.voice)); break;
            case Kind::Resume: lines.push_back(fmt::format("resume {}", c.voice)); break;
            case Kind::Volume: lines.push_back(fmt::format("volume {} {:g}", c.voice, c.value)); break;
            case Kind::Pitch: lines.push_back(fmt::format("pitch {} {:g}", c.voice, c.value)); break;
            case Kind::Loop:
                lines.push_back(fmt::format("loop {} {}", c.voice, c.flag ? "on" : "off"));
                break;
            case Kind::Seek: lines.push_back(fmt::format("seek {} {:g}", c.voice, c.value)); break;
            case Kind::ListenerPause: lines.push_back(c.flag ? "listener pause" : "listener resume"); break;
            case Kind::MasterVolume: lines.push_back(fmt::format("master volume {:g}", c.value)); break;
        }
    }
    return lines;
}

int NullAudioDevice::PlayCount(const std::string& clip) const {
    // Matches the exact name, so different clips sharing a name are counted together.
    const auto started = [&](const Call& c) { return c.kind == Kind::Play && c.clip == clip; };
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), started));
}

}  // namespace engine
