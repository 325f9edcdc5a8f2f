// Drawing cost on the software renderer: the world (about 2,000 triangles after back-face culling)
// and 100 cached text labels at 540x960, one frame per iteration; and a screen of card faces through
// the UI drawer in each finish.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiDrawer.h"
#include "platform/sdl/WorldDrawer.h"

namespace {

using namespace engine;

// A grid of cubes before the camera: each shows three faces, six triangles.
void BuildCubes(int count) {
    // The camera stands above and in front of the grid at (0, 12, -30) and is aimed at the origin,
    // so it looks down on the cubes and sees their tops as well as two sides.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    cameraObject->transform()->SetPosition({0, 12, -30});
    cameraObject->transform()->LookAt(Vector3(0, 0, 0));
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, 30, 0});
    const int side = 19;
    for (int i = 0; i < count; ++i) {
        GameObject* cube = CreatePrimitiveObject(PrimitiveType::Cube, "Cube");
        // Columns are centred on x = 0 and rows run away from the camera. With 19 to a row, i % 19
        // - 9 spans -9 to 9, so x spans -14.4 to 14.4. For 400 cubes the last one, i = 399, starts
        // a row of its own: 399 / 19 = 21, giving z = 21 * 1.6 - 8 = 25.6.
        cube->transform()->SetPosition({(i % side - side / 2) * 1.6f, 0, (i / side) * 1.6f - 8.0f});
        cube->transform()->SetEulerAngles({0, 20, 0});
    }
}

// Builds the scene, the renderer and both drawers before the timed loop, so an iteration holds
// only the world pass, the label copies and the flush. Engine state is process-wide, hence the
// reset on entry, which keeps an earlier benchmark's objects out of this scene, and the one on
// exit.
void DrawFrame(benchmark::State& state, int width, int height) {
    Engine::ResetProcessState();
    Screen::SetSize(width, height);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The software renderer draws into the surface's pixels, so the surface has to outlive it; the
    // cleanup below destroys the renderer first.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    BuildCubes(400);
    WorldDrawer world(renderer);
    TextCache text(renderer, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    int triangles = 0;
    for (auto _ : state) {
        triangles = world.Draw(width, height);
        for (int i = 0; i < 100; ++i) {
            const TextCache::Line* line = text.Get("Label " + std::to_string(i), 24, Color32(255, 255, 255));
            if (!line) continue;
            // Labels fill a grid of 5 columns by 20 rows. At 540x960 a cell is 108 x 48 pixels, so
            // label 99 lands at (4 * 108, 19 * 48) = (432, 912).
            const SDL_Rect at{(i % 5) * (width / 5), (i / 5) * (height / 20), line->width, line->height};
            SDL_RenderCopy(renderer, line->texture, nullptr, &at);
        }
        text.EndFrame();
        // SDL may queue draw calls. Flushing runs them inside the iteration, so their cost is
        // counted in the frame that issued them.
        SDL_RenderFlush(renderer);
    }
    state.counters["triangles"] = triangles;
    // A rate counter divides by the measured time: 200 iterations in 4 seconds report 50.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    Engine::ResetProcessState();
}

void BM_DrawWorldAndLabels540x960(benchmark::State& state) { DrawFrame(state, 540, 960); }
// Four times the pixels of the run above with the same cubes and labels, so the gap between the
// two comes from the larger target.
void BM_DrawWorldAndLabels1080x1920(benchmark::State& state) { DrawFrame(state, 1080, 1920); }

// 24 card faces of 130 x 180 pixels, a sliced sprite each, all in one finish, tilted a little. The
// atlas and the drawer go before the renderer that holds their textures.
void DrawFaces(benchmark::State& state, SDL_Renderer* renderer, const char* finish) {
    const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    TextCache text(renderer, font);
    SpriteAtlas atlas(renderer, font);
    // The 16-pixel border is wider than the corner radius of 12, so the rounding lies wholly in
    // the corner slices, and a 32 x 32 centre is left of the 64 x 64 sprite. The atlas must be
    // built before the faces below look the sprite up by its name.
    atlas.Build({{"sprites",
                  {{{"name", "face"}, {"size", {64, 64}}, {"shape", "rounded"}, {"radius", 12},
                    {"fill", "#f3e6c8"}, {"outline", "#6b4a2b"}, {"outlineWidth", 4}, {"border", {16, 16, 16, 16}}}}}});
    UiDrawer drawer(renderer, atlas, text);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    for (int i = 0; i < 24; ++i) {
        GameObject* go = GameObject::Create("Face", root->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({130, 180});
        // Four columns 132 apart leave 2 pixels between faces, while the six rows are 155 apart
        // for a height of 180, so neighbouring rows overlap by 25.
        rt->SetAnchoredPosition({static_cast<float>(10 + (i % 4) * 132), static_cast<float>(10 + (i / 4) * 155)});
        auto* image = go->AddComponent<Image>();
        image->SetSprite(Sprite::Find("face"));
        image->type = Image::Type::Sliced;
        // Each face gets its own material because the tilt differs: i % 7 - 3 runs from -3 to 3,
        // so the first component runs from -0.09 to 0.09.
        auto material = std::make_shared<Material>("UI/Card");
        material->EnableKeyword(finish);
        material->SetVector("_Rotation", Vector4(0.03f * static_cast<float>(i % 7 - 3), 0.1f, 0, 0));
        image->SetMaterial(material);
    }
    Canvas::ForceUpdateCanvases();
    for (auto _ : state) {
        drawer.Draw(960);
        SDL_RenderFlush(renderer);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DrawCardFaces540x960(benchmark::State& state) {
    // The benchmark argument indexes this array, so its length must match the DenseRange(0, 2) in
    // the registration below.
    const char* finishes[] = {"_EDITION_REGULAR", "_EDITION_POLYCHROME", "_EDITION_NEGATIVE"};
    state.SetLabel(finishes[state.range(0)]);
    Engine::ResetProcessState();
    Screen::SetSize(540, 960);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    // SDL's default for fills and lines is no blending, which would make translucent ones
    // overwrite what lies beneath.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    DrawFaces(state, renderer, finishes[state.range(0)]);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    Engine::ResetProcessState();
}

BENCHMARK(BM_DrawWorldAndLabels540x960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWorldAndLabels1080x1920)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCardFaces540x960)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
