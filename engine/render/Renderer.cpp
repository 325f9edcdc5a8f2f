#include "engine/render/Renderer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// Never freed: renderers destroyed during process exit must still find their list.
std::vector<Renderer*>& Renderers() {
    static auto* renderers = new std::vector<Renderer*>();
    return *renderers;
}

// Live renderers unregister themselves when destroyed (which the reset does first); this only
// drops what a half-finished teardown could leave behind.
const bool registered = ProcessState::Register([] { Renderers().clear(); });

}  // namespace

Renderer::Renderer() { Renderers().push_back(this); }

Renderer::~Renderer() {
    auto& renderers = Renderers();
    renderers.erase(std::remove(renderers.begin(), renderers.end(), this), renderers.end());
}

std::span<Renderer* const> Renderer::allRenderers() { return Renderers(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    material_ = std::move(value);
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    if (!ownsMaterial_) {
        auto instance = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        instance->name = (material_ ? material_->name : std::string("Default-Material")) + " (Instance)";
        material_ = std::move(instance);
        ownsMaterial_ = true;
    }
    return material_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    material_ = std::move(value);
    ownsMaterial_ = material_ != nullptr;
}

}  // namespace engine
