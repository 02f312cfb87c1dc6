#pragma once
// One step of the smoothing motions behind the follow tweens, also usable on their own. Each takes
// the frame time `dt` and, where it has one, a velocity the caller keeps between steps.

#include "platform/core/Math.h"

namespace sw::platform {

// Critically damped approach that takes about `smoothTime` seconds; maxSpeed <= 0 means no limit.
[[nodiscard]] float SmoothDampStep(float current, float target, float& velocity, float smoothTime,
                                   float maxSpeed, float dt);
[[nodiscard]] Vec3 SmoothDampStep(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                                  float maxSpeed, float dt);

// Moves at `speed` units per second and stops on the target.
[[nodiscard]] float LinearStep(float current, float target, float speed, float dt);
[[nodiscard]] Vec3 LinearStep(const Vec3& current, const Vec3& target, float speed, float dt);

// The spring step, per axis: velocity += (target - current) * dt / smoothTime * accelRate;
// velocity *= 1 - dt * friction; a speed limit > 0 clamps |velocity|; the result is
// current + velocity (the velocity is per step, not per second).
[[nodiscard]] float SpringStep(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                               float dt, float friction, float accelRate);
[[nodiscard]] Vec3 SpringStep(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                              float maxSpeed, float dt, float friction, float accelRate);

// The spring step, except that a step that would carry the value past the target bounces instead:
// the velocity becomes -velocity * hitDamping and the value moves by that from where it was.
[[nodiscard]] float BounceOutStep(float current, float target, float& velocity, float smoothTime,
                                  float maxSpeed, float dt, float friction, float accelRate,
                                  float hitDamping);
[[nodiscard]] Vec3 BounceOutStep(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                                 float maxSpeed, float dt, float friction, float accelRate, float hitDamping);

}  // namespace sw::platform
