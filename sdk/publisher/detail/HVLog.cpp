/*
 * Forwards SDK messages to the engine's log with a prefix and keeps the latest ones, without it,
 * for the debug window.
 */
#include "sdk/publisher/detail/HVLog.h"

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"

namespace HV::detail {
namespace {

struct Book {
    std::deque<std::string> recent;
    int count = 0;
};
engine::Static<Book> book;

void Keep(std::string_view message) {
    book->recent.emplace_back(message);
    if (book->recent.size() > kKeptLines) book->recent.pop_front();
    // Keeps growing after the deque is full and its size has stopped changing, so the debug window
    // can still notice new lines.
    ++book->count;
}

}  // namespace

void Log(std::string_view message) {
    Keep(message);
    engine::Debug::Log("HV SDK: " + std::string(message));
}

void LogWarning(std::string_view message) {
    Keep(message);
    engine::Debug::LogWarning("HV SDK: " + std::string(message));
}

const std::deque<std::string>& RecentLines() { return book->recent; }
int LineCount() { return book->count; }

}  // namespace HV::detail
