#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// A ring of effectColor around the glyphs of the Text on the same object, effectDistance canvas units
// out from them (the larger of its two sides: the ring is even all round). A disabled outline draws
// nothing. The ring fades with the text's alpha, on top of its own.
class Outline : public Behaviour {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};

    // The ring's width in canvas units.
    float width() const { return std::max(std::fabs(effectDistance.x), std::fabs(effectDistance.y)); }
};

}  // namespace engine
