#include "framework/core/FPS.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Fenn {

void FPS::Update() {
    ++_frameCount;
    // Real time: a paused or slowed game still shows how fast frames come.
    _tickTimeLeft -= engine::Time::unscaledDeltaTime();
    if (_tickTimeLeft >= 0.0f) return;

    _tickTimeLeft = 1.0f;
    if (_text) {
        _text->SetText(fmt::format("{}", _frameCount));
    } else if (!reportedMissingText_) {
        reportedMissingText_ = true;
        engine::Debug::LogError("FPS on '" + gameObject()->name +
                                "' has no label to show the frame rate in.");
    }
    _frameCount = 0;
}

}  // namespace Fenn
