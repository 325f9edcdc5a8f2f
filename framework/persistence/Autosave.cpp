/*
 * Commits the saves at a regular interval and whenever the application pauses, loses focus or
 * quits, but not before startup has loaded.
 */
#include "framework/persistence/Autosave.h"

#include "engine/core/Time.h"
#include "framework/core/Startup.h"
#include "framework/persistence/Saves.h"

namespace Fenn {
namespace {

void CommitOnceBooted() {
    if (Startup::loaded()) Saves::Commit();
}

}  // namespace

void Autosave::Start() { _timeToAutosave = _autosaveTimeInterval; }

void Autosave::Update() {
    if (!Startup::loaded()) return;
    // Unscaled time keeps the interval running at its normal pace when game time is slowed or
    // stopped.
    _timeToAutosave -= engine::Time::unscaledDeltaTime();
    if (_timeToAutosave < 0.0f) {
        _timeToAutosave = _autosaveTimeInterval;
        Saves::Commit();
    }
}

void Autosave::OnApplicationPause(bool paused) {
    if (paused) CommitOnceBooted();
}

void Autosave::OnApplicationFocus(bool focused) {
    if (!focused) CommitOnceBooted();
}

void Autosave::OnApplicationQuit() { CommitOnceBooted(); }

}  // namespace Fenn
