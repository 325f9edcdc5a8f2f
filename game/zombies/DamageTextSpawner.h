#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/ProcessState.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace Utils {

// The scene's floating damage numbers: pooled texts that rise and fade where a zombie was hit.
class DamageTextSpawner : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<DamageTextSpawner>> Instance;

    // Set by the scene builder. The template holds a text somewhere in its hierarchy.
    engine::Prefab textTemplate;
    engine::Vector3 offset{0.0f, 1.0f, -1.0f};
    engine::Color _color = engine::Color(1.0f, 0.85f, 0.2f, 1.0f);
    int _prewarm = 0;
    int _maxPool = 50;
    engine::Ref<engine::Camera> mainCamera;
    float _riseDistance = 1.5f;
    float _lifeTime = 1.2f;

    static void Spawn(float amount, const engine::Vector3& worldPos);

    void Awake() override;

    // Texts waiting in the pool.
    int pooled() const { return static_cast<int>(_pool.size()); }

private:
    engine::GameObject* Take();
    engine::GameObject* Create();
    void Release(engine::GameObject* text);
    void Show(float amount, const engine::Vector3& worldPos);

    // Used as a stack: a queue's blocks would be allocated and freed as texts come and go.
    std::vector<engine::Ref<engine::GameObject>> _pool;
    bool _reportedFull = false;
};

}  // namespace Utils
