// The tutorial spotlight on a real overlay canvas: taps inside the hole reach the button below, taps
// elsewhere stop on the overlay; the hole's material follows each show; the finger bobs and slides on
// real time; a show on a missing or hidden target is refused.
#include "game/tutorial/SpotlightOverlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/tutorial/FingerAnim.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::testing::MakeButton;
using engine::testing::MakeFill;
using engine::testing::MakeRect;

engine::RectTransform* Rt(const engine::Button* button) {
    return button->GetComponent<engine::RectTransform>();
}

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

class Spotlight : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::testing::MakeEventSystem();
        engine::Canvas* canvas = engine::testing::MakeCanvas("Menu");
        fight = MakeButton(canvas->transform(), "Fight", Rect(170, 380, 200, 200));  // centre (270, 480)
        other = MakeButton(canvas->transform(), "Settings", Rect(20, 800, 120, 120));
        fight->onClick.AddListener([this] { ++fightClicks; });
        other->onClick.AddListener([this] { ++otherClicks; });

        // The tutorial layer above the menu: the overlay, and the finger beside it.
        engine::Transform* layer = MakeFill(canvas->transform(), "Tutorial")->transform();
        engine::GameObject* overlayObject = MakeFill(layer, "Overlay")->gameObject();
        overlayObject->SetActive(false);
        overlay = overlayObject->AddComponent<SpotlightOverlay>();
        shared = std::make_shared<engine::Material>(SpotlightOverlay::kShader);
        overlay->spotlightShaderMaterial = shared;
        engine::GameObject* fingerObject = MakeRect(layer, "Finger", Rect(0, 0, 100, 100))->gameObject();
        fingerObject->AddComponent<engine::Image>();
        finger = fingerObject->AddComponent<FingerAnim>();
        fingerObject->SetActive(false);
        overlay->finger = finger;
        Frames(1);
    }

    Vector2 FingerAt() const {
        const engine::Vector3 p = finger->transform()->position();
        return {p.x, p.y};
    }
    float FingerTurn() const { return finger->transform()->eulerAngles().z; }
    engine::Material& Drawn() const { return *overlay->material(); }

    engine::Button* fight = nullptr;
    engine::Button* other = nullptr;
    int fightClicks = 0;
    int otherClicks = 0;
    SpotlightOverlay* overlay = nullptr;
    FingerAnim* finger = nullptr;
    std::shared_ptr<engine::Material> shared;
};

TEST_F(Spotlight, TapsInsideTheHoleReachTheButtonBelowAndTapsOutsideStopOnTheOverlay) {
    ASSERT_TRUE(overlay->ShowSpotlight(Rt(fight), 0.1f, true));
    TapAt({270, 480});
    EXPECT_EQ(fightClicks, 1);
    TapAt({80, 860});  // the settings button, far outside the hole
    EXPECT_EQ(otherClicks, 0);
    TapAt({180, 390});  // still on the Fight button but outside the hole (about 0.13 canvas heights away)
    EXPECT_EQ(fightClicks, 1);

    overlay->HideSpotlight();
    Frames(1);
    TapAt({80, 860});
    EXPECT_EQ(otherClicks, 1);
}

