/*
 * Connects a behaviour to the lifecycle and routine services, which do the actual work.
 * Destruction stops its routines before the lifecycle is told that it is gone.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/Routines.h"

namespace engine {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() {
    detail::Routines::StopAll(this);
    detail::Lifecycle::BehaviourDestroyed(this);
}

// A set bit marks a hook left at its default. A behaviour that overrides only Update ends up with
// 1 + 4 = 5.
void Behaviour::FixedUpdate() { defaultHooks_ |= 1u << 0; }
void Behaviour::Update() { defaultHooks_ |= 1u << 1; }
void Behaviour::LateUpdate() { defaultHooks_ |= 1u << 2; }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (gameObject()) detail::Lifecycle::BehaviourEnabledChanged(this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) { return detail::Routines::Start(this, std::move(routine)); }

void Behaviour::StopCoroutine(Coroutine coroutine) { detail::Routines::Stop(this, coroutine); }

void Behaviour::StopAllCoroutines() { detail::Routines::StopAll(this); }

}  // namespace engine
