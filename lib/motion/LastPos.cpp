/*
 * Measures displacement from an anchor, pos, that jumps to the object only past the threshold.
 */
#include "lib/motion/LastPos.h"

#include "platform/core/Transform.h"

namespace sw::lib {
namespace {
// Squared lengths at or below this count as no movement.
constexpr float STILL = 1e-15f;
}  // namespace

bool LastPos::isMoving() const {
    return glm::dot(direction, direction) > STILL;
}

float LastPos::delta() const {
    return glm::length(direction);
}

void LastPos::UpdateCurrentData() {
    direction = GetTransform().Position() - pos;
    if (glm::dot(direction, direction) > STILL) nonZeroDirection = direction;
}

void LastPos::Reset() {
    pos = GetTransform().Position();
    // With pos just set, direction becomes zero while nonZeroDirection keeps its value.
    UpdateCurrentData();
}

void LastPos::Start() {
    pos = GetTransform().Position();
}

void LastPos::Update() {
    UpdateCurrentData();
    // Moving pos last leaves direction intact for readers; at 0.01, a steady 0.004 per frame
    // re-anchors on the third.
    if (glm::length(direction) > treashold) pos = GetTransform().Position();
}

}  // namespace sw::lib
