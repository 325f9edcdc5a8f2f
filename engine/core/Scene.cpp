/*
 * Turns the scene's root transforms into a list of their game objects.
 */
#include "engine/core/Scene.h"

#include "engine/core/Transform.h"

namespace engine {

// Returns a copy, so a caller's loop survives changes to roots_.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (Transform* t : roots_) roots.push_back(t->gameObject());
    return roots;
}

}  // namespace engine
