/*
 * Checks the small widget that displays the ads flag as a colour and the test counter as text. The
 * widget reads both items from the save store when it is shown, follows their change events while
 * active, and lets go of them when hidden. The store therefore has to be booted before the widget
 * is shown; the last test covers the opposite order.
 */
#include "framework/persistence/SavesCheck_Info.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

// Exact float comparison is enough here, since the expected colours are the engine's own constants
// and nothing is computed from them.
bool SameColor(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class SavesCheckInfo : public testing::FrameworkTest {
protected:
    // A widget built inactive, as in a scene, and shown once its fields are set.
    SavesCheck_Info* MakeWidget() {
        engine::GameObject* go = engine::GameObject::Create("SavesCheck");
        go->SetActive(false);
        auto* widget = go->AddComponent<SavesCheck_Info>();
        widget->_adsCheck = engine::GameObject::Create("Ads", go->transform())->AddComponent<engine::Image>();
        widget->_testCountValue =
            engine::GameObject::Create("Count", go->transform())->AddComponent<engine::Text>();
        go->SetActive(true);
        return widget;
    }
};

TEST_F(SavesCheckInfo, ShowsTheAdsFlagAndTheTestCounterAndFollowsThem) {
    // Integers stand on the first line of the record and booleans on the fourth, hence the three
    // line breaks between the two items.
    BootSaves("test: 4 | \n\n\nads: False | ");
    SavesCheck_Info* widget = MakeWidget();
    EXPECT_TRUE(SameColor(widget->_adsCheck->color(), engine::Color::red()));
    EXPECT_EQ(widget->_testCountValue->text(), "Счетчик = 4");

    Saves::Bool[Key_Save::ads_enabled].SetValue(true);
    EXPECT_TRUE(SameColor(widget->_adsCheck->color(), engine::Color::green()));
    Saves::Int[Key_Save::test_count].SetValue(12);
    EXPECT_EQ(widget->_testCountValue->text(), "Счетчик = 12");

    widget->gameObject()->SetActive(false);
    // The store moves on to 13 while the text stays at 12, and the listener count of zero shows
    // that hiding the widget really unsubscribed it.
    Saves::Int[Key_Save::test_count].SetValue(13);
    EXPECT_EQ(widget->_testCountValue->text(), "Счетчик = 12") << "hidden: not following";
    EXPECT_EQ(Saves::Int[Key_Save::test_count].onChanged.Count(), 0);
}

TEST_F(SavesCheckInfo, BeforeTheStoreHasItsItemsItSaysSoWithoutThrowing) {
    engine::LogCapture log;
    SavesCheck_Info* widget = nullptr;
    // There is no BootSaves in this test, so neither item is registered, and a plain lookup by key
    // would throw.
    EXPECT_NO_THROW(widget = MakeWidget());
    EXPECT_TRUE(log.Contains(
        "SavesCheck_Info on 'SavesCheck': the save store has not defined \"ads\" and \"test\" yet."));
    EXPECT_EQ(widget->_testCountValue->text(), "");
}

}  // namespace
}  // namespace Fenn
