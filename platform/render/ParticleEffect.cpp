/*
 * Works out a particle effect's state from a start time and the world's clock, with no update per
 * frame. Becoming active may start it and becoming inactive stops it.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/core/World.h"

namespace sw::platform {

double ParticleEffect::Now() const {
    const FrameTime& time = GetWorld().GetTime();
    return useUnscaledTime ? time.unscaledTime : time.time;
}

void ParticleEffect::Play() {
    playing_ = true;
    startedAt_ = Now();
    ++playCount_;
}

void ParticleEffect::Stop() {
    playing_ = false;
}

bool ParticleEffect::IsPlaying() const {
    if (!playing_) return false;
    // An effect that has run out still has playing_ set; the comparison with the clock is what
    // ends it, so ask IsPlaying rather than the flag.
    return loop || Now() - startedAt_ < static_cast<double>(duration);
}

float ParticleEffect::Elapsed() const {
    return IsPlaying() ? static_cast<float>(Now() - startedAt_) : 0.0f;
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    Stop();
}

}  // namespace sw::platform
