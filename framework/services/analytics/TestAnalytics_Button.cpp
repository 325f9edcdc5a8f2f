/*
 * Sends, depending on _testType, either a plain event without parameters or a counter event
 * carrying the saved test count.
 */
#include "framework/services/analytics/TestAnalytics_Button.h"

#include <string>

#include "framework/persistence/Key_Event.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "framework/services/analytics/Analytics.h"

namespace Fenn {

void TestAnalytics_Button::OnClick() {
    if (_testType == TestType::Event) {
        Analytics::SendEvent(std::string(Key_Event::test_event));
        return;
    }
    // Find gives null when the counter has no save item, and the event then carries 0.
    const Saves::ItemInt* count = Saves::Int.Find(Key_Save::test_count);
    const AnalyticsParameters parameters = {
        {std::string(Key_Event::test_counter::value), count ? count->Value() : 0}};
    Analytics::SendEvent(std::string(Key_Event::test_counter::eventName), &parameters);
}

}  // namespace Fenn
