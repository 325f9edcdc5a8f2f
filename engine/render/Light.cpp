#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Never freed: lights destroyed during process exit must still find their list.
std::vector<Light*>& Lights() {
    static auto* lights = new std::vector<Light*>();
    return *lights;
}

const bool registered = ProcessState::Register([] { Lights().clear(); });

}  // namespace

Light::Light() { Lights().push_back(this); }

Light::~Light() {
    auto& lights = Lights();
    lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

std::span<Light* const> Light::allLights() { return Lights(); }

Vector3 Light::direction() const { return transform()->forward(); }

}  // namespace engine
