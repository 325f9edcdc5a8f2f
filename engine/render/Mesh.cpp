#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr int kRoundSegments = 24;  // around the sphere and the cylinder
constexpr int kSphereRings = 16;    // from pole to pole
constexpr int kPlaneCells = 10;     // per side
constexpr int kPrimitiveCount = 5;

struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int Add(const Vector3& position, const Vector3& normal, const Vector2& texture) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texture);
        return static_cast<int>(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }

    // Vertices already added from index first, row by row, (columns + 1) to a row. Each cell's two
    // triangles face Cross(towards the next column, towards the next row). At a pole the vertices
    // of the first or last column coincide; the triangle that would collapse there is dropped.
    void Grid(int first, int columns, int rows, bool poleFirstColumn = false, bool poleLastColumn = false) {
        const int stride = columns + 1;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const int v00 = first + row * stride + column;
                const int v10 = v00 + 1;
                const int v01 = v00 + stride;
                const int v11 = v01 + 1;
                if (!(poleLastColumn && column == columns - 1)) Triangle(v00, v10, v11);
                if (!(poleFirstColumn && column == 0)) Triangle(v00, v11, v01);
            }
        }
    }

    std::shared_ptr<Mesh> Finish(PrimitiveType type) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = PrimitiveName(type);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// Every face from its normal n and two edge directions u, v with Cross(u, v) == n.
void BuildCube(Builder& b) {
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Face& f : faces) {
        const int first = static_cast<int>(b.vertices.size());
        for (int row = 0; row <= 1; ++row)
            for (int column = 0; column <= 1; ++column) {
                const Vector3 p = f.n * 0.5f + f.u * (column - 0.5f) + f.v * (row - 0.5f);
                b.Add(p, f.n, {static_cast<float>(column), static_cast<float>(row)});
            }
        b.Grid(first, 1, 1);
    }
}

// Columns along +X and rows along -Z: Cross(+X, -Z) is +Y.
void BuildPlane(Builder& b) {
    const float size = 10.0f;
    for (int row = 0; row <= kPlaneCells; ++row)
        for (int column = 0; column <= kPlaneCells; ++column) {
            const float u = static_cast<float>(column) / kPlaneCells;
            const float v = static_cast<float>(row) / kPlaneCells;
            b.Add({(u - 0.5f) * size, 0.0f, (0.5f - v) * size}, {0, 1, 0}, {u, 1.0f - v});
        }
    b.Grid(0, kPlaneCells, kPlaneCells);
}

// Columns along +Y and rows along +X: Cross(+Y, +X) is -Z, towards a camera looking along +Z.
void BuildQuad(Builder& b) {
    for (int row = 0; row <= 1; ++row)
        for (int column = 0; column <= 1; ++column)
            b.Add({row - 0.5f, column - 0.5f, 0.0f}, {0, 0, -1},
                  {static_cast<float>(row), static_cast<float>(column)});
    b.Grid(0, 1, 1);
}

// Columns climb from the south pole to the north, rows turn about +Y starting at +X towards +Z:
// Cross(north, east) points out.
void BuildSphere(Builder& b) {
    for (int row = 0; row <= kRoundSegments; ++row) {
        const float around = Mathf::PI * 2.0f * row / kRoundSegments;
        for (int column = 0; column <= kSphereRings; ++column) {
            const float latitude = Mathf::PI * (static_cast<float>(column) / kSphereRings - 0.5f);
            const Vector3 n(std::cos(latitude) * std::cos(around), std::sin(latitude),
                            std::cos(latitude) * std::sin(around));
            b.Add(n * 0.5f, n,
                  {static_cast<float>(row) / kRoundSegments, static_cast<float>(column) / kSphereRings});
        }
    }
    b.Grid(0, kSphereRings, kRoundSegments, true, true);
}