// The hole on the 540 x 960 screen: distance in canvas heights, x scaled by the aspect.
TEST_F(Spotlight, TheRimBelongsToTheOverlayAndTheAspectKeepsTheHoleRound) {
    struct Case {
        Vector2 point;
        bool caught;
    };
    ASSERT_TRUE(overlay->ShowSpotlight(Rt(fight), 0.25f));
    const Case cases[] = {
        {{270, 480}, false},        // the centre
        {{270, 719}, false},        // just inside, straight up
        {{270, 720}, true},         // exactly on the rim (240 px = 0.25 of 960)
        {{270 + 230, 480}, false},  // 230 px across is 0.24 heights, though 0.43 of the width
        {{270 + 250, 480}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(overlay->IsRaycastLocationValid(c.point, nullptr), c.caught)
            << c.point.x << ", " << c.point.y;
}

TEST_F(Spotlight, EachShowPushesTheHoleToItsOwnMaterialAndFramesNeverRepushIt) {
    overlay->SetOverlayColor({0.1f, 0.2f, 0.3f, 0.75f});  // before the first show: nothing to push to yet
    ASSERT_TRUE(overlay->ShowSpotlight(Rt(fight), 0.15f));
    ASSERT_NE(overlay->material(), shared);
    EXPECT_FALSE(shared->HasProperty("_Radius"));
    const engine::Vector4 centre = Drawn().GetVector("_Center");
    ExpectNear({centre.x, centre.y}, {0.5f, 0.5f}, 1e-5f);
    EXPECT_FLOAT_EQ(Drawn().GetFloat("_Radius"), 0.15f);
    EXPECT_FLOAT_EQ(Drawn().GetFloat("_Aspect"), 540.0f / 960.0f);
    const engine::Color shown = Drawn().GetColor("_Color");
    EXPECT_FLOAT_EQ(shown.a, 0.0f);  // every show starts transparent, keeping the colour
    EXPECT_FLOAT_EQ(shown.b, 0.3f);

    Drawn().SetFloat("_Radius", 9.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(Drawn().GetFloat("_Radius"), 9.0f);
    overlay->SetOverlayColor({0, 0, 0, 0.75f});
    EXPECT_FLOAT_EQ(Drawn().GetColor("_Color").a, 0.75f);
    EXPECT_FLOAT_EQ(Drawn().GetFloat("_Radius"), 0.15f);
}

TEST_F(Spotlight, AWorldTargetGetsItsHoleTwentyPixelsAboveItsProjection) {
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->tag = "MainCamera";
    eye->transform()->SetPosition({0, 2, -10});
    eye->AddComponent<engine::Camera>();
    engine::GameObject* zombie = engine::GameObject::Create("Zombie");
    zombie->transform()->SetPosition({-0.5f, 0, 0});  // left of the middle: the bob stays on screen
    const engine::Vector3 seen = engine::Camera::main()->WorldToScreenPoint(zombie->transform()->position());

    ASSERT_TRUE(overlay->ShowSpotlight(zombie->transform(), 0.1f, true));
    EXPECT_NEAR(overlay->center.x, seen.x / 540.0f, 1e-5f);
    EXPECT_NEAR(overlay->center.y, (seen.y + 20.0f) / 960.0f, 1e-5f);
    ExpectNear(FingerAt(), Vector2(seen.x + 120, seen.y + 20 - 120), 1e-3f);
}

TEST_F(Spotlight, TheMenuFormBlocksNothingAndItsTurnStaysUntilHiddenOrDragged) {
    ASSERT_TRUE(overlay->ShowSpotlightForMenu(Rt(fight), 0.0f, true));
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_TRUE(overlay->transform()->parent()->gameObject()->activeSelf());
    ExpectNear(FingerAt(), Vector2(270, 600), 1e-3f);
    EXPECT_NEAR(FingerTurn(), 140.0f, 1e-3f);
    TapAt({80, 860});
    EXPECT_EQ(otherClicks, 1);

    ASSERT_TRUE(overlay->ShowSpotlight(Rt(fight), 0.1f, true));
    EXPECT_NEAR(FingerTurn(), 140.0f, 1e-3f);
    ExpectNear(FingerAt(), Vector2(390, 360), 1e-3f);

    overlay->HideSpotlight();
    EXPECT_FALSE(finger->gameObject()->activeSelf());
    EXPECT_NEAR(FingerTurn(), 0.0f, 1e-3f);
    EXPECT_TRUE(overlay->transform()->parent()->gameObject()->activeSelf());

    overlay->ShowSpotlightForMenu(Rt(fight), 0.0f, true);
    ASSERT_TRUE(overlay->ShowFingerOnly(Vector2(100, 100), Vector2(300, 100)));
    EXPECT_NEAR(FingerTurn(), 0.0f, 1e-3f);
}

TEST_F(Spotlight, ADragHintHidesTheOverlaySoEveryTapReachesTheMenu) {
    ASSERT_TRUE(overlay->ShowSpotlight(Rt(fight), 0.1f));
    ASSERT_TRUE(overlay->ShowFingerOnly(Rt(fight), Rt(other)));
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_TRUE(finger->gameObject()->activeSelf());
    ExpectNear(FingerAt(), Vector2(270, 480), 1e-3f);
    TapAt({80, 860});
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(Spotlight, TheFingerKeepsMovingWhileTheGameClockIsStopped) {
    engine::Time::timeScale = 0.0f;
    Frames(1);
    overlay->ShowSpotlight(Rt(fight), 0.1f, true);  // rests at (390, 360)
    Step(0.5);
    ExpectNear(FingerAt(), Vector2(510, 240), 2.0f);
    Step(0.5);
    ExpectNear(FingerAt(), Vector2(390, 360), 2.0f);
    Step(0.25);
    EXPECT_GT(FingerAt().x, 420.0f);  // looping, out again

    overlay->ShowFingerOnly(Vector2(100, 100), Vector2(300, 500));
    engine::Image* picture = finger->GetComponent<engine::Image>();
    Step(1.0);
    ExpectNear(FingerAt(), Vector2(300, 500), 2.0f);
    Step(0.1);
    EXPECT_LT(picture->color().a, 0.05f);  // gone before sliding back unseen
    Step(1.0);
    ExpectNear(FingerAt(), Vector2(100, 100), 2.0f);
    Step(0.1);
    EXPECT_GT(picture->color().a, 0.95f);
}

TEST_F(Spotlight, AShowOnAMissingOrHiddenTargetIsRefusedWithALineAndChangesNothing) {
    engine::LogCapture log;
    other->gameObject()->SetActive(false);
    EXPECT_FALSE(overlay->ShowSpotlight(static_cast<engine::RectTransform*>(nullptr), 0.1f, true));
    EXPECT_FALSE(overlay->ShowSpotlight(Rt(other), 0.1f, true));
    EXPECT_FALSE(overlay->ShowSpotlightForMenu(Rt(other), 0.0f, true));
    EXPECT_FALSE(overlay->ShowFingerOnly(Rt(other), Vector2(0, 0)));
    EXPECT_FALSE(overlay->ShowSpotlight(fight->transform(), 0.1f));  // no main camera
    EXPECT_EQ(log.lines().size(), 5u);
    EXPECT_TRUE(log.Contains("ShowSpotlight: target \"Settings\" is inactive; the hint is skipped"));
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_FALSE(finger->gameObject()->activeSelf());
    TapAt({270, 480});
    EXPECT_EQ(fightClicks, 1);
}

// A finger whose picture hangs from it by the fingertip: the tip rests on the target of each bob
// (beside a button and turned above a menu item), starts a drag hint on its start point and ends it
// the drop's lift off the end point, where the dragged thing lands.
TEST_F(Spotlight, AHangingPictureRestsItsTipOnTheTargetAndEndsADragOnTheDrop) {
    engine::RectTransform* hung = MakeRect(finger->transform(), "Picture", Rect(0, 0, 80, 80));
    finger->image = engine::Ref<engine::Image>(hung->gameObject()->AddComponent<engine::Image>());
    auto tip = [hung] {
        const engine::Vector3 p = hung->position();
        return Vector2(p.x, p.y);
    };

    ASSERT_TRUE(overlay->ShowSpotlight(Rt(fight), 0.1f, true));
    ExpectNear(FingerAt(), Vector2(390, 360), 1e-3f);
    ExpectNear(tip(), Vector2(270, 480), 1e-3f);
    Step(0.5);
    ExpectNear(tip(), Vector2(390, 360), 2.0f);  // out along the bob, pointing back at the button

    ASSERT_TRUE(overlay->ShowSpotlightForMenu(Rt(fight), 0.0f, true));
    ExpectNear(tip(), Vector2(270, 480), 1e-3f);

    finger->SetDropLift(Vector2(20, 90));
    ASSERT_TRUE(overlay->ShowFingerOnly(Vector2(100, 100), Vector2(300, 500)));
    ExpectNear(tip(), Vector2(100, 100), 1e-3f);
    Step(1.0);
    ExpectNear(FingerAt(), Vector2(300, 500), 2.0f);
    ExpectNear(tip(), Vector2(320, 590), 2.0f);
    Step(1.1);
    ExpectNear(tip(), Vector2(100, 100), 2.0f);
    // The lift served that hint alone.
    ASSERT_TRUE(overlay->ShowFingerOnly(Vector2(100, 100), Vector2(300, 500)));
    Step(1.0);
    ExpectNear(tip(), Vector2(300, 500), 2.0f);
}

}  // namespace

// A target in a corner would send the fingertip's bob off the screen: the whole bob moves back so the
// tip stays in sight at both ends, and a target in the middle keeps its exact bob.
TEST_F(Spotlight, TheFingersBobStaysOnTheScreenBesideATargetInACorner) {
    engine::Button* corner = MakeButton(fight->transform()->parent(), "Corner", Rect(470, 0, 70, 70));
    ASSERT_TRUE(overlay->ShowSpotlight(Rt(corner), 0.1f, true));
    for (int half = 0; half < 2; ++half) {
        const Vector2 at = FingerAt();
        EXPECT_LE(at.x, 540.0f + 1e-3f);
        EXPECT_GE(at.y, -1e-3f);
        EXPECT_GT(at.x, 400.0f);  // still beside the target, not thrown across the screen
        Step(0.5);
    }
    overlay->ShowSpotlight(Rt(fight), 0.1f, true);
    ExpectNear(FingerAt(), Vector2(390, 360), 1e-3f);
}
