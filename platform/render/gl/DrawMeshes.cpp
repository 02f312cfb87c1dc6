// Meshes with their materials, the facts blob shadows need, and animator poses.

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/AnimatorPose.h"
#include "platform/render/gl/DrawableTable.h"
#include "platform/render/gl/MeshData.h"

namespace sw::platform::gl {
namespace {

// A material that sets either edge of a light band gets one drawn across it (see MeshInstance).
constexpr std::string_view SWEEP_EDGE_1 = "EDGE_1";
constexpr std::string_view SWEEP_EDGE_2 = "EDGE_2";
constexpr std::string_view SWEEP_OFFSET = "TEXTURE_OFFSET";
constexpr std::string_view SWEEP_ROTATION = "TEXTURE_ROTATION";
constexpr std::string_view SWEEP_COLOR = "MAIN_COLOR";

void AddSweep(const Material& material, MeshInstance& instance) {
    if (!material.HasProperty(SWEEP_EDGE_1) && !material.HasProperty(SWEEP_EDGE_2)) return;
    instance.sweep = {material.GetFloat(SWEEP_EDGE_1), material.GetFloat(SWEEP_EDGE_2),
                      material.GetFloat(SWEEP_OFFSET), material.GetFloat(SWEEP_ROTATION)};
    // Without a colour of its own the band is a soft white.
    instance.sweepColor =
        material.HasProperty(SWEEP_COLOR) ? ToVec4(material.GetColor(SWEEP_COLOR)) : Vec4{1, 1, 1, 0.8f};
}

// The primitives come first in MeshShape, in PrimitiveMesh's order.
static_assert(static_cast<int>(MeshShape::Cube) == static_cast<int>(PrimitiveMesh::Cube));
static_assert(static_cast<int>(MeshShape::Quad) == static_cast<int>(PrimitiveMesh::Quad));
static_assert(static_cast<int>(MeshShape::Capsule) == static_cast<int>(PrimitiveMesh::Capsule));

void DrawMesh(const MeshRenderer& mesh, const ObjectPlacement& at, FrameContext& frame) {
    const Material& material = mesh.GetMaterial();
    const Vec3 scale = glm::abs(at.transform.LossyScale());
    const Vec3 half = PrimitiveHalfExtent(mesh.mesh) * scale;
    MeshDraw draw;
    draw.mesh = {static_cast<MeshShape>(mesh.mesh), 0};
    // Round meshes that cover few pixels need few triangles.
    const bool round = mesh.mesh == PrimitiveMesh::Sphere || mesh.mesh == PrimitiveMesh::Capsule ||
                       mesh.mesh == PrimitiveMesh::Cylinder;
    if (round && frame.PixelRadius(std::max({half.x, half.y, half.z}), at.depth) < LOW_DETAIL_PIXELS)
        draw.mesh.variant = LOW_DETAIL;
    draw.texture = FileTexture(std::string(material.GetTexture(Material::MAIN_TEXTURE)));
    draw.instance.model = at.model;
    draw.instance.color = ToVec4(material.GetColor());
    draw.instance.emission = ToVec4(material.GetColor(Material::EMISSION_COLOR));
    const Vec2 tiling = material.GetTextureScale(Material::MAIN_TEXTURE);
    const Vec2 offset = material.GetTextureOffset(Material::MAIN_TEXTURE);
    draw.instance.uvTransform = {tiling, offset};
    AddSweep(material, draw.instance);
    draw.depth = at.depth;
    draw.pixelRadius = frame.PixelRadius(glm::length(half), at.depth);
    (draw.instance.color.w < 0.999f ? frame.out->transparent : frame.out->opaque).push_back(draw);
    const Vec3& p = at.position;
    if (mesh.mesh == PrimitiveMesh::Plane) {
        frame.grounds.push_back({p.y, {p.x - half.x, p.z - half.z}, {p.x + half.x, p.z + half.z}});
    } else if (mesh.castShadows && mesh.mesh != PrimitiveMesh::Quad) {
        frame.casters.push_back({p, std::max(half.x, half.z) * 1.1f, p.y - half.y});
    }
}

// An animated object's pose moves it and everything under it (in world space: around the
// object's own frame).
void EnterAnimator(const Animator& animator, const SceneObject& object, const FrameContext& frame,
                   Inherited& inherited) {
    if (!animator.IsEnabled()) return;
    const Mat4& own = object.GetTransform().LocalToWorldMatrix();
    inherited.posed = inherited.posed * own * AnimatorPose(animator, frame.time) * glm::inverse(own);
    inherited.isPosed = true;
}

}  // namespace

void AddMeshDrawables(DrawableTable& table) {
    table.AddDraw<MeshRenderer, DrawMesh>(DrawSpace::World);
    table.AddEnter<Animator, EnterAnimator>();
}

}  // namespace sw::platform::gl
