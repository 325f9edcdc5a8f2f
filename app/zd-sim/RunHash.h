#pragma once

#include <cstdint>

namespace sim {

// A fingerprint of the world as it is now: every object of every scene (name, active flag, world
// position and rotation, bit for bit) in hierarchy order, and the frame count. Two runs with the same
// seed and inputs must give the same value.
uint64_t RunHash();

}  // namespace sim
