#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

// The small helpers models are built from: flat-coloured primitives placed in their parent's space.
namespace content::parts {

// A primitive child at a local position and scale, in a flat colour.
engine::MeshRenderer* Solid(engine::Transform* parent, const std::string& name, engine::PrimitiveType type,
                            engine::Vector3 position, engine::Vector3 scale, const engine::Color& color);

// A box child.
inline engine::MeshRenderer* Box(engine::Transform* parent, const std::string& name, engine::Vector3 position,
                                 engine::Vector3 scale, const engine::Color& color) {
    return Solid(parent, name, engine::PrimitiveType::Cube, position, scale, color);
}

// A dark soft blob under a model: a flat disc just above the surface below it.
engine::MeshRenderer* BlobShadow(engine::Transform* parent, float radius, float height = 0.02f);

}  // namespace content::parts
