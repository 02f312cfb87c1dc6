#pragma once
// The common part of the position and parent constraints: a constraint weight, the locked and
// active flags, and registration with the world's ConstraintSolver while enabled.
//
// A constraint drives its object only while it is enabled (the behaviour flag), active
// (`constraintActive`) and its object is active. A new constraint is inactive, so adding one
// moves nothing until its owner has set the rest pose and the sources.
//
// Locked: the rest pose and offsets stay as set, and the object's pose is the rest pose blended
// toward the sources' pose by the weight (weight 0 pins it at rest). Unlocked: the rest pose is
// taken from the object's own pose at each evaluation, so whatever else moved the object counts as
// the rest and the weight blends from there (weight 0 leaves it free).
//
// Evaluated once a frame in the Constraints phase: after the tweening engine's update (constraint
// and source weights are often tweened) and before LateUpdate (cameras and followers read the
// result). Constraints are evaluated in the order they were enabled, so one whose sources are
// driven by another constraint should be enabled after it.

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class Constraint : public Behaviour {
  public:
    // How far the object goes from its rest pose toward the sources' pose; read clamped to 0..1.
    float weight = 1;
    bool locked = false;
    bool constraintActive = false;

    // Sets the object's pose from the sources now. The solver calls it each frame.
    virtual void Evaluate() = 0;

    [[nodiscard]] float ClampedWeight() const;

    static void Reflect(TypeBuilder<Constraint>& t) {
        t.Field("weight", &Constraint::weight)
            .Field("locked", &Constraint::locked)
            .Field("constraintActive", &Constraint::constraintActive);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sw::platform
