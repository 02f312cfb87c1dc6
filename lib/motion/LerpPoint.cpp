/*
 * Blends two endpoints into a goal and lets a spring carry the object there. Height is blended
 * separately and replaces the y of the first mix. The spring starts from the object's current
 * position, so moved endpoints shift the goal without a jump.
 */
#include "lib/motion/LerpPoint.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/tween_engine/SmoothStep.h"

namespace sw::lib {
namespace {
// The spring's settings: a slow, soft pull with no speed limit.
constexpr float SMOOTH_TIME = 1.0f;
constexpr float NO_LIMIT = -1.0f;
constexpr float FRICTION = 2.0f;
constexpr float ACCEL_RATE = 0.5f;
}  // namespace

float LerpPoint::maxY() const {
    const platform::Transform* a = startPos.Get();
    const platform::Transform* b = endPos.Get();
    return a && b ? std::max(a->Position().y, b->Position().y) : 0.0f;
}

float LerpPoint::minY() const {
    const platform::Transform* a = startPos.Get();
    const platform::Transform* b = endPos.Get();
    return a && b ? std::min(a->Position().y, b->Position().y) : 0.0f;
}

void LerpPoint::Update() {
    const platform::Transform* a = startPos.Get();
    const platform::Transform* b = endPos.Get();
    if (!updating || !a || !b) return;
    midPos = glm::mix(a->Position(), b->Position(), std::clamp(lerpValue, 0.0f, 1.0f));
    // Mixing from the higher height to the lower works whichever end is on top: heights 2 and 10
    // at 0.6 give 10 - 0.6 * 8 = 5.2.
    midPos.y = glm::mix(maxY(), minY(), std::clamp(lerpValue2, 0.0f, 1.0f));
    platform::Transform& t = GetTransform();
    t.SetPosition(platform::SpringStep(t.Position(), midPos, velocitySpring, SMOOTH_TIME, NO_LIMIT,
                                       GetWorld().GetTime().deltaTime, FRICTION, ACCEL_RATE));
}

}  // namespace sw::lib
