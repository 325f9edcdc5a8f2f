#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

// The brief white of a hit on a zombie: every mesh renderer of the model it wears is mixed towards
// white through its own property block's "_Tint" (no material copies), and back after flashDuration
// of game time. Models move between pooled bodies, so the body attaches the one it wears at each
// spawn, which also clears any flash the model was still showing when it went back to its pool.
class HitFlash : public engine::Behaviour {
public:
    static constexpr float flashDuration = 0.1f;
    static constexpr engine::Color flashColor{1.0f, 1.0f, 1.0f, 0.85f};

    void Attach(engine::GameObject* model);
    // Starts the flash again from full, however often it is hit.
    void Flash();
    bool IsFlashing() const { return remaining_ > 0.0f; }

    void Update() override;
    void OnDisable() override;

private:
    void SetTint(const engine::Color& tint);

    std::vector<engine::Ref<engine::MeshRenderer>> renderers_;
    std::vector<engine::MeshRenderer*> found_;
    engine::MaterialPropertyBlock block_;
    float remaining_ = 0.0f;
};
