/*
 * Draws with a cached copy of the image's material, so the stencil override never reaches the
 * original.
 */
#include "game/tutorial/CutoutMask.h"

std::shared_ptr<engine::Material> CutoutMask::materialForRendering() const {
    if (!forRendering_ || copiedFrom_ != material() || copiedVersion_ != dirtyVersion()) {
        forRendering_ = material() ? std::make_shared<engine::Material>(*material())
                                   : std::make_shared<engine::Material>("UI/Default");
        forRendering_->SetInt("_StencilComp", kStencilNotEqual);
        // Holding the source keeps it alive, so a new material cannot take its address and pass
        // for it.
        copiedFrom_ = material();
        copiedVersion_ = dirtyVersion();
    }
    return forRendering_;
}
