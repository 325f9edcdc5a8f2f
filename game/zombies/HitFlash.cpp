#include "game/zombies/HitFlash.h"

#include "engine/core/Time.h"
#include "engine/render/ShaderProperties.h"

namespace {

constexpr int kTintId = engine::ShaderProperties::PropertyToID("_Tint");

}  // namespace

void HitFlash::Attach(engine::GameObject* model) {
    remaining_ = 0.0f;
    renderers_.clear();
    if (!model) return;
    // Into kept vectors: a model worn before by a body of the same size costs no allocation.
    model->GetComponentsInChildren(found_, true);
    for (engine::MeshRenderer* renderer : found_) renderers_.emplace_back(renderer);
    SetTint(engine::Color::clear());
}

void HitFlash::Flash() {
    remaining_ = flashDuration;
    SetTint(flashColor);
}

void HitFlash::Update() {
    if (remaining_ <= 0.0f) return;
    remaining_ -= engine::Time::deltaTime();
    if (remaining_ <= 0.0f) SetTint(engine::Color::clear());
}

void HitFlash::OnDisable() {
    remaining_ = 0.0f;
    SetTint(engine::Color::clear());
}

// Kept in the block rather than removed, so each renderer's block keeps its storage from hit to hit.
void HitFlash::SetTint(const engine::Color& tint) {
    for (const engine::Ref<engine::MeshRenderer>& renderer : renderers_) {
        if (!renderer) continue;
        renderer->GetPropertyBlock(block_);
        block_.SetColor(kTintId, tint);
        renderer->SetPropertyBlock(block_);
    }
}
