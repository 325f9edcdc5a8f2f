/*
 * Moves and shrinks the object's children by age. Awake records their positions and scales once,
 * so each restart through OnEnable begins from the same pose.
 */
#include "content/prefabs/Burst.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace content {

void Burst::Awake() {
    for (int i = 0; i < transform()->childCount(); ++i) {
        start_.push_back(transform()->GetChild(i)->localPosition());
        scale_.push_back(transform()->GetChild(i)->localScale());
    }
}

void Burst::OnEnable() { age_ = 0.0f; }

void Burst::Update() {
    age_ += engine::Time::deltaTime();
    const float t = std::clamp(age_ / duration, 0.0f, 1.0f);
    // Children added after Awake have no recorded pose and are left alone.
    const int count = std::min(transform()->childCount(), static_cast<int>(start_.size()));
    for (int i = 0; i < count; ++i) {
        engine::Transform* piece = transform()->GetChild(i);
        // With spread 1.6 a piece ends 2.6 times as far out, at a fifth of its scale.
        piece->SetLocalPosition(start_[static_cast<size_t>(i)] * (1.0f + spread * t));
        piece->SetLocalScale(scale_[static_cast<size_t>(i)] * (1.0f - 0.8f * t));
    }
}

}  // namespace content
