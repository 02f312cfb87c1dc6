#include "game/camera/ZoneFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/economy/Customer.h"
#include "game/economy/FacilityCollider.h"
#include "game/economy/ResourcePile.h"
#include "game/player/ResourceObject.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/MeshData.h"

namespace sw::game {
namespace {

using platform::Vec3;

// Zones a character can stand in at once, with room to spare (they do not overlap in the levels).
constexpr std::size_t MAX_PROBE_HITS = 8;
// The smallest share of the view a margin may leave: margins that meet in the middle frame nothing.
constexpr float MIN_VIEW_SHARE = 0.05f;

// The share of the half view between the centre and a margin of `margin` (a fraction of the view).
float ViewShare(float margin) {
    return std::max(1 - 2 * margin, MIN_VIEW_SHARE);
}

// Goods (on piles, or on their way) and customers come and go; the building is what stays. A
// pile's grid of anchors holds nothing else, and is skipped whole. One pass over the object's
// components: this runs every frame the character stands in a zone.
void AddDrawn(const platform::Transform& transform, WorldBounds& bounds) {
    const platform::SceneObject& object = transform.GetSceneObject();
    if (!object.IsActiveInHierarchy()) return;
    const platform::MeshRenderer* renderer = nullptr;
    for (const auto& component : object.Components()) {
        if (component->IsA<ResourcePile>() || component->IsA<ResourceObject>() || component->IsA<Customer>())
            return;
        if (component->IsA<platform::MeshRenderer>())
            renderer = static_cast<const platform::MeshRenderer*>(component.get());
    }
    if (renderer) {
        // The world box of the mesh's box: its centre, and the half extents the matrix's axes
        // reach along each world axis.
        const platform::Mat4& world = transform.LocalToWorldMatrix();
        const Vec3 half = platform::gl::PrimitiveHalfExtent(renderer->mesh);
        const Vec3 centre{world[3]};
        const Vec3 reach = glm::abs(Vec3{world[0]}) * half.x + glm::abs(Vec3{world[1]}) * half.y +
                           glm::abs(Vec3{world[2]}) * half.z;
        bounds.Add(centre - reach);
        bounds.Add(centre + reach);
    }
    for (const platform::Transform* child : transform.Children())
        AddDrawn(*child, bounds);
}

float ScreenAspect() {
    const int width = platform::Screen::Width();
    const int height = platform::Screen::Height();
    return width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

}  // namespace

void WorldBounds::Add(const Vec3& point) {
    if (empty) {
        min = max = point;
        empty = false;
        return;
    }
    min = glm::min(min, point);
    max = glm::max(max, point);
}

std::array<Vec3, 8> WorldBounds::Corners() const {
    std::array<Vec3, 8> corners;
    for (std::size_t corner = 0; corner < corners.size(); ++corner) {
        corners[corner] = {(corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                           (corner & 4) ? max.z : min.z};
    }
    return corners;
}

float ZoneFraming::RequiredDistance(std::span<const Vec3> points, const Vec3& aim,
                                    const platform::Quat& rotation, const platform::Lens& lens, float aspect,
                                    const ViewMargins& margins) {
    const Vec3 right = rotation * platform::VEC3_RIGHT;
    const Vec3 up = rotation * platform::VEC3_UP;
    const Vec3 forward = rotation * platform::VEC3_FORWARD;
    const float halfHeight = std::tan(glm::radians(std::clamp(lens.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float halfWidth = halfHeight * std::max(aspect, 1e-3f);
    const float sideReach = halfWidth * ViewShare(margins.side);
    const float topReach = halfHeight * ViewShare(margins.top);
    const float bottomReach = halfHeight * ViewShare(margins.bottom);
    float distance = 0;
    for (const Vec3& point : points) {
        const Vec3 rel = point - aim;
        const float x = glm::dot(rel, right);
        const float y = glm::dot(rel, up);
        // The depth this point needs in front of the camera to fit across and up or down.
        const float depth =
            std::max({std::abs(x) / sideReach, y > 0 ? y / topReach : -y / bottomReach, lens.nearClip});
        // The camera stands `distance` behind the aim, so the point's depth is its own along the
        // view plus that distance.
        distance = std::max(distance, depth - glm::dot(rel, forward));
    }
    return distance;
}

WorldBounds ZoneFraming::BuildingBounds(const Facility& facility) {
    WorldBounds bounds;
    AddDrawn(facility.GetTransform(), bounds);
    return bounds;
}

void ZoneFraming::Start() {
    // The scene's follow, which this only ever adds to.
    if (auto* found = GetSceneObject().GetComponent<platform::VirtualCamera>()) {
        camera_ = platform::Ref<platform::VirtualCamera>(*found);
        sceneOffset_ = found->followOffset;
        sceneDistance_ = found->cameraDistance;
    }
}

Facility* ZoneFraming::ZoneFacility() const {
    const platform::VirtualCamera* camera = camera_.Get();
    const platform::Transform* target = camera ? camera->follow.Get() : nullptr;
    if (!target) return nullptr;
    const Vec3 probe = target->Position() + platform::VEC3_UP * probeHeight;
    std::array<platform::Ref<platform::Collider>, MAX_PROBE_HITS> hits;
    const int count = platform::PhysicsWorld::Of(GetWorld()).OverlapSphere(probe, probeRadius, hits);
    Facility* nearest = nullptr;
    float nearestDistance = 0;
    for (int i = 0; i < count; ++i) {
        const platform::Collider* collider = hits[static_cast<std::size_t>(i)].Get();
        const auto* zone = collider ? collider->GetSceneObject().GetComponent<FacilityCollider>() : nullptr;
        Facility* facility = zone ? zone->GetFacility() : nullptr;
        if (!facility || !facility->GetSceneObject().IsActiveInHierarchy()) continue;
        const float distance = glm::length(zone->GetTransform().Position() - probe);
        if (!nearest || distance < nearestDistance) {
            nearest = facility;
            nearestDistance = distance;
        }
    }
    return nearest;
}

const WorldBounds& ZoneFraming::MeasuredBounds(const Facility& facility) {
    const double now = GetWorld().GetTime().unscaledTime;
    if (measuredFor_.Get() != &facility || now - measuredAt_ >= REMEASURE_SECONDS || now < measuredAt_) {
        measured_ = BuildingBounds(facility);
        measuredFor_ = platform::Ref<const Facility>(facility);
        measuredAt_ = now;
    }
    return measured_;
}

ZoneFraming::Goal ZoneFraming::GoalFor(const Facility& facility, const Vec3& character) {
    const WorldBounds& building = MeasuredBounds(facility);
    if (building.empty) return {};
    Goal goal;
    goal.offset = (building.Center() - character) * 0.5f;
    const platform::VirtualCamera* camera = camera_.Get();
    if (!camera || camera->lens.orthographic) return goal;

    const std::array<Vec3, 8> corners = building.Corners();
    std::array<Vec3, 10> points;
    std::copy(corners.begin(), corners.end(), points.begin());
    points[8] = character;
    points[9] = character + platform::VEC3_UP * characterHeight;
    const Vec3 aim = character + sceneOffset_ + goal.offset;
    const float needed =
        RequiredDistance(points, aim, GetTransform().Rotation(), camera->lens, ScreenAspect(), margins);
    const float farthest = sceneDistance_ * std::max(maxPullBack, 1.0f);
    goal.distance = std::clamp(needed, sceneDistance_, farthest) - sceneDistance_;
    return goal;
}

void ZoneFraming::DrawUpdate() {
    platform::VirtualCamera* camera = camera_.Get();
    if (!camera) return;
    const platform::Transform* target = camera->follow.Get();
    Goal goal;
    if (target) {
        if (const Facility* facility = ZoneFacility()) goal = GoalFor(*facility, target->Position());
    }
    // Exponential approach: the same path whatever the frame rate; a stopped clock holds it.
    const float dt = GetWorld().GetTime().deltaTime;
    const float keep = blendTime > 0 ? std::exp(-std::max(dt, 0.0f) / blendTime) : 0.0f;
    addedOffset_ = goal.offset + (addedOffset_ - goal.offset) * keep;
    addedDistance_ = goal.distance + (addedDistance_ - goal.distance) * keep;
    camera->followOffset = sceneOffset_ + addedOffset_;
    camera->cameraDistance = sceneDistance_ + addedDistance_;
}

}  // namespace sw::game
