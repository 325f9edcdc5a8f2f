/*
 * Resolves group settings by walking from an object up through its parents on each call, so a
 * changed setting counts from the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) { alpha_ = Mathf::Clamp01(value); }

// A disabled group lets the hit stand, and the point and camera play no part.
bool CanvasGroup::IsRaycastLocationValid(Vector2, const Camera*) const { return !isActiveAndEnabled() || blocksRaycasts; }

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (const auto& component : t->gameObject()->components()) {
            const auto* group = detail::FastCast<const CanvasGroup>(component.get());
            if (!group || !group->isActiveAndEnabled()) continue;
            if (!group->interactable) return false;
            // Acted on only after the object's other components, so a second group beside this one
            // still has its say.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

float CanvasGroup::InheritedAlpha(const GameObject* go) {
    float alpha = 1.0f;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (const auto& component : t->gameObject()->components()) {
            const auto* group = detail::FastCast<const CanvasGroup>(component.get());
            if (!group || !group->isActiveAndEnabled()) continue;
            // Nested groups at 0.5 and 0.5 give 0.25; a null object or no active group leaves 1.
            alpha *= group->alpha_;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return alpha;
}

}  // namespace engine
