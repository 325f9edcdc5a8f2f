/*
 * Passes each log line to the registered sinks in the order they were added, or to stderr when
 * there are none. Log, LogWarning and LogError all go through Write. LogCapture is itself a sink:
 * it registers in its constructor, stores lines while it lives and unregisters in its destructor.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Debug::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
    // Never destroyed: objects torn down at exit may still log.
    static auto* sinks = new std::vector<SinkEntry>();
    return *sinks;
}

// Ids only count up, so a removed sink's id is not handed to a later one.
int nextSinkId = 1;

// Used for stderr only; sinks receive the type and the bare message.
const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning: return "warning: ";
        case LogType::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::Write(LogType type, std::string_view message) {
    auto& sinks = Sinks();
    if (sinks.empty()) {
        // The explicit length is needed because a string_view may lack a terminating null.
        std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
        return;
    }
    // Index loop over a stable count: a sink may add or remove sinks while it runs.
    const size_t count = sinks.size();
    for (size_t i = 0; i < count && i < sinks.size(); ++i) {
        // Copied because the sink may change the list, which could move or destroy the stored
        // function while it runs.
        auto sink = sinks[i].sink;
        sink(type, message);
    }
}

int Debug::AddSink(Sink sink) {
    const int id = nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

// An unknown id leaves the list as it is.
void Debug::RemoveSink(int id) {
    auto& sinks = Sinks();
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

// The sink holds this object's address, which is why a capture cannot be copied.
LogCapture::LogCapture()
    : sinkId_(Debug::AddSink([this](LogType type, std::string_view text) { lines_.push_back({type, std::string(text)}); })) {}

LogCapture::~LogCapture() { Debug::RemoveSink(sinkId_); }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : lines_) texts.push_back(line.text);
    return texts;
}

std::vector<std::string> LogCapture::Texts(LogType type) const {
    std::vector<std::string> texts;
    for (const auto& line : lines_)
        if (line.type == type) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Compares whole lines, not substrings, and Contains follows the same rule.
int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const auto& line : lines_)
        if (line.text == text) ++count;
    return count;
}

}  // namespace engine
