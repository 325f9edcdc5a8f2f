#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/WorldProjector.h"

namespace engine {

class Camera;

// Draws the world as the main camera sees it: the camera's background, then every active renderer
// on a layer the camera shows, through the projector, in one batch of triangles.
class WorldDrawer {
public:
    explicit WorldDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Clears to the main camera's background (black without one) and draws. Returns the triangles
    // drawn.
    int Draw(int windowWidth, int windowHeight);
    // The projection step alone, for the given camera; the triangles are in projector().
    void Project(const Camera& camera, int windowHeight);
    WorldProjector& projector() { return projector_; }

private:
    SDL_Renderer* renderer_;
    WorldProjector projector_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
