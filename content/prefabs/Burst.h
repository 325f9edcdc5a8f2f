#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace content {

// A small burst drawn with a few pieces: each time the object is shown, its children fly out from
// where the template put them and shrink away over the duration. The drawing driver has no particles,
// so the pieces are plain meshes.
class Burst : public engine::Behaviour {
public:
    float duration = 0.35f;
    float spread = 1.6f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    std::vector<engine::Vector3> start_;
    std::vector<engine::Vector3> scale_;
    float age_ = 0.0f;
};

}  // namespace content
