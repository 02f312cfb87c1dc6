#pragma once
// A sandbox-only behaviour: plays the components on its object that otherwise wait for a caller
// (stretch pulses, throws, erupts, countdowns) `delay` seconds after its start and every `period` seconds
// after that, so that a scene file can show them. A throw starts again from where the object
// first stood; an erupt plays as a burst (`Spread(count, spacing)`) or, with `stream`, as a
// stream (`Erupt(count, spacing)`).

#include "lib/feedback/CountDownLabel.h"
#include "lib/motion/ObjectErupt.h"
#include "lib/motion/ThrowMotion.h"
#include "lib/motion/TweenStretch.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenExt.h"

namespace sw::sandbox {

class Replay : public platform::Behaviour {
  public:
    float period = 1.5f;
    float delay = 0;
    int count = 8;
    float spacing = 0.5f;
    bool stream = false;

    void Start() override {
        home_ = GetTransform().Position();
        if (delay <= 0) {
            Begin();
            return;
        }
        tween::TweenExt::setTweenId(tween::TweenExt::After(*this, delay, [this] { Begin(); }), timer_);
    }

    static void Reflect(platform::TypeBuilder<Replay>& t) {
        t.Field("period", &Replay::period)
            .Field("delay", &Replay::delay)
            .Field("count", &Replay::count)
            .Field("spacing", &Replay::spacing)
            .Field("stream", &Replay::stream);
    }

  private:
    void Begin() {
        PlayAll();
        tween::TweenExt::setTweenId(tween::TweenExt::Every(*this, period, [this] { PlayAll(); }), timer_);
    }

    void PlayAll() {
        platform::SceneObject& object = GetSceneObject();
        for (lib::TweenStretch* pulse : object.GetComponents<lib::TweenStretch>())
            pulse->Play();
        for (lib::ThrowMotion* throwing : object.GetComponents<lib::ThrowMotion>()) {
            GetTransform().SetPosition(home_);
            throwing->Play();
        }
        for (lib::CountDownLabel* countdown : object.GetComponents<lib::CountDownLabel>())
            countdown->StartCountDown();
        for (lib::ObjectErupt* erupt : object.GetComponents<lib::ObjectErupt>()) {
            if (stream) {
                erupt->Erupt(count, spacing);
            } else {
                erupt->Spread(count, spacing);
            }
        }
    }

    platform::Vec3 home_{0, 0, 0};
    tween::TweenID timer_;
};

}  // namespace sw::sandbox
