/*
 * Puts a follower under a position constraint and returns the tween that raises its weight. To
 * finds or adds the component and sets its source before InitConstraint runs, because
 * InitConstraint copies that source into the constraint and fills the posConstraint that To then
 * dereferences.
 */
#include "lib/motion/Tracing.h"

#include "platform/core/SceneObject.h"
#include "tween/TweenExtSystem.h"

namespace sw::lib {

using platform::PositionConstraint;
using platform::Ref;
using platform::SceneObject;
using platform::Transform;

platform::TweenDescriptor& Tracing::To(Transform& follower, Transform& source) {
    SceneObject& object = follower.GetSceneObject();
    Tracing* tracing = object.GetComponent<Tracing>();
    if (!tracing) tracing = &object.AddComponent<Tracing>();
    tracing->source = Ref<Transform>(source);
    tracing->InitConstraint();

    return tween::TweenExtSystem::TweenWeight(*tracing->posConstraint, 1.0f);
}

void Tracing::InitConstraint() {
    SceneObject& object = GetSceneObject();
    if (!posConstraint) {
        PositionConstraint* existing = object.GetComponent<PositionConstraint>();
        posConstraint =
            Ref<PositionConstraint>(existing ? existing : &object.AddComponent<PositionConstraint>());
    }
    PositionConstraint& constraint = *posConstraint;
    constraint.SetEnabled(true);
    // Taken again on every call, so a repeated To records the follower's current position.
    constraint.translationAtRest = GetTransform().Position();
    // Slot 0 has to exist before SetSource fills it.
    if (constraint.SourceCount() == 0) constraint.AddSource({});
    constraint.SetSource(0, {source, 1});
    constraint.weight = 0;
    constraint.locked = true;
    constraint.constraintActive = true;
}

}  // namespace sw::lib
