#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// splitmix32-style mixing spreads one seed over the four state words, so nearby seeds give
// unrelated streams and the state is never all zero.
constexpr uint32_t Mix(uint32_t& z) {
    z += 0x9E3779B9u;
    uint32_t r = z;
    r = (r ^ (r >> 16)) * 0x85EBCA6Bu;
    r = (r ^ (r >> 13)) * 0xC2B2AE35u;
    return r ^ (r >> 16);
}

constexpr Random::State Seeded(uint32_t seed) {
    Random::State state{};
    for (uint32_t& word : state.s) word = Mix(seed);
    if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) state.s[0] = 1;
    return state;
}

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Constant-initialised, so it is valid before any static constructor runs.
constinit Random::State current = Seeded(Random::kDefaultSeed);

const bool registered = ProcessState::Register([] { Random::InitState(Random::kDefaultSeed); });

}  // namespace

void Random::InitState(uint32_t seed) { current = Seeded(seed); }

Random::State Random::GetState() { return current; }

void Random::SetState(const State& state) {
    if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) {
        Debug::LogError("Random::SetState: an all-zero state is not a valid generator state; ignored");
        return;
    }
    current = state;
}

uint32_t Random::NextUInt() {
    // xoshiro128**
    uint32_t* s = current.s;
    const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Reject the top sliver that would make some values one draw more likely than others.
    const uint32_t limit = static_cast<uint32_t>(-span) % span;
    uint32_t r = NextUInt();
    while (r < limit) r = NextUInt();
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float t = value();
    // Weighted sum, so t == 0 and t == 1 land exactly on the ends; clamped against rounding.
    const float result = min * (1.0f - t) + max * t;
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return result < lo ? lo : (result > hi ? hi : result);
}

Vector2 Random::insideUnitCircle() {
    // Rejection from the square: only arithmetic, so the same on every platform (no sin/cos).
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    // A point uniform in the ball has a uniform direction; tiny ones are dropped before dividing.
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float sqr = p.sqrMagnitude();
        if (sqr > 1e-6f) return p / std::sqrt(sqr);
    }
}

Quaternion Random::rotation() {
    // Uniform directions in 4-D are uniform rotations.
    for (;;) {
        const Quaternion q(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        const float sqr = Quaternion::Dot(q, q);
        if (sqr > 1e-6f && sqr <= 1.0f) return Quaternion::Normalize(q);
    }
}

}  // namespace engine
