/*
 * Computes the offset of one shake and launches new ones. GenerateImpulse copies the source's
 * settings into a CameraImpulse for the rig, so later changes to the source leave shakes in flight
 * alone.
 */
#include "platform/camera_rig/CameraImpulse.h"

#include <cmath>
#include <numbers>

#include "platform/camera_rig/CameraRig.h"
#include "platform/core/World.h"

namespace sw::platform {

Vec3 CameraImpulse::OffsetAt(double age) const {
    // Written as negations so that a NaN age also gives zero; a duration of 0 leaves here too,
    // before the division below.
    if (!(age >= 0) || !(age < static_cast<double>(duration))) return {0, 0, 0};
    const float remaining = 1.0f - static_cast<float>(age) / duration;
    const float wave = std::sin(2.0f * std::numbers::pi_v<float> * frequency * static_cast<float>(age));
    return velocity * (remaining * remaining * wave);
}

void CameraImpulseSource::GenerateImpulse(const Vec3& velocity) {
    World& world = GetWorld();
    const FrameTime& time = world.GetTime();
    CameraImpulse impulse;
    impulse.velocity = velocity * amplitude;
    impulse.frequency = frequency;
    impulse.duration = duration;
    impulse.unscaledTime = ignoreTimeScale;
    impulse.startTime = ignoreTimeScale ? time.unscaledTime : time.time;
    CameraRig::Of(world).AddImpulse(impulse);
}

}  // namespace sw::platform
