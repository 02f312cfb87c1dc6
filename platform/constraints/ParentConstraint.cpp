/*
 * Blends weighted sources into one world pose and writes it to the object's transform. Evaluate
 * applies what ConstrainedPose works out, and ConstrainedPose itself changes nothing, so it can
 * also be used to preview the result. The indexed edits all go through CheckIndex first, so a bad
 * index leaves the list as it was.
 */
#include "platform/constraints/ParentConstraint.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sw::platform {
namespace {
constexpr float ZERO_TOTAL_WEIGHT = 1e-6f;
}  // namespace

int ParentConstraint::AddSource(const ParentConstraintSource& source) {
    sources_.push_back(source);
    return SourceCount() - 1;
}

bool ParentConstraint::CheckIndex(int index, const char* operation) const {
    if (index >= 0 && index < SourceCount()) return true;
    LogError("ParentConstraint on '{}': {} of source {} out of {} sources", GetSceneObject().GetName(),
             operation, index, SourceCount());
    return false;
}

ParentConstraintSource ParentConstraint::GetSource(int index) const {
    // Weight 0 rather than the struct's default of 1, so the placeholder has no say if it is
    // blended or added back.
    if (!CheckIndex(index, "read")) return {Ref<Transform>(), 0, {}, {}};
    return sources_[static_cast<std::size_t>(index)];
}

void ParentConstraint::SetSource(int index, const ParentConstraintSource& source) {
    if (CheckIndex(index, "change")) sources_[static_cast<std::size_t>(index)] = source;
}

void ParentConstraint::SetSourceWeight(int index, float sourceWeight) {
    if (CheckIndex(index, "weight change")) sources_[static_cast<std::size_t>(index)].weight = sourceWeight;
}

// Later sources move down by one, so indices that AddSource returned for them no longer fit.
void ParentConstraint::RemoveSource(int index) {
    if (CheckIndex(index, "removal")) sources_.erase(sources_.begin() + index);
}

ParentConstraint::Pose ParentConstraint::ConstrainedPose() const {
    const Transform& self = GetTransform();
    // When unlocked, rest is the current pose, so a partial weight closes part of the gap on each
    // evaluation: at 0.5 with a still source 8 units away, the distance goes to 4, then 2.
    const Pose rest = locked ? Pose{translationAtRest, QuatFromEuler(rotationAtRest)}
                             : Pose{self.Position(), self.Rotation()};
    Vec3 positionSum{0, 0, 0};
    Quat rotationSum{0, 0, 0, 0};
    Quat first{1, 0, 0, 0};
    bool haveFirst = false;
    float total = 0;
    for (const ParentConstraintSource& source : sources_) {
        const Transform* t = source.sourceTransform.Get();
        if (!t) continue;
        const Quat sourceRotation = t->Rotation();
        // Multiplied on the right, so the offset turns about the source's own axes.
        Quat offered = sourceRotation * QuatFromEuler(source.rotationOffset);
        if (!haveFirst) {
            first = offered;
            haveFirst = true;
        } else if (glm::dot(first, offered) < 0) {
            offered = -offered;
        }
        positionSum += source.weight * (t->Position() + sourceRotation * source.translationOffset);
        rotationSum += source.weight * offered;
        total += source.weight;
    }
    // Tested by magnitude because weights may be negative: 1 and -1 total 0 and would divide by
    // zero below.
    if (std::fabs(total) < ZERO_TOTAL_WEIGHT) return rest;
    const float len = glm::length(rotationSum);
    // Dividing by the length, not the total, gives the unit quaternion slerp needs. If the
    // rotations cancel out, only the rotation falls back to rest and the position still blends.
    const Quat blendedRotation = len > 1e-6f ? rotationSum / len : rest.rotation;
    const float c = ClampedWeight();
    const Vec3 blendedPosition = positionSum / total;
    return {rest.position + c * (blendedPosition - rest.position),
            glm::slerp(rest.rotation, blendedRotation, c)};
}

void ParentConstraint::Evaluate() {
    const Pose pose = ConstrainedPose();
    GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace sw::platform
