/*
 * Checks the component that starts the menu music and then initializes a list of controllers.
 * Music and controllers write to one shared list, so a single comparison proves both what ran and
 * in which order. The entry component does its work as soon as it wakes, so the tests build it
 * inside a BuildScope, which holds the waking back until the controllers are assigned.
 */
#include "framework/core/ControllerInitializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

std::vector<std::string> calls;

class NamedController : public Controller {
public:
    void Initialize() override { calls.push_back(gameObject()->name); }
};

class ControllerInitializerTest : public testing::FrameworkTest {
protected:
    // The music hook is static, so it is set again for each test; one of them replaces it with
    // null.
    void SetUp() override {
        FrameworkTest::SetUp();
        calls.clear();
        *ControllerInitializer::playMusic = [](std::string_view key, bool loop) {
            calls.push_back("music " + std::string(key) + (loop ? " looping" : " once"));
        };
    }
    static NamedController* MakeController(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<NamedController>();
    }
};

TEST_F(ControllerInitializerTest, StartsTheMenuMusicThenInitializesEveryControllerInListOrder) {
    engine::LogCapture log;
    {
        engine::BuildScope scene;
        NamedController* health = MakeController("Health");
        NamedController* roof = MakeController("Roof");
        NamedController* inactive = MakeController("Inactive");
        // Initialize is a direct call from the entry, so an inactive object's controller is still
        // expected to run.
        inactive->gameObject()->SetActive(false);
        NamedController* gone = MakeController("Gone");
        // The reference is taken while the object exists and the object is then destroyed at once,
        // so the list gets an entry whose target is gone.
        const engine::Ref<Controller> goneEntry = gone;
        engine::Object::DestroyImmediate(gone->gameObject());
        auto* entry = engine::GameObject::Create("Entry")->AddComponent<ControllerInitializer>();
        // Roof comes before Health here although Health was created first, so the result shows
        // list order, not creation order. The dead entry has index 2, the number named in the
        // error.
        entry->controllers = {roof, health, goneEntry, inactive};
    }
    // No active check and no waiting: all of it happens when the component is created.
    EXPECT_EQ(calls, (std::vector<std::string>{"music mainMenu looping", "Roof", "Health", "Inactive"}));
    EXPECT_EQ(
        log.Texts(engine::LogType::Error),
        (std::vector<std::string>{"ControllerInitializer on 'Entry': entry 2 of its controllers is missing; "
                                  "skipped."}));
}

TEST_F(ControllerInitializerTest, WithoutAnAudioFrontTheControllersStillStart) {
    *ControllerInitializer::playMusic = nullptr;
    {
        engine::BuildScope scene;
        NamedController* roof = MakeController("Roof");
        engine::GameObject::Create("Entry")->AddComponent<ControllerInitializer>()->controllers = {roof};
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"Roof"}));
}

}  // namespace
}  // namespace Fenn
