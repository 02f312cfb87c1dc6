/*
 * Builds the built-in shapes on the CPU as vertices and triangle indices. A builder lays out its
 * vertices, joins them by index and then passes the mesh to FixWinding, which tells the outside
 * from the vertex normals. So the normals must be right before that last step, while the order of
 * a triangle's corners is free until then. Vertices are repeated where a normal or a texture
 * coordinate has to jump, as at an edge or a seam.
 */
#include "platform/render/gl/MeshData.h"

#include <cmath>
#include <numbers>

namespace sw::platform::gl {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Makes every triangle wind counter-clockwise seen from the side its vertex normals point to.
// With +Z away from the viewer that is a clockwise turn in the right-handed sense, so a front
// face's (b - a) x (c - a) points away from its normal.
void FixWinding(MeshData& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Swapping two corners reverses the turn. On the cube's +X face the first triangle's cross
        // product is (1, 0, 0) and its normals sum to (3, 0, 0), so the dot product is 3 and {0,
        // 1, 2} becomes {0, 2, 1}. A triangle of no area gives 0 and stays as it is.
        if (glm::dot(face, a.normal + b.normal + c.normal) > 0)
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

// The four corners must go round the edge, in either direction, as the split runs from a to c.
void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A disc of `segments` round the axis at `centre`, facing `normal` (XY plane for Z, XZ for Y).
void AddCap(MeshData& mesh, const Vec3& centre, const Vec3& normal, float radius, int segments, bool alongY) {
    // Taken before the centre is added, so it is the centre's index even in a mesh that already
    // holds a side; the rim starts at middle + 1.
    const auto middle = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre, normal, {0.5f, 0.5f}});
    // The rim's first point is repeated at the end, so that first + 1 below stays in range: 16
    // segments give 17 rim vertices and 16 triangles.
    for (int i = 0; i <= segments; ++i) {
        const float angle = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::cos(angle) * radius;
        const float y = std::sin(angle) * radius;
        const Vec3 offset = alongY ? Vec3(x, 0, y) : Vec3(x, y, 0);
        mesh.vertices.push_back(
            {centre + offset, normal, {0.5f + std::cos(angle) * 0.5f, 0.5f + std::sin(angle) * 0.5f}});
    }
    for (int i = 0; i < segments; ++i) {
        const auto first = middle + 1 + static_cast<std::uint32_t>(i);
        mesh.indices.insert(mesh.indices.end(), {middle, first, first + 1});
    }
}

}  // namespace

MeshData MakeCube() {
    MeshData mesh;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Each face has four vertices of its own, 24 in all, since the three faces meeting at a corner
    // need different normals.
    for (const Vec3& n : normals) {
        // Two axes across the face.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(VEC3_UP, n);
        const Vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vec2& c : corners) {
            // Corners run from -1 to 1: halved, they reach 0.5 from the face's middle; shifted by
            // 1 and halved, they give texture coordinates from 0 to 1.
            mesh.vertices.push_back({(n + u * c.x + v * c.y) * 0.5f, n, (c + Vec2(1)) * 0.5f});
        }
        AddQuad(mesh, base, base + 1, base + 2, base + 3);
    }
    FixWinding(mesh);
    return mesh;
}

