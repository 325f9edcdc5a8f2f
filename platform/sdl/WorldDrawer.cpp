/*
 * Rebuilds the frame's triangles from scratch and hands them to SDL as one untextured vertex list.
 * Draw clears the target, runs Project, then copies out the sorted result. Project itself makes no
 * SDL calls, and it must set fog and light before adding renderers, because the projector shades
 * each triangle as it is added.
 */
#include "platform/sdl/WorldDrawer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace engine {

void WorldDrawer::Project(const Camera& camera, int windowHeight) {
    projector_.Begin(camera, windowHeight);
    // The haze fades to the camera's own sky, so the far yard melts into the backdrop.
    projector_.SetFog(*RenderSettings::fog, camera.backgroundColor);
    // Begin leaves the previous light in place, so without this a light since switched off would
    // keep shading.
    projector_.ClearLight();
    for (const Light* light : Light::allLights()) {
        if (!light->isActiveAndEnabled() || light->type != LightType::Directional) continue;
        projector_.SetDirectionalLight(light->direction(), light->color * light->intensity);
        // Only the first active directional light counts.
        break;
    }
    for (const Renderer* renderer : Renderer::allRenderers()) {
        if (!renderer->isActiveAndEnabled()) continue;
        // Layer 3, for example, tests mask bit 8.
        if ((camera.cullingMask & (1 << renderer->gameObject()->layer)) == 0) continue;
        projector_.AddRenderer(*renderer);
    }
}

int WorldDrawer::Draw(int windowWidth, int windowHeight) {
    (void)windowWidth;
    const Camera* camera = Camera::main();
    const Color background = camera ? camera->backgroundColor : Color::black();
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(background.r * 255), static_cast<Uint8>(background.g * 255),
                           static_cast<Uint8>(background.b * 255), 255);
    SDL_RenderClear(renderer_);
    if (!camera) return 0;
    Project(*camera, windowHeight);
    // Sorted for painting, far before near within a layer; the copy below must keep that order.
    const auto& triangles = projector_.Finish();
    vertices_.clear();
    vertices_.reserve(triangles.size() * 3);
    for (const WorldProjector::Triangle& t : triangles)
        for (const ScreenVertex& v : t.v)
            vertices_.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0.0f, 0.0f}});
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    return static_cast<int>(triangles.size());
}

}  // namespace engine
