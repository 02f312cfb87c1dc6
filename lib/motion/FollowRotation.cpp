/*
 * The offset multiplies on the right, so it turns about the goal's own axes; without a goal,
 * rotation and angularVel stay untouched.
 */
#include "lib/motion/FollowRotation.h"

#include "lib/util/GameUtil.h"

namespace sw::lib {

void FollowRotation::Update() {
    const platform::Transform* goal = target.Get();
    if (!goal) return;
    platform::Transform& t = GetTransform();
    const platform::Quat desired = goal->Rotation() * platform::QuatFromEuler(angleOffset);
    t.SetRotation(GameUtil::SmoothDamp(t.Rotation(), desired, angularVel, smoothTime, maxSpeed));
}

}  // namespace sw::lib
