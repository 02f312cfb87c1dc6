#pragma once
// The built-in meshes as vertex and index arrays, made on the CPU (the GL side uploads them).
//
// Sizes follow what scene authors expect of the primitives: a cube of one unit; a sphere one unit
// across; a cylinder and a capsule one unit across and two high (along Y); a plane ten units
// square in XZ facing +Y; a quad one unit square in XY facing -Z (toward a camera looking along
// +Z). The shapes' solids: a cone of base radius 1 on the origin with its tip at +Z 1, and a
// torus round the Z axis with a ring of radius 1.
//
// Triangles wind counter-clockwise as seen from outside, in the engine's left-handed space (so
// back faces can be culled).

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace sw::platform::gl {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

[[nodiscard]] MeshData MakePrimitive(PrimitiveMesh mesh);
[[nodiscard]] MeshData MakeCube();
[[nodiscard]] MeshData MakeSphere(int segments = 16, int rings = 10);
// A sphere of radius 0.5 whose halves are pulled apart by `stretch` along Y (0 gives a sphere).
[[nodiscard]] MeshData MakeCapsule(float stretch = 1, int segments = 16, int rings = 10);
[[nodiscard]] MeshData MakeCylinder(int segments = 16);
[[nodiscard]] MeshData MakePlane();
[[nodiscard]] MeshData MakeQuad();
[[nodiscard]] MeshData MakeCone(int segments = 20);
// `tube` is the tube's radius as a fraction of the ring's.
[[nodiscard]] MeshData MakeTorus(float tube, int segments = 28, int sides = 10);

// The half-size of a primitive along X and Z, and its half-height, at scale 1 (for blob shadows).
[[nodiscard]] Vec3 PrimitiveHalfExtent(PrimitiveMesh mesh);

}  // namespace sw::platform::gl
