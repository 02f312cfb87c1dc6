/*
 * Walks the world's object tree once and fills a DrawList with what the components' draw functions
 * append. The build's shared state sits in frame_: Build resets it, the draw functions add to its
 * lists, and AddShadows and AddScreenEffects read those lists, so both must run after the whole
 * tree has been visited. The world lists are sorted last, once nothing more is appended to them.
 */
#include "platform/render/gl/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sw::platform::gl {

void FrameBuilder::Build(const World& world, const View* view, Vec2 targetSize, DrawList& out) {
    out.Clear();
    frame_.view = view;
    frame_.out = &out;
    frame_.grounds.clear();
    frame_.casters.clear();
    frame_.volumeWeights.clear();
    // The screen size is input state, which the world only hands out for writing; it is read here.
    const InputState& input = const_cast<World&>(world).GetInput();
    // At least 1 each way, because uiScale divides by it on the next line: a 1920 x 1080 screen on
    // a 960 x 540 target gives 0.5, and a screen of size 0 still gives a finite scale.
    frame_.screenSize = {std::max(input.ScreenWidth(), 1), std::max(input.ScreenHeight(), 1)};
    frame_.uiScale = targetSize / frame_.screenSize;
    frame_.targetSize = targetSize;
    frame_.time = world.GetTime().time;
    for (const SceneObject* root : world.Roots())
        Visit(*root, Inherited{});
    if (view) {
        AddShadows();
        AddScreenEffects();
    }
    // Far to near within each sorting order; the order of equal keys (the glyphs of one text) kept.
    const auto farFirst = [](const auto& a, const auto& b) {
        return a.order != b.order ? a.order < b.order : a.depth > b.depth;
    };
    // With orders 0, 1, 0 and depths 5, 20, 10 the result is (0, 10), (0, 5), (1, 20). The screen
    // and ui lists are left as appended, since their order is the tree's.
    std::stable_sort(out.world.begin(), out.world.end(), farFirst);
    std::stable_sort(out.worldOnTop.begin(), out.worldOnTop.end(), farFirst);
    std::stable_sort(out.transparent.begin(), out.transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
    // Both point at the caller's arguments, which need not outlive the call.
    frame_.view = nullptr;
    frame_.out = nullptr;
}

// Returning here drops the object's whole subtree, not just its own components. `inherited` is a
// copy, so what an `enter` function changes reaches this object and its descendants but never its
// siblings.
void FrameBuilder::Visit(const SceneObject& object, Inherited inherited) {
    if (!object.IsActiveSelf() || object.IsTemplate() || object.IsDormant()) return;
    // All `enter` functions run before the first `draw`, so the placement below already holds the
    // pose and fade that this object's own components set, whatever their order.
    for (const auto& component : object.Components())
        if (const DrawableTable::Entry* entry = drawables_.Find(*component); entry && entry->enter)
            entry->enter(*component, object, frame_, inherited);

    const View* view = frame_.view;
    const Transform& transform = object.GetTransform();
    const Mat4& local = transform.LocalToWorldMatrix();
    const Vec3 position =
        inherited.isPosed ? Vec3(inherited.posed * Vec4(transform.Position(), 1)) : transform.Position();
    const ObjectPlacement placement{
        object,
        transform,
        inherited.isPosed ? inherited.posed * local : local,
        position,
        view ? glm::dot(position - view->position, view->Forward()) : 0,
        view ? view->Right() : VEC3_RIGHT,
        view ? view->Up() : VEC3_UP,
        inherited.groupAlpha,
    };
    // Without a view only screen-space drawables run; the placement's zero depth and fixed axes
    // are then mere fillers.
    for (const auto& component : object.Components())
        if (const DrawableTable::Entry* entry = drawables_.Find(*component);
            entry && entry->draw && (view || entry->space == DrawSpace::Screen))
            entry->draw(*component, placement, frame_);

    for (const Transform* child : transform.Children())
        Visit(child->GetSceneObject(), inherited);
}

void FrameBuilder::AddScreenEffects() {
    // The global volumes' effect is a vignette; overlapping volumes add up to full at most.
    float weight = 0;
    for (const float w : frame_.volumeWeights)
        weight += w;
    // Weights 0.7 and 0.6 add to 1.3 and are cut to 1, which gives the vignette an alpha of 0.6; a
    // lone 0.5 gives 0.3.
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0) return;
    QuadInstance q = ShapeQuad(glm::translate(Mat4(1), Vec3(frame_.targetSize * 0.5f, 0)), QuadKind::Vignette,
                               frame_.targetSize);
    q.c0 = {0, 0, 0, 0.6f * weight};
    frame_.out->screen.push_back({{}, q, 0, 0});
}

void FrameBuilder::AddShadows() {
    for (const ShadowCaster& caster : frame_.casters) {
        // The highest ground under the caster's middle that its base is not below; else y = 0.
        float ground = -INFINITY;
        // The bounds are in XZ, so their y is compared with the caster's z. The 0.01 lets a caster
        // that has sunk slightly into its ground still count as standing on it.
        for (const ShadowGround& g : frame_.grounds) {
            if (caster.position.x < g.min.x || caster.position.x > g.max.x || caster.position.z < g.min.y ||
                caster.position.z > g.max.y)
                continue;
            if (g.height <= caster.bottom + 0.01f) ground = std::max(ground, g.height);
        }
        if (ground == -INFINITY) {
            // With no ground found the plane y = 0 stands in, but a caster already below it gets
            // no shadow.
            if (caster.bottom < -0.01f) continue;
            ground = 0;
        }
        const float height = caster.bottom - ground;
        // Fades out linearly over 4 units: a base 1 above the ground gives strength 0.75 and alpha
        // 0.3375, and from 4 upwards nothing is drawn. The radius grows by a tenth per unit, so
        // there it is 1.1 times the caster's.
        const float strength = std::clamp(1 - height / 4, 0.0f, 1.0f);
        if (strength <= 0) continue;
        // Lying flat on the ground, just above it.
        const Vec3 centre{caster.position.x, ground + 0.01f, caster.position.z};
        const float r = caster.radius * (1 + height * 0.1f);
        QuadInstance q;
        q.model = Billboard(centre, VEC3_RIGHT, VEC3_FORWARD, Vec2(2 * r));
        q.shape = {static_cast<float>(QuadKind::Blob), 2 * r, 2 * r, 1};
        q.p0 = {r, 0, 0, 0};
        q.c0 = {0, 0, 0, 0.45f * strength};
        frame_.out->shadows.push_back({{}, q, 0, 0});
    }
}

}  // namespace sw::platform::gl
