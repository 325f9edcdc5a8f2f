#include "content/scenes/game/TutorialCanvas.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "content/scenes/UiParts.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/battle/MenuFightButton.h"
#include "game/tutorial/FingerAnim.h"
#include "game/tutorial/SpotlightOverlay.h"

namespace content::game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

constexpr int kSortingOrder = 100;  // above the pop-up windows
const engine::Color kOverlay(0.0f, 0.0f, 0.0f, 0.75f);
constexpr float kFingerSize = 220.0f;
// Where the tip of the drawn index finger lies in the finger's picture (fractions from its
// bottom-left corner), and the turn that makes it point up and to the left.
const Vector2 kFingertip{0.60f, 0.73f};
constexpr float kFingerTurn = 45.0f;
constexpr float kPreviewRadius = 0.12f;

RectTransform* Fill(Transform* parent, const char* name) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    return rt;
}

SpotlightOverlay* BuildOverlay(Transform* holder) {
    GameObject* go = Fill(holder, "Spotlight Overlay")->gameObject();
    go->SetActive(false);  // it wakes, and copies its material, at its first show
    auto* overlay = go->AddComponent<SpotlightOverlay>();
    auto hole = std::make_shared<engine::Material>(SpotlightOverlay::kShader);
    hole->name = "Spotlight";
    overlay->spotlightShaderMaterial = hole;
    overlay->overlayColor = kOverlay;
    return overlay;
}

// The finger is a point the animations move; its picture hangs from it by the fingertip, turned to
// point up and to the left, so the tip rests on what the bob points at and the hand trails away from
// it (down-right beside a button, above a menu item once the finger is turned to point down).
FingerAnim* BuildFinger(Transform* holder) {
    RectTransform* rt = ui::Rect(holder, "Finger", {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* picture = ui::Rect(rt, "Finger Picture", {0.5f, 0.5f}, {0, 0}, {kFingerSize, kFingerSize});
    picture->SetPivot(kFingertip);
    picture->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, kFingerTurn));
    auto* image = picture->gameObject()->AddComponent<engine::Image>();
    if (engine::Sprite::Exists("finger")) image->SetSprite(engine::Sprite::Find("finger"));
    image->raycastTarget = false;
    auto* finger = rt->gameObject()->AddComponent<FingerAnim>();
    finger->image = engine::Ref<engine::Image>(image);
    rt->gameObject()->SetActive(false);
    return finger;
}

// The tutorial shows and hides the hint through the label's parent, so the label sits directly in
// the panel: a holder between them would keep the panel hidden and the hint unseen.
engine::Text* BuildHint(Transform* canvas) {
    RectTransform* panel = ui::Rect(canvas, "Hint Panel", {0.5f, 0.5f}, {0, 0}, {960, 160});
    engine::Text* hint = ui::Label(panel, "Hint Text", "", 56, engine::Color::white());
    panel->gameObject()->SetActive(false);
    return hint;
}

// Opens the spotlight over the FIGHT button a frame after the start, once the menu has its layout.
class SpotlightPreview : public engine::Behaviour {
public:
    engine::Ref<SpotlightOverlay> overlay;
    engine::Ref<RectTransform> target;

    void Start() override { StartCoroutine(Open()); }

private:
    engine::Routine Open() {
        co_await engine::Wait::Frame();
        if (!overlay || !overlay->ShowSpotlight(target.Get(), kPreviewRadius, true)) co_return;
        overlay->SetOverlayColor(kOverlay);
        engine::Debug::Log("Spotlight preview over the FIGHT button");
    }
};

void MaybePreview(const TutorialCanvas& tutorial, const MainMenuScreen& menu) {
    const char* preview = std::getenv("ZD_SPOTLIGHT_PREVIEW");
    if (!preview || std::string_view(preview) != "fight" || !menu.fight) return;
    auto* show = tutorial.canvas->gameObject()->AddComponent<SpotlightPreview>();
    show->overlay = tutorial.spotlightOverlay;
    show->target = menu.fight->GetComponent<RectTransform>();
}

}  // namespace

TutorialCanvas BuildTutorialCanvas(const MainMenuScreen& menu) {
    TutorialCanvas tutorial;
    tutorial.canvas = ui::ScreenCanvas("Tutorial Canvas", kSortingOrder);
    // The overlay and the finger share a holder: the menu's hints show the finger without the overlay.
    Transform* holder = Fill(tutorial.canvas, "Spotlight")->transform();
    tutorial.spotlightOverlay = BuildOverlay(holder);
    tutorial.finger = BuildFinger(holder);
    tutorial.spotlightOverlay->finger = tutorial.finger;
    tutorial.hintText = BuildHint(tutorial.canvas);
    MaybePreview(tutorial, menu);
    return tutorial;
}

}  // namespace content::game
