#pragma once

namespace engine {

// The size of the game's screen in pixels: the desktop window's portrait column (all of a portrait
// window), or the headless driver's virtual screen.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }

    // Driver side.
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    static void SetDpi(float dpi) { dpi_ = dpi; }

private:
    friend class Engine;
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float dpi_ = 160.0f;
};

}  // namespace engine
