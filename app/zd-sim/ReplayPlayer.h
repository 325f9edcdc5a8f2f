#pragma once

#include "app/zd-sim/Replay.h"
#include "platform/headless/HeadlessDriver.h"

namespace sim {

// Feeds a replay's inputs to the driver frame by frame, as the recording driver gave them, and runs
// the recorded number of frames.
void PlayReplay(const Replay& replay, engine::HeadlessDriver& driver);

}  // namespace sim
