/*
 * Places graphics on canvases and asks which of them lie under a screen point. Most tests call
 * NamesAt, which has the event system gather the hits of the raycasters, ordered topmost first,
 * and turns them into names. The full hits stay in the fixture's results until the next call, so
 * depth, module or distance can be checked after the names. The cases cover draw order, filters
 * such as masks and groups, nested canvases, transforms and a canvas seen through a camera. The
 * canvas is 540 by 960.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// A full-screen image with a round hole: touches inside the hole go through to what lies below.
class HoleImage : public Image {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override {
        // The ordinary image test comes first, so the hole can only take away hits and never add
        // any.
        if (!Image::IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        // The distance is in screen pixels. A point exactly on the rim counts as caught because of
        // >=, and with the default radius of 0 there is no hole, since even the centre is at
        // distance 0.
        return Vector2::Distance(screenPoint, center) >= radius;
    }
    Vector2 center;
    float radius = 0.0f;
};

class GraphicRaycasters : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        system = testing::MakeEventSystem();
        canvas = testing::MakeCanvas();
    }
    // Names of everything under the point, topmost first.
    std::vector<std::string> NamesAt(Vector2 point) {
        // The list is reused from call to call, and the expectations rely on the old hits being
        // replaced rather than added to.
        system->RaycastAll(point, results);
        std::vector<std::string> names;
        for (const RaycastResult& r : results) names.push_back(r.gameObject->name);
        return names;
    }

    EventSystem* system = nullptr;
    Canvas* canvas = nullptr;
    // Holds the hits of the latest NamesAt call; index into it only after checking that this call
    // found something.
    std::vector<RaycastResult> results;
};

using Names = std::vector<std::string>;

TEST_F(GraphicRaycasters, RaycastAllListsEveryHitTopmostFirst) {
    Image* back = testing::MakeImage(canvas->transform(), "Back", {0, 0, 540, 960});
    Image* panel = testing::MakeImage(canvas->transform(), "Panel", {100, 100, 300, 300});
    testing::MakeImage(panel->transform(), "Icon", {10, 10, 50, 50});
    testing::MakeImage(canvas->transform(), "Elsewhere", {400, 800, 100, 100});
    testing::MakeImage(canvas->transform(), "Top", {0, 0, 200, 200});

    // Icon is relative to Panel, so it covers 110 to 160 on screen and the point lies inside all
    // four listed images. Elsewhere is far away and must not show up.
    EXPECT_EQ(NamesAt({120, 120}), (Names{"Top", "Icon", "Panel", "Back"})) << "children above parents, later siblings above";
    EXPECT_EQ(NamesAt({300, 300}), (Names{"Panel", "Back"}));
    ASSERT_FALSE(results.empty());
    // These checks refer to the second NamesAt call, at (300, 300), where Panel is entry 0 and
    // Back entry 1.
    EXPECT_EQ(results[0].module.Get(), canvas->GetComponent<GraphicRaycaster>());
    EXPECT_GT(results[0].depth, results[1].depth);
    EXPECT_EQ(results[0].screenPosition, Vector2(300, 300));

    // As last sibling, Back is drawn over the others and so becomes the first hit.
    back->transform()->SetAsLastSibling();
    EXPECT_EQ(NamesAt({120, 120}), (Names{"Back", "Top", "Icon", "Panel"})) << "sibling order changes are seen";
}

TEST_F(GraphicRaycasters, SkipsWhatIsNotATargetOrNotDrawn) {
    testing::MakeImage(canvas->transform(), "Back", {0, 0, 540, 960});
    Image* a = testing::MakeImage(canvas->transform(), "A", {0, 0, 100, 100});
    Image* b = testing::MakeImage(canvas->transform(), "B", {0, 0, 100, 100});
    Image* c = testing::MakeImage(canvas->transform(), "C", {0, 0, 100, 100});
    // Three different reasons to be skipped: A is drawn but takes no hits, B is a disabled
    // component, C is an inactive object. Back lies under all three and shows that the ray itself
    // still works.
    a->raycastTarget = false;
    b->SetEnabled(false);
    c->gameObject()->SetActive(false);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"Back"}));
    // The point's x of 600 is past the canvas width of 540.
    EXPECT_EQ(NamesAt({600, 50}), (Names{})) << "off the canvas";

    canvas->SetEnabled(false);
    EXPECT_EQ(NamesAt({50, 50}), (Names{})) << "a disabled canvas hides everything below it";
}

TEST_F(GraphicRaycasters, EdgesBelongToOneSideOnly) {
    testing::MakeImage(canvas->transform(), "Left", {0, 0, 100, 100});
    testing::MakeImage(canvas->transform(), "Right", {100, 0, 100, 100});
    // x = 100 is Left's maximum and Right's minimum. With both edges counted inside, a point on a
    // shared border would hit two neighbours; with neither, it would fall between them.
    EXPECT_EQ(NamesAt({100, 50}), (Names{"Right"})) << "the minimum edge is inside, the maximum outside";
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Left"}));
}

TEST_F(GraphicRaycasters, CanvasGroupsMasksAndCustomShapesFilterHits) {
    testing::MakeImage(canvas->transform(), "Back", {0, 0, 540, 960});
    // A clipped list: only its visible window takes hits.
    RectTransform* window = testing::MakeRect(canvas->transform(), "Window", {100, 100, 200, 200});
    window->gameObject()->AddComponent<RectMask2D>();
    // The row starts 100 below the window, so it covers y 0 to 400 on screen while the window
    // shows just 100 to 300.
    testing::MakeImage(window, "Row", {0, -100, 200, 400});
    EXPECT_EQ(NamesAt({150, 150}), (Names{"Row", "Back"}));
    EXPECT_EQ(NamesAt({150, 50}), (Names{"Back"})) << "the part of the row outside the window is clipped";

    // A group that lets touches through, with a child group that ignores it.
    RectTransform* hud = testing::MakeRect(canvas->transform(), "Hud", {300, 500, 200, 200});
    hud->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    testing::MakeImage(hud, "Ghost", {0, 0, 100, 100});
    Image* solid = testing::MakeImage(hud, "Solid", {100, 100, 100, 100});
    solid->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    // The point is inside Ghost, which covers x 300 to 400 and y 500 to 600, but the group on Hud
    // lets it through to Back.
    EXPECT_EQ(NamesAt({350, 550}), (Names{"Back"}));
    // Solid covers x 400 to 500 and y 600 to 700. Its own group cuts it off from Hud's setting, so
    // it takes hits again.
    EXPECT_EQ(NamesAt({450, 650}), (Names{"Solid", "Back"}));

    // A hole: through it inside the radius, caught outside (and on the rim).
    auto* cover = testing::MakeRect(canvas->transform(), "Cover", {0, 0, 540, 960})->gameObject()->AddComponent<HoleImage>();
    // Given in screen points, which match the canvas units here. The cover is added last because
    // it would otherwise appear in the results of the checks above.
    cover->center = {270, 480};
    cover->radius = 50;
    EXPECT_EQ(NamesAt({270, 480}), (Names{"Back"}));
    // Exactly 50 from the centre, so on the rim.
    EXPECT_EQ(NamesAt({320, 480}), (Names{"Cover", "Back"}));
    EXPECT_EQ(NamesAt({100, 900}), (Names{"Cover", "Back"}));
}

TEST_F(GraphicRaycasters, ATapInsideTheHoleReachesTheButtonBelow) {
    int clicks = 0;
    Button* button = testing::MakeButton(canvas->transform(), "Button", {220, 430, 100, 100});
    button->onClick.AddListener([&] { ++clicks; });
    auto* cover = testing::MakeRect(canvas->transform(), "Cover", {0, 0, 540, 960})->gameObject()->AddComponent<HoleImage>();
    cover->center = {270, 480};
    cover->radius = 40;
    // The cover is see-through in colour but still takes hits; transparency plays no part in where
    // the hole is.
    cover->SetColor({0, 0, 0, 0.75f});

    TapAt({270, 480});
    EXPECT_EQ(clicks, 1);
    // The offset of (45, 45) from the hole's centre is about 63.6, more than the radius of 40. The
    // cover takes the hit, and the walk for a click handler goes up its parents, not down to the
    // button beneath, so the count stays at 1.
    TapAt({225, 435});  // on the button, but outside the hole
    EXPECT_EQ(clicks, 1);
}

TEST_F(GraphicRaycasters, NestedCanvasesWithOverrideSortingGoByTheirOrder) {
    Image* early = testing::MakeImage(canvas->transform(), "Early", {0, 0, 200, 200});
    testing::MakeImage(canvas->transform(), "Late", {0, 0, 200, 200});
    Canvas* popup = testing::MakeCanvas("Popup", early->transform());
    testing::MakeImage(popup->transform(), "InPopup", {0, 0, 100, 100});
    EXPECT_EQ(NamesAt({50, 50}), (Names{"Late", "InPopup", "Early"})) << "without override: in hierarchy order";

    // Until here InPopup sits between Early and Late, as in the tree. With the override, the
    // popup's order decides instead: 5 lifts it over Late, and -1 further down puts it beneath its
    // own parent image Early.
    popup->overrideSorting = true;
    popup->sortingOrder = 5;
    EXPECT_EQ(NamesAt({50, 50}), (Names{"InPopup", "Late", "Early"}));
    EXPECT_EQ(results[0].sortingOrder, 5);

    popup->sortingOrder = -1;
    EXPECT_EQ(NamesAt({50, 50}), (Names{"Late", "Early", "InPopup"})) << "below its root canvas";

    Canvas* second = testing::MakeCanvas("Second");
    testing::MakeImage(second->transform(), "OnSecond", {0, 0, 100, 100});
    // Lower than the popup's -1, so OnSecond comes last; with 10 it goes in front of everything on
    // the first canvas.
    second->sortingOrder = -2;
    EXPECT_EQ(NamesAt({50, 50}), (Names{"Late", "Early", "InPopup", "OnSecond"}));
    second->sortingOrder = 10;
    EXPECT_EQ(NamesAt({50, 50}), (Names{"OnSecond", "Late", "Early", "InPopup"}));
}

TEST_F(GraphicRaycasters, ADisabledRaycasterIsSkippedButStillAnswersWhenAsked) {
    testing::MakeImage(canvas->transform(), "Bin", {0, 0, 100, 100});
    auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
    raycaster->SetEnabled(false);
    EXPECT_EQ(NamesAt({50, 50}), (Names{}));
    std::vector<RaycastResult> direct;
    // Being disabled takes the raycaster out of the event system's round but does not stop a
    // direct call.
    raycaster->Raycast(Vector2(50, 50), direct);
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_EQ(direct[0].gameObject->name, "Bin");

    // A nested canvas with its own raycaster is that raycaster's alone.
    Canvas* nested = testing::MakeCanvas("Nested", canvas->transform());
    testing::MakeImage(nested->transform(), "Inner", {0, 0, 100, 100});
    // Emptied so that the count below comes from the second call alone.
    direct.clear();
    raycaster->Raycast(Vector2(50, 50), direct);
    // Still one hit, Bin: Inner lies under the same point but belongs to the nested canvas.
    EXPECT_EQ(direct.size(), 1u);
    // The nested canvas has an enabled raycaster of its own, so the event system reports Inner,
    // while Bin stays out with its disabled one.
    EXPECT_EQ(NamesAt({50, 50}), (Names{"Inner"}));
}

TEST_F(GraphicRaycasters, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
    RectTransform* holder = testing::MakeRect(canvas->transform(), "Holder", {270, 480, 0, 0});
    testing::MakeImage(holder, "Bar", {-100, -10, 200, 20});
    // Bar spans x 170 to 370 before the turn. Afterwards it covers x 260 to 280 and y 380 to 580,
    // so (270, 560) is gained and (350, 480) is lost.
    holder->SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(NamesAt({270, 560}), (Names{"Bar"})) << "turned upright";
    EXPECT_EQ(NamesAt({350, 480}), (Names{}));
    holder->SetLocalEulerAngles({0, 0, 0});
    holder->SetLocalScale({2, 2, 1});
    // Doubled, the bar reaches from x 70 to 470; unscaled it would end at 370 and the point would
    // miss.
    EXPECT_EQ(NamesAt({460, 480}), (Names{"Bar"}));
    // Half a turn about the vertical axis leaves the bar covering the same area, so the miss below
    // comes from its facing away and not from its position.
    holder->SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(NamesAt({460, 480}), (Names{})) << "seen from behind";
}

TEST_F(GraphicRaycasters, CameraCanvasesAreHitThroughTheirCamera) {
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    eye->transform()->SetPosition({0, 0, -10});
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5;
    // Places the canvas in front of the camera at once, without a frame. The camera is at z = -10
    // and the plane distance is 5, which gives the -5 checked next.
    Canvas::ForceUpdateCanvases();

    EXPECT_NEAR(canvas->transform()->position().z, -5.0f, 1e-4f);
    Image* corner = testing::MakeImage(canvas->transform(), "Corner", {440, 860, 100, 100});
    EXPECT_EQ(NamesAt({500, 900}), (Names{"Corner"}));
    EXPECT_EQ(NamesAt({430, 900}), (Names{}));
    Vector3 corners[4];
    corner->rectTransform()->GetWorldCorners(corners);
    // Corner 2 is the upper right one, here also the canvas corner, so it has to land on the last
    // pixel position of the view.
    const Vector2 onScreen = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    EXPECT_NEAR(onScreen.x, 540.0f, 0.05f) << "the canvas fills the view";
    EXPECT_NEAR(onScreen.y, 960.0f, 0.05f);
    // The previous NamesAt call missed and left results empty, so the hit is fetched again before
    // results[0] is read.
    ASSERT_EQ(NamesAt({500, 900}).size(), 1u);
    // The point is off centre, so a length measured along the slanted ray would be more than 5.
    EXPECT_NEAR(results[0].distance, 5.0f, 1e-3f) << "along the view axis";
}

}  // namespace
}  // namespace engine
