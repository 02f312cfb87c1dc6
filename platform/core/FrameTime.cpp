/*
 * Forwards each static call to the current world's FrameTime, so values follow whichever world is
 * current and nothing is cached here.
 */
#include "platform/core/FrameTime.h"

#include <algorithm>

#include "platform/core/World.h"

namespace sw::platform {
namespace {
FrameTime& Now() {
    return World::Current().GetTime();
}
}  // namespace

float Time::DeltaTime() {
    return Now().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Now().unscaledDeltaTime;
}
float Time::TimeScale() {
    return Now().timeScale;
}
void Time::SetTimeScale(float scale) {
    // The argument order matters for NaN: the comparison fails and 0 is kept.
    Now().timeScale = std::max(0.0f, scale);
}
float Time::FixedDeltaTime() {
    return Now().fixedDeltaTime;
}
float Time::FixedUnscaledDeltaTime() {
    const FrameTime& t = Now();
    // A step of 0.02 at time scale 0.5 lasts 0.04 unscaled seconds. At scale 0 the plain step is
    // returned instead of dividing by zero.
    return t.timeScale > 0 ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
}
double Time::TimeSinceStart() {
    return Now().time;
}
double Time::UnscaledTime() {
    return Now().unscaledTime;
}
std::uint64_t Time::FrameCount() {
    return Now().frameCount;
}
int Time::TargetFrameRate() {
    return Now().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    Now().targetFrameRate = framesPerSecond;
}

}  // namespace sw::platform
