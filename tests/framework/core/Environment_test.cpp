/*
 * Checks the start-up settings component, and that an object marked as global survives a scene
 * load.
 */
#include "framework/core/Environment.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

class EnvironmentTest : public testing::FrameworkTest {};

TEST_F(EnvironmentTest, InitializeCopiesTheTestFlagSetsTheFrameRateAndCompletesAtOnce) {
    // Checked at compile time: a changed constant or enum value stops the build.
    static_assert(!Environment::editor);
    static_assert(Environment::platform == Environment::Platform::Desctop);
    static_assert(static_cast<int>(Environment::Platform::iOS) == 3);

    for (const bool testVersion : {true, false}) {
        auto* environment = GlobalObjectNamed("Environment")->AddComponent<Environment>();
        environment->_testVersion = testVersion;
        // Starts from the opposite value, so the check passes only if Initialize really copies the
        // flag. The frame rate is reset as well, or the second round would find the 60 left by the
        // first.
        Environment::test = !testVersion;
        engine::Application::targetFrameRate = -1;

        environment->Initialize();
        EXPECT_EQ(Environment::test, testVersion);
        EXPECT_EQ(engine::Application::targetFrameRate, 60);
        EXPECT_TRUE(environment->initialized());
    }
}

TEST_F(EnvironmentTest, GlobalObjectMovesItsObjectToTheRootAndKeepsItAcrossSceneLoads) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* global = engine::GameObject::Create("Global", holder->transform());
    global->AddComponent<GlobalObject>();
    engine::GameObject::Create("Plain");

    EXPECT_EQ(global->transform()->parent(), nullptr);
    // Scene 1 is the empty game scene the fixture registers. Holder is destroyed by the load, so
    // Global survives only because it was moved to the root first.
    engine::SceneManager::LoadScene(1);
    EXPECT_NE(engine::GameObject::Find("Global"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Plain"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Holder"), nullptr);
}

}  // namespace
}  // namespace Fenn
