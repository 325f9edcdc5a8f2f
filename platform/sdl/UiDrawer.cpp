/*
 * Draws the UI through SDL, one graphic after another in the order Canvas::drawOrder gives. Draw
 * turns each graphic's rectangle into a Quad with Corners, sets the clip and hands it to DrawText,
 * DrawImage or a plain patch. Places inside a Quad are fractions counted from its lower left,
 * which At converts to window pixels, so patches follow a rotated or scaled rectangle. A Quad's
 * corners are window pixels with y down, but its width and height stay in canvas units.
 * windowHeight_ must be set before Corners runs.
 */
#include "platform/sdl/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

SDL_Color ToSdl(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

int TtfStyle(FontStyle style) {
    switch (style) {
        case FontStyle::Bold: return TTF_STYLE_BOLD;
        case FontStyle::Italic: return TTF_STYLE_ITALIC;
        case FontStyle::BoldAndItalic: return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        default: return TTF_STYLE_NORMAL;
    }
}

// The text as shown: rich-text tags take no room and are not drawn.
std::string StripTags(const std::string& text) {
    if (text.find('<') == std::string::npos) return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            // A '<' opens a tag only when a letter or slash follows and a '>' comes later:
            // "<b>Hi</b>" becomes "Hi", while "1 < 2" and "<3" stay as typed.
            if (close != std::string::npos && close > i + 1 &&
                (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/')) {
                i = close;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Where a ray from centre at angle leaves the unit square.
Vector2 EdgePoint(Vector2 centre, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // The nearest side hit ends the ray, so the smallest t wins; a direction almost parallel to a
    // side skips it, as the division would blow up. From (0.5, 0.5) at 45 degrees both candidates
    // are 0.707, which gives (1, 1).
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.0f - centre.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -centre.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - centre.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -centre.y / dy);
    return {centre.x + dx * t, centre.y + dy * t};
}

// A light rainbow colour at that hue (degrees, any range).
SDL_Color Rainbow(float hue, float alpha) {
    // The double fmod brings negative hues into range: -30 becomes 330, then 5.5 sixths of the
    // wheel. That is sector 5 with x = 0.5, so full red, no green and half blue before the white
    // is mixed in.
    hue = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
    const int sector = static_cast<int>(hue) % 6;
    const float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    constexpr float kPastel = 0.3f;  // mixed with white
    const float* c = rgb[sector];
    return ToSdl(Color(kPastel + (1 - kPastel) * c[0], kPastel + (1 - kPastel) * c[1], kPastel + (1 - kPastel) * c[2],
                       alpha));
}

}  // namespace

UiDrawer::UiDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& text)
    : renderer_(renderer), atlas_(atlas), text_(text), spotlight_(renderer) {}

void UiDrawer::InstallTextMeasure() {
    // The hook captures the cache rather than the drawer, so it is the cache that must outlive
    // every later measurement.
    TextCache* cache = &text_;
    Text::SetLineMeasure([cache](std::string_view line, int size, FontStyle style) {
        return static_cast<float>(cache->Measure(line, size, TtfStyle(style)));
    });
}

// False means there is nothing to draw: no rectangle, a corner at or behind the camera, or an
// empty size. The drawing methods divide by quad.width and quad.height and rely on that last test.
bool UiDrawer::Corners(const Graphic& graphic, Quad& quad) const {
    const RectTransform* rt = graphic.rectTransform();
    if (!rt) return false;
    Vector3 world[4];
    rt->GetWorldCorners(world);
    const Canvas* canvas = graphic.canvas();
    const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    // Corners of an overlay canvas are taken as screen coordinates already, so it gets no camera.
    // A world-space canvas without its own camera falls back to the main one.
    const Camera* camera = root && root->renderMode != RenderMode::ScreenSpaceOverlay ? root->worldCamera.Get() : nullptr;
    if (root && root->renderMode == RenderMode::WorldSpace && !camera) camera = Camera::main();
    for (int i = 0; i < 4; ++i) {
        Vector3 p = world[i];
        if (camera) {
            p = camera->WorldToScreenPoint(p);
            if (p.z <= 0.0f) return false;
        }
        // Screen y counts up, SDL's counts down: in a window 720 high, 700 becomes 20.
        quad.corner[i] = {p.x, static_cast<float>(windowHeight_) - p.y};
    }
    const Rect r = rt->rect();
    quad.width = r.width;
    quad.height = r.height;
    return quad.width > 0.0f && quad.height > 0.0f;
}

// A point of the quad at fractions u (left to right) and v (bottom to top).
Vector2 UiDrawer::At(const Quad& quad, float u, float v) const {
    // Corners 0, 1 and 3 are lower left, upper left and lower right. Corner 2 is not read: the
    // quad is treated as a parallelogram.
    const Vector2 bl = quad.corner[0];
    const Vector2 right = quad.corner[3] - bl;
    const Vector2 up = quad.corner[1] - bl;
    return bl + right * u + up * v;
}

void UiDrawer::DrawPatch(SDL_Texture* texture, const Quad& quad, float u0, float v0, float u1, float v1, float s0,
                         float t0, float s1, float t1, SDL_Color color) {
    // Collapsed patches are dropped here, which lets the sliced and filled cases pass empty strips
    // without checking.
    if (u1 <= u0 || v1 <= v0) return;
    const Vector2 p[4] = {At(quad, u0, v0), At(quad, u0, v1), At(quad, u1, v1), At(quad, u1, v0)};
    const float tex[4][2] = {{s0, t0}, {s0, t1}, {s1, t1}, {s1, t0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, color, {tex[i][0], tex[i][1]}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

// Draws the filled part as thin triangles from the centre of the sweep to the border of the unit
// square. Angles are measured in that square, before At stretches it over the rectangle. The
// texture size members are divided by here, so DrawPicture sets them before the call.
void UiDrawer::DrawRadial(const Image& image, const Quad& quad, SDL_Texture* texture, const SDL_Rect& source,
                          SDL_Color color) {
    const float amount = image.fillAmount();
    if (amount <= 0.0f) return;
    const int origin = std::clamp(image.fillOrigin, 0, 3);
    Vector2 centre{0.5f, 0.5f};
    float sweep = 2.0f * kPi;
    float start = 0.0f;  // the clockwise start, counter-clockwise angles from +x
    if (image.fillMethod == Image::FillMethod::Radial360) {
        const float starts[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // bottom, right, top, left
        start = starts[origin];
    } else if (image.fillMethod == Image::FillMethod::Radial180) {
        const Vector2 centres[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        const float inward[4] = {0.5f * kPi, 0.0f, -0.5f * kPi, kPi};
        centre = centres[origin];
        sweep = kPi;
        // Half a turn around the middle of one side. Origin 0 sits at the bottom centre looking up
        // (90 degrees), so clockwise it starts at 180, on the left, and ends at 0, on the right.
        start = inward[origin] + 0.5f * kPi;
    } else {
        const Vector2 centres[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        const float diagonal[4] = {0.25f * kPi, -0.25f * kPi, -0.75f * kPi, 0.75f * kPi};
        centre = centres[origin];
        sweep = 0.5f * kPi;
        // A quarter turn in one corner, starting 45 degrees counter-clockwise of the diagonal:
        // origin 0, the lower left, starts at 90 degrees, along the left side.
        start = diagonal[origin] + 0.25f * kPi;
    }
    const float direction = image.fillClockwise ? -1.0f : 1.0f;
    // Counter-clockwise fills begin at the other end of the same sweep: the quarter above then
    // runs from 0 up to 90.
    if (!image.fillClockwise) start -= sweep;
    // Slices of at most 4 degrees, so half of a full turn takes about 45. The outer edge of a
    // slice is straight and cuts across a corner of the square it spans; thin slices keep that
    // small.
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * sweep / (kPi / 45.0f))));
    vertices_.clear();
    auto push = [&](Vector2 n) {
        const Vector2 p = At(quad, n.x, n.y);
        const float s = (source.x + n.x * source.w) / static_cast<float>(textureWidth_);
        const float t = (source.y + (1.0f - n.y) * source.h) / static_cast<float>(textureHeight_);
        vertices_.push_back({{p.x, p.y}, color, {s, t}});
    };
    for (int i = 0; i < steps; ++i) {
        const float a0 = start + direction * amount * sweep * static_cast<float>(i) / steps;
        const float a1 = start + direction * amount * sweep * static_cast<float>(i + 1) / steps;
        push(centre);
        push(EdgePoint(centre, a0));
        push(EdgePoint(centre, a1));
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

UiDrawer::Finish UiDrawer::FinishOf(const Image& image) {
    const Material* material = image.material().get();
    if (!material || material->shaderKeywords().empty()) return Finish::Regular;
    if (material->IsKeywordEnabled("_EDITION_POLYCHROME")) return Finish::Polychrome;
    if (material->IsKeywordEnabled("_EDITION_NEGATIVE")) return Finish::Negative;
    return Finish::Regular;
}

void UiDrawer::DrawImage(const Image& image, const Quad& quad) {
    if (SpotlightDrawer::Draws(image.material().get())) {
        // Corner 1 is the upper left and corner 3 the lower right; the two span an upright
        // rectangle, the only kind SpotlightDrawer draws.
        const SDL_FRect rect{quad.corner[1].x, quad.corner[1].y, quad.corner[3].x - quad.corner[1].x,
                             quad.corner[3].y - quad.corner[1].y};
        spotlight_.Draw(*image.material(), rect, image.drawColor());
        return;
    }
    const Finish finish = FinishOf(image);
    DrawPicture(image, quad, finish == Finish::Negative);
    if (finish == Finish::Polychrome) DrawShine(image, quad);
}

// A band of rainbow light across the face, leaning with it: "_Rotation" (the face's tilt, about -0.5
// to 0.5 each way) moves the band from one side to the other, so it sweeps as the card sways.
void UiDrawer::DrawShine(const Image& image, const Quad& quad) {
    static constexpr int kRotationId = Material::PropertyToID("_Rotation");
    const float alpha = std::clamp(image.drawColor().a, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    const Vector4 tilt = image.material()->GetVector(kRotationId);
    // The factors push the band's middle past the sides at full tilt: x = 0.5 with y = 0 gives 0.5
    // + 0.7 = 1.2, clamped to 1.1, just off the face.
    const float centre = std::clamp(0.5f + 1.4f * tilt.x + 0.6f * tilt.y, -0.1f, 1.1f);
    constexpr float kHalfWidth = 0.22f;
    constexpr float kSlant = 0.25f;  // the band leans: its top is this much further right
    constexpr int kRows = kShineRows;
    // The band stops short of the face's top and bottom edges, clear of its rounded corners.
    constexpr float kInset = 0.04f;
    const float hueStart = 360.0f * (0.5f + tilt.y);
    int n = 0;
    // Each row has three vertices, the outer two clear and the middle one lit, so shine_ must hold
    // 3 * (kRows + 1) of them.
    for (int row = 0; row <= kRows; ++row) {
        const float v = kInset + (1.0f - 2.0f * kInset) * static_cast<float>(row) / kRows;
        const float middle = centre + kSlant * (v - 0.5f);
        const SDL_Color lit = Rainbow(hueStart + 300.0f * v, 0.6f * alpha);
        const SDL_Color clear{lit.r, lit.g, lit.b, 0};
        const float us[3] = {std::clamp(middle - kHalfWidth, 0.0f, 1.0f), std::clamp(middle, 0.0f, 1.0f),
                             std::clamp(middle + kHalfWidth, 0.0f, 1.0f)};
        for (int column = 0; column < 3; ++column) {
            const Vector2 p = At(quad, us[column], v);
            // Faded towards the edges of the band; a band pushed past the face's side fades out there.
            const bool inside = us[column] > 0.0f && us[column] < 1.0f;
            shine_[n++] = {{p.x, p.y}, column == 1 && inside ? lit : clear, {0.0f, 0.0f}};
        }
    }
    static constexpr std::array<int, kRows * 12> kIndices = [] {
        std::array<int, kRows * 12> indices{};
        int i = 0;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < 2; ++column) {
                const int a = row * 3 + column;
                const int b = a + 3;
                for (const int corner : {a, b, b + 1, a, b + 1, a + 1}) indices[i++] = corner;
            }
        return indices;
    }();
    SDL_RenderGeometry(renderer_, nullptr, shine_.data(), n, kIndices.data(), static_cast<int>(kIndices.size()));
}

void UiDrawer::DrawPicture(const Image& image, const Quad& quad, bool negative) {
    SDL_Color color = ToSdl(image.drawColor());
    if (color.a == 0) return;
    SDL_Texture* texture = nullptr;
    SDL_Rect source{0, 0, 1, 1};
    Vector4 border;
    // A plain colour's negative is made here, a sprite's is the atlas's twin.
    if (negative && !image.sprite()) color = SpriteAtlas::NegativeOf(color);
    if (image.sprite()) {
        const SpriteAtlas::Region& region = atlas_.Find(image.sprite()->name());
        texture = negative ? region.negative : region.texture;
        source = region.rect;
        border = image.sprite()->border();
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth_, &textureHeight_);
    }
    const float tw = static_cast<float>(textureWidth_);
    const float th = static_cast<float>(textureHeight_);
    // Fractions of the picture become fractions of the whole texture: the middle of a region 64
    // wide at x = 128 in a texture 2048 wide is (128 + 32) / 2048 = 0.078.
    auto s = [&](float fraction) { return texture ? (source.x + fraction * source.w) / tw : 0.0f; };
    // v counts up from the bottom; texture rows count down from the top.
    auto t = [&](float fraction) { return texture ? (source.y + (1.0f - fraction) * source.h) / th : 0.0f; };

    if (image.type == Image::Type::Filled) {
        if (image.fillMethod == Image::FillMethod::Horizontal || image.fillMethod == Image::FillMethod::Vertical) {
            const Rect full = image.rectTransform()->rect();
            const Rect part = image.filledRect();
            // The texture is cut by the same fractions as the rectangle, so a half-filled bar
            // shows half the picture instead of squeezing all of it.
            const float u0 = (part.xMin() - full.xMin()) / full.width;
            const float u1 = (part.xMax() - full.xMin()) / full.width;
            const float v0 = (part.yMin() - full.yMin()) / full.height;
            const float v1 = (part.yMax() - full.yMin()) / full.height;
            DrawPatch(texture, quad, u0, v0, u1, v1, s(u0), t(v0), s(u1), t(v1), color);
        } else {
            DrawRadial(image, quad, texture, source, color);
        }
        return;
    }
    const bool sliced = image.type == Image::Type::Sliced && texture &&
                        (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0);
    if (!sliced) {
        DrawPatch(texture, quad, 0, 0, 1, 1, s(0), t(0), s(1), t(1), color);
        return;
    }
    // Nine patches: the corners keep their pixel size (in canvas units), the middle stretches.
    const float sx[4] = {0, border.x / source.w, 1 - border.z / source.w, 1};
    const float sy[4] = {0, border.y / source.h, 1 - border.w / source.h, 1};
    // The same border has two shares, one of the source and one of the rectangle: 16 pixels are
    // 0.25 of a source 64 wide, but at one pixel per unit only 0.08 of a rectangle 200 wide.
    const float ppu = std::max(0.0001f, image.pixelsPerUnit());
    float ux[4] = {0, border.x / ppu / quad.width, 1 - border.z / ppu / quad.width, 1};
    float vy[4] = {0, border.y / ppu / quad.height, 1 - border.w / ppu / quad.height, 1};
    // A rectangle smaller than its borders shrinks them evenly.
    if (ux[1] > ux[2]) ux[1] = ux[2] = ux[1] / (ux[1] + (1 - ux[2])) ;
    // With a bottom share of 0.9 and a top share of 0.6, vy[2] is 0.4 and both cuts move to 0.9 /
    // 1.5 = 0.6; the middle row is then empty and DrawPatch drops it.
    if (vy[1] > vy[2]) vy[1] = vy[2] = vy[1] / (vy[1] + (1 - vy[2]));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i == 1 && j == 1 && !image.fillCenter) continue;
            else DrawPatch(texture, quad, ux[i], vy[j], ux[i + 1], vy[j + 1], s(sx[i]), t(sy[j]), s(sx[i + 1]),
                           t(sy[j + 1]), color);
}

void UiDrawer::DrawText(const Text& text, const Quad& quad) {
    const Color drawColor = text.drawColor();
    if (drawColor.a <= 0.0f || text.text().empty()) return;
    // Canvas units to window pixels along the rectangle (the canvas's scale factor, in effect).
    const float scale = (quad.corner[3] - quad.corner[0]).magnitude() / quad.width;
    const int size = text.fontSizeForRendering();
    // Glyphs are rendered at window size, so they are not blurred by stretching: 400 units that
    // cover 600 pixels give scale 1.5, and size 20 becomes 30 pixels.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
    const int style = TtfStyle(text.fontStyle);
    const std::string visible = text.supportRichText ? StripTags(text.text()) : text.text();
    const bool wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;

    lines_.clear();
    size_t start = 0;
    // The <= lets text that ends in a line break give a last empty line. Empty lines draw nothing
    // but keep their height.
    while (start <= visible.size()) {
        size_t end = visible.find('\n', start);
        if (end == std::string::npos) end = visible.size();
        const std::string_view paragraph(visible.data() + start, end - start);
        if (!wrap) {
            lines_.emplace_back(paragraph);
        } else {
            std::string line;
            size_t cursor = 0;
            while (cursor < paragraph.size()) {
                // The piece up to wordEnd starts with the spaces before the word, so they count in
                // the measured width.
                size_t wordEnd = paragraph.find(' ', paragraph.find_first_not_of(' ', cursor));
                if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
                const std::string candidate = line + std::string(paragraph.substr(cursor, wordEnd - cursor));
                // Both widths are in canvas units, before the window's scale is applied. A word
                // too wide for the rectangle is not split: an empty line takes any piece.
                if (!line.empty() && text_.Measure(candidate, size, style) > quad.width) {
                    lines_.push_back(line);
                    const size_t wordStart = paragraph.find_first_not_of(' ', cursor);
                    line = std::string(paragraph.substr(wordStart, wordEnd - wordStart));
                } else {
                    line = candidate;
                }
                cursor = wordEnd;
            }
            lines_.push_back(line);
        }
        start = end + 1;
    }

    const float lineHeight = text.LineHeight(size);
    const float total = lineHeight * static_cast<float>(lines_.size());
    const float hx = HorizontalFraction(text.alignment);
    // With a height of 100, lines totalling 60 and a fraction of 0.5, the block starts at 20; at
    // that fraction taller text gets a negative start and spills evenly over both ends.
    const float vyTop = VerticalFractionFromTop(text.alignment);
    // Fractions of the rectangle, from its top, where the block of lines starts.
    const float blockTop = (quad.height - total) * vyTop;
    const SDL_Color color = ToSdl(drawColor);
    // The outline is baked into the line's texture (its own alpha included), so a fading text fades
    // its ring with it.
    int outlinePixels = 0;
    Color32 outlineColor;
    const Outline* outline = text.GetComponent<Outline>();
    if (outline && outline->isActiveAndEnabled() && outline->width() > 0.0f) {
        outlinePixels = std::max(1, static_cast<int>(std::lround(outline->width() * scale)));
        const SDL_Color ring = ToSdl(outline->effectColor);
        outlineColor = {ring.r, ring.g, ring.b, ring.a};
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
        const float lineTop = blockTop + lineHeight * static_cast<float>(i);
        // Half a unit of slack keeps rounding from dropping a line that just fits. Later lines lie
        // lower still, so the loop can stop.
        if (text.verticalOverflow == VerticalWrapMode::Truncate && lineTop + lineHeight > quad.height + 0.5f) break;
        const TextCache::Line* line =
            text_.Get(lines_[i], pixelSize, {color.r, color.g, color.b, 255}, style, outlinePixels, outlineColor);
        if (!line) continue;
        const float w = static_cast<float>(line->width) / scale;
        const float h = static_cast<float>(line->height) / scale;
        const float left = (quad.width - w) * hx;
        // The texture can be taller than the line, for example through its outline, so it is
        // centred: 28 high in a line of 24 starts 2 above it.
        const float top = lineTop + (lineHeight - h) * 0.5f;
        const float u0 = left / quad.width;
        const float u1 = (left + w) / quad.width;
        const float v1 = 1.0f - top / quad.height;
        const float v0 = 1.0f - (top + h) / quad.height;
        DrawPatch(line->texture, quad, u0, v0, u1, v1, 0, 1, 1, 0, color);
    }
}

void UiDrawer::Draw(int windowHeight) {
    windowHeight_ = windowHeight;
    bool clipped = false;
    for (const Canvas::DrawItem& item : Canvas::drawOrder()) {
        const Graphic& graphic = *item.graphic;
        Quad quad;
        if (!Corners(graphic, quad)) continue;
        Rect clip;
        // Clip rectangles are applied to overlay canvases only, as they are read as window pixels
        // with y up. Their yMax gives SDL's top: in a window 720 high, 600 becomes 120.
        const bool overlay = !item.sortingCanvas || item.sortingCanvas->renderMode == RenderMode::ScreenSpaceOverlay;
        if (overlay && graphic.GetClipRect(clip)) {
            if (clip.width <= 0.0f || clip.height <= 0.0f) continue;
            const SDL_Rect r{static_cast<int>(std::floor(clip.xMin())),
                             static_cast<int>(std::floor(windowHeight - clip.yMax())),
                             static_cast<int>(std::ceil(clip.width)), static_cast<int>(std::ceil(clip.height))};
            SDL_RenderSetClipRect(renderer_, &r);
            clipped = true;
        } else if (clipped) {
            // The clip stays set in the renderer between graphics, so it is lifted at the first
            // one without a clip; the flag avoids needless resets.
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipped = false;
        }
        if (const auto* text = dynamic_cast<const Text*>(&graphic)) DrawText(*text, quad);
        else if (const auto* image = dynamic_cast<const Image*>(&graphic)) DrawImage(*image, quad);
        else DrawPatch(nullptr, quad, 0, 0, 1, 1, 0, 0, 0, 0, ToSdl(graphic.drawColor()));
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine
