/*
 * Builds a playable scene wholly in code: first a lit world of a camera, a sun, a ground and
 * cubes, then a canvas with its event system. The two halves meet in the fill bar, where a looping
 * tween moves the fill of a UI image and a behaviour copies that value to a quad in the world. The
 * translated texts come from the localization as a plain key, a key with a token, or a key
 * followed by a number. Components are added first and configured on the next lines, so their
 * callbacks have to cope with fields not set yet.
 */
#include "content/scenes/DemoScene.h"

#include <string>

#include "content/scenes/UiParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizedString.h"
#include "game/menu/Sound.h"

namespace content {
namespace {

using namespace engine;
using ui::Label;
using ui::Panel;
using ui::Rect;
using ui::Translated;

// Counts the button's clicks in the "clicks" token of its translated label, with the click sound and a
// light tap.
class ClickCounter : public Behaviour {
public:
    int clicks = 0;

    // Sets the token to 0 at the start, so the label has a number to show before the first click.
    void Start() override { Show(); }
    void OnClick() {
        ++clicks;
        Show();
        Sound::PlaySFX("click");
        Haptics::LightTap();
    }

private:
    void Show() const {
        // With no localization running, the count, the sound and the tap still work; just the
        // token is skipped.
        if (Fenn::Localization::instance) Fenn::Localization::SetToken("clicks", std::to_string(clicks));
    }
};

// A translated label followed by its number ("Row 7", "Satır 7"), following the language.
class NumberedLabel : public Fenn::LocalizedString {
public:
    int number = 0;

protected:
    // Writes the translation, a space and the number in place of the plain translation: a
    // "demo_row" that translates to "Row" with number 7 gives "Row 7". Nothing watches number, so
    // a later change to it shows at the next call.
    void UpdateValue() override {
        if (_key.empty()) return;  // not configured yet: the builder sets the key after adding it
        if (engine::Text* label = text()) {
            label->SetText(Fenn::Localization::GetString(_key) + " " + std::to_string(number));
        }
    }
};

// Turns its object slowly, so the lighting of the cubes visibly changes.
class Spinner : public Behaviour {
public:
    // Turns around the vertical axis; a negative value turns the other way, as on the yellow cube.
    float degreesPerSecond = 20.0f;
    // Scaling by the frame time keeps the speed the same at any frame rate: at 20 degrees per
    // second, a frame of 0.05 seconds turns the object by 1 degree.
    void Update() override { transform()->Rotate(Vector3(0.0f, degreesPerSecond * Time::deltaTime(), 0.0f)); }
};

// Shows the UI bar's fill on a world-space bar too, through the fill-bar shader's "_Fill".
class WorldBar : public Behaviour {
public:
    Ref<Image> source;
    Ref<MeshRenderer> bar;
    // LateUpdate comes after the frame's Update calls, so a fill changed in one of them reaches
    // the world bar in the same frame.
    void LateUpdate() override {
        if (!source || !bar) return;
        // The block is made anew each frame and carries just the fill; the colours stay in the
        // material, where BuildUi sets them.
        MaterialPropertyBlock block;
        block.SetFloat("_Fill", source->fillAmount());
        bar->SetPropertyBlock(block);
    }
};

// Returns the renderer rather than the object, so that callers can go on to change the material or
// reach the object through gameObject().
MeshRenderer* Solid(PrimitiveType type, const std::string& name, Vector3 position, Vector3 scale,
                    const Color& color) {
    GameObject* go = CreatePrimitiveObject(type, name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    auto* renderer = go->GetComponent<MeshRenderer>();
    renderer->material()->SetColor(color);
    return renderer;
}

void BuildWorld() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(50.0f);
    camera->backgroundColor = Color(0.55f, 0.72f, 0.86f, 1.0f);
    cameraObject->transform()->SetPosition({0.0f, 3.5f, -12.0f});
    // Aimed after it is placed, because the direction is worked out from the current position: the
    // view drops 3.9 units over 12, about 18 degrees down.
    cameraObject->transform()->LookAt(Vector3(0.0f, -0.4f, 0.0f));

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 1.0f;
    sun->transform()->SetEulerAngles({50.0f, 35.0f, 0.0f});

    // The cubes stand at this height: each centre is -1.4 plus half the cube's height, so the red
    // one is at -1.4 + 0.6 = -0.8 and the blue one at -1.4 + 1.0 = -0.4. Moving the ground or
    // resizing a cube means working these out again.
    MeshRenderer* ground = Solid(PrimitiveType::Plane, "Ground", {0.0f, -1.4f, 0.0f}, {3.0f, 1.0f, 3.0f},
                                 Color(0.16f, 0.36f, 0.15f, 1.0f));
    ground->isGroundLike = true;
    Solid(PrimitiveType::Cube, "Cube Red", {-1.9f, -0.8f, 0.0f}, {1.2f, 1.2f, 1.2f},
          Color(0.85f, 0.18f, 0.15f, 1.0f))
        ->gameObject()
        ->AddComponent<Spinner>();
    Solid(PrimitiveType::Cube, "Cube Blue", {0.0f, -0.4f, 1.5f}, {1.4f, 2.0f, 1.4f},
          Color(0.2f, 0.35f, 0.85f, 1.0f));
    Solid(PrimitiveType::Cube, "Cube Yellow", {1.9f, -0.9f, -0.8f}, {1.0f, 1.0f, 1.0f},
          Color(0.95f, 0.8f, 0.2f, 1.0f))
        ->gameObject()
        ->AddComponent<Spinner>()
        ->degreesPerSecond = -30.0f;
}

// The viewport clips, the taller "Rows" object inside it holds the rows, the layout group stacks
// them, and the scroll rect moves that object up and down.
void BuildList(Transform* canvas) {
    RectTransform* viewport = Rect(canvas, "Row List", {0.5f, 0.0f}, {0.0f, 420.0f}, {820.0f, 460.0f});
    Panel(viewport, "panel", Color(0.1f, 0.1f, 0.12f, 0.75f));
    viewport->gameObject()->AddComponent<RectMask2D>();
    GameObject* contentObject = GameObject::Create("Rows", viewport);
    auto* content = contentObject->AddComponent<RectTransform>();
    // Anchored along the viewport's top edge with the pivot at the top, so the content hangs down
    // from there and the list opens at row 1. The zero width below then means "as wide as the
    // viewport".
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1.0f});
    // The height is set by hand and must follow the row count, row height and spacing: 10 of top
    // padding + 30 rows of 90 + 29 gaps of 10 = 3000, and the last 10 leaves a margin under row
    // 30.
    content->SetSizeDelta({0.0f, 30 * 100.0f + 10.0f});
    auto* layout = contentObject->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10.0f;
    layout->padding.left = layout->padding.right = layout->padding.top = 10.0f;
    // The rows keep the height of 90 that Rect gives them, which the content height above counts
    // on.
    layout->childForceExpandHeight = false;
    layout->childControlHeight = false;
    for (int i = 1; i <= 30; ++i) {
        // The width of 800 is the viewport's 820 less the padding of 10 on each side.
        RectTransform* row =
            Rect(contentObject->transform(), "Row " + std::to_string(i), {0, 1}, {}, {800.0f, 90.0f});
        Panel(row, "button", i % 2 ? Color(0.95f, 0.9f, 0.8f, 1.0f) : Color(0.85f, 0.8f, 0.7f, 1.0f));
        Text* label = Label(row, "Row Label", "Row " + std::to_string(i), 40, Color(0.2f, 0.15f, 0.1f, 1.0f));
        auto* numbered = label->gameObject()->AddComponent<NumberedLabel>();
        // Until NumberedLabel first writes, the row shows the untranslated "Row" text given to
        // Label.
        numbered->_key = "demo_row";
        numbered->number = i;
    }
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
}

