/*
 * Links a zombie's Health to a shader-driven bar: Init binds both and hides the bar, UpdateParams
 * pushes the current share after a change, and LateUpdate keeps it turned with the camera.
 */
#include "game/zombies/HealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/zombies/Health.h"

void HealthBar::Init(std::shared_ptr<const Health> hp, engine::Camera* playerCamera) {
    renderer_ = gameObject()->GetComponent<engine::MeshRenderer>();
    _cam = playerCamera;
    entity_ = std::move(hp);
    block_ = engine::MaterialPropertyBlock();
    if (renderer_) renderer_->SetEnabled(false);
}

void HealthBar::UpdateParams() {
    if (!renderer_ || !entity_) return;
    if (entity_->MaxHP() > entity_->CurrentHP() && !renderer_->enabled()) renderer_->SetEnabled(true);
    // Leaves before the division, so the fill is always a positive share, such as 30 of 120 giving
    // 0.25.
    if (entity_->CurrentHP() <= 0.0f) {
        renderer_->SetEnabled(false);
        return;
    }
    block_.SetFloat(fillParameter, entity_->CurrentHP() / entity_->MaxHP());
    renderer_->SetPropertyBlock(block_);
}

void HealthBar::LateUpdate() {
    if (!_cam) return;
    engine::Transform* self = transform();
    // Looking along the camera's forward, not at the camera, keeps the bar parallel to the screen
    // wherever it stands.
    self->LookAt(self->position() + _cam->transform()->forward());
}
