/*
 * Forwards each event to the analytics component, if one is set, and then translates three level
 * events for the publisher SDK. A start becomes OnGameStarted with the level number, and a
 * completion or failure becomes OnGameFinished. Since forwarding comes first, a missing publisher
 * SDK or level number costs only the second step.
 */
#include "framework/services/analytics/PublisherAnalyticsService.h"

#include "engine/core/Debug.h"
#include "engine/core/Locale.h"
#include "framework/core/Environment.h"
#include "sdk/publisher/HVManager.h"

namespace Fenn {
namespace {

// The "level" parameter as a whole number: an int, or a text that reads as one.
std::optional<int> Level(const AnalyticsParameters* parameters) {
    const AnalyticsValue* value = parameters ? FindAnalyticsParameter(*parameters, "level") : nullptr;
    if (!value) return std::nullopt;
    // The int 7 and the text "7" both give 7; a float 7.0 or a bool gives none.
    if (const int* number = std::get_if<int>(value)) return *number;
    if (const std::string* text = std::get_if<std::string>(value)) return engine::Locale::Current().TryParseInt(*text);
    return std::nullopt;
}

}  // namespace

bool PublisherAnalyticsService::supported() const { return !Environment::editor; }

void PublisherAnalyticsService::SendEvent(const std::string& eventKey, const AnalyticsParameters* parameters) {
    if (_analyticsService) _analyticsService->SendEvent(eventKey, parameters);

    const bool started = eventKey == "level_started";
    const bool completed = eventKey == "level_completed";
    if (!started && !completed && eventKey != "level_failed") return;
    HV::HVManager* sdk = HV::HVManager::instance.Get();
    if (!sdk) {
        engine::Debug::LogWarning("PublisherAnalyticsService: the publisher SDK is not there; \"" + eventKey +
                                  "\" reached only the analytics SDK.");
        return;
    }
    // After the filter above, a key that is not a start is a completion or a failure, so completed
    // alone tells them apart. Neither needs a level number.
    if (!started) return sdk->OnGameFinished(completed, 0);
    const std::optional<int> level = Level(parameters);
    // No number is made up for a missing level: the publisher SDK is simply not told of this
    // start.
    if (!level) {
        engine::Debug::LogWarning("PublisherAnalyticsService: \"level_started\" without a whole-number \"level\".");
        return;
    }
    sdk->OnGameStarted(*level);
}

}  // namespace Fenn
