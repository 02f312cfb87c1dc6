// The vector shapes: spheres, cones and tori as solid meshes; discs, rectangles and lines as
// shaded quads among the world's quads.

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/gl/DrawableTable.h"
#include "platform/shapes/Cone.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Line.h"
#include "platform/shapes/Rectangle.h"
#include "platform/shapes/Sphere.h"
#include "platform/shapes/Torus.h"

namespace sw::platform::gl {
namespace {

// The texture stays the default plain white. The scale multiplies on the right, so it stretches
// the mesh along its own axes before the object's model turns and places it.
void AddSolid(const ShapeRenderer& shape, MeshKey key, const Vec3& scale, const ObjectPlacement& at,
              FrameContext& frame) {
    const Vec4 color = ToVec4(shape.color);
    MeshDraw draw;
    draw.mesh = key;
    draw.instance.model = at.model * glm::scale(Mat4(1), scale);
    draw.instance.color = color;
    draw.depth = at.depth;
    // The meshes lie within half their scale of the origin on each axis.
    draw.pixelRadius = frame.PixelRadius(0.5f * glm::length(scale * glm::abs(at.transform.LossyScale())), at.depth);
    (color.w < 0.999f ? frame.out->transparent : frame.out->opaque).push_back(draw);
}

// A mesh reaches half its scale from the origin, so the scale is the diameter: radius 0.5 gives
// scale 1. The variant stays 0 at every size, so a small sphere is not swapped for LOW_DETAIL
// here.
void DrawSphere(const Sphere& sphere, const ObjectPlacement& at, FrameContext& frame) {
    AddSolid(sphere, {MeshShape::Sphere, 0}, Vec3(2 * NonNegative(sphere.radius)), at, frame);
}

void DrawCone(const Cone& cone, const ObjectPlacement& at, FrameContext& frame) {
    const float r = NonNegative(cone.radius);
    // The radius scales x and y and the length scales z, so the cone's axis is the object's local
    // z.
    AddSolid(cone, {MeshShape::Cone, 0}, {r, r, NonNegative(cone.length)}, at, frame);
}

void DrawTorus(const Torus& torus, const ObjectPlacement& at, FrameContext& frame) {
    const float radius = NonNegative(torus.radius);
    // The thickness is the tube's full width, so half of it is compared with the ring's radius. A
    // zero radius gives ratio 0 instead of a division by zero.
    const float ratio = radius > 0 ? NonNegative(torus.thickness) * 0.5f / radius : 0;
    // Radius 2 and thickness 0.5 give ratio 0.125, so variant 8. The clamp keeps at least 1/64 of
    // tube and a ratio below 1, and makes the cast to eight bits fit.
    const auto variant = static_cast<std::uint8_t>(std::clamp(std::lround(ratio * 64), 1L, 63L));
    AddSolid(torus, {MeshShape::Torus, variant}, Vec3(radius), at, frame);
}

void DrawDisc(const Disc& disc, const ObjectPlacement& at, FrameContext& frame) {
    const float r = NonNegative(disc.radius);
    const bool hollow = disc.kind == DiscKind::Ring || disc.kind == DiscKind::Arc;
    const bool sector = disc.kind == DiscKind::Pie || disc.kind == DiscKind::Arc;
    QuadInstance q = ShapeQuad(at.model, QuadKind::Disc, Vec2(2 * r));
    // Outer radius, inner radius, start and end angle. The thickness is taken inward from the
    // radius: radius 1 and thickness 0.25 leave a hole of 0.75, and a thickness beyond the radius
    // leaves none. Kinds that are not sectors get the whole turn.
    q.p0 = {r, hollow ? std::max(r - NonNegative(disc.thickness), 0.0f) : 0.0f,
            sector ? disc.angleStart : 0.0f, sector ? disc.angleEnd : TAU};
    // Dashes apply to rings and arcs only; the flag is ignored on a full disc or a pie.
    if (hollow && disc.dashed)
        q.extra = {1, NonNegative(disc.dashSize), NonNegative(disc.dashSpacing), disc.dashOffset};
    else
        q.extra = {0, 0, 0, 0};
    q.c0 = ToVec4(disc.color);
    frame.out->world.push_back({{}, q, 0, at.depth});
}

void DrawRectangle(const Rectangle& rect, const ObjectPlacement& at, FrameContext& frame) {
    const Vec2 size{NonNegative(rect.width), NonNegative(rect.height)};
    QuadInstance q = ShapeQuad(at.model, QuadKind::Rectangle, size);
    q.p0 = {size * 0.5f, NonNegative(rect.cornerRadius), 0};
    // A border wins over a gradient: a bordered rectangle takes its plain colour whatever its fill
    // says.
    const bool gradient = !rect.border && rect.fill != RectangleFill::Solid;
    q.p1 = {rect.border ? NonNegative(rect.thickness) : 0.0f, 0, gradient ? 1.0f : 0.0f,
            rect.fill == RectangleFill::Vertical ? TAU / 4 : 0.0f};
    q.c0 = gradient ? ToVec4(rect.fillColorStart) : ToVec4(rect.color);
    q.c1 = ToVec4(rect.fillColorEnd);
    frame.out->world.push_back({{}, q, 0, at.depth});
}

// A line is a quad along it, turned to face the eye as well as it can.
void DrawLine(const Line& line, const ObjectPlacement& at, FrameContext& frame) {
    const Vec3 a = Vec3(at.model * Vec4(line.start, 1));
    const Vec3 b = Vec3(at.model * Vec4(line.end, 1));
    const Vec3 along = b - a;
    const float length = glm::length(along);
    // A line this short has no usable direction, and the division by its length below could give
    // NaN.
    if (length <= 1e-6f) return;
    const View& view = *frame.view;
    const Vec3 mid = (a + b) * 0.5f;
    // In an orthographic view the direction to the eye is the same everywhere; in perspective it
    // is taken from the line's middle.
    const Vec3 toEye = view.orthographic ? -view.Forward() : view.position - mid;
    Vec3 across = glm::cross(along, toEye);
    // A line pointing straight at the eye leaves no cross product to normalize, so the camera's up
    // direction stands in for the eye's.
    if (glm::length(across) < 1e-6f) across = glm::cross(along, at.camUp);
    const Vec3 s = glm::abs(at.transform.LossyScale());
    // The thickness has no axis of its own, so it takes the mean of the three scales: 0.1 under
    // scale (1, 2, 3) becomes 0.2. The length needs no such step, as both ends are already in the
    // world.
    const float thickness = NonNegative(line.thickness) * (s.x + s.y + s.z) / 3;
    across = glm::normalize(across);
    QuadInstance q;
    q.model = Billboard(mid, along / length, across, {length, thickness});
    q.shape = {static_cast<float>(QuadKind::Line), length, thickness, 1};
    q.p0 = {length, thickness, 0, 0};
    q.extra = line.dashed
                  ? Vec4{1, NonNegative(line.dashSize), NonNegative(line.dashSpacing), line.dashOffset}
                  : Vec4{0, 0, 0, 0};
    q.c0 = ToVec4(line.color);
    frame.out->world.push_back({{}, q, 0, at.depth});
}

}  // namespace

void AddShapeDrawables(DrawableTable& table) {
    table.AddDraw<Sphere, DrawSphere>(DrawSpace::World);
    table.AddDraw<Cone, DrawCone>(DrawSpace::World);
    table.AddDraw<Torus, DrawTorus>(DrawSpace::World);
    table.AddDraw<Disc, DrawDisc>(DrawSpace::World);
    table.AddDraw<Rectangle, DrawRectangle>(DrawSpace::World);
    table.AddDraw<Line, DrawLine>(DrawSpace::World);
}

}  // namespace sw::platform::gl
