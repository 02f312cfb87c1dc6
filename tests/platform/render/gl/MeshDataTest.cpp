// The built-in meshes: sizes scene authors expect, and triangles that face outward (the renderer
// culls back faces, so a wrong winding would make faces vanish).

#include <gtest/gtest.h>

#include "platform/render/gl/MeshData.h"

namespace sw::test {
namespace {

using namespace platform;
using platform::gl::MeshData;

struct Bounds {
    Vec3 min{1e9f};
    Vec3 max{-1e9f};
};

Bounds BoundsOf(const MeshData& mesh) {
    Bounds b;
    for (const auto& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// Every triangle of a mesh that is convex about `centre` turns its front (counter-clockwise as
// seen, in left-handed space: (b - a) x (c - a) pointing inward) away from the centre.
int InwardFacing(const MeshData& mesh, const Vec3& centre) {
    int wrong = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position;
        const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        const Vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) continue;
        if (glm::dot(face, (a + b + c) / 3.0f - centre) > 0) ++wrong;
    }
    return wrong;
}

TEST(MeshData, PrimitivesHaveTheirUsualSizesAndFaceOutward) {
    struct Case {
        const char* name;
        MeshData mesh;
        Vec3 min;
        Vec3 max;
        Vec3 centre;
    };
    const Case cases[] = {
        {"cube", gl::MakeCube(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
        {"sphere", gl::MakeSphere(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
        {"capsule", gl::MakeCapsule(), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {0, 0, 0}},
        {"cylinder", gl::MakeCylinder(), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {0, 0, 0}},
        {"cone", gl::MakeCone(), {-1, -1, 0}, {1, 1, 1}, {0, 0, 0.3f}},
        {"plane", gl::MakePlane(), {-5, 0, -5}, {5, 0, 5}, {0, -1, 0}},
        {"quad", gl::MakeQuad(), {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.mesh.indices.empty()) << c.name;
        EXPECT_EQ(c.mesh.indices.size() % 3, 0u) << c.name;
        for (const std::uint32_t index : c.mesh.indices)
            ASSERT_LT(index, c.mesh.vertices.size()) << c.name;
        const Bounds b = BoundsOf(c.mesh);
        EXPECT_NEAR(glm::length(b.min - c.min), 0, 1e-4) << c.name;
        EXPECT_NEAR(glm::length(b.max - c.max), 0, 1e-4) << c.name;
        EXPECT_EQ(InwardFacing(c.mesh, c.centre), 0) << c.name;
    }
}

TEST(MeshData, ATorusFacesAwayFromItsTubeAndRingsTheForwardAxis) {
    const MeshData torus = gl::MakeTorus(0.25f, 32, 12);  // 12 sides reach the tube's top
    const Bounds b = BoundsOf(torus);
    EXPECT_NEAR(b.max.x, 1.25f, 1e-4);
    EXPECT_NEAR(b.max.z, 0.25f, 1e-4);
    int wrong = 0;
    for (std::size_t i = 0; i + 2 < torus.indices.size(); i += 3) {
        const Vec3 a = torus.vertices[torus.indices[i]].position;
        const Vec3 bb = torus.vertices[torus.indices[i + 1]].position;
        const Vec3 c = torus.vertices[torus.indices[i + 2]].position;
        const Vec3 middle = (a + bb + c) / 3.0f;
        // The nearest point of the ring at the tube's middle.
        const Vec3 ring = glm::normalize(Vec3(middle.x, middle.y, 0));
        if (glm::dot(glm::cross(bb - a, c - a), middle - ring) > 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace sw::test
