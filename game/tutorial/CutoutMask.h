#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Material.h"
#include "engine/ui/Image.h"

// An image that draws only outside the shape of the mask above it: it draws with a copy of its own
// material whose stencil test is "not equal". The copy is remade whenever the image's material is
// replaced or marked dirty, so drawing every frame allocates nothing.
class CutoutMask : public engine::Image {
public:
    static constexpr int kStencilNotEqual = 6;

    std::shared_ptr<engine::Material> materialForRendering() const override;

private:
    mutable std::shared_ptr<engine::Material> forRendering_;
    mutable std::shared_ptr<engine::Material> copiedFrom_;
    mutable uint32_t copiedVersion_ = UINT32_MAX;
};
