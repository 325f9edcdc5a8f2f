/*
 * Raises and commits the saved counter whose value TestAnalytics_Button sends with its counter
 * event.
 */
#include "framework/services/analytics/IncreaseTestCount_Button.h"

#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

namespace Fenn {

void IncreaseTestCount_Button::OnClick() {
    Saves::ItemInt& count = Saves::Int[Key_Save::test_count];
    count.SetValue(count.Value() + 1);
    Saves::Commit();
}

}  // namespace Fenn
