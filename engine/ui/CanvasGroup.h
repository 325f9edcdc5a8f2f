#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class GameObject;

// Settings for a whole subtree of the UI: its alpha, whether its widgets react, whether it catches
// touches. Groups nest (alphas multiply, any "no" wins) up to a group with ignoreParentGroups, which
// stops the look-up above it. A disabled group has no effect.
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
public:
    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float value);

    bool interactable = true;
    // False lets touches through to whatever lies below the subtree.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

    // Whether the groups at and above go allow its widgets to react.
    static bool AllowsInteraction(const GameObject* go);
    // The product of the group alphas at and above go.
    static float InheritedAlpha(const GameObject* go);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
