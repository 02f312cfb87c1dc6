#pragma once
// Draws one of the built-in meshes (the game's models are built from primitives for now) with
// the renderer's material.

#include <cstdint>

#include "platform/render/Renderer.h"

namespace sw::platform {

enum class PrimitiveMesh : std::uint8_t { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

template <>
struct EnumNames<PrimitiveMesh> {
    static constexpr std::pair<PrimitiveMesh, std::string_view> values[] = {
        {PrimitiveMesh::Cube, "Cube"},       {PrimitiveMesh::Sphere, "Sphere"},
        {PrimitiveMesh::Capsule, "Capsule"}, {PrimitiveMesh::Cylinder, "Cylinder"},
        {PrimitiveMesh::Plane, "Plane"},     {PrimitiveMesh::Quad, "Quad"}};
};

class MeshRenderer : public Renderer {
  public:
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    bool castShadows = true;

    static void Reflect(TypeBuilder<MeshRenderer>& t) {
        t.Base<Renderer>()
            .Field("mesh", &MeshRenderer::mesh)
            .Field("castShadows", &MeshRenderer::castShadows);
    }
};

}  // namespace sw::platform
