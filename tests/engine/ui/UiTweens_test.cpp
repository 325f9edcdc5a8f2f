// The tween shortcuts on the toolkit's real widgets, the camera and rectangles, as screens use them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

class UiTweens : public testing::EngineTest {};

// Each of the seven tweens lasts one second and eases linearly, so the value at half time is the
// plain midpoint between start and target and can be checked without knowing any easing curve.
TEST_F(UiTweens, ShortcutsDriveTheRealWidgets) {
    GameObject* panel = GameObject::Create("Panel");
    auto* rect = panel->AddComponent<RectTransform>();
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* bar = GameObject::Create("Bar", rect)->AddComponent<Image>();
    auto* label = GameObject::Create("Label", rect)->AddComponent<Text>();
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    bar->type = Image::Type::Filled;
    // The midpoints checked below depend on where each value starts, so the starts are fixed
    // before any tween is made.
    bar->SetFillAmount(0.0f);
    label->SetColor({1, 1, 1, 1});
    rect->SetSizeDelta({0, 0});

    DOFillAmount(bar, 1.0f, 1.0f)->SetEase(Ease::Linear);
    DOColor(bar, Color{1, 0, 0, 1}, 1.0f)->SetEase(Ease::Linear);
    DOFade(label, 0.0f, 1.0f)->SetEase(Ease::Linear);
    DOFade(group, 0.5f, 1.0f)->SetEase(Ease::Linear);
    // No start is set for the camera: reading 50 halfway to 40 means its default field of view is
    // 60.
    DOFieldOfView(camera, 40.0f, 1.0f)->SetEase(Ease::Linear);
    DOAnchorPos(rect, {100, -50}, 1.0f)->SetEase(Ease::Linear);
    DOSizeDelta(rect, {300, 120}, 1.0f)->SetEase(Ease::Linear);

    Step(0.5);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    // Green heads for 0, so 0.5 here means the image's initial green was 1.
    EXPECT_FLOAT_EQ(bar->color().g, 0.5f);
    EXPECT_FLOAT_EQ(label->color().a, 0.5f);
    EXPECT_FLOAT_EQ(label->color().r, 1.0f) << "a fade writes alpha only";
    // The group starts from its default too: 1 + (0.5 - 1) * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 50.0f);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{50, -25}));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{150, 60}));

    // The two half steps add up to the full second, so the values checked next must have reached
    // their targets.
    Step(0.5);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(bar->color(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(label->color().a, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40.0f);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{100, -50}));
}

}  // namespace
}  // namespace engine
