/*
 * Checks the built-in primitive meshes and the rules Mesh keeps when its geometry is edited. One
 * table gives the expected size of each shape, and a single loop then tests bounds, array lengths,
 * normals, winding and total area against it. The later tests cover the shared primitive against a
 * private copy, the refusal of bad arrays, and normals rebuilt from triangle order. Vertices have
 * to be set before triangles, normals or UVs, because those are checked against the vertex count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

class Meshes : public testing::EngineTest {};

struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
    bool closed;  // a solid whose normals all point away from its centre
};

const PrimitiveCase kPrimitives[] = {
    {PrimitiveType::Cube, {1, 1, 1}, true},
    {PrimitiveType::Sphere, {1, 1, 1}, true},
    {PrimitiveType::Cylinder, {1, 2, 1}, true},
    {PrimitiveType::Plane, {10, 0, 10}, false},
    {PrimitiveType::Quad, {1, 1, 0}, false},
};

TEST_F(Meshes, PrimitivesHaveTheirSizeAndOutwardFacingTriangles) {
    for (const PrimitiveCase& c : kPrimitives) {
        SCOPED_TRACE(PrimitiveName(c.type));
        const auto mesh = Mesh::GetPrimitive(c.type);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->name, PrimitiveName(c.type));
        EXPECT_NEAR(Vector3::Distance(mesh->bounds().center, Vector3::zero()), 0.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Distance(mesh->bounds().size(), c.size), 0.0f, 1e-5f) << mesh->bounds();

        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
        ASSERT_FALSE(mesh->triangles().empty());
        ASSERT_EQ(mesh->triangles().size() % 3, 0u);
        for (size_t v = 0; v < mesh->vertices().size(); ++v) {
            EXPECT_NEAR(mesh->normals()[v].magnitude(), 1.0f, 1e-5f);
            if (c.closed) {
                // The shape is centred on the origin, so a vertex position doubles as the
                // direction outwards from the centre. A normal that points inwards gives a
                // negative product.
                EXPECT_GT(Vector3::Dot(mesh->normals()[v], mesh->vertices()[v]), 0.0f);
            }
        }
        const auto& vs = mesh->vertices();
        const auto& ns = mesh->normals();
        const auto& t = mesh->triangles();
        float area = 0.0f;
        for (size_t i = 0; i < t.size(); i += 3) {
            // These are ASSERTs because the indices are used to read the vertex and normal arrays
            // just below. Carrying on with a bad one would read past the end.
            ASSERT_LT(t[i], mesh->vertexCount());
            ASSERT_LT(t[i + 1], mesh->vertexCount());
            ASSERT_LT(t[i + 2], mesh->vertexCount());
            const Vector3 face = Vector3::Cross(vs[t[i + 1]] - vs[t[i]], vs[t[i + 2]] - vs[t[i]]);
            ASSERT_GT(face.magnitude(), 1e-6f) << "degenerate triangle " << i / 3;
            // The cross product of two edges points to the side the triangle faces. Summing the
            // three corner normals gives their average direction, so a flipped triangle shows up
            // as a negative product.
            EXPECT_GT(Vector3::Dot(face, ns[t[i]] + ns[t[i + 1]] + ns[t[i + 2]]), 0.0f)
                << "triangle " << i / 3 << " winds against its normals";
            area += face.magnitude() * 0.5f;
        }
        // The surface adds up to the shape's (facets make round ones a little smaller).
        const float expectedArea = c.type == PrimitiveType::Cube       ? 6.0f
                                   : c.type == PrimitiveType::Sphere   ? Mathf::PI
                                   : c.type == PrimitiveType::Cylinder ? Mathf::PI * 2.5f
                                   : c.type == PrimitiveType::Plane    ? 100.0f
                                                                       : 1.0f;
        // With radius 0.5 and height 2, the cylinder has 2 pi of side and 0.5 pi of caps, hence
        // 2.5 pi. The 2 percent margin leaves room for facets but would catch a missing cap.
        EXPECT_NEAR(area, expectedArea, expectedArea * 0.02f);
    }
}

TEST_F(Meshes, TheQuadFacesACameraLookingAlongPlusZ) {
    const auto quad = Mesh::GetPrimitive(PrimitiveType::Quad);
    for (const Vector3& n : quad->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
    const auto plane = Mesh::GetPrimitive(PrimitiveType::Plane);
    for (const Vector3& n : plane->normals()) EXPECT_EQ(n, Vector3(0, 1, 0));
}

TEST_F(Meshes, SharedPrimitivesAreOneMeshAndCreatedOnesAreIndependent) {
    EXPECT_EQ(Mesh::GetPrimitive(PrimitiveType::Cube), Mesh::GetPrimitive(PrimitiveType::Cube));
    auto own = Mesh::CreatePrimitive(PrimitiveType::Cube);
    EXPECT_NE(own, Mesh::GetPrimitive(PrimitiveType::Cube));
    std::vector<Vector3> bigger = own->vertices();
    for (Vector3& v : bigger) v *= 2.0f;
    // The bounds asked for next must already reflect these doubled vertices, while the shared cube
    // keeps its size of 1.
    own->SetVertices(bigger);
    EXPECT_EQ(own->bounds().size(), Vector3(2, 2, 2));
    EXPECT_EQ(Mesh::GetPrimitive(PrimitiveType::Cube)->bounds().size(), Vector3(1, 1, 1));
}

TEST_F(Meshes, BadGeometryIsRefusedWithAMessage) {
    Mesh mesh;
    mesh.name = "Tri";
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));

    LogCapture log;
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh.SetTriangles({0, -1, 2}));
    EXPECT_FALSE(mesh.SetNormals({{0, 0, 1}}));
    EXPECT_FALSE(mesh.SetUV({}));
    // Five refused calls give five errors, one apiece. Index 3 fails because three vertices allow
    // 0 to 2.
    EXPECT_EQ(log.Texts(LogType::Error).size(), 5u);
    EXPECT_TRUE(log.Contains("Mesh 'Tri': triangle index 3 is out of range (vertices: 3)."));
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));  // the good triangles stay

    // Fewer vertices than the triangles need: the triangles go, rather than index past the end.
    mesh.SetVertices({{0, 0, 0}});
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_EQ(log.Texts(LogType::Error).size(), 6u);
}

TEST_F(Meshes, RecalculatedNormalsFollowTheWinding) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    // For the first triangle the edges are (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0,
    // -1). The second triangle gives the same direction, so the two shared vertices average to it
    // as well.
    mesh.SetTriangles({0, 1, 2, 2, 1, 3});  // clockwise seen from -Z
    mesh.RecalculateNormals();
    for (const Vector3& n : mesh.normals()) EXPECT_NEAR(Vector3::Distance(n, {0, 0, -1}), 0.0f, 1e-6f);
    EXPECT_EQ(mesh.bounds().center, Vector3(0.5f, 0.5f, 0));
}

}  // namespace
}  // namespace engine
