/*
 * Holds the one sound output of the process and hands out voice ids. The slot fills itself with a
 * NullAudioDevice when it is empty, so callers get a device without checking; a process reset puts
 * in a fresh one and starts the ids at 1 again.
 */
#include "engine/audio/AudioDevice.h"

#include <utility>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// Never freed: sources stopping during process exit must still find a device.
std::unique_ptr<AudioDevice>& Installed() {
    static auto* device = new std::unique_ptr<AudioDevice>();
    return *device;
}

VoiceId nextVoice = 1;

const bool registered = ProcessState::Register([] {
    Installed() = std::make_unique<NullAudioDevice>();
    nextVoice = 1;
});

}  // namespace

AudioDevice& AudioDevice::current() {
    auto& device = Installed();
    if (!device) device = std::make_unique<NullAudioDevice>();
    return *device;
}

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    if (!device) {
        Debug::LogError("AudioDevice::Install: no device given; the current one stays.");
        return;
    }
    // The previous device is destroyed here, so a reference from current() must not be kept across
    // an install.
    Installed() = std::move(device);
}

VoiceId AudioDevice::NextVoiceId() { return nextVoice++; }

}  // namespace engine
