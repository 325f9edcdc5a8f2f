/*
 * Rasterizes small shapes from JSON recipes on the CPU and packs them into one sheet, which
 * becomes two textures: the plain pictures and their negative twins. Build takes each named recipe
 * through Rasterize, which shades pixels by Distance and Blend and puts a glyph on top with
 * DrawGlyph, and then copies the result to the sheet. The regions that Find serves are filled
 * last, once the textures are made. A new Build destroys the old textures, so a Region copied
 * earlier must not be drawn afterwards.
 */
#include "platform/sdl/SpriteAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

constexpr int kAtlasSize = 2048;
// Empty pixels between neighbours, so that filtering at a picture's edge does not pick up the next
// one.
constexpr int kPadding = 2;

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

// Leaves out untouched when it returns false. Six digits get an opaque alpha appended: "#ff8000"
// becomes 0xff8000ff, so both lengths are unpacked by the same shifts.
bool ParseColor(const nlohmann::json& value, Rgba& out) {
    if (!value.is_string()) return false;
    const std::string text = value;
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned long bits = 0;
    try {
        bits = std::stoul(text.substr(1), nullptr, 16);
    } catch (...) {
        return false;
    }
    if (text.size() == 7) bits = (bits << 8) | 0xFF;
    out = {((bits >> 24) & 0xFF) / 255.0f, ((bits >> 16) & 0xFF) / 255.0f, ((bits >> 8) & 0xFF) / 255.0f,
           (bits & 0xFF) / 255.0f};
    return true;
}

// Signed distance to the shape's edge in pixels, negative inside.
float Distance(const std::string& shape, float x, float y, float w, float h, float radius) {
    const float cx = w * 0.5f;
    const float cy = h * 0.5f;
    const float px = x - cx;
    const float py = y - cy;
    if (shape == "circle" || shape == "ring") {
        const float outer = std::hypot(px, py) - std::min(cx, cy);
        if (shape == "circle") return outer;
        // A ring is the overlap of the disc with the outside of a smaller disc, so the larger of
        // the two distances counts. In a 40 x 40 ring with radius 8 the hole ends at 12, and a
        // point 14 from the centre gives max(14 - 20, -(14 - 12)) = -2.
        return std::max(outer, -(std::hypot(px, py) - (std::min(cx, cy) - radius)));
    }
    if (shape == "triangle") {  // pointing up: the largest of the distances to its three edges
        const float len = std::hypot(cx, h);
        // Taking |px| lets one formula serve both slanted sides. At a bottom corner |px| = cx and
        // y = h, which gives 0, on the edge.
        const float slanted = (std::abs(px) * h - cx * y) / len;
        return std::max({slanted, y - h, -y});
    }
    if (shape == "star") {
        const float angle = std::atan2(px, -py);
        const float sector = 6.2831853f / 5.0f;
        // Folds the angle, measured from straight up, into one point's sector of 72 degrees: 80
        // degrees becomes (80 + 36) mod 72 - 36 = 8 degrees from the nearest tip. The outline's
        // radius falls evenly from the tip to 0.45 of it midway between two tips, and the result
        // is measured along the ray from the centre.
        const float a = std::fmod(std::abs(angle) + sector * 0.5f, sector) - sector * 0.5f;
        const float r = std::hypot(px, py);
        const float outer = std::min(cx, cy);
        const float inner = outer * 0.45f;
        const float t = std::abs(a) / (sector * 0.5f);
        return r - (outer + (inner - outer) * t);
    }
    // rect and rounded
    const float qx = std::abs(px) - (cx - radius);
    const float qy = std::abs(py) - (cy - radius);
    // The point, folded into one quarter, is compared with the rectangle shrunk by the radius.
    // Outside that core the distance to it counts, inside it the nearer side; subtracting the
    // radius swells the outline back with round corners. Radius 0 gives a plain rectangle.
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Source-over on colour that is not premultiplied, so the mix is divided by the new alpha.
// Half-covered white on an empty pixel gives alpha 128 and stays full white, since 1 * 0.5 / 0.5 =
// 1. A resulting alpha of zero returns early, before that division.
void Blend(Uint8* pixel, const Rgba& c, float coverage) {
    const float a = c.a * std::clamp(coverage, 0.0f, 1.0f);
    const float da = pixel[3] / 255.0f;
    const float outA = a + da * (1.0f - a);
    if (outA <= 0.0f) return;
    auto mix = [&](int i, float src) {
        const float dst = pixel[i] / 255.0f;
        pixel[i] = static_cast<Uint8>(std::lround(255.0f * (src * a + dst * da * (1.0f - a)) / outA));
    };
    mix(0, c.r);
    mix(1, c.g);
    mix(2, c.b);
    pixel[3] = static_cast<Uint8>(std::lround(outA * 255.0f));
}

// Only a malformed colour is an error. A font that cannot be opened or text that cannot be
// rendered still returns true, and the picture stays as the shape left it.
bool DrawGlyph(SDL_Surface* target, const nlohmann::json& recipe, const std::filesystem::path& fontFile,
               std::string& error) {
    const std::string text = recipe.value("glyph", "");
    if (text.empty()) return true;
    Rgba color{1, 1, 1, 1};
    if (recipe.contains("glyphColor") && !ParseColor(recipe["glyphColor"], color)) {
        error = "\"glyphColor\" is not #rrggbb or #rrggbbaa";
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) return true;  // the shape alone still shows
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), std::max(8, static_cast<int>(target->h * 0.62f)));
    if (!font) return true;
    TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    const SDL_Color sdlColor{static_cast<Uint8>(color.r * 255), static_cast<Uint8>(color.g * 255),
                             static_cast<Uint8>(color.b * 255), static_cast<Uint8>(color.a * 255)};
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, text.c_str(), sdlColor);
    TTF_CloseFont(font);
    if (!glyph) return true;
    SDL_Rect at{(target->w - glyph->w) / 2, (target->h - glyph->h) / 2, glyph->w, glyph->h};
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(glyph, nullptr, target, &at);
    SDL_FreeSurface(glyph);
    return true;
}

}  // namespace

