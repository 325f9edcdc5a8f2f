#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ProcessState.h"

namespace HV {

// The SDK's remote test samples. The player's sample is drawn once per install and kept in the
// preference store, so the answer is the same for the whole run and across restarts; the command
// line's --ab-sample replaces it for one run without touching what is stored.
class HVABTestingManager : public engine::Behaviour {
public:
    // The samples a player can be drawn into, and the share of installs each takes (the rest: none).
    std::vector<std::string> _samples{"NewZombies"};
    float _sampleShare = 0.5f;

    static constexpr const char* kSampleKey = "HV.ab_sample";

    bool IsPlayerSample(std::string_view name) const;
    // The player's sample; empty when none.
    std::string GetPlayerSample() const;

    // What --ab-sample asked for: a name, or the empty text for "none". Reset by ProcessState.
    static void SetSampleOverride(std::optional<std::string> sample) { override_ = std::move(sample); }
    static std::optional<std::string> sampleOverride() { return *override_; }
    // Takes "--ab-sample NAME|none" (or "--ab-sample=...") out of the arguments and sets the override.
    // False, with a message in error, when the value is missing or empty.
    static bool TakeSampleOption(std::vector<std::string>& arguments, std::string& error);

    void Awake() override;

private:
    // One draw for a new install: a sample with _sampleShare odds, spread evenly over _samples.
    std::string Draw() const;

    std::string sample_;

    static inline engine::Static<std::optional<std::string>> override_;
};

}  // namespace HV
