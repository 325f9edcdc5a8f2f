#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: interleaved float samples in -1..1, channels to a frame, frequency frames
// a second. Clips are shared (std::shared_ptr) between sources and the device.
class AudioClip {
public:
    // Null (with an error) for a channel count or frequency below 1, or samples that do not fill
    // whole frames.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);

    const std::string& name() const { return name_; }
    // Frames (samples per channel).
    int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f; }
    std::span<const float> data() const { return data_; }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
};

}  // namespace engine
