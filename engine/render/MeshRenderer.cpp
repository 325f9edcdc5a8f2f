/*
 * Finds the mesh to draw afresh on each call and derives both boxes from it, so a changed mesh or
 * transform shows in the next result with nothing to invalidate.
 */
#include "engine/render/MeshRenderer.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<const Mesh> MeshRenderer::mesh() const {
    if (mesh_) return mesh_;
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    const auto drawn = mesh();
    return drawn ? drawn->bounds() : Bounds();
}

Bounds MeshRenderer::bounds() const {
    const Bounds local = localBounds();
    const Transform* t = transform();
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    // Starts from corner 0 (all low sides) rather than a default box, which would pull the world
    // origin in.
    Bounds world(t->TransformPoint(lo), Vector3::zero());
    for (int corner = 1; corner < 8; ++corner) {
        // Each bit of corner picks the high side of one axis: 5 is binary 101, giving hi.x, lo.y,
        // hi.z.
        const Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        world.Encapsulate(t->TransformPoint(p));
    }
    return world;
}

GameObject* CreatePrimitiveObject(PrimitiveType type, std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(name.empty() ? PrimitiveName(type) : std::move(name), parent);
    go->AddComponent<MeshFilter>()->mesh = Mesh::GetPrimitive(type);
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>();
    material->name = "Default-Material";
    // Assigned as shared, so the first material() call still makes a copy.
    renderer->SetSharedMaterial(std::move(material));
    return go;
}

}  // namespace engine
