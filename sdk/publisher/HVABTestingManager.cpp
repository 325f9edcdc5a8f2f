#include "sdk/publisher/HVABTestingManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/detail/TakeOption.h"
#include "sdk/publisher/detail/HVLog.h"

namespace HV {
namespace {

constexpr std::string_view kOption = "--ab-sample";
// What a key holding something other than text reads as.
constexpr std::string_view kNotText = "\x01";

bool SetFromValue(std::string_view value, std::string& error) {
    const bool printable =
        std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isgraph(c); });
    if (value.empty() || !printable) {
        error = "--ab-sample: \"" + std::string(value) + "\" is not a sample name; give a name or none.";
        return false;
    }
    HVABTestingManager::SetSampleOverride(value == "none" ? std::string() : std::string(value));
    return true;
}

}  // namespace

bool HVABTestingManager::TakeSampleOption(std::vector<std::string>& arguments, std::string& error) {
    return sdk::detail::TakeOption(arguments, kOption, "--ab-sample needs a value: a sample name or none.",
                                   error, SetFromValue);
}

void HVABTestingManager::Awake() {
    if (const auto chosen = sampleOverride()) {
        sample_ = *chosen;
        detail::Log("Sample " + (sample_.empty() ? std::string("none") : sample_) +
                    " (from the command line).");
        return;
    }
    const std::string stored = engine::PlayerPrefs::GetString(kSampleKey, kNotText);
    if (engine::PlayerPrefs::HasKey(kSampleKey) && stored != kNotText) {
        sample_ = stored;
    } else {
        if (engine::PlayerPrefs::HasKey(kSampleKey))
            detail::LogWarning("The stored sample was not a text; drawn again.");
        sample_ = Draw();
        engine::PlayerPrefs::SetString(kSampleKey, sample_);
        engine::PlayerPrefs::Save();
    }
    detail::Log("Sample " + (sample_.empty() ? std::string("none") : sample_) + ".");
}

// Drawn from the seeded stream, so a seeded run draws the same sample, but the stream is put back
// afterwards: whether an install draws now or reads its stored sample must not shift the game's
// random numbers.
std::string HVABTestingManager::Draw() const {
    const engine::Random::State kept = engine::Random::GetState();
    std::string sample;
    if (!_samples.empty() && engine::Random::value() < _sampleShare)
        sample = _samples[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_samples.size())))];
    engine::Random::SetState(kept);
    return sample;
}

bool HVABTestingManager::IsPlayerSample(std::string_view name) const {
    return !sample_.empty() && sample_ == name;
}

std::string HVABTestingManager::GetPlayerSample() const { return sample_; }

}  // namespace HV
