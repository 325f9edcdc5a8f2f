#include "game/traps/ShaderCode.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/traps/CardVisual.h"

namespace {

float Wrap(float angle) {
    angle = std::fmod(angle, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    if (angle > 180.0f) angle -= 360.0f;
    return angle;
}

}  // namespace

float ShaderCode::ClampAngle(float angle, float min, float max) { return std::clamp(Wrap(angle), min, max); }

float ShaderCode::MapAngle(float angle) {
    // Steep angles flatten at the value of -90 degrees; the rest maps on the line through -20 and 20.
    if (angle < -90.0f) angle = -90.0f;
    angle = std::min(angle, 90.0f);
    return (angle + 20.0f) / 40.0f - 0.5f;
}

engine::Vector4 ShaderCode::RotationVector(const engine::Vector3& euler) {
    return {MapAngle(Wrap(euler.x)), MapAngle(Wrap(euler.y)), 0.0f, 0.0f};
}

std::string_view ShaderCode::NextEdition() {
    // splitmix32 of the count: evenly spread over the four entries, different from face to face.
    std::uint32_t z = ++*finishes * 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    return editions[z % editions.size()];
}

void ShaderCode::Start() {
    if (!image) image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    if (!image) return;
    // A copy of its own, so the finish touches this card alone.
    const std::shared_ptr<engine::Material>& shared = image->material();
    m = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>("UI/Card");
    image->SetMaterial(m);
    visual = engine::Ref<CardVisual>(GetComponentInParent<CardVisual>());
    const std::vector<std::string> enabled(m->shaderKeywords().begin(), m->shaderKeywords().end());
    for (const std::string& keyword : enabled) m->DisableKeyword(keyword);
    m->EnableKeyword(std::string(editionPrefix) + std::string(NextEdition()));
}

void ShaderCode::Update() {
    if (!m || !image) return;
    engine::Transform* parent = image->transform()->parent();
    if (!parent) return;
    m->SetVector(rotationProperty, RotationVector(parent->localEulerAngles()));
}
