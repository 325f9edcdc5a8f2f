/*
 * Builds coloured primitives as children of a given transform; BlobShadow is Solid with a
 * flattened cylinder, and both return the renderer so callers can reach its object and material.
 */
#include "content/prefabs/ModelParts.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace content::parts {

using namespace engine;

MeshRenderer* Solid(Transform* parent, const std::string& name, PrimitiveType type, Vector3 position,
                    Vector3 scale, const Color& color) {
    GameObject* go = CreatePrimitiveObject(type, name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    auto* renderer = go->GetComponent<MeshRenderer>();
    renderer->material()->SetColor(color);
    return renderer;
}

MeshRenderer* BlobShadow(Transform* parent, float radius, float height) {
    // The disc is narrower in z: radius 0.45 gives 0.9 by 0.72.
    MeshRenderer* shadow = Solid(parent, "Shadow", PrimitiveType::Cylinder, {0.0f, height, 0.0f},
                                 {radius * 2.0f, 0.005f, radius * 1.6f}, Color(0.05f, 0.08f, 0.05f, 0.55f));
    return shadow;
}

}  // namespace content::parts