// The side as a grid (columns bottom to top, rows around), then the caps as fans with their own
// vertices so their normals stay flat.
void BuildCylinder(Builder& b) {
    for (int row = 0; row <= kRoundSegments; ++row) {
        const float around = Mathf::PI * 2.0f * row / kRoundSegments;
        const Vector3 n(std::cos(around), 0.0f, std::sin(around));
        for (int column = 0; column <= 1; ++column)
            b.Add({n.x * 0.5f, column * 2.0f - 1.0f, n.z * 0.5f}, n,
                  {static_cast<float>(row) / kRoundSegments, static_cast<float>(column)});
    }
    b.Grid(0, 1, kRoundSegments);

    for (const float y : {1.0f, -1.0f}) {
        const Vector3 n(0.0f, y, 0.0f);
        const int centre = b.Add({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
        for (int k = 0; k < kRoundSegments; ++k) {
            const float around = Mathf::PI * 2.0f * k / kRoundSegments;
            const float c = std::cos(around);
            const float s = std::sin(around);
            b.Add({c * 0.5f, y, s * 0.5f}, n, {0.5f + c * 0.5f, 0.5f + s * 0.5f});
        }
        for (int k = 0; k < kRoundSegments; ++k) {
            const int here = centre + 1 + k;
            const int next = centre + 1 + (k + 1) % kRoundSegments;
            // The ring turns from +X towards +Z, which is clockwise seen from above.
            if (y > 0.0f) b.Triangle(centre, next, here);
            else b.Triangle(centre, here, next);
        }
    }
}

std::array<std::shared_ptr<const Mesh>, kPrimitiveCount>& SharedPrimitives() {
    static std::array<std::shared_ptr<const Mesh>, kPrimitiveCount> meshes;
    return meshes;
}

// Renderers keep the meshes they hold; the reset only lets go of the shared copies.
const bool registered = ProcessState::Register([] {
    for (auto& mesh : SharedPrimitives()) mesh.reset();
});

}  // namespace

const char* PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Quad: return "Quad";
    }
    return "Unknown";
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // Lists that no longer match the vertices would index past them.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uv_.size() != vertices_.size()) uv_.clear();
    for (const int index : triangles_) {
        if (index >= vertexCount()) {
            Debug::LogError(
                fmt::format("Mesh '{}': fewer vertices than the triangles use; triangles cleared.", name));
            triangles_.clear();
            break;
        }
    }
    RecalculateBounds();
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (normals.size() != vertices_.size()) {
        Debug::LogError(
            fmt::format("Mesh '{}': {} normals for {} vertices.", name, normals.size(), vertices_.size()));
        return false;
    }
    normals_ = std::move(normals);
    return true;
}

bool Mesh::SetUV(std::vector<Vector2> uv) {
    if (uv.size() != vertices_.size()) {
        Debug::LogError(fmt::format("Mesh '{}': {} texture coordinates for {} vertices.", name, uv.size(),
                                    vertices_.size()));
        return false;
    }
    uv_ = std::move(uv);
    return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Debug::LogError(
            fmt::format("Mesh '{}': {} triangle indices is not a multiple of 3.", name, triangles.size()));
        return false;
    }
    for (const int index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            Debug::LogError(fmt::format("Mesh '{}': triangle index {} is out of range (vertices: {}).", name,
                                        index, vertexCount()));
            return false;
        }
    }
    triangles_ = std::move(triangles);
    return true;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Unnormalised: its length is twice the area, which gives the weighting.
        const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vector3& n : sums) n = n.normalized();
    normals_ = std::move(sums);
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Bounds box(vertices_[0], Vector3::zero());
    for (const Vector3& v : vertices_) box.Encapsulate(v);
    bounds_ = box;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = Bounds();
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    Builder b;
    switch (type) {
        case PrimitiveType::Sphere: BuildSphere(b); break;
        case PrimitiveType::Cylinder: BuildCylinder(b); break;
        case PrimitiveType::Cube: BuildCube(b); break;
        case PrimitiveType::Plane: BuildPlane(b); break;
        case PrimitiveType::Quad: BuildQuad(b); break;
    }
    return b.Finish(type);
}

std::shared_ptr<const Mesh> Mesh::GetPrimitive(PrimitiveType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kPrimitiveCount) {
        Debug::LogError(fmt::format("Mesh::GetPrimitive: unknown primitive {}.", index));
        return nullptr;
    }
    auto& slot = SharedPrimitives()[index];
    if (!slot) slot = CreatePrimitive(type);
    return slot;
}

}  // namespace engine
