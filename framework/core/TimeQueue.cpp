/*
 * Recomputes the time scale and the audio pause from the whole request list after each addition or
 * removal, so requests may end in a different order than they began.
 */
#include "framework/core/TimeQueue.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace Fenn {
namespace {

[[maybe_unused]] const bool registered = engine::ProcessState::Register([] { TimeQueue::timeChanges.clear(); });

}  // namespace

void TimeQueue::AddChange(TimeType timeType) {
    timeChanges.push_back(timeType);
    Update();
}

void TimeQueue::RemoveChange(TimeType timeType) {
    const auto it = std::find(timeChanges.begin(), timeChanges.end(), timeType);
    if (it != timeChanges.end()) timeChanges.erase(it);
    Update();
}

void TimeQueue::Update() {
    engine::AudioListener::SetPause(false);
    // The first type in the table that has a request wins: with Fast and PauseSlow active the
    // scale is 0.3, and it goes to 2 once PauseSlow is removed.
    for (const auto& [type, scale] : priorityTimeScales) {
        if (std::find(timeChanges.begin(), timeChanges.end(), type) == timeChanges.end()) continue;
        engine::Time::timeScale = scale;
        if (type == TimeType::StopAll) engine::AudioListener::SetPause(true);
        return;
    }
    engine::Time::timeScale = 1.0f;
}

}  // namespace Fenn
