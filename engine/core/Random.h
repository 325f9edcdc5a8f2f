#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The engine's one random stream. Its own generator (xoshiro128**) and its own mappings to ranges,
// so a seed gives the same numbers on every platform and standard library. A process-state reset
// reseeds it with kDefaultSeed.
class Random {
public:
    static constexpr uint32_t kDefaultSeed = 0x5EED1234u;

    // The generator's whole state, to save and restore a stream (replays, deterministic waves).
    struct State {
        uint32_t s[4];
    };

    static void InitState(uint32_t seed);
    static State GetState();
    // An all-zero state would stick at zero; it logs an error and is ignored.
    static void SetState(const State& state);

    // Uniform in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform in [min, max], both ends reachable (also when min > max: the range is the same).
    static float Range(float min, float max);
    // Uniform in [0, 1], both ends reachable.
    static float value();
    // Uniform in the unit disc / ball, and on the unit sphere.
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // Uniform over all rotations.
    static Quaternion rotation();

    // The next raw 32-bit output.
    static uint32_t NextUInt();
};

}  // namespace engine
