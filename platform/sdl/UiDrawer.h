#pragma once

#include <SDL.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "platform/sdl/SpotlightDrawer.h"

namespace engine {

class Graphic;
class Image;
class SpriteAtlas;
class Text;
class TextCache;

// Draws the UI: every graphic of the canvases' draw order, back to front, with its colour (tint and
// canvas-group alpha included) and the clipping of the masks above it. Images come from the sprite
// atlas (plain colour without a sprite); labels from the text cache.
class UiDrawer {
public:
    UiDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& text);

    // Installs the real font's measure for the UI's layout.
    void InstallTextMeasure();
    void Draw(int windowHeight);


private:
    struct Quad {
        Vector2 corner[4];  // window pixels: bottom-left, top-left, top-right, bottom-right
        float width;        // the rectangle's size in its own units
        float height;
    };

    bool Corners(const Graphic& graphic, Quad& quad) const;
    Vector2 At(const Quad& quad, float u, float v) const;
    // A card face's finish, set on its material: plain, a rainbow shine that follows its tilt, or
    // the negative picture.
    enum class Finish { Regular, Polychrome, Negative };
    static Finish FinishOf(const Image& image);

    void DrawImage(const Image& image, const Quad& quad);
    void DrawPicture(const Image& image, const Quad& quad, bool negative);
    void DrawShine(const Image& image, const Quad& quad);
    void DrawText(const Text& text, const Quad& quad);
    void DrawPatch(SDL_Texture* texture, const Quad& quad, float u0, float v0, float u1, float v1, float s0,
                   float t0, float s1, float t1, SDL_Color color);
    void DrawRadial(const Image& image, const Quad& quad, SDL_Texture* texture, const SDL_Rect& source,
                    SDL_Color color);

    SDL_Renderer* renderer_;
    SpriteAtlas& atlas_;
    TextCache& text_;
    SpotlightDrawer spotlight_;
    int windowHeight_ = 0;
    int textureWidth_ = 1;
    int textureHeight_ = 1;
    std::vector<SDL_Vertex> vertices_;
    static constexpr int kShineRows = 4;  // the band's hue turns down it in this many steps
    std::array<SDL_Vertex, (kShineRows + 1) * 3> shine_{};
    std::vector<std::string> lines_;
};

}  // namespace engine