// On success the caller owns the surface. It can also be set when false is returned, because
// "glyphColor" is checked only after the shape is drawn, so the caller frees a non-null surface
// either way.
bool SpriteAtlas::Rasterize(const nlohmann::json& recipe, SDL_Surface*& surface, std::string& error,
                            const std::filesystem::path& fontFile) {
    surface = nullptr;
    const auto size = recipe.value("size", nlohmann::json::array());
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer()) {
        error = "\"size\" must be [width, height] in pixels";
        return false;
    }
    const int w = size[0];
    const int h = size[1];
    if (w < 1 || h < 1 || w > 512 || h > 512) {
        error = "\"size\" must be between 1 and 512 pixels a side";
        return false;
    }
    const std::string shape = recipe.value("shape", "rect");
    static const std::set<std::string, std::less<>> shapes{"rect", "rounded", "circle", "ring", "star", "triangle", "glyph"};
    if (!shapes.contains(shape)) {
        error = "unknown \"shape\" '" + shape + "' (rect, rounded, circle, ring, star, triangle, glyph)";
        return false;
    }
    Rgba fill{1, 1, 1, 1};
    Rgba top{};
    Rgba bottom{};
    Rgba outline{0, 0, 0, 0};
    if (recipe.contains("fill") && !ParseColor(recipe["fill"], fill)) {
        error = "\"fill\" is not #rrggbb or #rrggbbaa";
        return false;
    }
    const bool gradient = recipe.contains("gradient");
    if (gradient && (!recipe["gradient"].is_array() || recipe["gradient"].size() != 2 ||
                     !ParseColor(recipe["gradient"][0], top) || !ParseColor(recipe["gradient"][1], bottom))) {
        error = "\"gradient\" must be [\"#top\", \"#bottom\"]";
        return false;
    }
    if (recipe.contains("outline") && !ParseColor(recipe["outline"], outline)) {
        error = "\"outline\" is not #rrggbb or #rrggbbaa";
        return false;
    }
    // A visible outline without a given width gets 2 pixels; with no outline the default is 0 and
    // the single blend below is used.
    const float outlineWidth = recipe.value("outlineWidth", outline.a > 0 ? 2.0f : 0.0f);
    const float radius = recipe.value("radius", shape == "rounded" ? std::min(w, h) * 0.25f : 0.0f);

    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_FillRect(surface, nullptr, 0);
    if (shape != "glyph") {
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            Rgba body = fill;
            if (gradient) {
                const float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f;
                body = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                        top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
            }
            for (int x = 0; x < w; ++x) {
                // Coverage is 0.5 - d at the pixel's centre: 1 from half a pixel inside the edge,
                // 0 from half a pixel outside, which smooths the rim.
                const float d = Distance(shape, x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h), radius);
                Uint8* pixel = row + x * 4;
                if (outlineWidth > 0.0f) {
                    // The outline colour fills the whole shape and the body goes over it, shrunk
                    // by outlineWidth, so a translucent body shows the outline's colour beneath.
                    Blend(pixel, outline, 0.5f - d);
                    Blend(pixel, body, 0.5f - (d + outlineWidth));
                } else {
                    Blend(pixel, body, 0.5f - d);
                }
            }
        }
    }
    return DrawGlyph(surface, recipe, fontFile, error);
}

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {}

