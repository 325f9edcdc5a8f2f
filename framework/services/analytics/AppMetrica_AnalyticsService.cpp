/*
 * SendEvent copies the parameters, adds the day count and decides whether to flush;
 * SendCustomEvent turns the values into text and reports them. Calling SendCustomEvent directly
 * skips the day count, and flushes only if asked to.
 */
#include "framework/services/analytics/AppMetrica_AnalyticsService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "sdk/analytics/AppMetrica.h"

namespace Fenn {

// A stamp that was never saved gives none, just like one that cannot be read.
std::optional<int> AppMetrica_AnalyticsService::DaysSinceRegistration() {
    const Saves::ItemString* firstTime = Saves::String.Find(Key_Save::first_time);
    if (!firstTime) return std::nullopt;
    const std::optional<engine::DateTime> first = engine::DateTime::TryParse(firstTime->Value());
    if (!first) return std::nullopt;
    // Part days are cut toward zero: 2.9 days give 2. A clock set back 12 hours behind the stamp
    // gives 0, not -1.
    return static_cast<int>(std::trunc((engine::DateTime::Now() - *first).TotalDays()));
}

void AppMetrica_AnalyticsService::SendEvent(const std::string& key_analytics, const AnalyticsParameters* parameters) {
    const bool bSendEventsBuffer =
        std::find(_sendBufferEventKeys.begin(), _sendBufferEventKeys.end(), key_analytics) != _sendBufferEventKeys.end();
    // An event without parameters gets a dictionary of its own; the caller's is never touched.
    AnalyticsParameters withDays = parameters ? *parameters : AnalyticsParameters{};
    // Without a readable stamp the event still goes out, just without this parameter. The name is
    // appended without a search, so callers keep names unique by not passing it themselves.
    if (const std::optional<int> days = DaysSinceRegistration()) withDays.emplace_back(daysSinceRegKey, *days);
    SendCustomEvent(key_analytics, &withDays, bSendEventsBuffer);
}

void AppMetrica_AnalyticsService::SendCustomEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                                                  bool bSendEventsBuffer) {
    // Stands in for a null argument, and lives as long as the reference bound to it.
    const AnalyticsParameters none;
    const AnalyticsParameters& values = parameters ? *parameters : none;
    AppMetrica::Parameters texts;
    texts.reserve(values.size());
    for (const auto& [name, value] : values) texts.emplace_back(name, AnalyticsValueText(value));

    // Without an SDK instance the event is not kept for later, but the device log below is still
    // written if it is turned on.
    if (AppMetrica* sdk = AppMetrica::Instance()) {
        sdk->ReportEvent(eventName, texts);
        // Comes after the report, so that this event is part of what is flushed.
        if (bSendEventsBuffer) sdk->SendEventsBuffer();
    } else {
        engine::Debug::LogError("YandexMetrica instance is null");
    }
    if (!bLogEventsOnDevice) return;
    std::string line = "Event: " + eventName + " and params: ";
    for (const auto& [name, text] : texts) line += "\n" + name + ": " + text;
    engine::Debug::Log(line);
}

}  // namespace Fenn
