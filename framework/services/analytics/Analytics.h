#pragma once

#include <string>

#include "engine/core/Object.h"
#include "framework/core/Manager.h"
#include "framework/services/analytics/AnalyticsParameters.h"

namespace Fenn {

// The analytics front: named events with a few named parameters, handed to the backend chosen at
// boot (editor log, publisher and device SDK, or the web page's counter).
class Analytics : public Internal::Manager {
public:
    static constexpr const char* displayName = "Fenn Analytics";

    // The manager, once its backend has reported ready.
    static inline engine::Ref<Analytics> instance;

    // Hands the event to the backend. A missing dictionary means no parameters; the caller's dictionary
    // is never changed. Before the manager is ready the event is dropped with a warning.
    static void SendEvent(const std::string& eventName, const AnalyticsParameters* parameters = nullptr);

    // "Event sent: <name>" and one line "\n<parameter>: <value>" per parameter.
    static std::string EventText(const std::string& eventName, const AnalyticsParameters* parameters);

protected:
    std::string managerName() const override { return displayName; }
    void OnInitialized() override;
};

}  // namespace Fenn
