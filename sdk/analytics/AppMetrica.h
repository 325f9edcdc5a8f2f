#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

// The analytics SDK as a desktop component: it buffers reported events and appends them as JSON
// lines (UTC time in ISO 8601, name, parameters) to analytics.jsonl in the game's data folder, on
// SendEventsBuffer, every 30 s of unscaled time and at quit. Each flush is one write of whole lines,
// so killing the game loses at most the unflushed buffer; should a kill cut that one write short,
// the next start removes the cut-off last line, so readers only ever meet whole lines.
//
// Add the component to an object that lives for the whole run; Instance() is it from its Awake on.
class AppMetrica : public engine::Behaviour {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // The shared instance; null until a component has awoken, and again once it is destroyed.
    static AppMetrica* Instance();

    float _flushInterval = 30.0f;  // unscaled seconds between automatic flushes
    size_t _maxBuffered = 10000;   // events kept while the file cannot be written; the oldest go first

    void ReportEvent(const std::string& name, const Parameters& parameters);
    // Writes the buffer to the file now. When the file cannot be written the events stay buffered
    // (with an error in the log) for the next flush.
    void SendEventsBuffer();

    size_t bufferedCount() const { return buffer_.size(); }
    // The file events go to: UserDataFolder()/analytics.jsonl.
    static std::string FileName() { return "analytics.jsonl"; }

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    std::vector<std::string> buffer_;  // one JSON line each, without its line break
    float sinceFlush_ = 0.0f;
};
