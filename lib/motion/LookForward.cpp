/*
 * Takes its heading from a LastPos on the same object, which Awake must fetch before Update can
 * turn anything.
 */
#include "lib/motion/LookForward.h"

#include "lib/util/GameUtil.h"

namespace sw::lib {

void LookForward::Awake() {
    lastPos = platform::Ref<LastPos>(GameUtil::GetOrAddComponent<LastPos>(GetSceneObject()));
}

void LookForward::Update() {
    const LastPos* tracker = lastPos.Get();
    // The current direction decides whether to turn; nonZeroDirection then supplies the heading.
    if (!tracker || !GameUtil::NotZeroMagnitue(tracker->direction)) return;
    platform::Transform& t = GetTransform();
    const platform::Quat desired =
        platform::LookRotation(tracker->nonZeroDirection) * platform::QuatFromEuler(angleOffset);
    t.SetRotation(GameUtil::SmoothDamp(t.Rotation(), desired, angularVel, smoothTime, maxSpeed));
}

}  // namespace sw::lib
