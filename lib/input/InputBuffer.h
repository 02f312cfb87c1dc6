#pragma once
// Remembers for a moment that an input happened, so that a press a little too early (a jump just
// before landing) still counts: StartBuffer sets `hasBuffer` for `bufferDuration` seconds of
// real time (a paused game keeps counting), a new start begins the span again, ResetBuffer ends
// it at once.

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::lib {

class InputBuffer : public platform::Behaviour {
  public:
    float bufferDuration = 0.5f;
    bool hasBuffer = false;
    tween::TweenID bufferTween;

    void StartBuffer();
    void ResetBuffer();

    static void Reflect(platform::TypeBuilder<InputBuffer>& t) {
        t.Field("bufferDuration", &InputBuffer::bufferDuration);
    }
};

}  // namespace sw::lib
