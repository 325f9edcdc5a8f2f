/*
 * Draws a coloured overlay with a round, soft-edged hole by painting it on the CPU into a
 * streaming texture and stretching that over the rectangle. Draw gathers all that shapes the
 * picture into a Hole, Prepare compares it with the one last painted, and Paint runs only on a
 * difference, so a still overlay costs one texture copy per draw.
 */
#include "platform/sdl/SpotlightDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Material.h"

namespace engine {
namespace {

const int kCenterId = Material::PropertyToID("_Center");
const int kRadiusId = Material::PropertyToID("_Radius");
const int kAspectId = Material::PropertyToID("_Aspect");
const int kColorId = Material::PropertyToID("_Color");

// Needs edge0 < edge1, as it divides by their difference. Halfway gives 0.5, a quarter of the way
// 0.0625 * 2.5 = 0.156, so both ends flatten out.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SpotlightDrawer::~SpotlightDrawer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool SpotlightDrawer::Draws(const Material* material) { return material && material->shader == kShader; }

void SpotlightDrawer::Draw(const Material& material, const SDL_FRect& rect, const Color& tint) {
    Hole hole;
    hole.center = material.GetVector(kCenterId);
    hole.radius = material.GetFloat(kRadiusId);
    hole.aspect = material.HasProperty(kAspectId) ? material.GetFloat(kAspectId) : rect.w / rect.h;
    // Without the property the colour is transparent, so the alpha test below ends the draw before
    // a texture is made.
    const Color c = material.HasProperty(kColorId) ? material.GetColor(kColorId) : Color(0, 0, 0, 0);
    hole.color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    hole.width = static_cast<int>(std::ceil(rect.w));
    hole.height = static_cast<int>(std::ceil(rect.h));
    // A transparent overlay still catches touches, but there is nothing to draw.
    if (hole.color.a <= 0.0f || hole.width <= 0 || hole.height <= 0) return;
    if (!Prepare(hole)) return;
    SDL_RenderCopyF(renderer_, texture_, nullptr, &rect);
}

bool SpotlightDrawer::Prepare(const Hole& hole) {
    if (texture_ && hole == painted_) return true;
    // Only a new size needs a new texture; a moved hole or a changed colour is painted into the
    // old one.
    if (!texture_ || hole.width != painted_.width || hole.height != painted_.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     hole.width, hole.height);
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    Paint(hole);
    painted_ = hole;
    return true;
}

// Pixel by pixel, at pixel centres: the same distance the overlay's hit test measures, so the clear
// disc is exactly where touches pass; the rim fades in just outside it.
void SpotlightDrawer::Paint(const Hole& hole) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    const float w = static_cast<float>(hole.width);
    const float h = static_cast<float>(hole.height);
    const uint32_t rgb = (uint32_t{Byte(hole.color.r)} << 16) | (uint32_t{Byte(hole.color.g)} << 8) |
                         uint32_t{Byte(hole.color.b)};
    for (int y = 0; y < hole.height; ++y) {
        // The pitch may be wider than a row's pixels, so rows are found by bytes.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(pixels) + y * pitch);
        // Rows run down but the centre counts up, hence the subtraction from 1: with h = 100, row
        // 0 lies at 0.995.
        const float dy = 1.0f - (static_cast<float>(y) + 0.5f) / h - hole.center.y;
        for (int x = 0; x < hole.width; ++x) {
            // Scaling by the aspect turns fractions of the width into heights: at aspect 2, 0.1
            // across counts as 0.2.
            const float dx = ((static_cast<float>(x) + 0.5f) / w - hole.center.x) * hole.aspect;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float alpha = hole.color.a * SmoothStep(hole.radius, hole.radius + kRimWidth, distance);
            row[x] = (uint32_t{Byte(alpha)} << 24) | rgb;
        }
    }
    SDL_UnlockTexture(texture_);
}

}  // namespace engine
