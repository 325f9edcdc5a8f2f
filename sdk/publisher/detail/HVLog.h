#pragma once

#include <deque>
#include <string>
#include <string_view>

// The SDK's log: every line goes to the engine log with the SDK's prefix, and the last few are kept
// for the debug window.
namespace HV::detail {

inline constexpr size_t kKeptLines = 6;

void Log(std::string_view message);
void LogWarning(std::string_view message);
// The most recent lines, oldest first (at most kKeptLines).
const std::deque<std::string>& RecentLines();
// Grows with every line written, so a view can tell when to refresh.
int LineCount();

}  // namespace HV::detail
