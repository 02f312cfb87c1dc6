/*
 * Computes a pose matrix for a whole figure from its animator's state and a clock, without bones.
 * The sickle swing is tested first and overrides walking; walking hops and sways, and anything
 * else breathes gently.
 */
#include "platform/render/gl/AnimatorPose.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "platform/animation/Animator.h"

namespace sw::platform::gl {
namespace {

constexpr float TAU = 2 * std::numbers::pi_v<float>;
constexpr float STEPS_PER_SECOND = 2;
constexpr float BOB_HEIGHT = 0.08f;
constexpr float SWAY_DEGREES = 4;

}  // namespace

// Twist in degrees over t seconds. The pieces meet without a jump: -40 at 0.3, 30 at 0.45 and 0 at
// 0.9; at 0.4 the angle is about 6.7.
float SickleTwist(float t) {
    if (t < 0 || t >= 0.9f) return 0;
    if (t < 0.3f) return -40 * t / 0.3f;                  // wind up
    if (t < 0.45f) return -40 + 70 * (t - 0.3f) / 0.15f;  // swing through, the hit at 0.4 s
    return 30 * (1 - (t - 0.45f) / 0.45f);                // back to rest
}

Mat4 AnimatorPose(const Animator& animator, double time) {
    const std::string& state = animator.CurrentState();
    // The remainder is taken in double before narrowing to float, so motion stays smooth at large
    // times. For time 10.125, 20.25 leaves 0.25, a quarter turn, where hop and sway both peak.
    const float phase = static_cast<float>(std::fmod(time * STEPS_PER_SECOND, 1.0)) * TAU;
    Mat4 pose(1);
    if (state == "Item-Sickle-Use") {
        pose = glm::rotate(pose, glm::radians(SickleTwist(animator.StateTime())), VEC3_UP);
        return pose;
    }
    // A state name containing "Walking" is enough, even when the animator lacks the parameter.
    const bool walking = (animator.HasParameter("IsMoving") && animator.GetBool("IsMoving")) ||
                         state.find("Walking") != std::string::npos;
    if (walking) {
        // Up on each step (twice a cycle of the sway).
        pose = glm::translate(pose, Vec3(0, BOB_HEIGHT * std::abs(std::sin(phase)), 0));
        // Applied after the translation, so the sway tilts the figure but not the direction of the
        // hop.
        pose = glm::rotate(pose, glm::radians(SWAY_DEGREES * std::sin(phase)), VEC3_FORWARD);
        if (state == "WalkingProp01") pose = glm::rotate(pose, glm::radians(4.0f), VEC3_RIGHT);
        if (state == "WalkingProp02") pose = glm::rotate(pose, glm::radians(-6.0f), VEC3_RIGHT);
        return pose;
    }
    // One breath takes two seconds and changes the height by at most 1.5 percent either way.
    const float breath = 1 + 0.015f * std::sin(static_cast<float>(std::fmod(time * 0.5, 1.0)) * TAU);
    return glm::scale(pose, Vec3(1, breath, 1));
}

}  // namespace sw::platform::gl
