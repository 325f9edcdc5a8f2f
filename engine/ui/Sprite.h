#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// A picture as the UI knows it: a name the drawing driver maps to pixels, its pixel size, pivot and
// density. Sprites live in a registry by name, so content can refer to them by name; they are shared
// (every image showing one holds it).
class Sprite {
public:
    // Registers (or replaces) the sprite of this name. pixelsPerUnit must be above 0; border is the
    // unstretched margin for sliced drawing, in pixels: (left, bottom, right, top).
    static std::shared_ptr<Sprite> Create(std::string name, Vector2 pixelSize, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});
    // The registered sprite of this name; null (with a logged warning) when there is none.
    static std::shared_ptr<Sprite> Find(std::string_view name);
    static bool Exists(std::string_view name);

    const std::string& name() const { return name_; }
    // In pixels from the picture's lower-left corner.
    Rect rect() const { return Rect(Vector2::zero(), pixelSize_); }
    Vector2 pixelSize() const { return pixelSize_; }
    // Normalised: (0.5, 0.5) is the centre.
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }

private:
    Sprite() = default;

    std::string name_;
    Vector2 pixelSize_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

}  // namespace engine
