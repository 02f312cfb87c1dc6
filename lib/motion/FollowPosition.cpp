/*
 * Starts one engine follow per selected property and keeps the ids in tweens, which is how Cancel
 * finds them again.
 */
#include "lib/motion/FollowPosition.h"

#include "tween/TweenEngineAccess.h"
#include "tween/TweenExt.h"

namespace sw::lib {

using platform::FollowProperty;
using tween::TweenExt;

void FollowPosition::Follow() {
    // Ends the earlier follows first, so that enabling the component again does not stack a second
    // set on the same axes.
    Cancel();
    if (Has(Property::PositionX) && Has(Property::PositionY) && Has(Property::PositionZ))
        AddFollow(local ? FollowProperty::LocalPosition : FollowProperty::Position);
    // Not an else: flags 2 + 4 + 8 = 14 start four follows, while 2 + 4 = 6 start two.
    if (Has(Property::PositionX)) AddFollow(local ? FollowProperty::LocalX : FollowProperty::X);
    if (Has(Property::PositionY)) AddFollow(local ? FollowProperty::LocalY : FollowProperty::Y);
    if (Has(Property::PositionZ)) AddFollow(local ? FollowProperty::LocalZ : FollowProperty::Z);
}

void FollowPosition::Cancel() {
    platform::TweenEngine& engine = tween::EngineOf(*this);
    for (std::int32_t id : tweens)
        engine.Cancel(id);
    // Emptied so that a later Cancel does not pass finished ids to the engine again.
    tweens.clear();
}

void FollowPosition::AddFollow(FollowProperty property) {
    platform::Transform* goal = target.Get();
    // Without a live target nothing starts, and a target set later takes effect only at the next
    // Follow.
    if (!goal) return;
    platform::Transform& self = GetTransform();
    platform::TweenDescriptor* follow = nullptr;
    switch (followType) {
        case Type::Damp:
            follow = &TweenExt::FollowDamp(self, *goal, property, smoothTime, maxSpeed);
            break;
        case Type::Linear:
            follow = &TweenExt::FollowLinear(self, *goal, property, moveSpeed);
            break;
        case Type::Spring:
            follow =
                &TweenExt::FollowSpring(self, *goal, property, smoothTime, maxSpeed, friction, accelRate);
            break;
        case Type::BounceOut:
            follow = &TweenExt::FollowBounceOut(self, *goal, property, smoothTime, maxSpeed, friction,
                                                accelRate, hitDamping);
            break;
    }
    // Still null when followType holds a value outside the enum; then no id is stored.
    if (follow) tweens.push_back(follow->Id());
}

}  // namespace sw::lib
