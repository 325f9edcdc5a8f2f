#pragma once

#include <string>

// The analytics events of a day: "level_started", "level_completed" and "level_failed", each with the
// 1-based day number as "level".
namespace LevelEvents {

void Send(const std::string& eventName, int dayNumber);

}  // namespace LevelEvents
