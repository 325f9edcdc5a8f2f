// The older cut-out around one button: it fades in, switches off the listed canvases' touches and
// spawns its finger; the debug panel keeps it away; resetting gives everything back.
#include "game/tutorial/TutorialClutout.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "game/menu/ChangingParents.h"
#include "game/tutorial/CutoutMask.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Rect;
using engine::testing::MakeFill;
using engine::testing::MakeImage;
using engine::testing::MakeRect;

// Two canvases stand in for the game: the menu holds the button and the circle's home, and the
// tutorial canvas sorted above it holds the cut-out's pictures. The circle begins under its own
// home so a test can see it move to the target and come back.
class Clutout : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::testing::MakeEventSystem();
        menu = engine::testing::MakeCanvas("Menu");
        button = engine::testing::MakeButton(menu->transform(), "Buy", Rect(100, 100, 200, 120));
        // The button begins unusable, so a test that finds it interactable knows StartTutorial
        // made it so.
        button->SetInteractable(false);
        button->onClick.AddListener([this] { ++clicks; });
        home = MakeFill(menu->transform(), "CircleHome")->transform();
        engine::Canvas* layer = engine::testing::MakeCanvas("Tutorial");
        layer->overrideSorting = true;
        layer->sortingOrder = 10;
        engine::GameObject* root = MakeFill(layer->transform(), "Cutout")->gameObject();
        clutout = root->AddComponent<TutorialClutout>();
        clutout->circle = MakeImage(home, "Circle", Rect(0, 0, 300, 300));
        clutout->circle->gameObject()->AddComponent<ChangingParents>();
        clutout->fade = MakeImage(root->transform(), "Fade", Rect(0, 0, 540, 960));
        clutout->cutout = MakeImage(root->transform(), "Cutout", Rect(0, 0, 540, 960));
        // StartTutorial switches off the raycasters listed here. This is the tutorial layer's own,
        // whose pictures cover the whole 540 x 960 menu below.
        clutout->raycasters = {
            engine::Ref<engine::GraphicRaycaster>(layer->GetComponent<engine::GraphicRaycaster>())};
        clutout->cheatpanel = engine::GameObject::Create("Cheats");
        clutout->cheatpanel->SetActive(false);
        // The template is a function that builds a new finger for each spawn. It carries a
        // RectTransform because it is placed under a UI button.
        clutout->fingerTemplate = engine::Prefab("Finger", [] {
            engine::GameObject* go = engine::GameObject::Create("Finger");
            go->AddComponent<engine::RectTransform>();
            return go;
        });
        // Hidden only after its parts are wired. The refused start below checks that the root is
        // still inactive, which means something only if it began that way.
        root->SetActive(false);
        Frames(1);
    }

    engine::Canvas* menu = nullptr;
    engine::Button* button = nullptr;
    engine::Transform* home = nullptr;
    TutorialClutout* clutout = nullptr;
    int clicks = 0;
};

// A whole run: the start moves the circle under the target and turns the raycasters off at once,
// the fades and the finger follow over time, and ResetAll undoes each of these.
TEST_F(Clutout, RunsAroundTheButtonAndResetsToIdle) {
    engine::Transform* target = button->transform();
    ASSERT_TRUE(clutout->StartTutorial({200, 160}, target, button));
    EXPECT_TRUE(clutout->Active());
    EXPECT_EQ(clutout->circle->transform()->parent(), target);
    EXPECT_FALSE(clutout->raycasters[0]->enabled());
    // By 0.8 s both fades have reached their own end values, 0.9 for the dark picture and 0.75 for
    // the cut-out, and the finger has been spawned under the target.
    Step(0.8);
    EXPECT_NEAR(clutout->fade->color().a, 0.9f, 1e-3f);
    EXPECT_NEAR(clutout->cutout->color().a, 0.75f, 1e-3f);
    ASSERT_TRUE(clutout->finger);
    EXPECT_EQ(clutout->finger->transform()->parent(), target);
    EXPECT_TRUE(button->interactable());
    Click(button);
    EXPECT_EQ(clicks, 1);

    // A handle, not a pointer: the finger's memory is gone after the frame.
    const engine::Ref<engine::GameObject> spawned(clutout->finger->gameObject());
    clutout->ResetAll();
    Frames(1);
    EXPECT_FALSE(spawned);
    EXPECT_FALSE(clutout->Active());
    EXPECT_FALSE(clutout->gameObject()->activeSelf());
    EXPECT_TRUE(clutout->raycasters[0]->enabled());
    EXPECT_EQ(clutout->circle->transform()->parent(), home);
    // The alpha goes back to zero as well, so a later start fades in from transparent again.
    EXPECT_FLOAT_EQ(clutout->fade->color().a, 0.0f);
}

// With the panel open StartTutorial returns false, yet it still makes the button interactable, so
// the player is not left with a button that cannot be pressed. The raycasters must stay on, since
// no run follows that would give them back.
TEST_F(Clutout, TheOpenDebugPanelOnlyMakesTheButtonUsable) {
    clutout->cheatpanel->SetActive(true);
    EXPECT_FALSE(clutout->StartTutorial({200, 160}, button->transform(), button));
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(clutout->Active());
    EXPECT_FALSE(clutout->gameObject()->activeSelf());
    EXPECT_TRUE(clutout->raycasters[0]->enabled());
    // Waiting half a second would also reveal a finger spawned late, not just one made during the
    // call.
    Step(0.5);
    EXPECT_FALSE(clutout->finger);
}

// The stencil setting goes on a copy because the source material may be shared with other
// pictures. The copy is kept while the source stays the same, and setting another material makes a
// new one, even with the same shader.
TEST_F(Clutout, TheCutoutMaskDrawsWithAStencilNotEqualCopyOfItsOwnMaterial) {
    auto* mask =
        MakeImage(menu->transform(), "Mask", Rect(0, 0, 100, 100))->gameObject()->AddComponent<CutoutMask>();
    auto own = std::make_shared<engine::Material>("UI/Default");
    mask->SetMaterial(own);
    const auto drawn = mask->materialForRendering();
    EXPECT_NE(drawn, own);
    EXPECT_EQ(drawn->GetInt("_StencilComp"), 6);
    EXPECT_FALSE(own->HasProperty("_StencilComp"));
    EXPECT_EQ(mask->materialForRendering(), drawn);  // the same frame after frame
    mask->SetMaterial(std::make_shared<engine::Material>("UI/Default"));
    EXPECT_NE(mask->materialForRendering(), drawn);
}

}  // namespace
