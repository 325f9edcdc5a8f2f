#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/ProcessState.h"

namespace Fenn {

// Notices changes of the screen's size (a turned phone, a resized window) once per frame.
class ScreenStatus : public engine::Behaviour {
public:
    static inline engine::Static<engine::Event<>> onResolutionChanged;

    // Width over height, and height over width, of the screen now.
    static float horizontalRatio();
    static float verticalRatio();

    void Awake() override;
    void Update() override;

private:
    int _currentWidth = 0;
    int _currentHeight = 0;
};

}  // namespace Fenn
