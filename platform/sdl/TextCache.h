#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color32.h"

namespace engine {

// Text turned into textures, one texture per line of text at a size and colour, kept while it is
// drawn: re-rendering every label every frame halves the frame rate. Alpha is not part of the key;
// it is applied when the texture is drawn, so a fading label keeps its texture.
class TextCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // The font file is opened lazily, once per pixel size and style. A renderer of null only
    // measures (no textures).
    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The font opened (false logs once and every call draws nothing).
    bool ok();

    // The texture of one line of UTF-8 text (no line breaks). Null for empty text or when the font is
    // missing. style: TTF_STYLE_* bits. An outline of outlinePixels > 0 rings the glyphs in
    // outlineColor (its alpha kept in the texture) and makes the line that much larger on every side.
    const Line* Get(std::string_view text, int pixelSize, Color32 color, int style = TTF_STYLE_NORMAL,
                    int outlinePixels = 0, Color32 outlineColor = {});
    // Width in pixels of one line, without making a texture.
    int Measure(std::string_view text, int pixelSize, int style = TTF_STYLE_NORMAL);
    // The font's line height at a size.
    int LineHeight(int pixelSize, int style = TTF_STYLE_NORMAL);

    // Drops the textures that were not drawn during the last framesKept frames.
    void EndFrame(int framesKept = 120);
    void Clear();

    size_t size() const { return lines_.size(); }
    // Textures made since creation: the same text drawn again makes none.
    long long texturesCreated() const { return created_; }

private:
    struct Key {
        std::string text;
        int size;
        int style;
        uint32_t rgb;
        int outline;
        uint32_t outlineRgba;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        Line line;
        long long lastUsed;
    };

    TTF_Font* Font(int pixelSize, int style, int outline = 0);
    SDL_Surface* Render(TTF_Font* font, SDL_Color color, int outline, Color32 outlineColor);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    bool failed_ = false;
    std::map<long long, TTF_Font*> fonts_;  // by size, style and outline
    std::unordered_map<Key, Entry, KeyHash> lines_;
    long long frame_ = 0;
    long long created_ = 0;
    Key probe_;
};

}  // namespace engine
