#pragma once

#include "framework/core/ButtonHandler.h"

namespace Fenn {

// A debug button that sends one of the two test events.
class TestAnalytics_Button : public ButtonHandler {
public:
    enum class TestType { Event = 0, Counter = 1 };

    // Set by the scene builder.
    TestType _testType = TestType::Event;

protected:
    void OnClick() override;
};

}  // namespace Fenn
