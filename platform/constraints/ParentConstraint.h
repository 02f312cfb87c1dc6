#pragma once
// Moves and turns its object as if it were a child of a weighted blend of source transforms:
// each source i offers the pose (P_i + R_i * translationOffset_i, R_i * rotationOffset_i), with
// P_i, R_i its world position and rotation (offsets are in the source's frame, without its scale).
// The offered positions are averaged by weight as in PositionConstraint, the rotations by a
// normalised weighted sum (signs aligned, so opposite quaternions of one turn do not cancel); the
// result is blended with the rest pose by the constraint weight (a spherical blend for rotation).
// Missing sources and a zero total weight behave as in PositionConstraint.

#include <vector>

#include "platform/constraints/Constraint.h"

namespace sw::platform {

struct ParentConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1;
    Vec3 translationOffset{0, 0, 0};
    Vec3 rotationOffset{0, 0, 0};  // Euler degrees

    static void Describe(StructBuilder<ParentConstraintSource>& b) {
        b.Field("sourceTransform", &ParentConstraintSource::sourceTransform)
            .Field("weight", &ParentConstraintSource::weight)
            .Field("translationOffset", &ParentConstraintSource::translationOffset)
            .Field("rotationOffset", &ParentConstraintSource::rotationOffset);
    }
};

class ParentConstraint : public Constraint {
  public:
    Vec3 translationAtRest{0, 0, 0};
    Vec3 rotationAtRest{0, 0, 0};  // world Euler degrees

    [[nodiscard]] int SourceCount() const { return static_cast<int>(sources_.size()); }
    int AddSource(const ParentConstraintSource& source);
    // An index out of range is logged and reads as an empty source.
    [[nodiscard]] ParentConstraintSource GetSource(int index) const;
    void SetSource(int index, const ParentConstraintSource& source);
    void SetSourceWeight(int index, float sourceWeight);
    void RemoveSource(int index);
    [[nodiscard]] const std::vector<ParentConstraintSource>& Sources() const { return sources_; }

    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    // The pose the constraint would give the object now.
    [[nodiscard]] Pose ConstrainedPose() const;
    void Evaluate() override;

    static void Reflect(TypeBuilder<ParentConstraint>& t) {
        t.Base<Constraint>()
            .Field("translationAtRest", &ParentConstraint::translationAtRest)
            .Field("rotationAtRest", &ParentConstraint::rotationAtRest)
            .Field("sources", &ParentConstraint::sources_);
    }

  private:
    [[nodiscard]] bool CheckIndex(int index, const char* operation) const;

    std::vector<ParentConstraintSource> sources_;
};

}  // namespace sw::platform
