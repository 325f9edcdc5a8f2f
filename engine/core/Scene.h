#pragma once

#include <span>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
namespace detail {
class Lifecycle;
}

// A loaded scene: a name, a build index and its root objects in order.
class Scene {
public:
    Scene(std::string sceneName, int index) : name(std::move(sceneName)), buildIndex(index) {}

    const std::string name;
    const int buildIndex;

    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // The roots' transforms in order, without a copy (valid until the roots change).
    std::span<Transform* const> rootTransforms() const { return roots_; }

private:
    friend class Transform;
    friend class GameObject;
    friend class detail::Lifecycle;
    std::vector<Transform*> roots_;
};

}  // namespace engine
