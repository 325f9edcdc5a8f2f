// The cost of the UI's pointer hit tests, draw-order rebuilds and layout passes on menu-like canvases.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Both anchors and the pivot sit at the lower-left corner, so x and y are the offset from the
// parent's lower-left corner to the child's, and the size delta is the child's actual size,
// independent of the parent's.
RectTransform* Place(Transform* parent, const char* name, float x, float y, float w, float h) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return rt;
}

// A scaled 1080 x 1920 canvas on a 540 x 960 screen with `graphics` graphics: a background, then
// panels of a frame, an icon, a label and a button each, three levels deep, spread over the screen.
Canvas* BuildMenu(int graphics) {
    // Starts from an empty engine, so a menu left by another benchmark can't add to the counts.
    // Each benchmark resets again after its loop.
    Engine::ResetProcessState();
    Screen::SetSize(540, 960);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    Place(root->transform(), "Background", 0, 0, 1080, 1920)->gameObject()->AddComponent<Image>();
    // The background is the first graphic. Panels come in fours, so the total can pass the
    // request: 300 gives 1 + 75 * 4 = 301, and 1 gives the background alone.
    int made = 1;
    for (int i = 0; made < graphics; ++i) {
        // Scatters the panels the same way on each run. The moduli keep them inside the canvas: x
        // is at most 899, and 899 + 180 = 1079; y is at most 1699, and 1699 + 220 = 1919.
        const float x = static_cast<float>((i * 137) % 900);
        const float y = static_cast<float>((i * 251) % 1700);
        RectTransform* panel = Place(root->transform(), "Panel", x, y, 180, 220);
        panel->gameObject()->AddComponent<Image>();
        RectTransform* icon = Place(panel, "Icon", 20, 100, 140, 100);
        icon->gameObject()->AddComponent<Image>();
        // The label hangs under the icon to get the third level; its -80 puts it at 100 - 80 = 20
        // above the panel's bottom edge.
        RectTransform* label = Place(icon, "Label", 0, -80, 140, 40);
        label->gameObject()->AddComponent<Text>()->SetText("Upgrade");
        RectTransform* button = Place(panel, "Button", 20, 10, 140, 60);
        button->gameObject()->AddComponent<Image>();
        button->gameObject()->AddComponent<Button>();
        // Counts the panel, icon and button images and the label text. The Button component shares
        // its object with an image and adds none.
        made += 4;
    }
    // Brings the canvases up to date here, so the first timed iteration doesn't pay for the
    // building.
    Canvas::ForceUpdateCanvases();
    return canvas;
}

void BM_RaycastAll(benchmark::State& state) {
    BuildMenu(static_cast<int>(state.range(0)));
    EventSystem* system = EventSystem::current();
    std::vector<RaycastResult> results;
    // One vector serves all iterations, with room for 64 hits before it has to grow.
    results.reserve(64);
    // Screen positions within 540 x 960, taken in turn so that the result doesn't hang on what
    // lies under a single point.
    const Vector2 points[] = {{100, 100}, {270, 480}, {500, 900}, {30, 700}};
    size_t i = 0;
    for (auto _ : state) {
        system->RaycastAll(points[i++ % 4], results);
        benchmark::DoNotOptimize(results.data());
    }
    // Reports the size of the real draw order, since the menu may hold more graphics than the
    // argument asked for.
    state.counters["graphics"] = static_cast<double>(Canvas::drawOrder().size());
    Engine::ResetProcessState();
}
BENCHMARK(BM_RaycastAll)->Arg(300)->Arg(1000);

void BM_DrawOrderRebuild(benchmark::State& state) {
    BuildMenu(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Marked in each iteration so that the drawOrder call below has a rebuild to do; without
        // it the loop would time reading an unchanged list.
        Canvas::MarkHierarchyChanged();
        benchmark::DoNotOptimize(Canvas::drawOrder().data());
    }
    Engine::ResetProcessState();
}
BENCHMARK(BM_DrawOrderRebuild)->Arg(300);

// A whole frame with the pointer dragging over the menu: routing, hover, layout step.
void BM_FrameWithPointer(benchmark::State& state) {
    BuildMenu(static_cast<int>(state.range(0)));
    // The press is queued and given a frame of its own before timing. No release follows, so the
    // timed moves happen with the pointer held down.
    Input::QueuePointerDown({100, 100});
    Application::Frame(1.0 / 60.0);
    float x = 100;
    for (auto _ : state) {
        // Sweeps right by 3 from 100 to 502, then jumps back to 100, a cycle of 135 frames that
        // stays within the 540-wide screen.
        x = x > 500 ? 100 : x + 3;
        Input::QueuePointerMove({x, 300});
        Application::Frame(1.0 / 60.0);
    }
    Engine::ResetProcessState();
}
BENCHMARK(BM_FrameWithPointer)->Arg(300);

// The layout pass over a scrolling list of `rows` rows, each a row of an icon and a label.
void BM_LayoutPass(benchmark::State& state) {
    // Asks for one graphic, so the canvas holds just the background and the list is nearly all
    // there is to lay out.
    Canvas* canvas = BuildMenu(1);
    RectTransform* view = Place(canvas->transform(), "Scroll View", 0, 0, 1080, 1500);
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Place(view, "Content", 0, 0, 1080, 100);
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    // Without forced expansion the rows keep their preferred height of 160. Thirty rows need 30 *
    // 160 + 29 * 10 = 5090, well over the view's 1500.
    column->childForceExpandHeight = false;
    for (int i = 0; i < state.range(0); ++i) {
        RectTransform* row = Place(content, "Row", 0, 0, 1, 1);
        row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(160);
        row->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 20;
        Place(row, "Icon", 0, 0, 1, 1)->gameObject()->AddComponent<Image>();
        Place(row, "Name", 0, 0, 1, 1)->gameObject()->AddComponent<Text>()->SetText("Row");
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    // The loop changes nothing in the tree, so each pass meets the same rows.
    for (auto _ : state) LayoutRebuilder::RunLayoutPass();
    Engine::ResetProcessState();
}
BENCHMARK(BM_LayoutPass)->Arg(30);

}  // namespace
}  // namespace engine
