#pragma once
// Moves its object to a weighted average of source positions, blended with a rest position:
//
//   position = rest + weight * (B + translationOffset - rest),   B = sum(w_i * P_i) / sum(w_i)
//
// with P_i the sources' current world positions (see Constraint for the flags and the timing).
// Source weights are used as given (not clamped), so an overshooting tween of a weight pulls the
// object past or away from that source. Sources whose transform is gone are left out of both sums.
// When the remaining weights add up to zero the sources have no say and the object sits at its
// rest position (so an unlocked constraint leaves it where it is).

#include <vector>

#include "platform/constraints/Constraint.h"
#include "platform/constraints/ConstraintSource.h"

namespace sw::platform {

class PositionConstraint : public Constraint {
  public:
    // World position the object rests at (weight 0, or no source with a say).
    Vec3 translationAtRest{0, 0, 0};
    // Added to the sources' average before the blend.
    Vec3 translationOffset{0, 0, 0};

    [[nodiscard]] int SourceCount() const { return static_cast<int>(sources_.size()); }
    // Appends a source and returns its index.
    int AddSource(const ConstraintSource& source);
    // The source at `index`; an index out of range is logged and reads as an empty source.
    [[nodiscard]] ConstraintSource GetSource(int index) const;
    void SetSource(int index, const ConstraintSource& source);
    // Sets one source's weight (what weight tweens do each update, hence inline).
    void SetSourceWeight(int index, float sourceWeight) {
        if (index >= 0 && index < SourceCount()) {
            sources_[static_cast<std::size_t>(index)].weight = sourceWeight;
        } else {
            (void)CheckIndex(index, "weight change");  // logs
        }
    }
    void RemoveSource(int index);
    [[nodiscard]] const std::vector<ConstraintSource>& Sources() const { return sources_; }

    // The position the constraint would give the object now.
    [[nodiscard]] Vec3 ConstrainedPosition() const;
    void Evaluate() override;

    static void Reflect(TypeBuilder<PositionConstraint>& t) {
        t.Base<Constraint>()
            .Field("translationAtRest", &PositionConstraint::translationAtRest)
            .Field("translationOffset", &PositionConstraint::translationOffset)
            .Field("sources", &PositionConstraint::sources_);
    }

  private:
    [[nodiscard]] bool CheckIndex(int index, const char* operation) const;

    std::vector<ConstraintSource> sources_;
};

}  // namespace sw::platform
