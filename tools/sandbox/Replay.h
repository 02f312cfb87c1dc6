#pragma once
// A sandbox-only behaviour: plays the stretch pulse on its object now and every `period` seconds,
// so that a scene file can show a component that otherwise waits for a caller.

#include "lib/motion/TweenStretch.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenExt.h"

namespace sw::sandbox {

class Replay : public platform::Behaviour {
  public:
    float period = 1.5f;

    void Start() override {
        PlayAll();
        tween::TweenExt::setTweenId(tween::TweenExt::Every(*this, period, [this] { PlayAll(); }), timer_);
    }

    static void Reflect(platform::TypeBuilder<Replay>& t) { t.Field("period", &Replay::period); }

  private:
    void PlayAll() {
        for (lib::TweenStretch* pulse : GetSceneObject().GetComponents<lib::TweenStretch>())
            pulse->Play();
    }

    tween::TweenID timer_;
};

}  // namespace sw::sandbox
