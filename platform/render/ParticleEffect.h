#pragma once
// A particle effect (an upgrade burst, sparkles): played and stopped by code, drawn by the
// renderer from how long it has been playing. A non-looping effect stops by itself after
// `duration` seconds; playing it again while it plays starts it over. An effect on an object that
// becomes inactive stops.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class ParticleEffect : public Component {
  public:
    float duration = 1;
    bool loop = false;
    // Plays each time the effect becomes active (scene start included).
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    Color startColor{1, 1, 1, 1};

    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;
    // Seconds since the last Play (0 when stopped).
    [[nodiscard]] float Elapsed() const;
    // How many times Play was called: lets tests see a burst that has already ended.
    [[nodiscard]] int PlayCount() const { return playCount_; }

    static void Reflect(TypeBuilder<ParticleEffect>& t) {
        t.Field("duration", &ParticleEffect::duration)
            .Field("loop", &ParticleEffect::loop)
            .Field("playOnAwake", &ParticleEffect::playOnAwake)
            .Field("useUnscaledTime", &ParticleEffect::useUnscaledTime)
            .Field("startColor", &ParticleEffect::startColor);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    [[nodiscard]] double Now() const;

    // The clock is read when asked rather than advanced each frame, so idle effects cost nothing.
    bool playing_ = false;
    double startedAt_ = 0;
    int playCount_ = 0;
};

}  // namespace sw::platform