// Both counts are divisors and must be above zero; with a stretch, `rings` must be even for ring
// `half` to lie on the equator.
MeshData MakeCapsule(float stretch, int segments, int rings) {
    MeshData mesh;
    // Rings from the top pole to the bottom one; a capsule repeats the equator so that each half
    // keeps its own offset.
    const bool split = stretch > 0;
    const int half = rings / 2;
    // With the defaults the loop makes rings 0 to 11. Rings 5 and 6 both take shape ring 5, where
    // phi is pi / 2, and are lifted by 0.5 and -0.5, so the band between them is the straight wall
    // and the poles end at 1 and -1.
    for (int ring = 0; ring <= rings + (split ? 1 : 0); ++ring) {
        const int shapeRing = split && ring > half ? ring - 1 : ring;
        const float phi = PI * static_cast<float>(shapeRing) / static_cast<float>(rings);
        const float lift = split ? (ring <= half ? stretch * 0.5f : -stretch * 0.5f) : 0.0f;
        for (int seg = 0; seg <= segments; ++seg) {
            const float theta = 2 * PI * static_cast<float>(seg) / static_cast<float>(segments);
            const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            // v follows `ring`, not `shapeRing`, so the wall gets a strip of the picture to
            // itself.
            const Vec2 uv{static_cast<float>(seg) / static_cast<float>(segments),
                          1 - static_cast<float>(ring) / static_cast<float>(rings + (split ? 1 : 0))};
            mesh.vertices.push_back({n * 0.5f + Vec3(0, lift, 0), n, uv});
        }
    }
    const int ringCount = rings + (split ? 1 : 0);
    // Each ring holds segments + 1 vertices, as the seam is stored twice, with u at 0 and at 1.
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int ring = 0; ring < ringCount; ++ring) {
        for (int seg = 0; seg < segments; ++seg) {
            const auto a = static_cast<std::uint32_t>(ring) * stride + static_cast<std::uint32_t>(seg);
            const auto b = a + stride;
            // Skip the triangles that collapse at the poles.
            if (ring != 0) mesh.indices.insert(mesh.indices.end(), {a, b, a + 1});
            if (ring != ringCount - 1) mesh.indices.insert(mesh.indices.end(), {a + 1, b, b + 1});
        }
    }
    FixWinding(mesh);
    return mesh;
}

MeshData MakeSphere(int segments, int rings) {
    return MakeCapsule(0, segments, rings);
}

MeshData MakeCylinder(int segments) {
    MeshData mesh;
    for (int seg = 0; seg <= segments; ++seg) {
        const float theta = 2 * PI * static_cast<float>(seg) / static_cast<float>(segments);
        const Vec3 n{std::cos(theta), 0, std::sin(theta)};
        const float u = static_cast<float>(seg) / static_cast<float>(segments);
        mesh.vertices.push_back({n * 0.5f + Vec3(0, 1, 0), n, {u, 1}});
        mesh.vertices.push_back({n * 0.5f + Vec3(0, -1, 0), n, {u, 0}});
    }
    for (int seg = 0; seg < segments; ++seg) {
        // Top vertices are even and bottom ones odd, so a, a + 1, a + 3, a + 2 goes round one side
        // panel.
        const auto a = static_cast<std::uint32_t>(seg) * 2;
        AddQuad(mesh, a, a + 1, a + 3, a + 2);
    }
    // The caps bring their own rim vertices, whose normals along Y keep the edge with the side
    // sharp.
    AddCap(mesh, {0, 1, 0}, {0, 1, 0}, 0.5f, segments, true);
    AddCap(mesh, {0, -1, 0}, {0, -1, 0}, 0.5f, segments, true);
    FixWinding(mesh);
    return mesh;
}

MeshData MakePlane() {
    MeshData mesh;
    const Vec3 up{0, 1, 0};
    mesh.vertices = {{{-5, 0, -5}, up, {0, 0}},
                     {{5, 0, -5}, up, {1, 0}},
                     {{5, 0, 5}, up, {1, 1}},
                     {{-5, 0, 5}, up, {0, 1}}};
    AddQuad(mesh, 0, 1, 2, 3);
    FixWinding(mesh);
    return mesh;
}

MeshData MakeQuad() {
    MeshData mesh;
    const Vec3 back{0, 0, -1};
    mesh.vertices = {{{-0.5f, -0.5f, 0}, back, {0, 0}},
                     {{0.5f, -0.5f, 0}, back, {1, 0}},
                     {{0.5f, 0.5f, 0}, back, {1, 1}},
                     {{-0.5f, 0.5f, 0}, back, {0, 1}}};
    AddQuad(mesh, 0, 1, 2, 3);
    FixWinding(mesh);
    return mesh;
}

