#pragma once

#include <string>

#include "engine/core/Object.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/analytics/AppMetrica_AnalyticsService.h"

namespace Fenn {

// The phone backend: every event goes to the device analytics SDK, and the start and end of each day
// also go to the publisher SDK.
class PublisherAnalyticsService : public AnalyticsService {
public:
    // Set by the scene builder.
    engine::Ref<AppMetrica_AnalyticsService> _analyticsService;

    bool supported() const override;
    void Initialize() override { InitCompleted(); }
    void SendEvent(const std::string& eventKey, const AnalyticsParameters* parameters) override;
};

}  // namespace Fenn
