#pragma once

#include <SDL.h>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Material;

// Draws an image whose material is the hole-cutting one: "_Color" everywhere outside a circle of
// radius "_Radius" (in heights of the rectangle) around "_Center" (fractions of the rectangle from its
// lower-left corner), "_Aspect" (width over height) keeping the circle round, and a soft rim. The
// picture is kept in one texture and redrawn only when the hole, the colour or the size changes.
class SpotlightDrawer {
public:
    static constexpr const char* kShader = "UI/Spotlight";
    // The rim's width, in heights of the rectangle.
    static constexpr float kRimWidth = 0.015f;

    explicit SpotlightDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpotlightDrawer();
    SpotlightDrawer(const SpotlightDrawer&) = delete;
    SpotlightDrawer& operator=(const SpotlightDrawer&) = delete;

    static bool Draws(const Material* material);
    // rect in window pixels (top-left origin); tint multiplies "_Color" (the image's own colour).
    void Draw(const Material& material, const SDL_FRect& rect, const Color& tint);

private:
    struct Hole {
        Vector4 center;
        float radius = 0.0f;
        float aspect = 1.0f;
        Color color;
        int width = 0;
        int height = 0;
        bool operator==(const Hole&) const = default;
    };

    bool Prepare(const Hole& hole);
    void Paint(const Hole& hole);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    Hole painted_;
};

}  // namespace engine
