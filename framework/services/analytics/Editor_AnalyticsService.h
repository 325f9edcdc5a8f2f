#pragma once

#include <string>

#include "framework/services/analytics/AnalyticsService.h"

namespace Fenn {

// Writes every event to the editor log instead of sending it anywhere.
class Editor_AnalyticsService : public AnalyticsService {
public:
    // Set by the scene builder: whether a build may use it.
    bool _useInBuild = false;

    bool supported() const override { return _useInBuild; }
    void Initialize() override { InitCompleted(); }
    void SendEvent(const std::string& eventKey, const AnalyticsParameters* parameters) override;
};

}  // namespace Fenn
