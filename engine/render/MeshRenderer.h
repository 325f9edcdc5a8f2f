#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class GameObject;
class Transform;

// Draws a mesh: its own (SetMesh / SetPrimitive) or else the one of a MeshFilter on its object.
class MeshRenderer : public Renderer {
public:
    // The mesh drawn, or null.
    std::shared_ptr<const Mesh> mesh() const;
    void SetMesh(std::shared_ptr<const Mesh> value) { mesh_ = std::move(value); }
    void SetPrimitive(PrimitiveType type) { mesh_ = Mesh::GetPrimitive(type); }

    // The mesh's box in local space (an empty box at the origin when there is no mesh).
    Bounds localBounds() const override;
    // The box around the eight corners of the local box taken through the transform, so it follows
    // position, rotation and scale.
    Bounds bounds() const override;

private:
    std::shared_ptr<const Mesh> mesh_;
};

// A new object drawing a primitive with a plain white material of its own; colliders are for the
// caller to add.
GameObject* CreatePrimitiveObject(PrimitiveType type, std::string name = {}, Transform* parent = nullptr);

}  // namespace engine
