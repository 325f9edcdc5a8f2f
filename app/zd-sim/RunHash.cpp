/*
 * Folds the frame count and the active scene's object tree into one 64-bit number. RunHash adds
 * the count first and then has AddTree go down from each root, so the result depends on the order
 * of roots and children as well as on their values.
 */
#include "app/zd-sim/RunHash.h"

#include <cstring>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sim {
namespace {

// FNV-1a, 64 bits.
class Hasher {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
    }
    void Add(std::string_view text) { Add(text.data(), text.size()); }
    // Takes the bytes, not the value: 0.0f and -0.0f compare equal but hash differently.
    void Add(float number) { Add(&number, sizeof number); }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

// Adds the parent before its children and goes into inactive objects too.
void AddTree(Hasher& hasher, const engine::Transform* t) {
    const engine::GameObject* go = t->gameObject();
    hasher.Add(go->name);
    hasher.Add(go->activeSelf() ? "1" : "0");
    const engine::Vector3 p = t->position();
    const engine::Quaternion q = t->rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) hasher.Add(f);
    for (int i = 0; i < t->childCount(); ++i) AddTree(hasher, t->GetChild(i));
}

}  // namespace

uint64_t RunHash() {
    Hasher hasher;
    const int frames = engine::Time::frameCount();
    hasher.Add(&frames, sizeof frames);
    for (const engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        AddTree(hasher, root->transform());
    return hasher.value();
}

}  // namespace sim
