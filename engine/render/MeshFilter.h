#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh of its object for the object's MeshRenderer.
class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
};

}  // namespace engine
