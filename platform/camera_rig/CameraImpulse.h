#pragma once
// Camera impulses: a source sends a short shake along a velocity (a hit, a landing, a purchase);
// the brain adds the sum of the live shakes to the camera's position. A shake is a sine wave of
// `frequency` along the velocity whose size decays from |velocity| × `amplitude` to exactly zero
// at `duration`, so it is the same on every run and never leaves the camera off its pose.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

// One shake in flight.
struct CameraImpulse {
    Vec3 velocity{0, 0, 0};  // direction and size (amplitude included)
    float frequency = 12;    // oscillations per second
    float duration = 0.3f;   // seconds until it is gone
    double startTime = 0;    // on the clock below
    bool unscaledTime = false;

    // The shake's offset `age` seconds after it started (zero before and after).
    [[nodiscard]] Vec3 OffsetAt(double age) const;
};

class CameraImpulseSource : public Component {
  public:
    float amplitude = 1;
    float frequency = 12;
    float duration = 0.3f;
    Vec3 defaultVelocity{0, -1, 0};
    // Shake on through a paused time scale (a hit-stop).
    bool ignoreTimeScale = false;

    void GenerateImpulse() { GenerateImpulse(defaultVelocity); }
    // defaultVelocity × force.
    void GenerateImpulse(float force) { GenerateImpulse(defaultVelocity * force); }
    void GenerateImpulse(const Vec3& velocity);

    static void Reflect(TypeBuilder<CameraImpulseSource>& t) {
        t.Field("amplitude", &CameraImpulseSource::amplitude)
            .Field("frequency", &CameraImpulseSource::frequency)
            .Field("duration", &CameraImpulseSource::duration)
            .Field("defaultVelocity", &CameraImpulseSource::defaultVelocity)
            .Field("ignoreTimeScale", &CameraImpulseSource::ignoreTimeScale);
    }
};

}  // namespace sw::platform
