#pragma once

#include <SDL.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace engine {

// The UI's pictures, drawn at start from recipes into one texture, so the game needs no art files.
//
// A recipe: {"name", "size": [w, h], "shape": "rect"|"rounded"|"circle"|"ring"|"star"|"triangle"|"glyph",
// "radius": px (rounded corners; ring thickness), "fill": "#rrggbb[aa]", "gradient": ["#top", "#bottom"],
// "outline": "#rrggbb[aa]", "outlineWidth": px, "glyph": "UTF-8 text", "glyphColor": "#rrggbb[aa]",
// "border": [left, bottom, right, top] (fixed margins for sliced drawing)}. Every recipe also
// registers an engine Sprite of that name and size, so the UI can size images by it.
class SpriteAtlas {
public:
    struct Region {
        SDL_Texture* texture = nullptr;
        SDL_Texture* negative = nullptr;  // the same picture in opposite hues at its own lightness
        SDL_Rect rect{};
    };

    SpriteAtlas(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Draws every recipe of {"sprites": [...]} into the atlas. Returns the sprites made; a broken
    // recipe logs an error naming it and is skipped.
    int Build(const nlohmann::json& recipes);
    int LoadFile(const std::filesystem::path& file);

    // The picture of a sprite name. A name without a recipe gives the placeholder (a loud checker
    // board) and logs once per name.
    const Region& Find(std::string_view name);
    bool Has(std::string_view name) const { return regions_.contains(std::string(name)); }
    size_t size() const { return regions_.size(); }

    // Pixels of one recipe (RGBA, rows from the top), exposed for tests. False for a bad recipe.
    // The negative twin of RGBA pixels, in place: each colour turned to its opposite hue, its lightness
    // kept, so dark lettering stays readable on a face that was light.
    static void MakeNegative(SDL_Surface* surface);
    static SDL_Color NegativeOf(SDL_Color color);
    static bool Rasterize(const nlohmann::json& recipe, SDL_Surface*& surface, std::string& error,
                          const std::filesystem::path& fontFile);

private:
    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* negative_ = nullptr;
    std::unordered_map<std::string, Region> regions_;
    Region placeholder_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
