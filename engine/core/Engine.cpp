/*
 * Returns the process to its starting state in a fixed order: objects go first, so changes their
 * OnDisable and OnDestroy callbacks make to the clocks, input or screen are overwritten by the
 * later steps.
 */
#include "engine/core/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/Routines.h"

namespace engine {

void Engine::ResetProcessState() {
    detail::Lifecycle::Reset();
    detail::Routines::Reset();
    ProcessState::ResetAll();
    Time::Reset();
    Input::Reset();
    Screen::width_ = 540;
    Screen::height_ = 960;
    Screen::dpi_ = 160.0f;
    Application::inFrame_ = false;
    Application::quitRequested_ = false;
    Application::targetFrameRate = -1;
}

}  // namespace engine
