#pragma once

#include <string_view>

// The publisher SDK's test sample of this player. Without the SDK in the process nobody is in a sample.
namespace PublisherSample {

inline constexpr std::string_view newZombies = "NewZombies";

bool IsPlayerSample(std::string_view name);

}  // namespace PublisherSample
