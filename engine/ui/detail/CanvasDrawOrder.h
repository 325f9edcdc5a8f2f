#pragma once

#include <cstdint>
#include <span>

#include "engine/ui/Canvas.h"

namespace engine::detail {

// The books of the UI: the enabled canvases and the draw order of their graphics, rebuilt on first
// use after the hierarchy (or a canvas's sorting) changed. Internal to the UI module.
class CanvasDrawOrder {
public:
    static void Register(Canvas* canvas);
    static void Unregister(Canvas* canvas);
    // Enabled canvases in the order they were enabled.
    static std::span<Canvas* const> canvases();

    static void MarkChanged();
    static std::span<const Canvas::DrawItem> Items();
    // Identifies the current build: a graphic's depth is valid when stamped with it.
    static uint64_t stamp();

private:
    static bool NeedsRebuild();
    static void Rebuild();
};

}  // namespace engine::detail
