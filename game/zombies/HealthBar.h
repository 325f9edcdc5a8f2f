#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

class Health;

// A boss's health bar in the world: the fill-bar shader's "_Fill" shows the share of hit points left,
// and the bar faces the way the camera looks.
class HealthBar : public engine::Behaviour {
public:
    static constexpr const char* fillParameter = "_Fill";

    // Shown hidden until the first hit.
    void Init(std::shared_ptr<const Health> hp, engine::Camera* playerCamera);
    void UpdateParams();
    void LateUpdate() override;

    const Health* entity() const { return entity_.get(); }
    bool shown() const { return renderer_ && renderer_->enabled(); }

private:
    engine::Ref<engine::MeshRenderer> renderer_;
    engine::MaterialPropertyBlock block_;
    std::shared_ptr<const Health> entity_;
    engine::Ref<engine::Camera> _cam;
};
