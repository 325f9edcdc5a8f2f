// What the main menu's camera shows of the base: the roof's fittings come into view as their upgrades
// are bought, clear of the menu's own panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Startup.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/menu/UpgradeRoofButton.h"
#include "game/menu/UpgradeRoofObject.h"
#include "tests/common/EngineTest.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// A band of the screen in pixels from the bottom.
struct Band {
    float bottom, top;
};

class MenuView : public engine::testing::EngineTest {
protected:
    void Launch(int width, int height) {
        driver.SetScreenSize(width, height);
        engine::PlayerPrefs::UseFile(scratchFolder() / "prefs.sqlite3");
        LaunchGame(SoundSynth::LoadFile(ContentFolder() / "recipes/sounds.json"));
        ASSERT_TRUE(driver.RunUntil([] { return Fenn::Startup::loaded(); }, 120));
        Frames(2);
    }

    // The roof fittings, shown or not.
    static std::vector<engine::Renderer*> Fittings() {
        std::vector<engine::Renderer*> fittings;
        for (engine::Renderer* renderer : engine::Renderer::allRenderers())
            if (renderer->gameObject()->GetComponent<UpgradeRoofObject>()) fittings.push_back(renderer);
        return fittings;
    }

    // Buys levels of every roof upgrade on the roof page, then goes back to the battle page.
    void BuyEveryRoofUpgrade(int levels) {
        Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(1000000);
        Click(GameObject::Find("Roof Icon")->transform());
        Step(1.0);
        std::vector<UpgradeRoofButton*> buttons;
        GameObject::Find("Roof Page")->GetComponentsInChildren(buttons);
        ASSERT_EQ(buttons.size(), 10u);
        for (int i = 0; i < levels; ++i)
            for (UpgradeRoofButton* button : buttons) Click(button);
        Click(GameObject::Find("Game Icon")->transform());
        Step(1.0);
    }

    // The screen band between two of the menu's panels: above the first's top, below the second's
    // bottom.
    static Band Between(const char* below, const char* above) {
        Vector3 lower[4];
        Vector3 upper[4];
        GameObject::Find(below)->GetComponent<engine::RectTransform>()->GetWorldCorners(lower);
        GameObject::Find(above)->GetComponent<engine::RectTransform>()->GetWorldCorners(upper);
        return {lower[1].y, upper[0].y};
    }

    // Every corner of the renderer's box lies in front of the camera, across the screen and in the
    // band.
    static void ExpectShown(const engine::Renderer* renderer, float width, Band band) {
        const engine::Bounds box = renderer->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 p((corner & 1) ? box.max().x : box.min().x,
                            (corner & 2) ? box.max().y : box.min().y,
                            (corner & 4) ? box.max().z : box.min().z);
            const Vector3 s = engine::Camera::main()->WorldToScreenPoint(p);
            const char* name = renderer->gameObject()->name.c_str();
            EXPECT_GT(s.z, 0.0f) << name;
            EXPECT_GE(s.x, 0.0f) << name;
            EXPECT_LE(s.x, width) << name;
            EXPECT_GE(s.y, band.bottom) << name << " under the lower panel";
            EXPECT_LE(s.y, band.top) << name << " under the upper panel";
        }
    }
};

TEST_F(MenuView, TheRoofFittingsAppearAsTheirUpgradesAreBoughtBetweenTheMenusPanels) {
    Launch(540, 960);
    const std::vector<engine::Renderer*> fittings = Fittings();
    ASSERT_EQ(fittings.size(), 10u);
    for (const engine::Renderer* fitting : fittings) EXPECT_FALSE(fitting->gameObject()->activeInHierarchy());

    BuyEveryRoofUpgrade(2);
    const Band clear = Between("Menu Fight Button", "Best Try");
    ASSERT_LT(clear.bottom, clear.top);
    for (const engine::Renderer* fitting : fittings) {
        EXPECT_TRUE(fitting->gameObject()->activeInHierarchy()) << fitting->gameObject()->name;
        ExpectShown(fitting, 540.0f, clear);
    }
}

TEST_F(MenuView, TheFittingsStayOnALandscapeScreenToo) {
    Launch(1280, 720);
    BuyEveryRoofUpgrade(1);
    for (const engine::Renderer* fitting : Fittings()) ExpectShown(fitting, 1280.0f, {0.0f, 720.0f});
}

}  // namespace
}  // namespace content
