/*
 * Checks two small components tied to an object's active state: one reports each change through an
 * event, the other sets the state from the test-version flag.
 */
#include "framework/core/EnableEvent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/Environment.h"
#include "framework/core/TestObjest.h"
#include "tests/common/EngineTest.h"

namespace Fenn {
namespace {

class EnableEvents : public engine::testing::EngineTest {};

TEST_F(EnableEvents, ReportsEveryShowAndHideOfItsObject) {
    engine::GameObject* parent = engine::GameObject::Create("Window");
    engine::GameObject* go = engine::GameObject::Create("Panel", parent->transform());
    auto* event = go->AddComponent<EnableEvent>();
    std::vector<bool> changes;
    event->onChangeActive.Add([&](bool active) { changes.push_back(active); });

    go->SetActive(false);
    go->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    // The four switches above give false, true, false, true, the parent's counting like the
    // object's own. Disabling the component adds the last false; destroying the already disabled
    // object must add no sixth entry.
    event->SetEnabled(false);
    engine::Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false, true, false}));
}

class TestObjests : public engine::testing::EngineTest {};

TEST_F(TestObjests, ShowsItsObjectOnlyInTestVersions) {
    for (const bool testVersion : {true, false}) {
        SCOPED_TRACE(testVersion ? "test version" : "release");
        // Set before the component is added, because the component reads the flag to decide
        // whether its object stays active.
        Environment::test = testVersion;
        engine::GameObject* debugPanel = engine::GameObject::Create("DebugPanel");
        debugPanel->AddComponent<TestObjest>();
        Frames(1);
        EXPECT_EQ(debugPanel->activeSelf(), testVersion);
        engine::Object::Destroy(debugPanel);
        Frames(1);
    }
}

}  // namespace
}  // namespace Fenn
