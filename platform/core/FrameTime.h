#pragma once
// Time as the frame loop sees it, and the static facade game code reads it through.

#include <cstdint>

namespace sw::platform {

struct FrameTime {
    float deltaTime = 0;          // scaled seconds of this frame; the fixed step inside fixed steps
    float unscaledDeltaTime = 0;  // seconds of this frame regardless of the time scale
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;          // scaled seconds per fixed step
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame (a hitch) counts as this much
    double time = 0;                       // scaled seconds since the world started
    double unscaledTime = 0;
    double fixedTime = 0;          // scaled time at the start of the current or last fixed step
    std::uint64_t frameCount = 0;  // frames begun; the first frame is 1
    int targetFrameRate = -1;      // requested by the game; the window loop honours it
    bool inFixedStep = false;
};

// Reads the current world's frame time (see World::Current).
class Time {
  public:
    [[nodiscard]] static float DeltaTime();
    [[nodiscard]] static float UnscaledDeltaTime();
    [[nodiscard]] static float TimeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    [[nodiscard]] static float FixedDeltaTime();
    [[nodiscard]] static float FixedUnscaledDeltaTime();
    [[nodiscard]] static double TimeSinceStart();
    [[nodiscard]] static double UnscaledTime();
    [[nodiscard]] static std::uint64_t FrameCount();
    [[nodiscard]] static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace sw::platform
