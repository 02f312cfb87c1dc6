/*
 * Averages the source positions by weight and moves the object towards the result.
 * ConstrainedPosition computes without side effects and Evaluate stores its answer through the
 * transform. Reads and edits by index are checked first, and a bad index changes nothing.
 */
#include "platform/constraints/PositionConstraint.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sw::platform {
namespace {
// Below this the weights are taken to cancel out: dividing by them would throw the object away.
constexpr float ZERO_TOTAL_WEIGHT = 1e-6f;
}  // namespace

int PositionConstraint::AddSource(const ConstraintSource& source) {
    sources_.push_back(source);
    return SourceCount() - 1;
}

bool PositionConstraint::CheckIndex(int index, const char* operation) const {
    if (index >= 0 && index < SourceCount()) return true;
    LogError("PositionConstraint on '{}': {} of source {} out of {} sources", GetSceneObject().GetName(),
             operation, index, SourceCount());
    return false;
}

ConstraintSource PositionConstraint::GetSource(int index) const {
    if (!CheckIndex(index, "read")) return {Ref<Transform>(), 0};
    return sources_[static_cast<std::size_t>(index)];
}

void PositionConstraint::SetSource(int index, const ConstraintSource& source) {
    if (CheckIndex(index, "change")) sources_[static_cast<std::size_t>(index)] = source;
}

// Closes the gap in the list, so every later source's index drops by one.
void PositionConstraint::RemoveSource(int index) {
    if (CheckIndex(index, "removal")) sources_.erase(sources_.begin() + index);
}

Vec3 PositionConstraint::ConstrainedPosition() const {
    // Unlocked, the blend starts from wherever the object is now, so repeated evaluations at a
    // partial weight keep creeping towards the sources.
    const Vec3 rest = locked ? translationAtRest : GetTransform().Position();
    Vec3 sum{0, 0, 0};
    float total = 0;
    for (const ConstraintSource& source : sources_) {
        const Transform* t = source.sourceTransform.Get();
        if (!t) continue;
        sum += source.weight * t->Position();
        total += source.weight;
    }
    if (std::fabs(total) < ZERO_TOTAL_WEIGHT) return rest;
    // Weights 3 and -1 on sources at 10 and 4 give (30 - 4) / 2 = 13, beyond the first source. The
    // offset joins before the blend, so the constraint weight scales it too.
    const Vec3 constrained = sum / total + translationOffset;
    return rest + ClampedWeight() * (constrained - rest);
}

void PositionConstraint::Evaluate() {
    GetTransform().SetPosition(ConstrainedPosition());
}

}  // namespace sw::platform