SpriteAtlas::~SpriteAtlas() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (negative_) SDL_DestroyTexture(negative_);
}

int SpriteAtlas::Build(const nlohmann::json& recipes) {
    if (!recipes.is_object() || !recipes.contains("sprites") || !recipes["sprites"].is_array()) {
        Debug::LogError("Sprite recipes must be a JSON object with a \"sprites\" list.");
        return 0;
    }
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kAtlasSize, kAtlasSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return 0;
    SDL_FillRect(sheet, nullptr, 0);
    std::vector<std::pair<std::string, SDL_Rect>> placed;
    // Pictures go left to right on shelves as high as their tallest picture. One that does not fit
    // the width opens the next shelf: at x = 1900 a picture 200 wide moves to x = 0 and down by
    // shelf + 2.
    int x = 0, y = 0, shelf = 0;
    auto place = [&](SDL_Surface* picture, const std::string& name) {
        if (x + picture->w > kAtlasSize) {
            x = 0;
            y += shelf + kPadding;
            shelf = 0;
        }
        if (y + picture->h > kAtlasSize) {
            Debug::LogError("The sprite atlas is full; '" + name + "' is left out.");
            return;
        }
        SDL_Rect at{x, y, picture->w, picture->h};
        // No blending, so that the picture's alpha is copied as it is instead of being mixed with
        // the empty sheet.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(picture, nullptr, sheet, &at);
        placed.emplace_back(name, at);
        x += picture->w + kPadding;
        shelf = std::max(shelf, picture->h);
    };

    // The placeholder: a magenta and black checker board nobody mistakes for art.
    SDL_Surface* checker = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    for (int cy = 0; cy < 16; ++cy)
        for (int cx = 0; cx < 16; ++cx) {
            const bool dark = ((cx / 4) + (cy / 4)) % 2 == 0;
            const Uint32 c = dark ? SDL_MapRGBA(checker->format, 0, 0, 0, 255) : SDL_MapRGBA(checker->format, 255, 0, 255, 255);
            static_cast<Uint32*>(checker->pixels)[cy * checker->pitch / 4 + cx] = c;
        }
    // The empty name marks the placeholder; no recipe can take it, as nameless recipes are
    // skipped.
    place(checker, "");
    SDL_FreeSurface(checker);

    int made = 0;
    for (const auto& recipe : recipes["sprites"]) {
        const std::string name = recipe.is_object() ? recipe.value("name", "") : "";
        SDL_Surface* picture = nullptr;
        std::string error;
        if (name.empty()) error = "it has no \"name\"";
        else Rasterize(recipe, picture, error, fontFile_);
        if (!picture || !error.empty()) {
            Debug::LogError("The sprite recipe '" + name + "' is skipped: " + error + ".");
            if (picture) SDL_FreeSurface(picture);
            continue;
        }
        place(picture, name);
        Vector4 border;
        if (recipe.contains("border") && recipe["border"].is_array() && recipe["border"].size() == 4)
            border = Vector4(recipe["border"][0].get<float>(), recipe["border"][1].get<float>(),
                             recipe["border"][2].get<float>(), recipe["border"][3].get<float>());
        Sprite::Create(name, Vector2(static_cast<float>(picture->w), static_cast<float>(picture->h)),
                       Vector2(0.5f, 0.5f), 100.0f, border);
        SDL_FreeSurface(picture);
        ++made;
    }
    if (texture_) SDL_DestroyTexture(texture_);
    if (negative_) SDL_DestroyTexture(negative_);
    texture_ = SDL_CreateTextureFromSurface(renderer_, sheet);
    // The plain texture has already been copied from the sheet, so the sheet can be turned
    // negative in place; the other way round both textures would be negative.
    MakeNegative(sheet);
    negative_ = texture_ ? SDL_CreateTextureFromSurface(renderer_, sheet) : nullptr;
    SDL_FreeSurface(sheet);
    if (!texture_) {
        Debug::LogError(std::string("The sprite atlas texture was not made: ") + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    // Without its twin a negative face is drawn plain rather than not at all.
    if (negative_) SDL_SetTextureBlendMode(negative_, SDL_BLENDMODE_BLEND);
    SDL_Texture* negative = negative_ ? negative_ : texture_;
    regions_.clear();
    for (const auto& [name, rect] : placed) {
        if (name.empty()) placeholder_ = {texture_, negative, rect};
        else regions_[name] = {texture_, negative, rect};
    }
    return made;
}

SDL_Color SpriteAtlas::NegativeOf(SDL_Color color) {
    // Lightness as the mean of the channels: the inverse's mean is 255 minus it, so adding back the
    // difference puts the opposite hue at the original lightness.
    const int shift = 2 * ((color.r + color.g + color.b) / 3) - 255;
    // Each channel comes out as twice the mean minus itself. (200, 100, 60) has mean 120 and shift
    // -15, giving (40, 140, 180), whose mean is again 120. For strong colours the clamp can move
    // the mean.
    auto channel = [shift](Uint8 c) { return static_cast<Uint8>(std::clamp(255 - c + shift, 0, 255)); };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

void SpriteAtlas::MakeNegative(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x, p += 4) {
            if (p[3] == 0) continue;
            const SDL_Color negative = NegativeOf({p[0], p[1], p[2], p[3]});
            p[0] = negative.r;
            p[1] = negative.g;
            p[2] = negative.b;
        }
    }
}

int SpriteAtlas::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Parsing with exceptions off yields a discarded value on bad JSON. A failed read still builds
    // from an empty list, because Build also makes the placeholder that Find falls back on.
    const nlohmann::json recipes = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || recipes.is_discarded()) {
        Debug::LogError("No sprites: cannot read the sprite recipes '" + file.string() + "'.");
        return Build(nlohmann::json{{"sprites", nlohmann::json::array()}});
    }
    return Build(recipes);
}

// The returned reference is good until the next Build. Names already warned about are kept across
// builds, so a second Build does not repeat the warning.
const SpriteAtlas::Region& SpriteAtlas::Find(std::string_view name) {
    if (auto found = regions_.find(std::string(name)); found != regions_.end()) return found->second;
    if (!reported_.contains(name)) {
        reported_.emplace(name);
        Debug::LogWarning("The sprite '" + std::string(name) + "' has no recipe; a placeholder is drawn.");
    }
    return placeholder_;
}

}  // namespace engine