void BuildUi() {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    canvasObject->AddComponent<GraphicRaycaster>();
    Transform* canvas = canvasObject->transform();

    RectTransform* banner = Rect(canvas, "Greeting Panel", {0.5f, 1.0f}, {0.0f, -150.0f}, {1000.0f, 200.0f});
    Panel(banner, "panel", Color(0.98f, 0.62f, 0.2f, 1.0f));
    // A label fills its parent, so each of the banner's two texts gets an area of its own; this
    // one reaches from 10 to 110 units below the banner's top.
    Translated(Rect(banner, "Title Area", {0.5f, 1.0f}, {0.0f, -60.0f}, {1000.0f, 100.0f}), "Title",
               "demo_greeting", 60, Color::white());
    // A fixed sample of both non-Latin alphabets, whatever the language, so the font's coverage shows.
    Label(Rect(banner, "Sample Area", {0.5f, 0.0f}, {0.0f, 50.0f}, {1000.0f, 90.0f}), "Greeting",
          "Привет, защитник! · Merhaba, çalışkan öğrenci!", 36, Color::white());

    RectTransform* buttonRect = Rect(canvas, "Click Button", {0.5f, 1.0f}, {0.0f, -400.0f}, {560.0f, 170.0f});
    Panel(buttonRect, "button", Color(0.25f, 0.7f, 0.3f, 1.0f));
    auto* button = buttonRect->gameObject()->AddComponent<Button>();
    auto* counter = buttonRect->gameObject()->AddComponent<ClickCounter>();
    // The last argument turns tokens on; without it the label would not pick up the count that
    // ClickCounter sets.
    Translated(buttonRect, "Click Label", "demo_clicks", 64, Color::white(), true);
    button->onClick.AddListener(counter, &ClickCounter::OnClick);

    RectTransform* barBack = Rect(canvas, "Fill Bar Back", {0.5f, 0.0f}, {0.0f, 120.0f}, {900.0f, 70.0f});
    Panel(barBack, "panel", Color(0.1f, 0.1f, 0.1f, 0.8f));
    RectTransform* barRect = Rect(barBack, "Fill Bar", {0.5f, 0.5f}, {}, {880.0f, 50.0f});
    auto* bar = barRect->gameObject()->AddComponent<Image>();
    bar->SetColor(Color(0.9f, 0.2f, 0.2f, 1.0f));
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.0f);
    // Goes from empty to full in 2 seconds and back in the next 2, slowing at both ends, and
    // repeats without end because of the -1.
    DOFillAmount(bar, 1.0f, 2.0f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);

    BuildList(canvas);

    MeshRenderer* worldBar = Solid(PrimitiveType::Quad, "World Bar", {0.0f, 2.1f, 1.0f}, {2.4f, 0.25f, 1.0f},
                                   Color(0.9f, 0.2f, 0.2f, 1.0f));
    worldBar->material()->shader = "FillBar";
    worldBar->material()->SetColor("_EmptyColor", Color(0.15f, 0.15f, 0.15f, 1.0f));
    auto* link = worldBar->gameObject()->AddComponent<WorldBar>();
    // The names cross over here: the local bar is the UI image that is read, while link->bar is
    // the quad that is written.
    link->source = bar;
    link->bar = worldBar;
}

}  // namespace

void BuildDemoScene() {
    BuildWorld();
    BuildUi();
}

}  // namespace content
