#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The shapes every scene can use without authored models. Sizes: cube 1 x 1 x 1; sphere 1 across;
// cylinder 1 across and 2 high (y -1..1); plane 10 x 10 on XZ facing +Y; quad 1 x 1 on XY facing -Z
// (towards a camera that looks along +Z). All are centred on their origin.
enum class PrimitiveType { Sphere, Cylinder, Cube, Plane, Quad };

const char* PrimitiveName(PrimitiveType type);

// Triangle geometry: positions, normals and texture coordinates per vertex, three indices per
// triangle. A triangle (a, b, c) faces the side that Cross(b - a, c - a) points to (clockwise seen
// from the front in this left-handed world).
class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // Local-space box around the vertices; kept up to date by SetVertices.
    const Bounds& bounds() const { return bounds_; }

    void SetVertices(std::vector<Vector3> vertices);
    // Per-vertex lists must match the vertex count; a mismatch logs an error and changes nothing.
    bool SetNormals(std::vector<Vector3> normals);
    bool SetUV(std::vector<Vector2> uv);
    // Refused (with an error) unless the count is a multiple of 3 and every index names a vertex.
    bool SetTriangles(std::vector<int> triangles);
    // Face normals averaged at each vertex, weighted by triangle area.
    void RecalculateNormals();
    void RecalculateBounds();
    void Clear();

    // A new, independent mesh of that shape.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    // The one shared, read-only mesh of that shape.
    static std::shared_ptr<const Mesh> GetPrimitive(PrimitiveType type);

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    Bounds bounds_;
};

}  // namespace engine
