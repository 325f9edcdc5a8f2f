/*
 * Compares the screen's size with the remembered one and raises onResolutionChanged when either
 * side differs. The ratios are worked out afresh on each call.
 */
#include "framework/core/ScreenStatus.h"

#include "engine/core/Screen.h"

namespace Fenn {

float ScreenStatus::horizontalRatio() {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

float ScreenStatus::verticalRatio() {
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
}

void ScreenStatus::Awake() {
    // Taking the starting size here keeps the first Update from reporting a change from 0 x 0.
    _currentWidth = engine::Screen::width();
    _currentHeight = engine::Screen::height();
}

void ScreenStatus::Update() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (width == _currentWidth && height == _currentHeight) return;
    _currentWidth = width;
    _currentHeight = height;
    onResolutionChanged->Invoke();
}

}  // namespace Fenn
