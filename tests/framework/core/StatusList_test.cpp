/*
 * Checks the boot screen: a list with one row per initializable, a separate colour signal for a
 * single one, and a version label. The fixture builds a Startup and a StatusList over entries that
 * finish only when told, so a test controls when a row should turn green. Rows are made on a later
 * frame than the build, refreshed while the list is shown, and hidden once the game scene is
 * requested. Colours are read from the labels and compared exactly.
 */
#include "framework/core/StatusList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "framework/core/InitializingColor_BootStatus.h"
#include "framework/core/Startup.h"
#include "framework/core/StatusItem.h"
#include "framework/core/VersionLabel.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn::Internal {
namespace {

class Entry : public Initializable {
public:
    // Empty, so Startup's call leaves the entry pending until the test calls Complete.
    void Initialize() override {}
    void Complete() { InitCompleted(); }
};

bool SameColor(const engine::Color& a, const engine::Color& b) {
    // Exact comparison is enough here because the colours are fixed constants that are assigned,
    // not calculated.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The boot scene: a Startup over three steps that complete when told, and a status list over it.
class BootStatus : public testing::FrameworkTest {
protected:
    void BuildBootScene(bool showList, const std::vector<std::string>& entryNames) {
        // Startup and the list wake only when the scope closes, by which time the references
        // between them are set.
        engine::BuildScope scene;
        for (const std::string& name : entryNames) {
            Entry* entry = GlobalObjectNamed(name)->AddComponent<Entry>();
            // Keeps the pointers unique, so the boot list holds each entry once. The test of a
            // double listing adds its duplicate itself.
            if (std::find(steps.begin(), steps.end(), entry) == steps.end()) steps.push_back(entry);
        }
        startup = GlobalObjectNamed("Startup")->AddComponent<Startup>();
        for (Entry* entry : steps) startup->_initializables.push_back(entry);

        // Boot objects outlive the boot scene, as they do in the game.
        container = GlobalObjectNamed("Rows")->transform();
        list = GlobalObjectNamed("StatusList")->AddComponent<StatusList>();
        list->_showStatusList = showList;
        list->_startup = startup;
        list->_container = container;
        list->_itemTemplate = engine::Prefab("Row", [] {
            engine::GameObject* go = engine::GameObject::Create("Row");
            // Each row carries its own label, linked here because SetName and SetStatus write
            // through _text.
            go->AddComponent<StatusItem>()->_text = go->AddComponent<engine::Text>();
            return go;
        });
    }

    engine::Text* LabelOf(const Initializable* entry) const {
        // Gives null when the entry has no row, so callers that expect one check it or rely on an
        // earlier check.
        StatusItem* row = list->RowOf(entry);
        return row ? row->_text.Get() : nullptr;
    }

    std::vector<Entry*> steps;
    Startup* startup = nullptr;
    engine::Transform* container = nullptr;
    StatusList* list = nullptr;
};

TEST_F(BootStatus, OneNamedRowPerInitializableTurningGreenAsEachCompletes) {
    BuildBootScene(true, {"Saves", "Ads", "Localization"});
    Frames(1);
    ASSERT_EQ(container->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        engine::Text* label = LabelOf(steps[static_cast<size_t>(i)]);
        ASSERT_NE(label, nullptr);
        // Pairs the row's position with the entry's position, which a count of children alone
        // would not show.
        EXPECT_EQ(container->GetChild(i)->gameObject(), label->gameObject()) << "rows in list order";
        EXPECT_EQ(label->text(), steps[static_cast<size_t>(i)]->gameObject()->name);
        EXPECT_EQ(label->gameObject()->name, label->text());
        EXPECT_TRUE(SameColor(label->color(), engine::Color::white())) << label->text();
    }

    // Completes the middle entry first: each row follows its own entry, not the order of the list.
    steps[1]->Complete();
    Frames(1);
    EXPECT_TRUE(SameColor(LabelOf(steps[0])->color(), engine::Color::white()));
    EXPECT_TRUE(SameColor(LabelOf(steps[1])->color(), engine::Color::green()));
    EXPECT_TRUE(container->gameObject()->activeSelf());
}

TEST_F(BootStatus, HidesOnceTheGameSceneIsAskedForAfterAFinalRefresh) {
    BuildBootScene(true, {"Saves", "Ads"});
    Frames(1);
    steps[0]->Complete();
    steps[1]->Complete();
    ASSERT_TRUE(driver.RunUntil([] { return Startup::loaded(); }, 5));
    // The list notices the request for the game scene in its own update, so it gets one more frame
    // to refresh and hide.
    Frames(1);
    EXPECT_FALSE(list->enabled());
    EXPECT_FALSE(container->gameObject()->activeSelf());
    // The labels can still be read because hiding only deactivates the container. Green here shows
    // that the last completions were drawn before the list stopped.
    for (Entry* entry : steps) EXPECT_TRUE(SameColor(LabelOf(entry)->color(), engine::Color::green()));
}

TEST_F(BootStatus, AHiddenListStillMakesItsRowsButNeverRefreshesThem) {
    BuildBootScene(false, {"Saves"});
    Frames(1);
    EXPECT_FALSE(list->enabled());
    EXPECT_FALSE(container->gameObject()->activeSelf());
    ASSERT_EQ(container->childCount(), 1);
    steps[0]->Complete();
    Frames(2);
    // The entry is complete but its label stays white: the disabled list runs no updates.
    EXPECT_TRUE(SameColor(LabelOf(steps[0])->color(), engine::Color::white()));
}

TEST_F(BootStatus, AnInitializableListedTwiceHasOneRow) {
    BuildBootScene(true, {"Saves"});
    // Added after the build but before the first frame, which is when the rows are made from this
    // list.
    startup->_initializables.push_back(steps[0]);
    Frames(1);
    EXPECT_EQ(container->childCount(), 1);
}

TEST_F(BootStatus, ARowTemplateWithoutAStatusItemIsReported) {
    engine::LogCapture log;
    BuildBootScene(true, {"Saves"});
    // Replacing the template here still has an effect, because no row is created until a frame
    // runs.
    list->_itemTemplate = engine::Prefab("Plain", [] { return engine::GameObject::Create("Plain"); });
    Frames(2);
    EXPECT_TRUE(log.Contains(
        "StatusList on 'StatusList': its row template has no StatusItem; the list stays empty."));
}

TEST_F(BootStatus, StatusItemColoursItsLabelWhiteOrGreenNeverYellow) {
    engine::GameObject* go = engine::GameObject::Create("Row");
    auto* row = go->AddComponent<StatusItem>();
    row->_text = go->AddComponent<engine::Text>();
    row->SetName("Fenn Saves");
    EXPECT_EQ(go->name, "Fenn Saves");
    EXPECT_EQ(row->_text->text(), "Fenn Saves");
    row->SetStatus(true);
    EXPECT_TRUE(SameColor(row->_text->color(), engine::Color::green()));
    // Going back from green to white shows that the colour follows the argument and does not
    // latch.
    row->SetStatus(false);
    EXPECT_TRUE(SameColor(row->_text->color(), engine::Color::white()));
}

TEST_F(BootStatus, InitializingColorIsYellowEveryFrameUntilInitializedThenGreen) {
    BuildBootScene(false, {"Saves"});
    auto* status = engine::GameObject::Create("Status")->AddComponent<InitializingColor_BootStatus>();
    // Assigned after the component is added, but before the first frame, when the colour is first
    // raised.
    status->_initializable = steps[0];
    std::vector<engine::Color> colors;
    status->_onStatusColor.AddListener([&](engine::Color c) { colors.push_back(c); });
    Frames(2);
    // Two frames passed while it was pending and one follows completion, so three colours are
    // expected, one for each frame.
    steps[0]->Complete();
    Frames(1);
    ASSERT_EQ(colors.size(), 3u);
    // The channels are bytes divided by 255: 235 / 255 = 0.92156863 and 4 / 255 = 0.015686275. The
    // rounding checks below convert them back.
    const engine::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    EXPECT_TRUE(SameColor(colors[0], yellow));
    EXPECT_TRUE(SameColor(colors[1], yellow));
    EXPECT_TRUE(SameColor(colors[2], engine::Color::green()));
    EXPECT_EQ(static_cast<int>(std::lround(colors[0].g * 255)), 235);
    EXPECT_EQ(static_cast<int>(std::lround(colors[0].b * 255)), 4);
}

TEST_F(BootStatus, InitializingColorWithoutAnInitializableSaysSoOnce) {
    engine::LogCapture log;
    auto* status = engine::GameObject::Create("Status")->AddComponent<InitializingColor_BootStatus>();
    int raised = 0;
    status->_onStatusColor.AddListener([&](engine::Color) { ++raised; });
    // Several frames run so that a message written on each of them would be counted more than
    // once.
    Frames(3);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(log.Count("InitializingColor_BootStatus on 'Status' watches no initializable."), 1);
}

TEST_F(BootStatus, VersionLabelShowsTheFrameworkVersionEachTimeItIsEnabled) {
    engine::GameObject* go = engine::GameObject::Create("Version");
    auto* label = go->AddComponent<engine::Text>();
    // Added after the Text because, outside a build scope, the label is enabled during this call
    // and looks for the Text at once.
    go->AddComponent<VersionLabel>();
    EXPECT_EQ(label->text(), "v.1.2.0");
    // Cleared first, so the version can only reappear if enabling the object writes it again.
    label->SetText("");
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(label->text(), "v.1.2.0");

    engine::LogCapture log;
    // With no Text to write to, enabling must end in the message instead of following a null
    // pointer.
    engine::GameObject::Create("Bare")->AddComponent<VersionLabel>();
    EXPECT_TRUE(log.Contains("VersionLabel on 'Bare' has no Text on its object."));
}

}  // namespace
}  // namespace Fenn::Internal
