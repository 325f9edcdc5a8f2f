#include "sdk/analytics/AppMetrica.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/prefs/DataFolder.h"

namespace {

engine::Static<engine::Ref<AppMetrica>> shared;

// The moment in UTC, ISO 8601 to the millisecond: 2026-12-25T01:02:03.456Z.
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

// Appends text to the file with one write. A write that lands only in part is cut back off, so the
// file never holds half a line. False, with the reason in the log, when nothing was kept.
bool AppendWhole(const std::filesystem::path& file, const std::string& text) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::Debug::LogError("Analytics SDK: cannot open " + file.string() + ": " + std::strerror(errno) +
                                "; the events stay buffered.");
        return false;
    }
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0;
    const ssize_t written = ::write(fd, text.data(), text.size());
    const bool whole = written == static_cast<ssize_t>(text.size());
    if (!whole) {
        const int reason = written < 0 ? errno : ENOSPC;
        if (written > 0 && sized) [[maybe_unused]]
            const int cut = ::ftruncate(fd, before.st_size);
        engine::Debug::LogError("Analytics SDK: cannot write " + file.string() + ": " +
                                std::strerror(reason) + "; the events stay buffered.");
    }
    ::close(fd);
    return whole;
}

// A kill in the middle of a large write can leave the last line cut short: cut it off, so the file
// holds whole lines only. The rest of the file is never touched.
void DropTornTail(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return;  // no file yet
    struct stat info {};
    off_t end = ::fstat(fd, &info) == 0 ? info.st_size : 0;
    off_t keep = end;
    char block[4096];
    while (keep > 0) {
        const off_t from =
            keep > static_cast<off_t>(sizeof block) ? keep - static_cast<off_t>(sizeof block) : 0;
        const ssize_t got = ::pread(fd, block, static_cast<size_t>(keep - from), from);
        if (got <= 0) break;
        ssize_t i = got;
        while (i > 0 && block[i - 1] != '\n') --i;
        if (i > 0) {
            keep = from + i;
            break;
        }
        keep = from;
    }
    if (keep < end) {
        if (::ftruncate(fd, keep) == 0)
            engine::Debug::LogWarning("Analytics SDK: " + file.string() +
                                      " ended in a cut-off line; it was removed.");
        else
            engine::Debug::LogError("Analytics SDK: cannot cut the broken last line of " + file.string() +
                                    ": " + std::strerror(errno));
    }
    ::close(fd);
}

}  // namespace

AppMetrica* AppMetrica::Instance() { return shared->Get(); }

void AppMetrica::Awake() {
    if (Instance() && Instance() != this)
        engine::Debug::LogWarning("Analytics SDK: a second instance replaces the first.");
    *shared = this;
    DropTornTail(engine::UserDataFolder() / FileName());
}

void AppMetrica::ReportEvent(const std::string& name, const Parameters& parameters) {
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["name"] = name;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) values[key] = value;
    line["parameters"] = std::move(values);
    // Outside text may not be valid UTF-8: such bytes are replaced rather than refused.
    buffer_.push_back(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (buffer_.size() > _maxBuffered) {
        buffer_.erase(buffer_.begin());
        engine::Debug::LogWarning("Analytics SDK: the buffer is full; the oldest event is dropped.");
    }
}

void AppMetrica::SendEventsBuffer() {
    if (buffer_.empty()) return;
    std::string text;
    for (const std::string& line : buffer_) {
        text += line;
        text += '\n';
    }
    if (AppendWhole(engine::UserDataFolder() / FileName(), text)) buffer_.clear();
}

void AppMetrica::Update() {
    sinceFlush_ += engine::Time::unscaledDeltaTime();
    if (sinceFlush_ < _flushInterval) return;
    sinceFlush_ = 0.0f;
    SendEventsBuffer();
}

void AppMetrica::OnApplicationQuit() { SendEventsBuffer(); }

void AppMetrica::OnDestroy() {
    SendEventsBuffer();
    if (Instance() == this) *shared = nullptr;
}
