/*
 * Advances a value one frame toward its target by damping, constant speed, spring or bouncing
 * spring. The steps keep no state of their own: a velocity passed by reference is read and
 * overwritten, so the caller must hand the same one back on the next step. The damped, spring and
 * bounce vector forms run the float form on each axis, while the linear one works on the length of
 * the gap.
 */
#include "platform/tween_engine/SmoothStep.h"

#include <algorithm>
#include <cmath>

namespace sw::platform {

float SmoothDampStep(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                     float dt) {
    // Leaves the velocity untouched, and keeps the division by dt further down from meeting zero.
    if (dt <= 0.0f) return current;
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A rational approximation of exp(-x), accurate for the step sizes frames have.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    if (maxSpeed > 0.0f) {
        const float maxChange = maxSpeed * smoothTime;
        // Limits the gap instead of the velocity: maxSpeed 10 with smoothTime 0.2 treats a target
        // 50 away as if it were 2 away.
        change = std::clamp(change, -maxChange, maxChange);
    }
    const float clampedTarget = current - change;
    // Must read the old velocity before the next line replaces it. From 0 to 10 at rest, with
    // smoothTime 1, dt 0.1 and no limit: omega is 2, decay about 0.819, temp -2, the new velocity
    // about 3.28 and the result about 0.17.
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = clampedTarget + (change + temp) * decay;
    // Never overshoot the real target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = (result - target) / dt;
    }
    return result;
}

// The speed limit holds for each axis separately, so a diagonal move can be faster than maxSpeed.
Vec3 SmoothDampStep(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed,
                    float dt) {
    return {SmoothDampStep(current.x, target.x, velocity.x, smoothTime, maxSpeed, dt),
            SmoothDampStep(current.y, target.y, velocity.y, smoothTime, maxSpeed, dt),
            SmoothDampStep(current.z, target.z, velocity.z, smoothTime, maxSpeed, dt)};
}

float LinearStep(float current, float target, float speed, float dt) {
    // A negative speed counts as zero, so the value stands still instead of moving away.
    const float step = std::max(0.0f, speed * dt);
    const float gap = target - current;
    if (std::fabs(gap) <= step) return target;
    return current + (gap > 0.0f ? step : -step);
}

Vec3 LinearStep(const Vec3& current, const Vec3& target, float speed, float dt) {
    const Vec3 gap = target - current;
    const float distance = glm::length(gap);
    const float step = std::max(0.0f, speed * dt);
    // Returning here on arrival also keeps a zero distance out of the division below.
    if (distance <= step || distance <= 0.0f) return target;
    // Scaling the whole gap keeps the path straight: a gap of (3, 4, 0) with a step of 1 moves by
    // (0.6, 0.8, 0).
    return current + gap * (step / distance);
}

namespace {
float SpringVelocity(float current, float target, float velocity, float smoothTime, float maxSpeed, float dt,
                     float friction, float accelRate) {
    smoothTime = std::max(0.0001f, smoothTime);
    // From 0 to 10 at rest, with dt 0.1, smoothTime 0.2, accelRate 0.5 and friction 2, this adds
    // 2.5 and the friction leaves 2.
    velocity += (target - current) * dt / smoothTime * accelRate;
    velocity *= 1.0f - dt * friction;
    // The limit comes last, so it bounds the velocity that is really added; copysign keeps its
    // direction.
    if (maxSpeed > 0.0f && std::fabs(velocity) > maxSpeed) velocity = std::copysign(maxSpeed, velocity);
    return velocity;
}
}  // namespace

float SpringStep(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt,
                 float friction, float accelRate) {
    velocity = SpringVelocity(current, target, velocity, smoothTime, maxSpeed, dt, friction, accelRate);
    return current + velocity;
}

Vec3 SpringStep(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed,
                float dt, float friction, float accelRate) {
    return {SpringStep(current.x, target.x, velocity.x, smoothTime, maxSpeed, dt, friction, accelRate),
            SpringStep(current.y, target.y, velocity.y, smoothTime, maxSpeed, dt, friction, accelRate),
            SpringStep(current.z, target.z, velocity.z, smoothTime, maxSpeed, dt, friction, accelRate)};
}

float BounceOutStep(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt,
                    float friction, float accelRate, float hitDamping) {
    velocity = SpringVelocity(current, target, velocity, smoothTime, maxSpeed, dt, friction, accelRate);
    const float next = current + velocity;
    // The product is negative only when the two positions lie on opposite sides, so starting or
    // landing exactly on the target is no bounce.
    const bool crosses = (current - target) * (next - target) < 0.0f;
    if (!crosses) return next;
    // From 9 toward 10 with a velocity of 2, the step would reach 11; with hitDamping 0.9 the
    // velocity becomes -1.8 and the value 7.2.
    velocity = -velocity * hitDamping;
    return current + velocity;
}

// Each axis bounces on its own, so one can turn back while the others carry on.
Vec3 BounceOutStep(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed,
                   float dt, float friction, float accelRate, float hitDamping) {
    return {BounceOutStep(current.x, target.x, velocity.x, smoothTime, maxSpeed, dt, friction, accelRate,
                          hitDamping),
            BounceOutStep(current.y, target.y, velocity.y, smoothTime, maxSpeed, dt, friction, accelRate,
                          hitDamping),
            BounceOutStep(current.z, target.z, velocity.z, smoothTime, maxSpeed, dt, friction, accelRate,
                          hitDamping)};
}

}  // namespace sw::platform
