/*
 * Fires rays into the world's physics and keeps the outcome in hitResult and hitCount, which the
 * accessors read until the next cast. Casts by vector, touch or reflection all build a ray and end
 * in the Ray form of Cast or CastOne. CastReflect starts from the stored hit and lastDirection, so
 * a Cast given a direction has to come first.
 */
#include "lib/util/RayCast.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/physics/PhysicsWorld.h"

namespace sw::lib {

using platform::PhysicsWorld;
using platform::Ray;
using platform::RaycastHit;
using platform::Vec3;

void RayCast::Awake() {
    Allocate();
}

void RayCast::Start() {
    mainCamera = platform::Camera::Main();
}

void RayCast::Allocate() {
    hitResult.resize(static_cast<std::size_t>(std::max(castCount, 1)));
}

bool RayCast::Cast(const Vec3& origin, const Vec3& direction) {
    lastDirection = direction;
    return Cast(Ray{origin, direction});
}

bool RayCast::Cast(const Ray& ray) {
    if (castCount == 1) return CastOne(ray);
    // castCount can change after Awake, so the buffer is matched to it here; 0 or less still gets
    // one slot.
    if (hitResult.size() != static_cast<std::size_t>(std::max(castCount, 1))) Allocate();
    hitCount = PhysicsWorld::Of(GetWorld()).RaycastAll(ray, hitResult, maxDistance, layerMask);
    return hitCount > 0;
}

bool RayCast::CastOne(const Vec3& origin, const Vec3& direction) {
    return CastOne(Ray{origin, direction});
}

bool RayCast::CastOne(const Ray& ray) {
    // Slot 0 must exist before it is passed on; later slots keep what an earlier cast left.
    if (hitResult.empty()) Allocate();
    hitCount = PhysicsWorld::Of(GetWorld()).Raycast(ray, hitResult[0], maxDistance, layerMask) ? 1 : 0;
    return hitCount > 0;
}

bool RayCast::CastTouch() {
    return Cast(touchRay());
}

bool RayCast::CastReflect() {
    const float length = glm::length(lastDirection);
    // A zero vector stays as it is, since dividing by its length would give NaN.
    const Vec3 incoming = length > 0 ? lastDirection / length : lastDirection;
    return CastOne(hitPos(), glm::reflect(incoming, hitNormal()));
}

Ray RayCast::touchRay() const {
    const platform::Camera* camera = mainCamera.Get();
    if (!camera) return Ray{Vec3(0), Vec3(0)};
    return camera->ScreenPointToRay(platform::Input::MousePosition());
}

const RaycastHit& RayCast::operator[](int i) const {
    static const RaycastHit NONE;
    if (i < 0 || static_cast<std::size_t>(i) >= hitResult.size()) return NONE;
    return hitResult[static_cast<std::size_t>(i)];
}

std::vector<Vec3> RayCast::list() const {
    std::vector<Vec3> points;
    // Bounded by hitCount, not the array's size, so leftover slots are not read.
    for (int i = 0; i < hitCount; ++i)
        points.push_back(GetPoint(i));
    return points;
}

void RayCast::Reflect(platform::TypeBuilder<RayCast>& t) {
    t.Field("layerMask", &RayCast::layerMask)
        .Field("castCount", &RayCast::castCount)
        .Field("maxDistance", &RayCast::maxDistance);
}

}  // namespace sw::lib
