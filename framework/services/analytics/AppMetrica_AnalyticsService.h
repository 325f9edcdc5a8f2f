#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/services/analytics/AnalyticsParameters.h"

namespace Fenn {

// Hands events to the device analytics SDK, adding the player's whole days since the first launch.
class AppMetrica_AnalyticsService : public engine::Behaviour {
public:
    static constexpr const char* daysSinceRegKey = "days since reg";

    // Set by the scene builder: events after which the SDK's buffer is written at once.
    std::vector<std::string> _sendBufferEventKeys;
    // Also write every event to the device log.
    bool bLogEventsOnDevice = false;

    // The caller's parameters are copied, never changed.
    void SendEvent(const std::string& key_analytics, const AnalyticsParameters* parameters);
    void SendCustomEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                         bool bSendEventsBuffer = false);

    // Whole days from the first-launch stamp (the save item ft) to now; none when it does not read as
    // a date and time.
    static std::optional<int> DaysSinceRegistration();
};

}  // namespace Fenn
