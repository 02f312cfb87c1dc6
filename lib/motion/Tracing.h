#pragma once
// Glides an object in a straight line onto a source and keeps it there: a one-source position
// constraint whose constraint weight a tween raises from 0 to 1. At weight 1 the object rides on
// the source for as long as the constraint stays active.
//
//   Tracing::To(copy, target).SetDuration(0.4f).SetEase(platform::TweenEase::InCubic);

#include "platform/constraints/PositionConstraint.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween_engine/TweenDescriptor.h"

namespace sw::lib {

class Tracing : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> source;
    platform::Ref<platform::PositionConstraint> posConstraint;

    // Gets or adds the follower's Tracing, aims it at `source` and returns the weight tween
    // (0 to 1, 0.5 s, linear, bound to the follower); callers may change its duration and ease.
    static platform::TweenDescriptor& To(platform::Transform& follower, platform::Transform& source);

    static void Reflect(platform::TypeBuilder<Tracing>& t) {
        t.Field("source", &Tracing::source).Field("posConstraint", &Tracing::posConstraint);
    }

  private:
    void InitConstraint();
};

}  // namespace sw::lib
