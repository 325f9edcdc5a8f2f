/*
 * Checks a toggle's state, its check mark and its change reports, first alone and then in a group.
 * Taps and SetIsOn report only a real change, while SetIsOnWithoutNotify updates the state and the
 * mark silently.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class Toggles : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing::MakeEventSystem();
        canvas = testing::MakeCanvas();
    }
    // Builds a background that takes the taps, with a check mark as its child. The listener keeps
    // the pointer, so the list must outlive any change of the toggle; null means no recording.
    Toggle* MakeToggle(const Rect& r, std::vector<bool>* changes) {
        Image* background = testing::MakeImage(canvas->transform(), "Toggle", r);
        auto* toggle = background->gameObject()->AddComponent<Toggle>();
        toggle->graphic = testing::MakeImage(background->transform(), "Check", {0, 0, 10, 10});
        // Keeps the mark out of pointer hits, so that the background is what gets hit.
        toggle->graphic->raycastTarget = false;
        if (changes) toggle->onValueChanged.AddListener([changes](bool on) { changes->push_back(on); });
        return toggle;
    }
    Canvas* canvas = nullptr;
};

TEST_F(Toggles, ReportsChangesOnlyAndCanBeSetQuietly) {
    std::vector<bool> changes;
    Toggle* toggle = MakeToggle({0, 0, 100, 100}, &changes);
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOn(true);
    EXPECT_TRUE(changes.empty()) << "the same state is no change";
    toggle->SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    EXPECT_FLOAT_EQ(toggle->graphic->tint().a, 0.0f) << "the check mark hides";
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(toggle->graphic->tint().a, 1.0f);
}

TEST_F(Toggles, AClickFlipsItUnlessItIsNotInteractable) {
    std::vector<bool> changes;
    Toggle* toggle = MakeToggle({0, 0, 100, 100}, &changes);
    TapAt({50, 50});
    TapAt({50, 50});
    // A new toggle starts on, so the first tap turns it off and the second on again.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    toggle->SetInteractable(false);
    TapAt({50, 50});
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Toggles, AGroupKeepsExactlyOneOn) {
    auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    std::vector<bool> a, b;
    Toggle* first = MakeToggle({0, 0, 100, 100}, &a);
    Toggle* second = MakeToggle({200, 0, 100, 100}, &b);
    // New toggles start on, so one is switched off before joining, quietly to leave its list
    // empty. The group then begins with just the first one on.
    second->SetIsOnWithoutNotify(false);
    first->SetGroup(group);
    second->SetGroup(group);

    // One tap gives one report on each side: the group switches the first off as the second goes
    // on.
    TapAt({250, 50});
    EXPECT_TRUE(second->isOn());
    EXPECT_FALSE(first->isOn());
    EXPECT_EQ(a, (std::vector<bool>{false}));
    EXPECT_EQ(b, (std::vector<bool>{true}));

    TapAt({250, 50});
    EXPECT_TRUE(second->isOn()) << "the last one on stays on";
    // Only with this set may a tap on the active toggle leave the group with none on.
    group->allowSwitchOff = true;
    TapAt({250, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(group->GetFirstActiveToggle(), nullptr);
}

}  // namespace
}  // namespace engine
