/*
 * Counts down a wait for each tick in _handlers and raises its event when the wait runs out.
 * Initialize publishes pointers to the ticks by key so that Find can hand them out, and OnDestroy
 * withdraws them.
 */
#include "framework/core/Repeater.h"

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace Fenn {
namespace {

[[maybe_unused]] const bool registered = engine::ProcessState::Register([] { Repeater::handlers.clear(); });

}  // namespace

void Repeater::RepeatInfo::SpendTime(float time) {
    _timeLeft -= time;
    // With a 1 s interval, 0.25 s left and a 1.5 s frame, the wait falls to -1.25; one tick fires
    // and a full 1 s starts again.
    if (_timeLeft < 0.0f) {
        _timeLeft = _timeInterval;
        onUpdate.Invoke();
    }
}

Repeater::RepeatInfo* Repeater::Find(std::string_view key) {
    const auto it = handlers.find(key);
    return it == handlers.end() ? nullptr : it->second;
}

void Repeater::Initialize() {
    for (RepeatInfo& info : _handlers) {
        const auto [it, added] = handlers.try_emplace(info.key(), &info);
        if (!added) {
            engine::Debug::LogError("Repeater: the tick \"" + info.key() +
                                    "\" is defined twice; listeners get the first one only.");
        }
    }
    InitCompleted();
}

void Repeater::Update() {
    const float elapsed = engine::Time::unscaledDeltaTime();
    for (RepeatInfo& info : _handlers) info.SpendTime(elapsed);
}

void Repeater::OnDestroy() {
    for (RepeatInfo& info : _handlers) {
        const auto it = handlers.find(info.key());
        // The key may belong to an earlier tick of the same name, so the entry is erased only if
        // it points to this one.
        if (it != handlers.end() && it->second == &info) handlers.erase(it);
    }
}

}  // namespace Fenn
