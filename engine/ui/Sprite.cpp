/*
 * Creates sprites and keeps them in a process-wide registry by name. Create corrects unusable
 * sizes and densities with a logged error instead of failing, so it still returns a sprite.
 */
#include "engine/ui/Sprite.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// The transparent comparator lets find take a string_view without building a std::string.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>> registry;

const bool registered = ProcessState::Register([] { registry.clear(); });

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::string name, Vector2 pixelSize, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    // The negated comparison also catches NaN.
    if (!(pixelsPerUnit > 0.0f)) {
        Debug::LogError("Sprite '" + name + "': pixelsPerUnit must be above 0; using 100.");
        pixelsPerUnit = 100.0f;
    }
    if (pixelSize.x < 0.0f || pixelSize.y < 0.0f) {
        Debug::LogError("Sprite '" + name + "': a negative size is not a picture; using 0.");
        pixelSize = Vector2::Max(pixelSize, Vector2::zero());
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->name_ = name;
    sprite->pixelSize_ = pixelSize;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->border_ = border;
    // An earlier sprite of this name loses only its registry entry; whoever holds it keeps the old
    // object. The name is moved last, after name_ has taken its copy.
    registry[std::move(name)] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Find(std::string_view name) {
    const auto found = registry.find(name);
    if (found != registry.end()) return found->second;
    Debug::LogWarning("Sprite '" + std::string(name) + "' is not registered.");
    return nullptr;
}

bool Sprite::Exists(std::string_view name) { return registry.find(name) != registry.end(); }

}  // namespace engine
