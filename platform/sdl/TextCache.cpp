/*
 * Keeps rendered lines of text as textures, and opened fonts, each under a key of what changes its
 * look. Get fills probe_ with the request, looks it up, and on a miss opens the font, lets Render
 * draw the surface and stores the texture. Render reads its text, size and style from probe_, so
 * it works only after Get has filled it. EndFrame is meant to run once a frame, as it advances the
 * count by which unused lines are dropped.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

// A collision costs only time, as the map compares whole keys as well.
size_t TextCache::KeyHash::operator()(const Key& key) const {
    size_t h = std::hash<std::string>()(key.text);
    h ^= (static_cast<size_t>(key.size) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
    h ^= (static_cast<size_t>(key.rgb) << 3) ^ static_cast<size_t>(key.style);
    h ^= (static_cast<size_t>(key.outlineRgba) * 31u) ^ (static_cast<size_t>(key.outline) << 40);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {}

// Has to run while the renderer still exists, because SDL frees a renderer's textures along with
// it.
TextCache::~TextCache() {
    Clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

bool TextCache::ok() { return Font(16, TTF_STYLE_NORMAL) != nullptr; }

TTF_Font* TextCache::Font(int pixelSize, int style, int outline) {
    // One failure is final: later calls return here instead of trying and logging again every
    // frame.
    if (failed_) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    // The low four bits hold the style, the bits above them the size, the upper half the outline:
    // size 16 in bold without outline gives 16 * 16 + 1 = 257.
    const long long key = (static_cast<long long>(outline) << 32) | (pixelSize * 16 + (style & 15));
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Debug::LogError(std::string("Text is not drawn: the font library did not start: ") + TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!font) {
        Debug::LogError("Text is not drawn: cannot open the font '" + fontFile_.string() + "': " + TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    TTF_SetFontStyle(font, style);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = font;
    return font;
}

// The glyphs in color over, when outlined, the same glyphs drawn outline-wide in outlineColor.
SDL_Surface* TextCache::Render(TTF_Font* font, SDL_Color color, int outline, Color32 outlineColor) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, probe_.text.c_str(), color);
    if (!glyphs || outline <= 0) return glyphs;
    TTF_Font* ringFont = Font(probe_.size, probe_.style, outline);
    SDL_Surface* ring = ringFont ? TTF_RenderUTF8_Blended(
                                       ringFont, probe_.text.c_str(),
                                       SDL_Color{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a})
                                 : nullptr;
    SDL_Surface* line = ring ? SDL_ConvertSurfaceFormat(ring, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (ring) SDL_FreeSurface(ring);
    if (!line) return glyphs;  // the plain glyphs rather than no text
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    // The outlined surface is larger by the outline on every side, so the plain glyphs are shifted
    // by it to sit in the middle of their ring.
    SDL_Rect at{outline, outline, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, line, &at);
    SDL_FreeSurface(glyphs);
    return line;
}

const TextCache::Line* TextCache::Get(std::string_view text, int pixelSize, Color32 color, int style,
                                      int outlinePixels, Color32 outlineColor) {
    if (text.empty() || !renderer_) return nullptr;
    probe_.text.assign(text);
    probe_.size = pixelSize;
    probe_.style = style;
    probe_.rgb = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    probe_.outline = std::max(0, outlinePixels);
    // Without an outline its colour is zeroed, so texts differing only in that unused colour share
    // a texture.
    probe_.outlineRgba = probe_.outline == 0 ? 0
                                             : (uint32_t{outlineColor.r} << 24) | (uint32_t{outlineColor.g} << 16) |
                                                   (uint32_t{outlineColor.b} << 8) | outlineColor.a;
    if (auto found = lines_.find(probe_); found != lines_.end()) {
        found->second.lastUsed = frame_;
        return &found->second.line;
    }
    TTF_Font* font = Font(pixelSize, style);
    if (!font) return nullptr;
    SDL_Surface* surface = Render(font, SDL_Color{color.r, color.g, color.b, 255}, probe_.outline, outlineColor);
    if (!surface) return nullptr;  // e.g. text of only zero-width characters
    Line line;
    line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    line.width = surface->w;
    line.height = surface->h;
    SDL_FreeSurface(surface);
    if (!line.texture) return nullptr;
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    ++created_;
    // The map's elements do not move when it grows, so the pointer handed out lasts until EndFrame
    // or Clear drops the line.
    auto [it, inserted] = lines_.emplace(probe_, Entry{line, frame_});
    return &it->second.line;
}

int TextCache::Measure(std::string_view text, int pixelSize, int style) {
    TTF_Font* font = Font(pixelSize, style);
    if (!font || text.empty()) return 0;
    int width = 0;
    int height = 0;
    // probe_ serves here as a buffer with the terminating zero that SDL_ttf needs; Get sets it
    // anew each time.
    probe_.text.assign(text);
    if (TTF_SizeUTF8(font, probe_.text.c_str(), &width, &height) != 0) return 0;
    return width;
}

int TextCache::LineHeight(int pixelSize, int style) {
    TTF_Font* font = Font(pixelSize, style);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

void TextCache::EndFrame(int framesKept) {
    ++frame_;
    for (auto it = lines_.begin(); it != lines_.end();) {
        // With 120 frames kept, a line last used at frame 10 goes when frame_ reaches 131.
        if (frame_ - it->second.lastUsed > framesKept) {
            SDL_DestroyTexture(it->second.line.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::Clear() {
    for (auto& [key, entry] : lines_) SDL_DestroyTexture(entry.line.texture);
    lines_.clear();
}

}  // namespace engine
