/*
 * Checks when Autosave commits the save store: on a real-time interval, on pause, on focus loss
 * and on quit, but not before the boot has completed. The fixture holds back the in-memory
 * backend's answer, so a test can act during the boot and then let it finish through FinishBoot.
 * Commits are counted at the backend, or through the store's event where the backend does not
 * outlive the action.
 */
#include "framework/persistence/Autosave.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

using testing::MemorySaveService;

class AutosaveTest : public testing::FrameworkTest {
protected:
    // The boot scene with the store and Autosave; the store completes when the test says so.
    void SetUp() override {
        FrameworkTest::SetUp();
        driver.SetFrameSeconds(0.25);
        backend = AddSaves();
        // Must be set before Startup begins the boot, or the load would be answered at once and
        // there would be no time before the boot to test.
        backend->completeAtOnce = false;
        GlobalObjectNamed("Autosave")->AddComponent<Autosave>()->_autosaveTimeInterval = 1.0f;
        engine::BuildScope scene;
        engine::GameObject::Create("Startup")->AddComponent<Startup>()->_initializables = {saves};
    }
    void FinishBoot() {
        backend->Complete();
        ASSERT_TRUE(driver.RunUntil([] { return Startup::loaded(); }, 5));
        // Drops commits made up to here, so the tests count from zero.
        backend->commits.clear();
    }
    size_t Commits() const { return backend->commits.size(); }

    MemorySaveService* backend = nullptr;
};

TEST_F(AutosaveTest, CommitsEveryIntervalOfRealTimeOnceTheBootHasCompleted) {
    Frames(20);
    engine::Application::RaisePause(true);
    engine::Application::RaiseFocus(false);
    EXPECT_EQ(Commits(), 0u) << "nothing before the boot has completed";

    FinishBoot();
    engine::Time::timeScale = 0.0f;  // a paused game still saves
    // With 0.25 s frames and a 1 s interval, four frames reach 1.0 s without a commit and the
    // fifth makes it; the next commit again takes five frames.
    Frames(4);
    EXPECT_EQ(Commits(), 0u) << "the countdown starts with the boot, from a whole interval";
    Frames(1);
    EXPECT_EQ(Commits(), 1u);
    Frames(4);
    EXPECT_EQ(Commits(), 1u);
    Frames(1);
    EXPECT_EQ(Commits(), 2u);
    EXPECT_EQ(backend->stored, Saves::Data::Get());
}

TEST_F(AutosaveTest, CommitsWhenPausedOrLosingFocusAndWhenQuitting) {
    FinishBoot();
    // Counted by the store's event: quitting tears every object down, the backend included.
    int commits = 0;
    Saves::onCommited->Add([&](bool) { ++commits; });
    struct Case {
        const char* name;
        void (*raise)();
        int commits;
    };
    // The counter is zeroed before each row, so the numbers are per event, not running totals.
    // Quit has to stay last because nothing is left to raise events on after it.
    const Case cases[] = {
        {"paused", [] { engine::Application::RaisePause(true); }, 1},
        {"resumed", [] { engine::Application::RaisePause(false); }, 0},
        {"focus lost", [] { engine::Application::RaiseFocus(false); }, 1},
        {"focus back", [] { engine::Application::RaiseFocus(true); }, 0},
        {"quit", [] { engine::Application::RaiseQuit(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        commits = 0;
        c.raise();
        EXPECT_EQ(commits, c.commits);
    }
}

}  // namespace
}  // namespace Fenn
