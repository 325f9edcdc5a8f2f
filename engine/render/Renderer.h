#pragma once

#include <memory>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

// Something drawn in the world with a material. The drawing driver walks allRenderers() and draws
// the ones that are isActiveAndEnabled(): ground-like ones first, then the rest by sortingOrder.
//
// sharedMaterial() is the material as assigned, possibly shared with other renderers. material()
// gives this renderer its own copy the first time it is called (so a change touches this renderer
// alone) and that copy from then on; sharedMaterial() then returns the copy too.
class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // Every live renderer in creation order, enabled or not; no allocation.
    static std::span<Renderer* const> allRenderers();

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> value);
    // The renderer's own instance (made from the shared material, or a default one when none).
    const std::shared_ptr<Material>& material();
    // Makes value this renderer's own material without copying it.
    void SetMaterial(std::shared_ptr<Material> value);
    // True once material() made (or SetMaterial gave) the renderer its own instance.
    bool hasMaterialInstance() const { return ownsMaterial_; }

    // Copied in: later changes to block do not reach the renderer until it is set again.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
    bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    virtual Bounds localBounds() const = 0;

    // Large flat scenery (the ground) that everything else is drawn over.
    bool isGroundLike = false;
    int sortingOrder = 0;

protected:
    Renderer();

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    MaterialPropertyBlock propertyBlock_;
};

}  // namespace engine
