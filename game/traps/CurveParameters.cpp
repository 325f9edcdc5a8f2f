/*
 * Turns a place along a row into a height by joining keys with straight lines, and builds the
 * ready-made arch that card faces use.
 */
#include "game/traps/CurveParameters.h"

#include <cstddef>

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const CurveKey& a = keys_[i - 1];
        const CurveKey& b = keys_[i];
        // Skips to the first segment that ends at or after the time. On the arch, 0.2 lies between
        // 0.125 and 0.25, giving 0.4375 + 0.3125 * 0.075 / 0.125 = 0.625.
        if (time > b.time) continue;
        const float span = b.time - a.time;
        return span <= 0.0f ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
    }
    // Reached past the last key, including for a curve of a single key.
    return keys_.back().value;
}

CurveParameters CurveParameters::Arch(float influence) {
    CurveParameters curve;
    // Sampled from 1 - (2t - 1)^2, so the row reads as one smooth bow.
    curve.positioning = Curve({{0.0f, 0.0f},
                               {0.125f, 0.4375f},
                               {0.25f, 0.75f},
                               {0.375f, 0.9375f},
                               {0.5f, 1.0f},
                               {0.625f, 0.9375f},
                               {0.75f, 0.75f},
                               {0.875f, 0.4375f},
                               {1.0f, 0.0f}});
    curve.positioningInfluence = influence;
    curve.rotation = Curve({{0.0f, 1.0f}, {1.0f, -1.0f}});
    return curve;
}
