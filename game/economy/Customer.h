#pragma once
// One figure in a market's queue. While queuing it idles (a random idle pose 1 to 4) and steps
// from spot to spot when the queue moves up; once served it carries its product home along the
// lineup's path, driven by its spline positioner, and disappears at the path's end with the
// product model still in its hands. A customer taken from a pool goes back to it there, and so
// does the product it carries, so that a long day of sales makes no new figures.
//
// Every movement goes through the one `moveTween` handle, so a new step cancels the one still
// running and starts from wherever the customer stands.

#include <string_view>

#include "game/economy/ResourceType.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/pool/ObjectPool.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/tween_engine/TweenDescriptor.h"
#include "tween/TweenID.h"

namespace sw::game {

class Customer : public platform::Behaviour {
  public:
    // Seconds of one step toward the next queue spot.
    static constexpr float MARCH_TIME = 0.3f;
    // The idle poses the animator knows, drawn uniformly while queuing.
    static constexpr int IDLE_MIN = 1;
    static constexpr int IDLE_MAX = 4;
    static constexpr std::string_view IDLE_PARAMETER = "Idle";
    static constexpr std::string_view WALK_TRIGGER = "Walking";
    static constexpr std::string_view HOLD_WALK_STATE = "WalkingProp01";
    static constexpr std::string_view LIFT_WALK_STATE = "WalkingProp02";

    platform::Ref<platform::Animator> animator;
    // Places the customer on the way home; left disabled while queuing.
    platform::Ref<platform::SplinePositioner> spPositioner;
    // Where a held product sits, and where a lifted one does.
    platform::Ref<platform::Transform> holdCandyNode;
    platform::Ref<platform::Transform> liftCandyNode;
    float goHomeDuration = 3;
    // How the bought product is carried; set by the lineup when the product is on its way.
    HoldingType holdingType = HoldingType::None;
    tween::TweenID moveTween;
    // The pool the customer came from (set by whoever spawned it); none: destroyed at the end.
    platform::Ref<platform::ObjectPool> homePool;

    // Walks home along the positioner's spline, from the point of it nearest to where the
    // customer stands, and is destroyed at its end.
    void GoHome();
    // A 0.3-second step to a world position, idling before and after it. Returned so that the
    // caller can delay it.
    platform::TweenDescriptor& MarchTo(const platform::Vec3& newPos);
    void PlayWalk();
    void PlayIdle();
    // Off the scene: the carried product models and then the customer go back where they came from.
    void Leave();

    static void Reflect(platform::TypeBuilder<Customer>& t) {
        t.Field("animator", &Customer::animator)
            .Field("spPositioner", &Customer::spPositioner)
            .Field("holdCandyNode", &Customer::holdCandyNode)
            .Field("liftCandyNode", &Customer::liftCandyNode)
            .Field("goHomeDuration", &Customer::goHomeDuration)
            .Field("holdingType", &Customer::holdingType);
    }
};

}  // namespace sw::game