MeshData MakeCone(int segments) {
    MeshData mesh;
    // The slanted side: a normal tilted out of the base by the slope (radius 1 over length 1).
    const float slope = std::sqrt(0.5f);
    for (int seg = 0; seg <= segments; ++seg) {
        const float theta = 2 * PI * static_cast<float>(seg) / static_cast<float>(segments);
        const Vec3 out{std::cos(theta), std::sin(theta), 0};
        // Equal parts outward and along Z give unit length and a right angle to the slant from
        // `out` to the tip: -0.707 + 0.707 = 0.
        const Vec3 n = out * slope + Vec3(0, 0, slope);
        const float u = static_cast<float>(seg) / static_cast<float>(segments);
        mesh.vertices.push_back({out, n, {u, 0}});
        mesh.vertices.push_back({{0, 0, 1}, n, {u, 1}});
    }
    for (int seg = 0; seg < segments; ++seg) {
        const auto a = static_cast<std::uint32_t>(seg) * 2;
        // One triangle a segment, since the second half of a quad would have the tip at two of its
        // corners.
        mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2});
    }
    AddCap(mesh, {0, 0, 0}, {0, 0, -1}, 1, segments, false);
    FixWinding(mesh);
    return mesh;
}

MeshData MakeTorus(float tube, int segments, int sides) {
    MeshData mesh;
    for (int seg = 0; seg <= segments; ++seg) {
        const float theta = 2 * PI * static_cast<float>(seg) / static_cast<float>(segments);
        const Vec3 out{std::cos(theta), std::sin(theta), 0};
        for (int side = 0; side <= sides; ++side) {
            const float phi = 2 * PI * static_cast<float>(side) / static_cast<float>(sides);
            const Vec3 n = out * std::cos(phi) + Vec3(0, 0, std::sin(phi));
            mesh.vertices.push_back({out + n * tube,
                                     n,
                                     {static_cast<float>(seg) / static_cast<float>(segments),
                                      static_cast<float>(side) / static_cast<float>(sides)}});
        }
    }
    // Both directions repeat their first vertex at the end, so the defaults give 29 x 11 vertices
    // for 28 x 10 quads.
    const auto stride = static_cast<std::uint32_t>(sides + 1);
    for (int seg = 0; seg < segments; ++seg) {
        for (int side = 0; side < sides; ++side) {
            const auto a = static_cast<std::uint32_t>(seg) * stride + static_cast<std::uint32_t>(side);
            AddQuad(mesh, a, a + stride, a + stride + 1, a + 1);
        }
    }
    FixWinding(mesh);
    return mesh;
}

MeshData MakePrimitive(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Cube:
            return MakeCube();
        case PrimitiveMesh::Sphere:
            return MakeSphere();
        case PrimitiveMesh::Capsule:
            return MakeCapsule();
        case PrimitiveMesh::Cylinder:
            return MakeCylinder();
        case PrimitiveMesh::Plane:
            return MakePlane();
        case PrimitiveMesh::Quad:
            return MakeQuad();
    }
    // Reached for a value outside the cases above, which becomes a cube.
    return MakeCube();
}

Vec3 PrimitiveHalfExtent(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Cube:
            return {0.5f, 0.5f, 0.5f};
        case PrimitiveMesh::Sphere:
            return {0.5f, 0.5f, 0.5f};
        case PrimitiveMesh::Capsule:
            // The default stretch moves each half 0.5 from the centre and the radius adds 0.5, so
            // this must follow any change to MakeCapsule's defaults.
            return {0.5f, 1, 0.5f};
        case PrimitiveMesh::Cylinder:
            return {0.5f, 1, 0.5f};
        case PrimitiveMesh::Plane:
            return {5, 0, 5};
        case PrimitiveMesh::Quad:
            return {0.5f, 0.5f, 0};
    }
    return {0.5f, 0.5f, 0.5f};
}

}  // namespace sw::platform::gl
